#include "device/VirtualReceiver.h"

#include "device/CommandReport.h"

#include <algorithm>

namespace {

// Vendor collection 0xF1F2 with report 5: five input bytes, six output bytes.
constexpr std::uint8_t ReceiverDescriptor[] = {
    0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01, 0x85, 0x05, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
    0x08, 0x95, 0x05, 0x09, 0x01, 0x81, 0x02, 0x95, 0x06, 0x09, 0x02, 0x91, 0x02, 0xC0,
};

constexpr int ReportIntervalMs = 1000;

// Not the code that was sent, and neither a battery nor a CPI report.
std::uint8_t OtherCode(std::uint8_t code)
{
    return static_cast<std::uint8_t>(code ^ 0x80);
}

} // namespace

VirtualReceiver::VirtualReceiver(const VirtualReceiverOptions& options, const ReceiverIdentity& identity,
                                 std::string path, QObject* parent)
    : QObject(parent), options_(options), identity_(identity), path_(std::move(path))
{
    reportTimer_.setInterval(ReportIntervalMs);
    connect(&reportTimer_, &QTimer::timeout, this, &VirtualReceiver::SendScheduledReports);
    connect(&dueTimer_, &SteadyTimer::Timeout, this, &VirtualReceiver::RunDue);
    pending_.reserve(8);
}

HidDeviceEntry VirtualReceiver::Entry() const
{
    HidDeviceEntry entry;
    entry.path = path_;
    entry.vendorId = identity_.vendorId;
    entry.productId = identity_.productId;
    entry.caps = ParseReportDescriptor(ReceiverDescriptor).collections.front();
    return entry;
}

int VirtualReceiver::Write(std::span<const std::uint8_t> report)
{
    if (!pluggedIn_)
        return -1;
    const int n = ++commandCount_;
    if (n == options_.shortCommand)
        return static_cast<int>(report.size()) / 2;
    if (report.size() != CommandReportLength || report[0] != ReceiverReportId)
        return static_cast<int>(report.size());
    if (n == options_.unplugCommand) {
        Schedule({SteadyTimer::Clock::now() + std::chrono::milliseconds(options_.latencyMs), true, {}});
        return static_cast<int>(report.size());
    }
    Command command;
    std::copy(report.begin() + 1, report.end(), command.begin());
    state_.Apply(command);
    if (n == options_.dropCommand)
        return static_cast<int>(report.size());
    const std::uint8_t code = n == options_.wrongCommand ? OtherCode(command[0]) : command[0];
    Acknowledge(code, report.subspan(2), n == options_.lateCommand ? options_.lateMs : options_.latencyMs);
    return static_cast<int>(report.size());
}

void VirtualReceiver::Acknowledge(std::uint8_t code, std::span<const std::uint8_t> arguments, int afterMs)
{
    InputReportData report{code};
    std::copy_n(arguments.begin(), report.size() - 1, report.begin() + 1);
    Deliver(report, afterMs);
}

void VirtualReceiver::Deliver(const InputReportData& report, int afterMs)
{
    Schedule({SteadyTimer::Clock::now() + std::chrono::milliseconds(afterMs), false, report});
}

void VirtualReceiver::Schedule(const Pending& pending)
{
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), pending.due,
                                        [](auto due, const Pending& p) { return due < p.due; });
    const bool first = later == pending_.begin();
    pending_.insert(later, pending);
    if (first)
        dueTimer_.StartAt(pending.due);
}

// One at a time, with the timer already set for the rest: a receiver of the report may run a
// nested event loop that waits for the next one.
void VirtualReceiver::RunDue()
{
    while (!pending_.empty() && pending_.front().due <= SteadyTimer::Clock::now()) {
        const Pending next = pending_.front();
        pending_.erase(pending_.begin());
        if (!pending_.empty())
            dueTimer_.StartAt(pending_.front().due);
        Run(next);
    }
}

// Reports reach the program only while it holds the receiver and the receiver is plugged in.
void VirtualReceiver::Run(const Pending& pending)
{
    if (pending.removal)
        Unplug();
    else if (pluggedIn_ && open_)
        emit InputReport(ReceiverReportId, QByteArray(reinterpret_cast<const char*>(pending.report.data()),
                                                      static_cast<qsizetype>(pending.report.size())));
}

void VirtualReceiver::Open()
{
    open_ = true;
    chargingSent_ = false;
    if (options_.cpiLevel)
        SendReport(CpiLevelReport, static_cast<std::uint8_t>(*options_.cpiLevel));
    if (options_.batteryReading || options_.charging || options_.full) {
        SendScheduledReports();
        reportTimer_.start();
    }
}

void VirtualReceiver::Close()
{
    open_ = false;
    reportTimer_.stop();
}

void VirtualReceiver::SendReport(std::uint8_t kind, std::uint8_t value)
{
    Deliver(InputReportData{kind, value}, 0);
}

void VirtualReceiver::SendScheduledReports()
{
    if (options_.batteryReading)
        SendReport(BatteryReport, static_cast<std::uint8_t>(*options_.batteryReading));
    // "full" turns the charging reports into charging-finished ones after the first.
    if (options_.full && (chargingSent_ || !options_.charging))
        SendReport(BatteryReport, ChargingFinishedReading);
    else if (options_.charging) {
        SendReport(BatteryReport, ChargingReading);
        chargingSent_ = true;
    }
}

void VirtualReceiver::Unplug()
{
    if (!pluggedIn_)
        return;
    pluggedIn_ = false;
    Close();
    emit Removed();
}
