/*
 * Simulates the receiver's side of the protocol. Take counts each output report, applies
 * well-formed ones to the ReceiverState and decides whether, when and how to answer, with the
 * configured faults keyed to the command's ordinal number. Opened and ScheduledReports produce the
 * reports it sends unprompted. ScheduledReports also moves the battery reading and the charging
 * sequence on, so each call describes the next interval. Opened resets the charging sequence, so
 * it must come before the scheduled calls of an open period.
 */
#include "device/ReceiverModel.h"

#include "device/CommandReport.h"

#include <algorithm>

namespace {

// Not the code that was sent, and neither a battery nor a CPI report.
std::uint8_t OtherCode(std::uint8_t code)
{
    return static_cast<std::uint8_t>(code ^ 0x80);
}

} // namespace

ReceiverModel::Outcome ReceiverModel::Take(std::span<const std::uint8_t> report)
{
    // Counting starts at 1 and includes malformed reports, so the fault options refer to the n-th
    // write of any kind.
    const int n = ++commandCount_;
    const int size = static_cast<int>(report.size());
    // Checked first, so a short write takes half the bytes (7 gives 3), is not applied and gets no
    // reply, even when it is well-formed.
    if (n == options_.shortCommand)
        return {size / 2, {}};
    // A report of the wrong length or ID is fully taken but neither applied nor answered.
    if (report.size() != kCommandReportLength || report[0] != kReceiverReportId)
        return {size, {}};
    // An unplug is neither applied nor acknowledged; the reply only announces removal after the
    // usual latency.
    if (n == options_.unplugCommand)
        return {size, Reply{options_.latencyMs, true, {}}};
    Command command;
    std::copy(report.begin() + 1, report.end(), command.begin());
    state_.Apply(command);
    // A dropped command still changes the state; only its acknowledgement is lost.
    if (n == options_.dropCommand)
        return {size, {}};
    // The acknowledgement echoes the code and the first four arguments.
    Reply ack{n == options_.lateCommand ? options_.lateMs : options_.latencyMs, false, {}};
    ack.report[0] = n == options_.wrongCommand ? OtherCode(command[0]) : command[0];
    // Fills every ack byte after the code from the command's arguments in order, as many as the
    // ack holds.
    std::copy_n(command.begin() + 1, ack.report.size() - 1, ack.report.begin() + 1);
    return {size, ack};
}

std::vector<InputReportData> ReceiverModel::Opened()
{
    // Reopening restarts the charging sequence, so when charging is set the first scheduled report
    // after an open is a charging one again.
    chargingSent_ = false;
    std::vector<InputReportData> reports;
    if (options_.cpiLevel)
        reports.push_back(
            MakeDeviceReport(ByteOf(DeviceReportCode::CpiLevelReport), static_cast<std::uint8_t>(*options_.cpiLevel)));
    const std::vector<InputReportData> scheduled = ScheduledReports();
    reports.insert(reports.end(), scheduled.begin(), scheduled.end());
    return reports;
}

bool ReceiverModel::HasSchedule() const
{
    return options_.batteryReading || options_.charging || options_.full;
}

std::vector<InputReportData> ReceiverModel::ScheduledReports()
{
    std::vector<InputReportData> reports;
    if (options_.batteryReading) {
        reports.push_back(MakeDeviceReport(ByteOf(DeviceReportCode::BatteryReport),
                                           static_cast<std::uint8_t>(*options_.batteryReading)));
        // The reading is reported before it drains and never goes below zero: reading 5 with drain
        // 3 reports 5, then 2, then 0 on every later call.
        options_.batteryReading = std::max(*options_.batteryReading - options_.drain, 0);
    }
    // "full" turns the charging reports into charging-finished ones after the first.
    if (options_.full && (chargingSent_ || !options_.charging))
        reports.push_back(MakeDeviceReport(ByteOf(DeviceReportCode::BatteryReport), kChargingFinishedReading));
    else if (options_.charging) {
        // With both charging and full set, this branch runs only on the first call; later calls
        // take the finished branch above.
        reports.push_back(MakeDeviceReport(ByteOf(DeviceReportCode::BatteryReport), kChargingReading));
        chargingSent_ = true;
    }
    return reports;
}

InputReportData MakeDeviceReport(std::uint8_t kind, std::uint8_t value)
{
    return InputReportData{kind, value};
}
