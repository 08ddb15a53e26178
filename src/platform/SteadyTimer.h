#pragma once

#include <QObject>

#include <chrono>

class QSocketNotifier;
class QTimer;

// A one-shot timer whose deadline is kept on the steady clock to the microsecond. Qt's timers
// under the GLib event loop wake the thread up to a millisecond late (the poll timeout is in
// whole milliseconds and the kernel adds 0.1 % of it as slack); this one wakes the thread's event
// loop through a descriptor that turns readable at the deadline. It fires on the thread that
// created it.
class SteadyTimer : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    explicit SteadyTimer(QObject* parent = nullptr);
    ~SteadyTimer() override;

    // Starting a running timer moves its deadline; a deadline already passed fires at the next
    // pass of the event loop, never from inside the call.
    void Start(std::chrono::microseconds interval);
    void StartAt(Clock::time_point deadline);
    void Stop();
    bool IsActive() const { return active_; }

signals:
    // Once per start, with the timer already inactive, so a handler may start it again.
    void Timeout();

private:
    void Arm(Clock::time_point deadline);
    void OnExpired();

    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* fallback_ = nullptr; // only when the system gives no timer descriptor
    Clock::time_point deadline_{};
    bool active_ = false;
};
