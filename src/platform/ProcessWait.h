#pragma once

#include "platform/InstanceLog.h"

#include <cstdint>
#include <ostream>

// A reference to another process that stays valid after the process ends, so a wait or a
// signal can never reach a later process that happens to get the same id.
class ProcessHandle {
public:
    ProcessHandle() = default;
    // Takes over a process descriptor (pidfd), which the handle then closes.
    explicit ProcessHandle(int descriptor) : descriptor_(descriptor) {}
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle();

    // A null handle when the process does not exist or may not be reached.
    static ProcessHandle Open(std::int64_t processId);

    bool IsNull() const { return descriptor_ < 0; }
    int Descriptor() const { return descriptor_; }

    // Asks the process to end (SIGTERM); false when the request could not be delivered.
    bool Terminate() const;

private:
    void Close();

    int descriptor_ = -1;
};

// Waits up to milliseconds for the process to end. True only when the wait timed out, i.e. the
// process still runs; a null handle returns false at once, and so does a failed wait. Writes one
// debug line naming the outcome (two when the wait failed: the second is the system's reason).
bool IsProcessRunningAfterWait(const ProcessHandle& process, int milliseconds,
                               std::ostream& debug = InstanceDebugStream());
