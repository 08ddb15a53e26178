#pragma once

#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Where the receiver meets the kernel (uhid, or a function of a USB gadget): how it appears to
// the host and goes away, what the host writes to it, and how its input reports leave.
class ReceiverTransport {
public:
    struct Event {
        // Opened: the host can take reports now; Closed: no longer; Output: the host wrote a
        // report; Sent: a report has left for the host.
        enum class Kind { Opened, Closed, Output, Sent } kind;
        std::vector<std::uint8_t> report; // report ID first
    };

    virtual ~ReceiverTransport() = default;

    // What the device is and where, for the log.
    virtual std::string Describe() const = 0;
    // The device appears to the host, or goes away; false with Error() set.
    virtual bool Arrive() = 0;
    virtual bool Remove() = 0;
    virtual bool Present() const = 0;
    // Hands the host an input report (report ID first); a Sent event follows once it has left.
    virtual bool Send(std::span<const std::uint8_t> report) = 0;
    // No report handed over is still waiting for the host to take it.
    virtual bool Drained() const = 0;
    // What to wait for, and taking it once it came; false when the device failed.
    virtual pollfd PollFor() const = 0;
    virtual bool OnReady(short revents) = 0;

    std::vector<Event> TakeEvents() { return std::exchange(events_, {}); }
    const std::string& Error() const { return error_; }

protected:
    // Sets Error() to what failed and errno's text; always false.
    bool Fail(const std::string& what) { return FailWith(what + ": " + std::strerror(errno)); }
    // Sets Error() to the message; always false.
    bool FailWith(std::string message)
    {
        error_ = std::move(message);
        return false;
    }
    void Tell(Event::Kind kind, std::span<const std::uint8_t> report = {})
    {
        events_.push_back({kind, {report.begin(), report.end()}});
    }

private:
    std::vector<Event> events_;
    std::string error_;
};
