/*
 * A worker thread keeps the due functions ordered by time. It queues each one onto the context's
 * thread when its time comes. Post and the destructor wake the thread through the shared mutex and
 * condition variable.
 */
#include "device/DelayedPoster.h"

#include <QMetaObject>

// thread_ is declared last, so it starts only after the members Run uses exist.
DelayedPoster::DelayedPoster(QObject* context) : context_(context), thread_([this] { Run(); }) {}

DelayedPoster::~DelayedPoster()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Functions not yet due when stopping are dropped unrun.
    thread_.join();
}

void DelayedPoster::Post(std::chrono::microseconds delay, std::function<void()> function)
{
    {
        std::lock_guard lock(mutex_);
        due_.emplace(std::chrono::steady_clock::now() + delay, std::move(function));
    }
    wake_.notify_one();
}

void DelayedPoster::Run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next = due_.begin();
        if (std::chrono::steady_clock::now() < next->first) {
            // Any wake re-reads the front, so an earlier entry posted meanwhile runs first.
            wake_.wait_until(lock, next->first);
            continue;
        }
        QMetaObject::invokeMethod(context_, std::move(next->second), Qt::QueuedConnection);
        due_.erase(next);
    }
}
