/*
 * Plays the receiver on a uhid device for an outer loop that calls OnUhidEvent when the descriptor
 * is readable, RunDue at the time NextDue gives, and Command for each input line. Output events go
 * to the model, and its reply waits in pending_ as a report or a removal until its time. Opening
 * the device starts the model's periodic reports, and closing cancels them. Send writes nothing
 * unless the device is created and open. Remove drops all pending work and may queue a single
 * Arrival.
 */
#include "UhidReceiver.h"

#include "device/CommandReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Takes only a whole decimal number from 0 to 255, so "", "-1", "+5", "12x" and "256" all give
// nullopt.
std::optional<std::uint8_t> ParseByte(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12 " stops at the space and fails.
    if (error != std::errc() || end != text.data() + text.size() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

UhidReceiver::UhidReceiver(const Settings& settings, std::ostream& log)
    : settings_(settings), log_(log), model_(settings.options)
{
}

bool UhidReceiver::Start()
{
    if (!uhid_.OpenControl())
        return false;
    Arrive();
    // Arrive logs its failure instead of returning it, so success is read back from the device
    // state.
    return uhid_.IsCreated();
}

bool UhidReceiver::OnUhidEvent()
{
    const std::optional<UhidDevice::Event> event = uhid_.ReadEvent();
    // Only a failed read ends the loop; an Other event is ignored and still returns true.
    if (!event)
        return false;
    switch (event->kind) {
    case UhidDevice::Event::Kind::Open:
        Opened();
        break;
    case UhidDevice::Event::Kind::Close:
        Closed();
        break;
    case UhidDevice::Event::Kind::Output: {
        Print("received", event->data);
        const ReceiverModel::Outcome outcome = model_.Take(event->data);
        // The reply's report is carried for a removal too, where Run never uses it.
        if (const auto& reply = outcome.reply)
            Schedule(Clock::now() + std::chrono::milliseconds(reply->afterMs),
                     reply->removal ? Action::Removal : Action::Report, reply->report);
        break;
    }
    case UhidDevice::Event::Kind::Other:
        break;
    }
    return true;
}

void UhidReceiver::RunDue(Clock::time_point now)
{
    // pending_ is sorted by due, so the first entry not yet due ends the scan. An entry Run
    // schedules at or before now also runs in this same call.
    while (!pending_.empty() && pending_.front().due <= now) {
        // Copied before erasing, because Run may insert into pending_ or clear it.
        const Pending next = pending_.front();
        pending_.erase(pending_.begin());
        Run(next);
    }
}

std::optional<UhidReceiver::Clock::time_point> UhidReceiver::NextDue() const
{
    if (pending_.empty())
        return std::nullopt;
    return pending_.front().due;
}

bool UhidReceiver::Command(std::string_view line)
{
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    // "battery" with no space leaves value empty, which ParseByte rejects. "unplug x" fails
    // because its value is not empty.
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (word == "unplug" && value.empty())
        Remove();
    else if (word == "plug" && value.empty()) {
        // "plug" while the device exists is accepted and does nothing.
        if (!uhid_.IsCreated())
            Arrive();
    } else if (word == "battery" || word == "cpi") {
        const std::optional<std::uint8_t> byte = ParseByte(value);
        if (!byte)
            return false;
        Send(MakeDeviceReport(word == "battery" ? BatteryReport : CpiLevelReport, *byte));
    } else
        return false;
    return true;
}

void UhidReceiver::Schedule(Clock::time_point due, Action action, const InputReportData& report)
{
    // upper_bound puts the new entry after any with the same due time, so equal times run in the
    // order they were scheduled.
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), due,
                                        [](auto d, const Pending& p) { return d < p.due; });
    pending_.insert(later, Pending{due, action, report});
}

void UhidReceiver::Run(const Pending& pending)
{
    switch (pending.action) {
    case Action::Report:
        Send(pending.report);
        break;
    case Action::Removal:
        Remove();
        break;
    case Action::Arrival:
        Arrive();
        break;
    case Action::ScheduledReports:
        for (const InputReportData& report : model_.ScheduledReports())
            Send(report);
        // The next period counts from the previous due time, not from now, so lateness does not
        // shift later reports.
        Schedule(pending.due + std::chrono::milliseconds(ReceiverModel::kReportIntervalMs), Action::ScheduledReports);
        break;
    }
}

// Reports reach the program only while it holds the device open, as with the virtual receiver.
void UhidReceiver::Send(const InputReportData& report)
{
    if (!uhid_.IsCreated() || !open_)
        return;
    // Byte 0 holds the report ID, and the report data fills the rest.
    std::uint8_t bytes[1 + InputReportDataLength] = {ReceiverReportId};
    std::copy(report.begin(), report.end(), bytes + 1);
    if (uhid_.SendInput(bytes))
        Print("sent", bytes);
    else
        Print(uhid_.Error());
}

void UhidReceiver::Arrive()
{
    const std::span<const std::uint8_t> descriptor =
        settings_.descriptor.empty() ? std::span<const std::uint8_t>(kReceiverReportDescriptor) : settings_.descriptor;
    if (!uhid_.Create(settings_.identity, descriptor)) {
        Print(uhid_.Error());
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "created %04x:%04x", settings_.identity.vendorId, settings_.identity.productId);
    Print(text);
}

// Whatever was still to come belongs to the device that went; only a replug is kept.
void UhidReceiver::Remove()
{
    if (!uhid_.IsCreated())
        return;
    open_ = false;
    // Clearing also stops the periodic reports, which restart only when the kernel next reports
    // Opened.
    pending_.clear();
    Print(uhid_.Destroy() ? "removed" : uhid_.Error());
    // The optional's presence is what counts, so a replug of 0 still schedules an immediate
    // Arrival.
    if (settings_.replugMs)
        Schedule(Clock::now() + std::chrono::milliseconds(*settings_.replugMs), Action::Arrival);
}

void UhidReceiver::Opened()
{
    Print("opened");
    open_ = true;
    for (const InputReportData& report : model_.Opened())
        Send(report);
    if (model_.HasSchedule())
        Schedule(Clock::now() + std::chrono::milliseconds(ReceiverModel::kReportIntervalMs), Action::ScheduledReports);
}

void UhidReceiver::Closed()
{
    Print("closed");
    open_ = false;
    // Replies already queued stay in pending_, but Send discards them while the device is closed.
    std::erase_if(pending_, [](const Pending& p) { return p.action == Action::ScheduledReports; });
}

void UhidReceiver::Print(std::string_view what, std::span<const std::uint8_t> bytes)
{
    log_ << what;
    if (!bytes.empty())
        log_ << ' ' << FormatReportBytes(bytes.data(), bytes.size());
    log_ << std::endl;
}
