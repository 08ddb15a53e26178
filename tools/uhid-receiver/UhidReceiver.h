#pragma once

#include "UhidDevice.h"

#include "device/ReceiverModel.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

// The receiver on a uhid device: the receiver model's replies and reports played at their times,
// removal and arrival as the kernel's own events, and a line printed for everything received and
// sent, so that a test can hold it against what the program says it wrote.
class UhidReceiver {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        UhidDevice::Identity identity;
        VirtualReceiverOptions options;
        std::optional<int> replugMs;  // comes back this long after each removal
        // Another device's report descriptor in place of the receiver's (a keyboard, say).
        std::vector<std::uint8_t> descriptor;
    };

    UhidReceiver(const Settings& settings, std::ostream& log);

    // Opens /dev/uhid and creates the device; false with Error() set when it cannot.
    bool Start();
    const std::string& Error() const { return uhid_.Error(); }
    int Fd() const { return uhid_.Fd(); }

    // Takes one event from the kernel; false when /dev/uhid failed.
    bool OnUhidEvent();
    // Does what has fallen due by now.
    void RunDue(Clock::time_point now);
    std::optional<Clock::time_point> NextDue() const;

    // "battery V", "cpi N", "unplug" or "plug"; false for anything else.
    bool Command(std::string_view line);

private:
    enum class Action { Report, Removal, Arrival, ScheduledReports };
    struct Pending {
        Clock::time_point due;
        Action action;
        InputReportData report{};
    };

    void Schedule(Clock::time_point due, Action action, const InputReportData& report = {});
    void Run(const Pending& pending);
    void Send(const InputReportData& report);
    void Arrive();
    void Remove();
    void Opened();
    void Closed();
    void Print(std::string_view what, std::span<const std::uint8_t> bytes = {});

    Settings settings_;
    std::ostream& log_;
    UhidDevice uhid_;
    ReceiverModel model_;
    bool open_ = false;
    std::vector<Pending> pending_;  // in the order they fall due
};
