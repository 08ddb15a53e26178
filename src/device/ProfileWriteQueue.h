#pragma once

#include <deque>
#include <functional>

// Everything that writes to the receiver or changes which profile is current runs here, one at a
// time in the order asked. A request made while another runs (from inside its nested waits for
// acknowledgements) waits for it, so two profile writes never interleave on the receiver.
class ProfileWriteQueue {
public:
    using Job = std::function<void()>;

    // Runs the job now when nothing runs, followed by whatever was asked for meanwhile; otherwise
    // queues it behind the running one and returns at once.
    void Run(Job job);
    bool Busy() const { return running_; }

private:
    std::deque<Job> waiting_;
    bool running_ = false;
};
