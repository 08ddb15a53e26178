/*
 * Drains jobs in order. A nested Run only queues its job, and Done clears running_ even if a job
 * throws.
 */
#include "device/ProfileWriteQueue.h"

void ProfileWriteQueue::Run(Job job)
{
    waiting_.push_back(std::move(job));
    if (running_)
        return;
    running_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{running_};
    while (!waiting_.empty()) {
        const Job next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}
