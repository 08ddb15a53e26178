#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// Runs functions on a QObject's thread after a delay kept on the steady clock. Qt's timers wake
// up to a millisecond late; a real receiver's answer arrives as a posted event, without that
// rounding, and the virtual receiver must not be slower than one.
class DelayedPoster {
public:
    explicit DelayedPoster(QObject* context);
    ~DelayedPoster();
    DelayedPoster(const DelayedPoster&) = delete;
    DelayedPoster& operator=(const DelayedPoster&) = delete;

    void Post(std::chrono::microseconds delay, std::function<void()> function);

private:
    void Run();

    QObject* context_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> due_;
    bool stopping_ = false;
    std::thread thread_;
};
