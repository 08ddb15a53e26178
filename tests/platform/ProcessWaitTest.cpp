#include "platform/ProcessWait.h"

#include "InstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <system_error>

namespace {

const std::string kPrefix = "QelWindow_IsProcessExist---return ";

class ProcessWaitTest : public testing::Test {
protected:
    void SetUp() override { EnsureCoreApplication(); }

    std::ostringstream debug;
};

} // namespace

TEST_F(ProcessWaitTest, RunningProcessTimesOutThenEndsWhenTerminated)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted());
    const ProcessHandle process = ProcessHandle::Open(child.processId());
    ASSERT_FALSE(process.IsNull());

    EXPECT_TRUE(IsProcessRunningAfterWait(process, 50, debug));
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_TIMEOUT\n");

    ASSERT_TRUE(process.Terminate());
    debug.str({});
    EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug));
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_OBJECT_0\n");
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

TEST_F(ProcessWaitTest, ProcessThatEndedAfterOpeningIsNotRunning)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("0.05")});
    ASSERT_TRUE(child.waitForStarted());
    const ProcessHandle process = ProcessHandle::Open(child.processId());
    ASSERT_FALSE(process.IsNull());
    ASSERT_TRUE(child.waitForFinished());

    EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug));
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_OBJECT_0\n");
    EXPECT_FALSE(process.Terminate());
}

TEST_F(ProcessWaitTest, NullHandleReturnsAtOnceWithoutALine)
{
    for (const std::int64_t processId : {std::int64_t(0), std::int64_t(-1)}) {
        const ProcessHandle process = ProcessHandle::Open(processId);
        EXPECT_TRUE(process.IsNull());
        EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug));
        EXPECT_FALSE(process.Terminate());
    }
    EXPECT_EQ(debug.str(), "");
}

TEST_F(ProcessWaitTest, FailedWaitCountsAsNotRunningAndSaysWhy)
{
    const ProcessHandle notOpen(1 << 20);
    EXPECT_FALSE(IsProcessRunningAfterWait(notOpen, 10000, debug));
    EXPECT_EQ(debug.str(), kPrefix + "WAIT_FAIL\n" + std::system_category().message(EBADF) + "\n");
}
