/*
 * Checks the startup trace by parsing each line logged under the quilbra.startup category into a
 * phase record, then starting the program with that category on or off and comparing the phases
 * recorded. SetUp points the file-level pointers at the fixture's vectors before it installs the
 * handler. TearDown puts the previous handler and filter rules back before it clears those
 * pointers, so the handler never writes through a stale pointer. Lines in the category that do not
 * fit the phase format are kept apart, so a test can demand that there are none.
 */
#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "platform/StartupTrace.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One parsed trace line: monotonicMs is the second timestamp, mainThread is set when the line says
// "thread main", and detail is whatever follows the closing parenthesis and comma, empty when
// there is none.
struct TracedPhase {
    std::string name;
    double monotonicMs = 0;
    bool mainThread = false;
    std::string detail;
};

// SetUp sets these and TearDown clears them; the handler is a plain function and reaches the
// fixture only through these two pointers.
std::vector<TracedPhase>* tracedPhases = nullptr;
std::vector<std::string>* otherStartupLines = nullptr;

void CollectStartupLines(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Messages from every other category are dropped here, not passed on to the previous handler,
    // while a test runs.
    if (qstrcmp(context.category, "quilbra.startup") != 0)
        return;
    // Example: "phase tray at -3.1 ms, monotonic 340.2 ms, thread main 1 (cpu 8.0 ms)" gives name
    // tray, monotonic 340.2, main thread and an empty detail; the first time may be negative and
    // is not kept.
    static const QRegularExpression kLine(QStringLiteral(
        R"(^phase (\S+) at -?[0-9.]+ ms, monotonic ([0-9.]+) ms, thread (main )?[0-9]+ \(cpu [0-9.]+ ms\)(?:, (.+))?$)"));
    const QRegularExpressionMatch match = kLine.match(message);
    if (!match.hasMatch()) {
        otherStartupLines->push_back(message.toStdString());
        return;
    }
    // capturedLength(3) is zero when the optional "main " group did not match, so a thread without
    // that word counts as off the main thread.
    tracedPhases->push_back({match.captured(1).toStdString(), match.captured(2).toDouble(), match.capturedLength(3) > 0,
                             match.captured(4).toStdString()});
}

class StartupTraceTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        tracedPhases = &phases_;
        otherStartupLines = &otherLines_;
        // qInstallMessageHandler returns the handler it replaces, and TearDown puts that handler
        // back.
        previousHandler_ = qInstallMessageHandler(CollectStartupLines);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        // An empty rule string resets the filter rules, so a test that called TraceOn leaves
        // tracing off for the next test.
        QLoggingCategory::setFilterRules(QString());
        tracedPhases = nullptr;
        otherStartupLines = nullptr;
    }

    // Turns on debug output of the startup category; OffByDefault shows that without this rule no
    // phase line reaches the handler.
    static void TraceOn() { QLoggingCategory::setFilterRules(QStringLiteral("quilbra.startup.debug=true")); }

    // Phase names in logged order without the picture lines, which are checked separately and need
    // not come from the main thread.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TracedPhase& phase : phases_) {
            if (phase.name != "picture")
                names.push_back(phase.name);
        }
        return names;
    }

    std::vector<TracedPhase> phases_;
    std::vector<std::string> otherLines_;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(StartupTraceTest, AStartWithAReceiverTracesItsPhasesInOrderAndTheDeferredWorkAfterTheWindowShows)
{
    TraceOn();
    StartRunning();
    // Waits until both deferred phases are logged; they need the message loop, so StartRunning
    // alone does not produce them.
    ASSERT_TRUE(ProcessEventsUntil([this] {
        const std::vector<std::string> names = Names();
        return std::ranges::count(names, "tray") && std::ranges::count(names, "bus");
    }));
    // The tray and the bus come once the message loop runs, after the receiver's window showed.
    const std::vector<std::string> expected = {"settings", "instance-check", "skin-files", "profiles",
                                               "window",   "receiver",       "prepared",   "device-check"};
    std::vector<std::string> names = Names();
    // The +2 leaves room for at least tray and bus after the eight fixed phases, so the slices
    // below stay in range.
    ASSERT_GE(names.size(), expected.size() + 2);
    EXPECT_EQ(std::vector(names.begin(), names.begin() + static_cast<long>(expected.size())), expected);
    // Everything after the fixed prefix, in whichever order tray and bus arrived; each must appear
    // exactly once.
    std::vector<std::string> deferred(names.begin() + static_cast<long>(expected.size()), names.end());
    EXPECT_EQ(std::ranges::count(deferred, "tray"), 1);
    EXPECT_EQ(std::ranges::count(deferred, "bus"), 1);
    std::vector<double> mainThreadTimes;
    for (const TracedPhase& phase : phases_) {
        if (phase.mainThread)
            mainThreadTimes.push_back(phase.monotonicMs);
    }
    // Only main-thread times are compared, since lines logged from other threads may arrive out of
    // order.
    EXPECT_TRUE(std::ranges::is_sorted(mainThreadTimes));
    for (const TracedPhase& phase : phases_) {
        if (phase.name == "picture")
            EXPECT_FALSE(phase.detail.empty());
        else
            EXPECT_TRUE(phase.mainThread) << phase.name;
    }
    // The frame's picture is decoded once, whichever thread did it.
    const auto frameDecodes = std::ranges::count_if(
        phases_, [](const TracedPhase& p) { return p.name == "picture" && p.detail == "config_normal.jpg"; });
    EXPECT_EQ(frameDecodes, 1);
    EXPECT_TRUE(otherLines_.empty());
}

TEST_F(StartupTraceTest, TheFirstShowingReadsEachPictureOnce)
{
    TraceOn();
    StartRunning();
    // One round of events after the start counts as the first showing; every picture line logged
    // by then is included.
    ProcessEvents();
    std::vector<std::string> pictures;
    for (const TracedPhase& phase : phases_) {
        if (phase.name == "picture")
            pictures.push_back(phase.detail);
    }
    ASSERT_FALSE(pictures.empty());
    // Sorting puts duplicates side by side, so adjacent_find finds any picture read twice and the
    // failure message prints its name.
    std::ranges::sort(pictures);
    EXPECT_EQ(std::ranges::adjacent_find(pictures), pictures.end()) << *std::ranges::adjacent_find(pictures);
}

TEST_F(StartupTraceTest, OffByDefault)
{
    StartRunning();
    ProcessEvents();
    // With no filter rule set, the category logs nothing, so neither phases nor stray lines
    // appear.
    EXPECT_TRUE(phases_.empty());
    EXPECT_TRUE(otherLines_.empty());
}

} // namespace
