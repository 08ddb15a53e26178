/*
 * Tests ProfileWriter, which stores the settings, the pointer settings and five profile files, and
 * then sends the current profile to a virtual receiver over a DeviceLink. The fixture connects the
 * writer, link and reports to one ProfileSet, one AppSettings and a recording view. It logs every
 * command together with whether it was acknowledged, so each test can compare the log with the
 * commands it expects. Faults named drop, late, wrong, short and unplug, given in the receiver's
 * option string, make the write stop at a chosen command. A parameterised matrix then tries each
 * fault at each command and checks the files, the window and the link afterwards.
 */
#include "DeviceTestDoubles.h"
#include "TestApp.h"

#include "device/DeviceLink.h"
#include "device/DeviceReports.h"
#include "device/ProfileCommands.h"
#include "device/ProfileWriter.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"
#include "platform/RecordingPointerSettings.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileFiles.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <tuple>

namespace {

// The acknowledgement timeout is kept short so fault tests run quickly. A reply 400 ms late is
// well past 150 ms, so it counts as lost.
constexpr int kShortAckTimeoutMs = 150;
constexpr int kLateAckMs = 400;

// The factory profile 1 as the receiver gets it: 15 commands, colour (9,9,0) on every level.
// clang-format off
const std::vector<std::string> kFactoryTrace = {
    "05 b2 00 09 09 00 04 ack", "05 b2 01 09 09 00 00 ack", "05 b2 02 09 09 00 01 ack",
    "05 b2 03 09 09 00 02 ack", "05 b2 04 09 09 00 05 ack", "05 b2 05 09 09 00 03 ack",
    "05 31 04 04 20 00 00 ack", "05 53 00 ff a5 b5 00 ack", "05 53 01 ff a5 b6 00 ack",
    "05 53 02 ff a5 b7 00 ack", "05 53 03 ff a5 b8 00 ack", "05 53 04 ff a5 b9 00 ack",
    "05 53 05 00 00 00 00 ack", "05 53 06 00 00 00 00 ack", "05 b2 02 09 09 00 01 ack",
};
// clang-format on

class ProfileWriterTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the link and the writer already exist here.
    // trace_ gets one line per command: the formatted report followed by "ack" or "fail".
    ProfileWriterTest()
    {
        TestApp();
        ResetProfiles(profiles_, -1);
        link_.SetAckTimeoutMs(kShortAckTimeoutMs);
        link_.SetDeviceEventsEnabled(true);
        link_.SetCommandObserver(
            [this](const CommandReport& r, bool ok) { trace_.push_back(FormatReport(r) + (ok ? " ack" : " fail")); });
        // ExpectFilesSaved looks for exactly one pointer write, "trails 0".
        pointer_.trails = 0;
    }

    // The view's calls made while the receiver arrives are cleared, so each test sees only what
    // the write does.
    VirtualReceiver* Plug(const std::string& options)
    {
        auto* receiver = new VirtualReceiver(ParseVirtualReceiverOptions(options), identity_);
        hid_.Plug(receiver);
        EXPECT_TRUE(AwaitArrival(link_));
        view_.calls.clear();
        return receiver;
    }

    std::filesystem::path UserData() const { return folder_.path().toStdString(); }

    void ExpectFilesSaved()
    {
        // Each of the five files must be exactly one ProfileRecord in size.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::filesystem::file_size(ProfileFileName(UserData(), i)), sizeof(ProfileRecord)) << i;
        EXPECT_TRUE(std::filesystem::exists(UserData() / kSettingsFileName));
        EXPECT_EQ(pointer_.writes, (std::vector<std::string>{"trails 0"}));
    }

    QTemporaryDir folder_;
    const ReceiverIdentity identity_{0x1209, 0x0001};
    AppSettings settings_;
    ProfileSet profiles_;
    RecordingView view_;
    RecordingPointerSettings pointer_;
    VirtualHidController hid_;
    // These are declared after the objects they refer to, so they are built after them and
    // destroyed before them.
    DeviceReports reports_{settings_, profiles_, UserData(), view_};
    DeviceLink link_{hid_, identity_, view_, reports_};
    ProfileWriter writer_{link_, profiles_, settings_, UserData(), pointer_, view_};
    std::vector<std::string> trace_;
};

TEST_F(ProfileWriterTest, WritesTheFactoryProfileInOrder)
{
    VirtualReceiver* receiver = Plug("latency=0");
    EXPECT_TRUE(writer_.ApplyProfile(true));
    // All fifteen commands are sent in kFactoryTrace order, each one acknowledged, and level 2 is
    // in use afterwards.
    EXPECT_EQ(trace_, kFactoryTrace);
    EXPECT_EQ(receiver->State().LevelInUse(), 2);
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ui off", "ui on"}));
    EXPECT_FALSE(profiles_.ProfileBusy);
    ExpectFilesSaved();
}

// By the first command the window is off, ProfileBusy is set, and the settings, the pointer
// settings and the five files are stored.
TEST_F(ProfileWriterTest, EverythingIsStoredBeforeTheFirstCommand)
{
    Plug("latency=0");
    int commands = 0;
    // Replaces the fixture's observer, so trace_ stays empty here; only the first command runs the
    // checks.
    link_.SetCommandObserver([this, &commands](const CommandReport&, bool) {
        if (++commands > 1)
            return;
        EXPECT_EQ(view_.calls, (std::vector<std::string>{"ui off"}));
        EXPECT_TRUE(profiles_.ProfileBusy);
        ExpectFilesSaved();
    });
    EXPECT_TRUE(writer_.ApplyProfile(true));
    EXPECT_EQ(commands, 15);
}

TEST_F(ProfileWriterTest, ProfileBusyIsPutBackAsItWas)
{
    // A write while the busy flag is already set is refused and leaves the flag set.
    profiles_.ProfileBusy = true;
    EXPECT_FALSE(writer_.ApplyProfile(true));
    EXPECT_TRUE(profiles_.ProfileBusy);
}

TEST_F(ProfileWriterTest, StoresTheProfileShownAsTheOneWritten)
{
    Plug("latency=0");
    profiles_.CurrentProfileIndex = 3;
    // Profile index 3 gets a changed button, so the bytes compared after reloading differ from the
    // factory ones.
    profiles_.Current().ButtonSlots[3].Action = kFunctionTemplates[18].Action; // Copy
    EXPECT_TRUE(writer_.ApplyProfile(true));
    EXPECT_EQ(settings_.CurrentProfile, 3);
    ProfileSet reloaded;
    AppSettings reloadedSettings = LoadSettings(AppFolders{UserData(), UserData()});
    EXPECT_EQ(reloadedSettings.CurrentProfile, 3);
    LoadProfiles(reloaded, reloadedSettings, UserData(), -1);
    EXPECT_EQ(std::memcmp(&reloaded.Profiles[3], &profiles_.Profiles[3], sizeof(ProfileRecord)), 0);
    EXPECT_EQ(hid_.Enumerate().size(), 1u);
}

TEST_F(ProfileWriterTest, ACpiReportDuringTheWriteIsIgnored)
{
    VirtualReceiver* receiver = Plug("latency=2");
    // A CPI level report arrives 5 ms into the write. The writer's own level, 2, stands, and
    // LastDeviceCpiLevel stays at -1.
    QTimer::singleShot(5, receiver, [receiver] { receiver->SendReport(ByteOf(DeviceReportCode::CpiLevelReport), 4); });
    EXPECT_TRUE(writer_.ApplyProfile(true));
    EXPECT_EQ(settings_.LastDeviceCpiLevel, -1);
    EXPECT_EQ(profiles_.Current().CurrentCpiLevel, 2);
}

TEST_F(ProfileWriterTest, WithoutReceiverTheFilesAreStillSaved)
{
    // With no receiver plugged, no command is sent and the write fails. The window is still turned
    // off and back on, and the files are still written.
    EXPECT_FALSE(writer_.ApplyProfile(true));
    EXPECT_EQ(trace_, std::vector<std::string>{});
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ui off", "ui on"}));
    ExpectFilesSaved();
}

struct WriteFault {
    const char* name;
    const char* options;
    std::size_t failingCommand;
};

class ProfileWriterFaultTest : public ProfileWriterTest, public ::testing::WithParamInterface<WriteFault> {};

// The write stops at the faulty command, the window comes back, and the files were saved first.
TEST_P(ProfileWriterFaultTest, StopsAtTheFaultyCommand)
{
    const WriteFault& fault = GetParam();
    Plug(fault.options);
    EXPECT_FALSE(writer_.ApplyProfile(true));
    // The expected log is the factory trace up to and including the failing command, with that
    // last entry's "ack" turned into "fail".
    std::vector<std::string> expected(kFactoryTrace.begin(), kFactoryTrace.begin() + fault.failingCommand);
    expected.back().replace(expected.back().size() - 3, 3, "fail");
    EXPECT_EQ(trace_, expected);
    EXPECT_EQ(view_.calls.front(), "ui off");
    EXPECT_EQ(view_.calls.back(), "ui on");
    EXPECT_FALSE(profiles_.ProfileBusy);
    ExpectFilesSaved();
}

INSTANTIATE_TEST_SUITE_P(Faults, ProfileWriterFaultTest,
                         ::testing::Values(WriteFault{"SecondCpiLost", "latency=1,drop=2", 2},
                                           WriteFault{"LightingLate", "latency=1,late=7:400", 7},
                                           WriteFault{"WrongButtonAck", "latency=1,wrong=9", 9},
                                           WriteFault{"ShortWrite", "latency=1,short=12", 12},
                                           WriteFault{"RemovedAtLastCommand", "latency=1,unplug=15", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every fault the virtual receiver has, at every command of a full write (one button sent as
// data pieces and an end, so every command kind is hit): the write stops at that command and
// reports failure, the window comes back, the five files (saved before the first command) are
// whole and hold the profiles in memory, nothing is left beside them, and the link takes the
// next command.
struct MatrixFault {
    const char* name;
    std::string (*option)(int command);
};

// Each captureless lambda converts to the function pointer the entry holds, and builds the option
// that fails command n.
const MatrixFault kMatrixFaults[] = {
    {"Drop", [](int n) { return "drop=" + std::to_string(n); }},
    {"Late", [](int n) { return "late=" + std::to_string(n) + ":" + std::to_string(kLateAckMs); }},
    {"Wrong", [](int n) { return "wrong=" + std::to_string(n); }},
    {"Short", [](int n) { return "short=" + std::to_string(n); }},
    {"Unplug", [](int n) { return "unplug=" + std::to_string(n); }},
};

// Six levels, the lighting, six buttons by key, one by three data pieces and an end, the level in use.
constexpr int kMatrixWriteCommands = 6 + 1 + 6 + 3 + 1 + 1;

class ProfileWriteFaultMatrixTest : public ProfileWriterTest,
                                    public ::testing::WithParamInterface<std::tuple<MatrixFault, int>> {};

TEST_P(ProfileWriteFaultMatrixTest, StopsThereAndLeavesWholeFiles)
{
    const auto& [fault, command] = GetParam();
    profiles_.CurrentProfileIndex = 2;
    // Copy on button 4 adds the data pieces and the end command, so every command kind is part of
    // the write.
    profiles_.Current().ButtonSlots[3].Action = kFunctionTemplates[18].Action; // Copy
    Plug("latency=0," + fault.option(command));

    EXPECT_FALSE(writer_.ApplyProfile(true));
    // The write goes exactly as far as the faulty command: every command before it is acknowledged
    // and that one fails.
    ASSERT_EQ(trace_.size(), static_cast<std::size_t>(command));
    for (int i = 0; i < command; ++i)
        EXPECT_TRUE(trace_[i].ends_with(i + 1 == command ? " fail" : " ack")) << trace_[i];
    EXPECT_EQ(view_.calls.front(), "ui off");
    EXPECT_EQ(view_.calls.back(), "ui on");
    EXPECT_FALSE(profiles_.ProfileBusy);

    for (int i = 0; i < 5; ++i) {
        ProfileRecord saved;
        ASSERT_EQ(ReadProfileFile(ProfileFileName(UserData(), i), saved).status, ChecksummedFileCheck::Good) << i;
        EXPECT_EQ(std::memcmp(&saved, &profiles_.Profiles[i], sizeof saved), 0) << i;
    }
    // ProfileFileName with -1 gives the folder that holds the profile files. Exactly five entries
    // means no temporary or partial file is left there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProfileFileName(UserData(), -1)),
                            std::filesystem::directory_iterator()),
              5);
    EXPECT_EQ(LoadSettings(AppFolders{UserData(), UserData()}).CurrentProfile, 2);

    // After a removal, the link must notice it once events are processed. A fresh receiver is then
    // plugged, so the final command has somewhere to go.
    if (std::string(fault.name) == "Unplug") {
        QCoreApplication::processEvents();
        EXPECT_FALSE(link_.IsReceiverPresent());
        Plug("latency=0");
    } else if (std::string(fault.name) == "Late") {
        // The late acknowledgement must not pass for the next command's.
        QEventLoop wait;
        QTimer::singleShot(kLateAckMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The link must still take a command after any of the faults.
    EXPECT_TRUE(link_.SendCommand(CpiLevelCommandFor(profiles_.Current(), 0, CpiIndicator::ProfileColor)));
}

INSTANTIATE_TEST_SUITE_P(Matrix, ProfileWriteFaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kMatrixFaults),
                                            ::testing::Range(1, kMatrixWriteCommands + 1)),
                         [](const auto& info) {
                             // Names run from DropAt1 to UnplugAt18.
                             return std::string(std::get<0>(info.param).name) + "At"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST_F(ProfileWriterTest, RemovalDuringTheWriteClosesTheWindow)
{
    // A removal at the third command puts "disconnected" and "close" between the window going off
    // and coming back on.
    Plug("latency=1,unplug=3");
    EXPECT_FALSE(writer_.ApplyProfile(true));
    QCoreApplication::processEvents();
    EXPECT_FALSE(link_.IsReceiverPresent());
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ui off", "disconnected", "close", "ui on"}));
}

} // namespace
