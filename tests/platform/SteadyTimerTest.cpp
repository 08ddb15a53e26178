/*
 * Tests a one-shot timer that emits Timeout once a steady-clock deadline has passed, with the Qt
 * event loop driving it. TestApp makes one QCoreApplication that the whole run shares. The fixture
 * records the clock time of each firing and whether the timer still counted as active inside the
 * handler. Each test starts the timer with Start (a duration) or StartAt (a time point), then
 * pumps events in 20 ms waits until enough firings arrive or the patience runs out.
 */
#include "platform/SteadyTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = SteadyTimer::Clock;

// The timer needs the application's event loop from its construction on.
QCoreApplication& TestApp()
{
    // argc and argv are static because QCoreApplication keeps referring to them for as long as it
    // lives, which here is the rest of the run.
    static int argc = 1;
    static char name[] = "steady-timer-tests";
    static char* argv[] = {name, nullptr};
    // A function-local static, so the first caller creates the application and every later call
    // returns that same one.
    static QCoreApplication app(argc, argv);
    return app;
}

// Run first (and alone under CTest), so that the application really comes after the timer.
TEST(SteadyTimerMadeEarly, FiresWhenTheApplicationCameAfterIt)
{
    // Made before TestApp is first called, so this checks that a timer built with no application
    // yet still fires once one exists.
    SteadyTimer timer;
    TestApp();
    bool fired = false;
    QObject::connect(&timer, &SteadyTimer::Timeout, [&fired] { fired = true; });
    timer.Start(1ms);
    const QDeadlineTimer patience(2000);
    while (!fired && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(fired);
}

class SteadyTimerTest : public ::testing::Test {
protected:
    SteadyTimerTest()
    {
        // Connected in the constructor, before any test body runs, so this slot runs first and
        // fired_ already counts the current firing when a slot added by a test runs.
        QObject::connect(&timer_, &SteadyTimer::Timeout, [this] {
            fired_.push_back(Clock::now());
            // activeInHandler_ starts true, so reading false afterwards shows that the handler ran
            // and saw the timer inactive.
            activeInHandler_ = timer_.IsActive();
        });
    }

    // Runs the event loop until the timer has fired count times, or for the whole patience.
    void RunUntilFired(std::size_t count, int patienceMs = 2000)
    {
        const QDeadlineTimer patience(patienceMs);
        while (fired_.size() < count && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

    // Declared before timer_, and members are built in declaration order, so the application
    // exists when the timer is constructed.
    QCoreApplication& app_ = TestApp();
    SteadyTimer timer_;
    std::vector<Clock::time_point> fired_;
    bool activeInHandler_ = true;
};

TEST_F(SteadyTimerTest, FiresOnceNotBeforeItsDeadlineAndIsInactiveInTheHandler)
{
    const Clock::time_point deadline = Clock::now() + 5ms;
    timer_.StartAt(deadline);
    EXPECT_TRUE(timer_.IsActive());
    // Asks for two firings but waits at most 100 ms, so a second, unwanted firing would show up in
    // the count below.
    RunUntilFired(2, 100);
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_GE(fired_.front(), deadline);
    EXPECT_FALSE(activeInHandler_);
    EXPECT_FALSE(timer_.IsActive());
}

TEST_F(SteadyTimerTest, APassedDeadlineFiresFromTheEventLoopNotFromStart)
{
    timer_.StartAt(Clock::now() - 1s);
    // Nothing may be emitted from inside StartAt, even when the deadline has already passed.
    EXPECT_TRUE(fired_.empty());
    RunUntilFired(1);
    EXPECT_EQ(fired_.size(), 1u);
}

// The expiry is already pending in the system when the timer is stopped or moved.
TEST_F(SteadyTimerTest, StoppingAfterTheDeadlinePassedKeepsItSilent)
{
    // A zero delay plus a 2 ms sleep lets the expiry come due before Stop; the 50 ms run then
    // checks that it is not delivered late.
    timer_.Start(0us);
    std::this_thread::sleep_for(2ms);
    timer_.Stop();
    EXPECT_FALSE(timer_.IsActive());
    RunUntilFired(1, 50);
    EXPECT_TRUE(fired_.empty());
}

TEST_F(SteadyTimerTest, RestartingMovesTheDeadlineEvenWhenTheOldOneHasPassed)
{
    timer_.Start(0us);
    std::this_thread::sleep_for(2ms);
    const Clock::time_point deadline = Clock::now() + 30ms;
    timer_.StartAt(deadline);
    RunUntilFired(2, 200);
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_GE(fired_.front(), deadline);
}

TEST_F(SteadyTimerTest, AHandlerMayStartItAgain)
{
    // Runs after the fixture's slot, so fired_ already holds this firing: it restarts after the
    // first and second, not after the third, which leaves exactly three firings and an inactive
    // timer.
    QObject::connect(&timer_, &SteadyTimer::Timeout, [this] {
        if (fired_.size() < 3)
            timer_.Start(1ms);
    });
    timer_.Start(1ms);
    RunUntilFired(3);
    EXPECT_EQ(fired_.size(), 3u);
    EXPECT_FALSE(timer_.IsActive());
}

} // namespace
