/*
 * Plays the receiver model through a transport: transport events become the model's input, and the
 * model's replies and periodic reports wait in pending_ by due time until RunDue runs them. Any
 * step can make the transport tell something: an arrival, a poll, a command or a pending action.
 * After each one, PlayEvents drains those events, so openings, outputs and sends are handled in
 * the order they came. open_ follows the host's Opened and Closed events and gates every send. A
 * removal drops everything queued but a replug.
 */
#include "ReceiverPlayer.h"

#include "device/CommandReport.h"

#include <algorithm>
#include <charconv>

namespace {

std::optional<std::uint8_t> ParseByte(std::string_view text)
{
    // from_chars into unsigned takes only decimal digits, so "230" gives 230, while "", "-1",
    // "23x" and "256" give nullopt.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

ReceiverPlayer::ReceiverPlayer(const Settings& settings, ReceiverTransport& transport, std::ostream& log)
    : settings_(settings), transport_(transport), log_(log), model_(settings.options)
{
}

bool ReceiverPlayer::Start()
{
    Arrive();
    // Arrival may already have told events, such as an opening, and these are handled before Start
    // returns.
    PlayEvents();
    return transport_.Present();
}

bool ReceiverPlayer::OnReady(short revents)
{
    const bool ok = transport_.OnReady(revents);
    PlayEvents();
    return ok;
}

void ReceiverPlayer::RunDue(Clock::time_point now)
{
    while (!pending_.empty() && pending_.front().due <= now) {
        // A copy, since Run may insert into pending_ or clear it, which would invalidate a
        // reference to the front. The loop rechecks the front, so anything Run schedules that is
        // already due runs in the same call.
        const Pending next = pending_.front();
        pending_.erase(pending_.begin());
        Run(next);
        PlayEvents();
    }
}

std::optional<ReceiverPlayer::Clock::time_point> ReceiverPlayer::NextDue() const
{
    if (pending_.empty())
        return std::nullopt;
    return pending_.front().due;
}

bool ReceiverPlayer::Command(std::string_view line)
{
    // "battery 230" splits into "battery" and "230"; "unplug now" has a value and so falls through
    // to false.
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (word == "unplug" && value.empty())
        Remove();
    else if (word == "plug" && value.empty()) {
        // plug on a device that is present does nothing but still counts as a known command.
        if (!transport_.Present())
            Arrive();
    } else if (word == "battery" || word == "cpi") {
        const std::optional<std::uint8_t> byte = ParseByte(value);
        if (!byte)
            return false;
        // The report goes out only while the device is present and open; otherwise Send drops it
        // without a word.
        Send(MakeDeviceReport(
            ByteOf(word == "battery" ? DeviceReportCode::BatteryReport : DeviceReportCode::CpiLevelReport), *byte));
    } else
        return false;
    PlayEvents();
    return true;
}

void ReceiverPlayer::Schedule(Clock::time_point due, Action action, const InputReportData& report)
{
    // upper_bound places a new entry after those with the same due time, so equal times run in the
    // order they were scheduled.
    const auto later =
        std::upper_bound(pending_.begin(), pending_.end(), due, [](auto d, const Pending& p) { return d < p.due; });
    pending_.insert(later, Pending{due, action, report});
}

void ReceiverPlayer::Run(const Pending& pending)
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
        // A receiver whose host has stopped taking reports does not pile up readings for it.
        if (transport_.Drained())
            for (const InputReportData& report : model_.ScheduledReports())
                Send(report);
        // The next round counts from this round's due time, not from now, so late wakeups do not
        // make the period drift.
        Schedule(pending.due + std::chrono::milliseconds(ReceiverModel::kReportIntervalMs), Action::ScheduledReports);
        break;
    }
}

// What the transport told, including what answering it made it tell.
void ReceiverPlayer::PlayEvents()
{
    // Handling an event can make the transport tell more, such as an opening sending reports that
    // end as Sent events. So it loops until a take comes back empty.
    for (auto events = transport_.TakeEvents(); !events.empty(); events = transport_.TakeEvents()) {
        for (const ReceiverTransport::Event& event : events) {
            switch (event.kind) {
            case ReceiverTransport::Event::Kind::Opened:
                Opened();
                break;
            case ReceiverTransport::Event::Kind::Closed:
                Closed();
                break;
            case ReceiverTransport::Event::Kind::Output:
                Received(event.report);
                break;
            case ReceiverTransport::Event::Kind::Sent:
                Print("sent", event.report);
                break;
            }
        }
    }
}

void ReceiverPlayer::Received(const std::vector<std::uint8_t>& report)
{
    Print("received", report);
    const ReceiverModel::Outcome outcome = model_.Take(report);
    // A reply that is a removal unplugs the device after afterMs instead of sending its report.
    if (const auto& reply = outcome.reply)
        Schedule(Clock::now() + std::chrono::milliseconds(reply->afterMs),
                 reply->removal ? Action::Removal : Action::Report, reply->report);
}

// Reports reach the program only while it holds the device open, as with the virtual receiver.
void ReceiverPlayer::Send(const InputReportData& report)
{
    if (!transport_.Present() || !open_)
        return;
    // The report ID goes in the first byte and the model's data after it; the whole array leaves
    // as one report.
    std::uint8_t bytes[1 + kInputReportDataLength] = {kReceiverReportId};
    std::copy(report.begin(), report.end(), bytes + 1);
    if (!transport_.Send(bytes))
        Print(transport_.Error());
}

void ReceiverPlayer::Arrive()
{
    Print(transport_.Arrive() ? "arrived: " + transport_.Describe() : transport_.Error());
}

// Whatever was still to come belongs to the device that went; only a replug is kept.
void ReceiverPlayer::Remove()
{
    if (!transport_.Present())
        return;
    open_ = false;
    // Clearing before the replug is scheduled is what leaves the replug as the only entry.
    pending_.clear();
    Print(transport_.Remove() ? "removed" : transport_.Error());
    if (settings_.replugMs)
        Schedule(Clock::now() + std::chrono::milliseconds(*settings_.replugMs), Action::Arrival);
}

void ReceiverPlayer::Opened()
{
    Print("opened");
    open_ = true;
    // The model's reports for an opening go out first; the periodic rounds, if the model has them,
    // start one interval later.
    for (const InputReportData& report : model_.Opened())
        Send(report);
    if (model_.HasSchedule())
        Schedule(Clock::now() + std::chrono::milliseconds(ReceiverModel::kReportIntervalMs), Action::ScheduledReports);
}

void ReceiverPlayer::Closed()
{
    Print("closed");
    open_ = false;
    // Replies and a replug stay queued; only the periodic rounds stop until the next opening.
    std::erase_if(pending_, [](const Pending& p) { return p.action == Action::ScheduledReports; });
}

void ReceiverPlayer::Print(std::string_view what, std::span<const std::uint8_t> bytes)
{
    log_ << what;
    if (!bytes.empty())
        log_ << ' ' << FormatReportBytes(bytes.data(), bytes.size());
    // std::endl flushes each line, so a test reading the log sees it as it happens.
    log_ << std::endl;
}
