#include "platform/SteadyTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#include <sys/timerfd.h>
#include <unistd.h>

// steady_clock is CLOCK_MONOTONIC on Linux, so its time points are the timer's own.
SteadyTimer::SteadyTimer(QObject* parent) : QObject(parent)
{
    descriptor_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor_ < 0) {
        fallback_ = new QTimer(this);
        fallback_->setSingleShot(true);
        fallback_->setTimerType(Qt::PreciseTimer);
        connect(fallback_, &QTimer::timeout, this, &SteadyTimer::OnExpired);
    }
}

SteadyTimer::~SteadyTimer()
{
    delete notifier_;
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void SteadyTimer::Start(std::chrono::microseconds interval)
{
    StartAt(Clock::now() + interval);
}

void SteadyTimer::StartAt(Clock::time_point deadline)
{
    deadline_ = deadline;
    active_ = true;
    Arm(deadline);
}

void SteadyTimer::Stop()
{
    active_ = false;
    if (fallback_)
        fallback_->stop();
    else {
        const itimerspec disarmed{};
        ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME, &disarmed, nullptr);
    }
}

void SteadyTimer::Arm(Clock::time_point deadline)
{
    if (fallback_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        fallback_->start(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        return;
    }
    // Made on first use, as Qt's timers register theirs: the application may not exist yet when
    // the timer is made.
    if (!notifier_) {
        notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SteadyTimer::OnExpired);
    }
    // At least 1 ns: zero would disarm it, and any time before the clock's start has passed.
    const auto ns = std::max<std::int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count(), 1);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME, &when, nullptr);
}

// An expiry of an earlier deadline may still be pending when the timer was stopped or moved:
// only the current deadline, once reached, counts.
void SteadyTimer::OnExpired()
{
    if (!fallback_) {
        std::uint64_t expirations = 0;
        if (::read(descriptor_, &expirations, sizeof expirations) != sizeof expirations)
            return;
    }
    if (!active_)
        return;
    if (Clock::now() < deadline_) {
        Arm(deadline_);
        return;
    }
    active_ = false;
    emit Timeout();
}
