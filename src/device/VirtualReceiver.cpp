/*
 * Emulates the receiver on the event loop. Each write goes to the receiver model, and the model's
 * reply is queued with a due time on the steady clock. Reports the receiver sends on its own go
 * into the same queue at zero delay: those sent on opening, those from the report timer, and those
 * from SendReport. One SteadyTimer is kept armed for the earliest entry, and RunDue takes entries
 * off one at a time. Run emits InputReport only while the receiver is plugged in and open, or
 * unplugs it for a removal entry; Unplug closes the receiver and raises Removed once.
 */
#include "device/VirtualReceiver.h"

#include "device/CommandReport.h"

#include <algorithm>

VirtualReceiver::VirtualReceiver(const VirtualReceiverOptions& options, const ReceiverIdentity& identity,
                                 std::string path, QObject* parent)
    : QObject(parent), model_(options), identity_(identity), path_(std::move(path))
{
    // While open, the timer fires every kReportIntervalMs, and each timeout queues whatever the
    // model has scheduled.
    reportTimer_.setInterval(ReceiverModel::kReportIntervalMs);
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
    entry.caps = ParseReportDescriptor(kReceiverReportDescriptor).collections.front();
    entry.product = "Quilbra receiver (virtual)";
    return entry;
}

int VirtualReceiver::Write(std::span<const std::uint8_t> report)
{
    // After Unplug every write fails with -1 and the model is not given the report.
    if (!pluggedIn_)
        return -1;
    const ReceiverModel::Outcome outcome = model_.Take(report);
    // The reply falls due afterMs after now; a removal reply makes the receiver unplug at that
    // time instead of sending a report. bytesTaken is returned whether or not there is a reply.
    if (const auto& reply = outcome.reply)
        Schedule(
            {SteadyTimer::Clock::now() + std::chrono::milliseconds(reply->afterMs), reply->removal, reply->report});
    return outcome.bytesTaken;
}

void VirtualReceiver::Deliver(const InputReportData& report, int afterMs)
{
    Schedule({SteadyTimer::Clock::now() + std::chrono::milliseconds(afterMs), false, report});
}

void VirtualReceiver::Schedule(const Pending& pending)
{
    // upper_bound keeps pending_ sorted and puts the new entry after any with the same deadline,
    // so equal deadlines run in the order they were scheduled: with due times 5, 10, 10, a new 10
    // goes fourth.
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), pending.due,
                                        [](auto due, const Pending& p) { return due < p.due; });
    // Only a new front entry re-arms the timer; an entry further back is armed for by RunDue when
    // it reaches the front.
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
        // A copy, because erase would leave a reference to the front dangling.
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
    // A removal runs even while closed; a report that falls due while closed or unplugged is
    // dropped, not kept.
    if (pending.removal)
        Unplug();
    else if (pluggedIn_ && open_)
        emit InputReport(kReceiverReportId, QByteArray(reinterpret_cast<const char*>(pending.report.data()),
                                                       static_cast<qsizetype>(pending.report.size())));
}

void VirtualReceiver::Open()
{
    open_ = true;
    // Queued at zero delay, so the reports to an opening arrive from the event loop after Open has
    // returned.
    for (const InputReportData& report : model_.Opened())
        Deliver(report, 0);
    if (model_.HasSchedule())
        reportTimer_.start();
}

void VirtualReceiver::Close()
{
    open_ = false;
    // Entries already queued stay, and Run drops their reports while the receiver is closed.
    reportTimer_.stop();
}

void VirtualReceiver::SendReport(std::uint8_t kind, std::uint8_t value)
{
    Deliver(MakeDeviceReport(kind, value), 0);
}

void VirtualReceiver::SendScheduledReports()
{
    for (const InputReportData& report : model_.ScheduledReports())
        Deliver(report, 0);
}

void VirtualReceiver::Unplug()
{
    // Removed is raised only once, even when a removal reply and a direct call both unplug.
    if (!pluggedIn_)
        return;
    pluggedIn_ = false;
    Close();
    emit Removed();
}
