/*
 * Drives DeviceLink against a VirtualHidController into which virtual receivers are plugged and
 * unplugged, while RecordingView and RecordingReports capture what the window and the report
 * handler are told. Each test builds a receiver from an option string that sets latency, battery
 * readings and faults, plugs it, and then checks arrival, the offering of receivers with other
 * identifiers, removal, or the acknowledgement wait of SendCommand. Arrival is announced after a
 * pause, so tests either wait for it or run the first device check in line. The fault tests are
 * parameterised over which command goes wrong and which outcome LastOutcome reports.
 */
#include "DeviceTestDoubles.h"
#include "TestApp.h"

#include "device/DeviceLink.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTimer>

namespace {

const ReceiverIdentity kIdentity{0x1209, 0x0001};
// Keeps the acknowledgement wait short so that faults that never answer end quickly. A reply 60 ms
// late still counts, and one 400 ms late does not.
constexpr int kShortAckTimeoutMs = 150;

class DeviceLinkTest : public ::testing::Test {
protected:
    DeviceLinkTest() { TestApp(); }

    void SetUp() override
    {
        // This is set before any receiver is plugged, so every wait in a test uses the short
        // time-out unless the test raises it again.
        link_.SetAckTimeoutMs(kShortAckTimeoutMs);
        // Tests that need arrivals ignored, or handled by hand, turn device events off again
        // first.
        link_.SetDeviceEventsEnabled(true);
    }

    // Blocks until the arrival pause has ended, so callers can use the link at once. The returned
    // pointer lets tests inject faults or read the receiver's counters.
    VirtualReceiver* Plug(const std::string& options = "latency=1", const std::string& path = "virtual:receiver")
    {
        auto* receiver = new VirtualReceiver(ParseVirtualReceiverOptions(options), kIdentity, path);
        hid_.Plug(receiver);
        EXPECT_TRUE(AwaitArrival(link_));
        return receiver;
    }

    // A receiver whose identifiers are not the configured ones: 1234:ABCD.
    static VirtualReceiver* OtherBatch(const std::string& path)
    {
        const VirtualReceiverOptions options = ParseVirtualReceiverOptions("latency=1,vid=1234,pid=abcd");
        // IdentityOr takes vid and pid from the options in place of kIdentity, so the link offers
        // this receiver instead of claiming it.
        return new VirtualReceiver(options, options.IdentityOr(kIdentity), path);
    }

    // Sends count LightingCommand-free commands (no settle time) and returns which were taken.
    std::vector<bool> SendCpiCommands(int count)
    {
        // Passing i as the first argument makes each command distinct, so LastCommand shows which
        // one went last.
        std::vector<bool> results;
        for (int i = 0; i < count; ++i)
            results.push_back(
                link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), static_cast<std::uint8_t>(i), 1, 2, 3, 4));
        return results;
    }

    // Runs the event loop until count reports have arrived, or gives up after a while.
    void AwaitReports(std::size_t count)
    {
        const QDeadlineTimer patience(5000);
        // Returns as soon as enough reports are in. After five seconds it returns anyway, and the
        // caller's size assertion shows the shortfall.
        while (reports_.reports.size() < count && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    VirtualHidController hid_;
    RecordingView view_;
    RecordingReports reports_;
    // Declared after the three members it refers to, because members are constructed in
    // declaration order and the link needs them already built.
    DeviceLink link_{hid_, kIdentity, view_, reports_};
};

TEST_F(DeviceLinkTest, ClaimsAReceiverOnArrivalAndShowsTheWindowOnce)
{
    Plug();
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(reports_.connected, 1);
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"connected", "show visible reload"}));
    // Once the window has been shown, ShowOnConnect is false, which is why a later connection
    // shows it hidden.
    EXPECT_FALSE(link_.ShowOnConnect());
}

// The window hears of the receiver after a pause in which the program runs on; what the receiver
// says meanwhile is handled after the window has heard of it, and a command waits for it too.
TEST_F(DeviceLinkTest, ReportsAndCommandsOfThePauseAfterArrivalComeAfterIt)
{
    auto* first = new VirtualReceiver(ParseVirtualReceiverOptions("latency=1,cpi=3"), kIdentity, "virtual:receiver");
    hid_.Plug(first);
    ASSERT_TRUE(link_.ArrivalPending());
    EXPECT_TRUE(view_.calls.empty());
    // Becomes true if any report is handled while arrival is still pending, and must stay false.
    bool reportInPause = false;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        reportInPause = reportInPause || (link_.ArrivalPending() && !reports_.reports.empty());
        return !reports_.reports.empty();
    }));
    EXPECT_FALSE(reportInPause);
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"connected", "show visible reload"}));

    VirtualReceiver* second = Plug("latency=1", "virtual:second");
    first->Unplug();
    // Unplugging the first receiver makes the link take the second, which starts a new arrival
    // pause.
    ASSERT_TRUE(link_.ArrivalPending());
    std::vector<std::string> callsAtCommand;
    // The observer runs as the command is handled, so copying the view calls here shows what the
    // window had been told by then.
    link_.SetCommandObserver([&](const CommandReport&, bool) { callsAtCommand = view_.calls; });
    // SendCommand waits out the arrival pause instead of failing. The copied calls end with the
    // second connection, so the window heard of it before the write.
    EXPECT_TRUE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 1, 2, 3, 4));
    EXPECT_EQ(second->CommandsReceived(), 1);
    EXPECT_EQ(callsAtCommand, (std::vector<std::string>{"connected", "show visible reload", "disconnected", "close",
                                                        "connected", "show hidden reload"}));
}

// The command-line tool's window is told before the first device check returns.
TEST_F(DeviceLinkTest, AnInLineFirstDeviceCheckTellsTheWindowBeforeItReturns)
{
    link_.SetDeviceEventsEnabled(false);
    Plug();
    // InLine runs the pause to its end before returning, so no event processing is needed.
    link_.FirstDeviceCheck(ArrivalPause::InLine);
    EXPECT_FALSE(link_.ArrivalPending());
    EXPECT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"connected", "show visible reload"}));
}

// The program's returns at once and tells the window, and then its caller, when the pause ends.
TEST_F(DeviceLinkTest, ATimedFirstDeviceCheckTellsTheWindowWhenThePauseEnds)
{
    link_.SetDeviceEventsEnabled(false);
    Plug();
    std::vector<std::string> callsAtFinish;
    int finished = 0;
    // Counts the signal and copies the view calls at that moment, to show that the window was told
    // before ArrivalFinished.
    QObject::connect(&link_, &DeviceLink::ArrivalFinished, [&] {
        ++finished;
        callsAtFinish = view_.calls;
    });
    link_.FirstDeviceCheck(ArrivalPause::Timed);
    EXPECT_TRUE(link_.ArrivalPending());
    EXPECT_TRUE(view_.calls.empty());
    EXPECT_TRUE(AwaitArrival(link_));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(callsAtFinish, (std::vector<std::string>{"connected", "show visible reload"}));
}

// Its removal in the pause is told after the arrival, in the order the two came.
TEST_F(DeviceLinkTest, AReceiverRemovedInThePauseAfterArrivalIsToldAfterIt)
{
    auto* receiver = new VirtualReceiver(ParseVirtualReceiverOptions("latency=1"), kIdentity, "virtual:receiver");
    hid_.Plug(receiver);
    // Unplugged before the pause ends, so arrival and removal are both pending. The last two view
    // calls show that the removal was handled after the arrival.
    receiver->Unplug();
    EXPECT_TRUE(AwaitArrival(link_));
    EXPECT_FALSE(link_.IsReceiverPresent());
    EXPECT_EQ(reports_.lost, 1);
    ASSERT_GE(view_.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(view_.calls.end() - 2, view_.calls.end()),
              (std::vector<std::string>{"disconnected", "close"}));
}

TEST_F(DeviceLinkTest, AReceiverWithOtherIdentifiersIsOfferedAndTakenWhenTheUserSays)
{
    // Makes the recording view accept an offered receiver.
    view_.takeOffered = true;
    hid_.Plug(OtherBatch("virtual:other"));
    EXPECT_TRUE(AwaitArrival(link_));
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:other");
    // Accepting the offer switches the link's identity to that of the offered receiver.
    EXPECT_EQ(link_.Identity(), (ReceiverIdentity{0x1234, 0xABCD}));
    EXPECT_EQ(view_.calls,
              (std::vector<std::string>{"offer virtual:other 1234:ABCD", "connected", "show visible reload"}));
}

TEST_F(DeviceLinkTest, ADeclinedOfferIsNotRepeatedAndTheConfiguredReceiverStillDecides)
{
    hid_.Plug(OtherBatch("virtual:other"));
    EXPECT_FALSE(link_.IsReceiverPresent());
    // A further device check after the decline must not offer the same receiver again, so the view
    // still holds a single offer.
    link_.OnDeviceChange();
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"offer virtual:other 1234:ABCD"}));
    Plug();
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:receiver");
    EXPECT_EQ(link_.Identity(), kIdentity);
}

TEST_F(DeviceLinkTest, OnlyDevicesWithTheSignatureAreOfferedAndOnlyThoseThatOpen)
{
    HidDeviceEntry keyboard{"virtual:keyboard", 0x046D, 0xC534, {}, {}, "Keyboard"};
    keyboard.caps.usagePage = 1;
    keyboard.caps.usage = 6;
    // An inert device that never opens. Its usage page and usage differ from those of the
    // receiver.
    hid_.AddInertDevice(keyboard);
    hid_.Forbid("virtual:forbidden");
    // This receiver cannot be opened, so no offer is made and it appears only in
    // UnopenedReceivers, with its problem.
    hid_.Plug(OtherBatch("virtual:forbidden"));
    EXPECT_TRUE(view_.calls.empty());
    const std::vector<UnopenedReceiver> unopened = link_.UnopenedReceivers();
    ASSERT_EQ(unopened.size(), 1u);
    EXPECT_EQ(unopened.front().entry.path, "virtual:forbidden");
    EXPECT_EQ(unopened.front().problem, kNoPermission);
}

TEST_F(DeviceLinkTest, NothingHappensWhileDeviceEventsAreDisabled)
{
    link_.SetDeviceEventsEnabled(false);
    Plug();
    EXPECT_FALSE(link_.IsReceiverPresent());
    EXPECT_TRUE(view_.calls.empty());
}

TEST_F(DeviceLinkTest, HiddenStartStaysHiddenAcrossReconnection)
{
    link_.SetShowOnConnect(false);
    VirtualReceiver* first = Plug();
    first->Unplug();
    Plug("", "virtual:receiver2");
    EXPECT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"connected", "show hidden reload", "disconnected", "close",
                                                     "connected", "show hidden reload"}));
    EXPECT_EQ(reports_.lost, 1);
}

TEST_F(DeviceLinkTest, AnotherInterfaceOfTheSameMouseIsNotClaimed)
{
    // Copies the receiver's entry and changes only the usage page and usage, giving another
    // interface with the configured identifiers.
    HidDeviceEntry pointer = VirtualReceiver(VirtualReceiverOptions{}, kIdentity, "virtual:mouse").Entry();
    pointer.caps.usagePage = 0x0001;
    pointer.caps.usage = 0x0002;
    hid_.AddInertDevice(pointer);
    link_.OnDeviceChange();
    EXPECT_FALSE(link_.IsReceiverPresent());
    Plug();
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:receiver");
}

TEST_F(DeviceLinkTest, SecondReceiverIsClaimedOnlyAfterTheFirstIsRemoved)
{
    VirtualReceiver* first = Plug();
    VirtualReceiver* second = Plug("latency=1", "virtual:second");
    // The receiver claimed first keeps the link while the second one is present as well.
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:receiver");
    first->Unplug();
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:second");
    EXPECT_TRUE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 1, 2, 3, 4));
    EXPECT_EQ(second->CommandsReceived(), 1);
}

TEST_F(DeviceLinkTest, AcknowledgedCommandsAreTakenInOrder)
{
    VirtualReceiver* receiver = Plug();
    // Each command waits for its own acknowledgement before the next is written, so all six
    // succeed in order and none is left waiting.
    EXPECT_EQ(SendCpiCommands(6), std::vector<bool>(6, true));
    EXPECT_EQ(receiver->CommandsReceived(), 6);
    EXPECT_FALSE(link_.WaitingAck());
    EXPECT_EQ(link_.LastCommand(), (Command{ByteOf(CommandCode::CpiLevelCommand), 5, 1, 2, 3, 4}));
}

// After these the receiver needs a pause, during which its reports are still taken: one sent
// well inside the pause is handled before the command returns.
TEST_F(DeviceLinkTest, SettleTimeCommandsPauseAfterTheirAcknowledgement)
{
    VirtualReceiver* receiver = Plug();
    for (std::uint8_t code : {ByteOf(CommandCode::LightingCommand), ByteOf(CommandCode::ButtonEndCommand),
                              ByteOf(CommandCode::ButtonKeyCommand)}) {
        reports_.reports.clear();
        // The battery report comes a third of the settle time after the command, inside the pause
        // that follows the acknowledgement.
        QTimer::singleShot(DeviceLink::kSettleTimeMs / 3, receiver,
                           [receiver] { receiver->SendReport(ByteOf(DeviceReportCode::BatteryReport), 200); });
        EXPECT_TRUE(link_.SendCommand(code)) << int(code);
        // Two reports by the time SendCommand returns, the acknowledgement and the battery report,
        // show that reports are handled during the pause.
        ASSERT_EQ(reports_.reports.size(), 2u) << int(code);
        EXPECT_EQ(reports_.reports[1][0], ByteOf(DeviceReportCode::BatteryReport)) << int(code);
    }
}

TEST_F(DeviceLinkTest, WithoutReceiverNothingIsWritten)
{
    EXPECT_FALSE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 0, 0, 0, 0));
    EXPECT_FALSE(link_.WaitingAck());
    EXPECT_EQ(link_.LastOutcome().Result, CommandOutcome::NotSent);
}

struct FaultCase {
    const char* name;
    const char* options;
    int failingCommand;
    CommandOutcome::Kind outcome;
};

class DeviceLinkFaultTest : public DeviceLinkTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault stops the taking of commands at the one it hits, and the wait always ends.
TEST_P(DeviceLinkFaultTest, TheFaultyCommandFails)
{
    const FaultCase& fault = GetParam();
    Plug(fault.options);
    // Five slots with the failing one false, later cut down to the commands sent. For LostThird
    // this gives true, true, false.
    std::vector<bool> expected(5, true);
    expected[fault.failingCommand - 1] = false;
    std::vector<bool> results;
    for (int i = 0; i < fault.failingCommand; ++i)
        results.push_back(
            link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), static_cast<std::uint8_t>(i), 0, 0, 0, 0));
    // No command is sent after the failing one, so the comparison ends there.
    expected.resize(fault.failingCommand);
    EXPECT_EQ(results, expected);
    EXPECT_EQ(link_.LastOutcome().Result, fault.outcome);
}

// late=2:400 answers after 400 ms, past the 150 ms time-out, so it counts as no acknowledgement.
// unplug=3 removes the receiver while the third command waits.
INSTANTIATE_TEST_SUITE_P(
    Faults, DeviceLinkFaultTest,
    ::testing::Values(FaultCase{"LostFirst", "latency=1,drop=1", 1, CommandOutcome::NoAcknowledgement},
                      FaultCase{"LostThird", "latency=1,drop=3", 3, CommandOutcome::NoAcknowledgement},
                      FaultCase{"Wrong", "latency=1,wrong=2", 2, CommandOutcome::WrongAnswer},
                      FaultCase{"ShortWrite", "latency=1,short=4", 4, CommandOutcome::ShortWrite},
                      FaultCase{"TooLate", "latency=1,late=2:400", 2, CommandOutcome::NoAcknowledgement},
                      FaultCase{"Removed", "latency=1,unplug=3", 3, CommandOutcome::ReceiverRemoved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLinkTest, ALateAcknowledgementWithinTheTimeOutCounts)
{
    Plug("latency=1,late=1:60");
    EXPECT_TRUE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 0, 0, 0, 0));
}

TEST_F(DeviceLinkTest, RemovalDuringTheWaitReleasesTheReceiver)
{
    // The default time-out keeps the wait open while the receiver is removed on the first command.
    link_.SetAckTimeoutMs(DeviceLink::kDefaultAckTimeoutMs);
    Plug("latency=20,unplug=1");
    // Cleared so that only the calls caused by the removal are compared.
    view_.calls.clear();
    EXPECT_FALSE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 0, 0, 0, 0));
    // Handles what the removal left queued. After this the link has let the receiver go and told
    // the window once.
    QCoreApplication::processEvents();
    EXPECT_FALSE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver(), nullptr);
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"disconnected", "close"}));
    EXPECT_EQ(reports_.lost, 1);
}

// Loss and arrival in one device change during the wait: the receiver claimed in place of the
// one written to never got the command, so even a report of its with that code is no answer.
TEST_F(DeviceLinkTest, AReceiverSwappedInDuringTheWaitCannotAcknowledge)
{
    link_.SetAckTimeoutMs(DeviceLink::kDefaultAckTimeoutMs);
    VirtualReceiver* first = Plug("latency=1,unplug=1");
    VirtualReceiver* second = Plug("latency=1", "virtual:second");
    // When the first receiver is removed, the second sends a report carrying the code just
    // written. It must not count as the acknowledgement.
    QObject::connect(first, &VirtualReceiver::Removed, second,
                     [second] { second->SendReport(ByteOf(CommandCode::CpiLevelCommand), 0); });
    EXPECT_FALSE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 0, 0, 0, 0));
    ASSERT_TRUE(link_.IsReceiverPresent());
    EXPECT_EQ(link_.Receiver()->Entry().path, "virtual:second");
    EXPECT_EQ(second->CommandsReceived(), 0);
}

TEST_F(DeviceLinkTest, AReportOfAnotherCommandCodeIsNoAcknowledgement)
{
    VirtualReceiver* receiver = Plug("latency=1,drop=1");
    // With drop=1 the receiver never acknowledges, so only these two timed reports reach the wait.
    QTimer::singleShot(10, receiver, [receiver] { receiver->SendReport(ByteOf(CommandCode::LightingCommand), 0); });
    QTimer::singleShot(20, receiver,
                       [receiver] { receiver->SendReport(ByteOf(DeviceReportCode::BatteryReport), 200); });
    EXPECT_FALSE(link_.SendCommand(ByteOf(CommandCode::CpiLevelCommand), 0, 0, 0, 0, 0));
    EXPECT_EQ(link_.LastOutcome().Result, CommandOutcome::WrongAnswer);
    EXPECT_EQ(link_.LastOutcome().Answer,
              ByteOf(CommandCode::LightingCommand)); // the battery report after it is no answer
    // Both reports are still passed on, and the later battery report is recorded before
    // SendCommand returns, so the wrong answer did not end the wait.
    ASSERT_EQ(reports_.reports.size(), 2u);
    EXPECT_EQ(reports_.reports[0][0], ByteOf(CommandCode::LightingCommand));
    EXPECT_EQ(reports_.reports[1][0], ByteOf(DeviceReportCode::BatteryReport));
}

TEST_F(DeviceLinkTest, TheVirtualReceiverReportsItsLevelAndBatteryOnConnection)
{
    // The charging option adds a third report after the level and the battery reading.
    Plug("cpi=3,battery=200,charging");
    AwaitReports(3);
    ASSERT_EQ(reports_.reports.size(), 3u);
    EXPECT_EQ(reports_.reports[0], (InputReportData{ByteOf(DeviceReportCode::CpiLevelReport), 3, 0, 0, 0}));
    EXPECT_EQ(reports_.reports[1], (InputReportData{ByteOf(DeviceReportCode::BatteryReport), 200, 0, 0, 0}));
    EXPECT_EQ(reports_.reports[2], (InputReportData{ByteOf(DeviceReportCode::BatteryReport), 0, 0, 0, 0}));
}

TEST_F(DeviceLinkTest, ChargingFinishedFollowsTheFirstChargingReport)
{
    Plug("charging,full");
    AwaitReports(2);
    ASSERT_EQ(reports_.reports.size(), 2u);
    EXPECT_EQ(reports_.reports[0][1], 0);
    EXPECT_EQ(reports_.reports[1][1], 255);
}

TEST_F(DeviceLinkTest, OnlyFullReportsOfTheHeldReceiverAreHandled)
{
    Plug();
    HidDevice* receiver = link_.Receiver();
    const QByteArray five("\x75\xC8\x00\x00\x00", 5);
    // Each of these three calls differs from the accepted call below in one way: a report that is
    // too short, another report ID, or no device.
    link_.OnDeviceData(receiver, kReceiverReportId, five.left(4));
    link_.OnDeviceData(receiver, 4, five);
    link_.OnDeviceData(nullptr, kReceiverReportId, five);
    EXPECT_TRUE(reports_.reports.empty());
    link_.OnDeviceData(receiver, kReceiverReportId, five);
    ASSERT_EQ(reports_.reports.size(), 1u);
    EXPECT_EQ(reports_.reports[0], (InputReportData{0x75, 0xC8, 0, 0, 0}));
}

TEST_F(DeviceLinkTest, CommandObserverSeesEachReportAndItsOutcome)
{
    Plug("latency=1,drop=2");
    std::vector<std::string> trace;
    link_.SetCommandObserver(
        [&trace](const CommandReport& r, bool ok) { trace.push_back(FormatReport(r) + (ok ? " ack" : " fail")); });
    SendCpiCommands(2);
    // drop=2 leaves the second command unanswered, so the observer sees one ack and then one fail,
    // each with the report as it was formatted.
    EXPECT_EQ(trace, (std::vector<std::string>{"05 b2 00 01 02 03 04 ack", "05 b2 01 01 02 03 04 fail"}));
}

} // namespace
