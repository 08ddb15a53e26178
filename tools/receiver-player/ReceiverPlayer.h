#pragma once

#include "ReceiverTransport.h"

#include "device/ReceiverModel.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

// The receiver on a kernel transport: the receiver model's replies and reports played at their
// times, removal and arrival as the transport's own, and a line printed for everything received
// and sent, so that a test can hold it against what the program says it wrote.
class ReceiverPlayer {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        VirtualReceiverOptions options;
        std::optional<int> replugMs; // comes back this long after each removal
    };

    ReceiverPlayer(const Settings& settings, ReceiverTransport& transport, std::ostream& log);

    // Makes the device appear; false with the transport's Error() set when it cannot.
    bool Start();
    // Takes what the transport has after a poll; false when it failed.
    bool OnReady(short revents);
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
    void PlayEvents();
    void Received(const std::vector<std::uint8_t>& report);
    void Send(const InputReportData& report);
    void Arrive();
    void Remove();
    void Opened();
    void Closed();
    void Print(std::string_view what, std::span<const std::uint8_t> bytes = {});

    Settings settings_;
    ReceiverTransport& transport_;
    std::ostream& log_;
    ReceiverModel model_;
    bool open_ = false;
    std::vector<Pending> pending_; // in the order they fall due
};
