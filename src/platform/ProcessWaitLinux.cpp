/*
 * ProcessHandle is a move-only owner of a Linux process descriptor (pidfd), so signals and waits
 * go to the process that was opened and not to one that reuses its id. Open and Terminate go
 * through pidfd_open and pidfd_send_signal. IsProcessRunningAfterWait polls the descriptor until
 * it turns readable or the time runs out, and writes one prefixed debug line naming the outcome,
 * followed by the system's message when the wait failed.
 */
#include "platform/ProcessWait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
extern "C" { // glibc 2.36 declares these without C linkage
#include <sys/pidfd.h>
}

namespace {

constexpr const char* kDebugPrefix = "QelWindow_IsProcessExist---return ";

enum class WaitResult { Ended, TimedOut, Failed };

struct WaitOutcome {
    WaitResult result;
    int error = 0; // errno of a failed wait
};

// poll() on a process descriptor turns readable when the process ends. Interrupted polls are
// resumed with the time that is left.
WaitOutcome WaitForEnd(int descriptor, int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps retries after EINTR from extending the total wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{descriptor, POLLIN, 0};
        // A deadline already passed, or a negative milliseconds argument, becomes a zero timeout,
        // so poll only checks and returns at once.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return {WaitResult::Failed, errno};
        if (ready == 0)
            return {WaitResult::TimedOut};
        // POLLNVAL means the descriptor was not open, which is reported as a failure with EBADF.
        if (entry.revents & POLLNVAL)
            return {WaitResult::Failed, EBADF};
        // Any other ready result means the descriptor turned readable, which is the process
        // ending.
        return {WaitResult::Ended};
    }
}

} // namespace

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    if (this != &other) {
        // The self-move guard above keeps this from closing the descriptor that is about to be
        // taken over.
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ProcessHandle::~ProcessHandle()
{
    Close();
}

void ProcessHandle::Close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    // Resetting to -1 makes a second Close, such as the destructor after a move, do nothing.
    descriptor_ = -1;
}

ProcessHandle ProcessHandle::Open(std::int64_t processId)
{
    // Ids of zero or below never reach pidfd_open; a failing pidfd_open returns -1, which makes a
    // null handle.
    if (processId <= 0)
        return {};
    return ProcessHandle(::pidfd_open(static_cast<pid_t>(processId), 0));
}

bool ProcessHandle::Terminate() const
{
    return !IsNull() && ::pidfd_send_signal(descriptor_, SIGTERM, nullptr, 0) == 0;
}

// A process wait has no "abandoned" outcome (that belongs to mutexes), so that line never appears.
bool IsProcessRunningAfterWait(const ProcessHandle& process, int milliseconds, std::ostream& debug)
{
    if (process.IsNull())
        return false;
    const WaitOutcome outcome = WaitForEnd(process.Descriptor(), milliseconds);
    switch (outcome.result) {
    case WaitResult::Ended:
        debug << kDebugPrefix << "WAIT_OBJECT_0\n";
        return false;
    case WaitResult::TimedOut:
        debug << kDebugPrefix << "WAIT_TIMEOUT\n";
        return true;
    case WaitResult::Failed:
        break;
    }
    // The failure path writes the prefixed line, then the message for the saved errno on a line of
    // its own.
    debug << kDebugPrefix << "WAIT_FAIL\n" << std::system_category().message(outcome.error) << '\n';
    return false;
}
