/*
 * Tests IsProcessRunningAfterWait. It waits on a ProcessHandle for up to a timeout in
 * milliseconds, returns whether the process still runs, and writes lines naming the wait's
 * outcome, either to the stream it is given or, without one, to the quilbra.instance logging
 * category. A failed wait adds a second line with the system's error text. Most tests start a
 * child with QProcess, open a handle on its pid and compare debug_ with the expected lines.
 */
#include "platform/ProcessWait.h"

#include "InstanceTestSupport.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include <cerrno>
#include <sstream>
#include <system_error>

namespace {

// Every outcome line starts with this text, followed by WAIT_TIMEOUT, WAIT_OBJECT_0 or WAIT_FAIL.
const std::string kPrefix = "QelWindow_IsProcessExist---return ";

class ProcessWaitTest : public testing::Test {
protected:
    void SetUp() override { EnsureCoreApplication(); }

    std::ostringstream debug_;
};

} // namespace

TEST_F(ProcessWaitTest, RunningProcessTimesOutThenEndsWhenTerminated)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted());
    const ProcessHandle process = ProcessHandle::Open(child.processId());
    ASSERT_FALSE(process.IsNull());

    // A 50 ms wait on a 60 s sleep times out, and timing out counts as still running.
    EXPECT_TRUE(IsProcessRunningAfterWait(process, 50, debug_));
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_TIMEOUT\n");

    ASSERT_TRUE(process.Terminate());
    debug_.str({});
    EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug_));
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_OBJECT_0\n");
    ASSERT_TRUE(child.waitForFinished());
    // QProcess reports a child ended by a signal as CrashExit, so this shows Terminate killed the
    // child rather than letting it exit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

TEST_F(ProcessWaitTest, ProcessThatEndedAfterOpeningIsNotRunning)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("0.05")});
    ASSERT_TRUE(child.waitForStarted());
    const ProcessHandle process = ProcessHandle::Open(child.processId());
    ASSERT_FALSE(process.IsNull());
    // The child has ended and been reaped before the wait, yet the open handle still reports it as
    // ended, and Terminate on it fails.
    ASSERT_TRUE(child.waitForFinished());

    EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug_));
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_OBJECT_0\n");
    EXPECT_FALSE(process.Terminate());
}

TEST_F(ProcessWaitTest, NullHandleReturnsAtOnceWithoutALine)
{
    // Pids 0 and -1 give a null handle, for which the wait returns false at once and writes
    // nothing.
    for (const std::int64_t processId : {std::int64_t(0), std::int64_t(-1)}) {
        const ProcessHandle process = ProcessHandle::Open(processId);
        EXPECT_TRUE(process.IsNull());
        EXPECT_FALSE(IsProcessRunningAfterWait(process, 10000, debug_));
        EXPECT_FALSE(process.Terminate());
    }
    EXPECT_EQ(debug_.str(), "");
}

TEST_F(ProcessWaitTest, FailedWaitCountsAsNotRunningAndSaysWhy)
{
    // Built directly from a number instead of through Open, so the wait fails and its second line
    // is the system's message for EBADF.
    const ProcessHandle notOpen(1 << 20);
    EXPECT_FALSE(IsProcessRunningAfterWait(notOpen, 10000, debug_));
    EXPECT_EQ(debug_.str(), kPrefix + "WAIT_FAIL\n" + std::system_category().message(EBADF) + "\n");
}

namespace {

// Global because a Qt message handler is a plain function with no state of its own.
QStringList loggedLines;

void CollectMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    loggedLines.push_back(QString::fromLatin1(context.category) + QStringLiteral(": ") + message);
}

} // namespace

// The wait's lines are for whoever debugs a "Destroy": silent unless the category is switched on.
TEST_F(ProcessWaitTest, DebugLinesGoToTheInstanceCategoryWhichIsOffByDefault)
{
    loggedLines.clear();
    // The previous handler is kept so it can be restored before the assertions, which may log.
    const QtMessageHandler previous = qInstallMessageHandler(CollectMessage);
    const ProcessHandle none;
    const ProcessHandle notOpen(1 << 20);
    // Without a stream the lines go to the category, whose debug output is off, so nothing
    // arrives.
    IsProcessRunningAfterWait(notOpen, 10);
    EXPECT_TRUE(loggedLines.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("quilbra.instance.debug=true"));
    IsProcessRunningAfterWait(notOpen, 10);
    // The null handle writes no line even with the category on, so only the two lines of the
    // failed wait are expected.
    IsProcessRunningAfterWait(none, 10);
    // Clearing the rules and restoring the handler keeps later tests from seeing the category
    // switched on.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    EXPECT_EQ(loggedLines,
              (QStringList{QStringLiteral("quilbra.instance: ") + QString::fromStdString(kPrefix) + "WAIT_FAIL",
                           QStringLiteral("quilbra.instance: ")
                               + QString::fromStdString(std::system_category().message(EBADF))}));
}
