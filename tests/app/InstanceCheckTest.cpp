#include "app/InstanceCheck.h"

#include "platform/SingleInstance.h"

#include "InstanceTestSupport.h"

#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string kPrefix = "QelWindow_IsProcessExist---return ";

class InstanceCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_TRUE(folder.isValid());
        options.connectPatienceMs = 200;
        options.showSettleMs = 0;
        options.debug = &debug;
    }

    StartDecision check(const std::vector<std::string>& arguments)
    {
        SingleInstance instance(folder.path());
        return RunInstanceCheck(ParseCommandLine(arguments), instance, options);
    }

    QTemporaryDir folder;
    InstanceCheckOptions options;
    std::ostringstream debug;
};

} // namespace

TEST_F(InstanceCheckTest, FirstNormalStartContinuesAndBecomesTheInstance)
{
    SingleInstance instance(folder.path());
    EXPECT_EQ(RunInstanceCheck(ParseCommandLine({"Hide"}), instance, options), StartDecision::Continue);
    EXPECT_TRUE(instance.isListening());
}

TEST_F(InstanceCheckTest, DestroyWithNoInstanceStopsAndLeavesNothingBehind)
{
    EXPECT_EQ(check({"Destroy"}), StartDecision::Stop);
    EXPECT_EQ(debug.str(), "");
    SingleInstance next(folder.path());
    EXPECT_EQ(RunInstanceCheck(ParseCommandLine({}), next, options), StartDecision::Continue);
}

class ShowRequestTest : public InstanceCheckTest,
                        public testing::WithParamInterface<std::vector<std::string>> {};

// Everything but exactly "Destroy" is a normal start, which asks the running instance to show.
TEST_P(ShowRequestTest, LaterStartAsksTheRunningInstanceToShowAndStops)
{
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    int shown = 0;
    int exited = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&] { ++shown; });
    QObject::connect(&running, &SingleInstance::exitRequested, [&] { ++exited; });

    EXPECT_EQ(check(GetParam()), StartDecision::Stop);
    EXPECT_TRUE(ProcessEventsUntil([&] { return shown == 1; }));
    EXPECT_EQ(exited, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, ShowRequestTest,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"Hide"},
                                         std::vector<std::string>{"destroy"},
                                         std::vector<std::string>{"Destroy", "Hide"},
                                         std::vector<std::string>{"--config-dir", "D"}));

TEST_F(InstanceCheckTest, DestroyEndsAnInstanceThatExitsInTimeWithoutForce)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.hold(folder.path(), InstancePeer::OnExitRequest::Obey));
    options.exitWaitMs = 30000;

    EXPECT_EQ(check({"--config-dir", "D", "Destroy"}), StartDecision::Stop);
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_OBJECT_0\n");
    EXPECT_EQ(peer.finish(), "listening\nexit-request\n");
    EXPECT_EQ(peer.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.process().exitCode(), 0);
}

TEST_F(InstanceCheckTest, DestroyTerminatesAnInstanceThatIgnoresTheRequest)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.hold(folder.path(), InstancePeer::OnExitRequest::Ignore));
    options.exitWaitMs = 100;

    EXPECT_EQ(check({"Destroy"}), StartDecision::Stop);
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_TIMEOUT\n");
    peer.finish();
    EXPECT_EQ(peer.process().exitStatus(), QProcess::CrashExit);
}

// The lock is taken before the socket listens; an instance stuck in between is left alone.
TEST_F(InstanceCheckTest, InstanceThatCannotBeReachedIsLeftAloneAndTheStartStops)
{
    QLockFile lock(SingleInstance(folder.path()).lockFilePath());
    ASSERT_TRUE(lock.tryLock(0));
    for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"Destroy"}})
        EXPECT_EQ(check(arguments), StartDecision::Stop);
    EXPECT_EQ(debug.str(), "");
}
