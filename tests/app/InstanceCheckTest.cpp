/*
 * Checks the start decision RunInstanceCheck makes from parsed arguments and a SingleInstance
 * bound to a temporary folder, with debug output captured in a string. A test first sets up what
 * already runs (a claimed SingleInstance, a separate InstancePeer process, or only a held lock
 * file), then makes a later start over the same folder. A first start continues and listens. A
 * later start asks the running instance to show. Destroy asks it to exit, and an instance that
 * ignores the request ends in a crash exit.
 */
#include "app/InstanceCheck.h"

#include "platform/SingleInstance.h"

#include "InstanceTestSupport.h"

#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Debug text written ahead of the wait result when Destroy waits for a running instance; tests
// append the result name and a newline.
const std::string kPrefix = "QelWindow_IsProcessExist---return ";

class InstanceCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SingleInstance signals and the event pumping in ProcessEventsUntil run inside a core
        // application, so one must exist first.
        EnsureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        // A short connect patience and no settle delay keep each test quick; routing debug to
        // debug_ lets tests compare it exactly.
        options_.connectPatienceMs = 200;
        options_.showSettleMs = 0;
        options_.debug = &debug_;
    }

    StartDecision Check(const std::vector<std::string>& arguments)
    {
        // A fresh instance over the shared folder for each call; tests that must inspect the
        // instance afterwards build their own instead.
        SingleInstance instance(folder_.path());
        return RunInstanceCheck(ParseCommandLine(arguments), instance, options_);
    }

    QTemporaryDir folder_;
    InstanceCheckOptions options_;
    std::ostringstream debug_;
};

} // namespace

TEST_F(InstanceCheckTest, FirstNormalStartContinuesAndBecomesTheInstance)
{
    SingleInstance instance(folder_.path());
    EXPECT_EQ(RunInstanceCheck(ParseCommandLine({"Hide"}), instance, options_), StartDecision::Continue);
    // Continue means this start became the running instance, so it must now listen for later
    // starts.
    EXPECT_TRUE(instance.IsListening());
}

TEST_F(InstanceCheckTest, DestroyWithNoInstanceStopsAndLeavesNothingBehind)
{
    EXPECT_EQ(Check({"Destroy"}), StartDecision::Stop);
    // With nobody to end, Destroy writes no debug line, and the following normal start still
    // continues, so the Destroy start did not keep the folder.
    EXPECT_EQ(debug_.str(), "");
    SingleInstance next(folder_.path());
    EXPECT_EQ(RunInstanceCheck(ParseCommandLine({}), next, options_), StartDecision::Continue);
}

class ShowRequestTest : public InstanceCheckTest, public testing::WithParamInterface<std::vector<std::string>> {};

// Everything but exactly "Destroy" is a normal start, which asks the running instance to show.
TEST_P(ShowRequestTest, LaterStartAsksTheRunningInstanceToShowAndStops)
{
    SingleInstance running(folder_.path());
    // Claim makes this object the running instance that the checked start connects to.
    ASSERT_TRUE(running.Claim());
    int shown = 0;
    int exited = 0;
    QObject::connect(&running, &SingleInstance::ShowRequested, [&] { ++shown; });
    QObject::connect(&running, &SingleInstance::ExitRequested, [&] { ++exited; });

    EXPECT_EQ(Check(GetParam()), StartDecision::Stop);
    // The show request arrives through the socket asynchronously, so events are pumped until the
    // signal has fired once.
    EXPECT_TRUE(ProcessEventsUntil([&] { return shown == 1; }));
    EXPECT_EQ(exited, 0);
}

// The lists include a lowercase destroy and a Destroy followed by another word, so the match is
// case-sensitive and whole.
INSTANTIATE_TEST_SUITE_P(Lines, ShowRequestTest,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"Hide"},
                                         std::vector<std::string>{"destroy"},
                                         std::vector<std::string>{"Destroy", "Hide"},
                                         std::vector<std::string>{"--config-dir", "D"}));

TEST_F(InstanceCheckTest, DestroyEndsAnInstanceThatExitsInTimeWithoutForce)
{
    InstancePeer peer;
    // The peer runs in its own process and obeys the exit request, so the long wait ends through
    // its exit rather than the timeout; putting --config-dir before Destroy shows options do not
    // hide the command.
    ASSERT_TRUE(peer.Hold(folder_.path(), InstancePeer::OnExitRequest::Obey));
    options_.exitWaitMs = 30000;

    EXPECT_EQ(Check({"--config-dir", "D", "Destroy"}), StartDecision::Stop);
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_OBJECT_0\n");
    // The peer's transcript shows it was listening and then got exactly one exit request before
    // leaving with code 0.
    EXPECT_EQ(peer.Finish(), "listening\nexit-request\n");
    EXPECT_EQ(peer.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.Process().exitCode(), 0);
}

TEST_F(InstanceCheckTest, DestroyTerminatesAnInstanceThatIgnoresTheRequest)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.Hold(folder_.path(), InstancePeer::OnExitRequest::Ignore));
    // A 100 ms wait that the ignoring peer overruns, giving the timeout debug line and a forced
    // end reported as a crash exit.
    options_.exitWaitMs = 100;

    EXPECT_EQ(Check({"Destroy"}), StartDecision::Stop);
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_TIMEOUT\n");
    peer.Finish();
    EXPECT_EQ(peer.Process().exitStatus(), QProcess::CrashExit);
}

// The lock is taken before the socket listens; an instance stuck in between is left alone.
TEST_F(InstanceCheckTest, InstanceThatCannotBeReachedIsLeftAloneAndTheStartStops)
{
    // The lock is held through QLockFile alone, so nothing listens on the socket; tryLock(0) fails
    // at once if the lock is taken.
    QLockFile lock(SingleInstance(folder_.path()).LockFilePath());
    ASSERT_TRUE(lock.tryLock(0));
    for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"Destroy"}})
        EXPECT_EQ(Check(arguments), StartDecision::Stop);
    // Neither a normal start nor Destroy reaches anything, and neither writes a debug line.
    EXPECT_EQ(debug_.str(), "");
}
