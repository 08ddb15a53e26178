/*
 * Tests of the window's profile commands (select, Apply, OK, Cancel, Reset, Reset All, Save and
 * Load) against the virtual receiver and the profile files in the user folder. Clicks reach a
 * control through whichever skin holds it. Message boxes are answered by a zero-delay timer set
 * before the click, and file dialogs are replaced by a chooser callback. Results are read back
 * from the receiver's state, from the files through ReadProfileFile, and from memory, with
 * profiles compared as raw bytes.
 */
#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "profiles/IniFile.h"
#include "profiles/ProfileFiles.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <QTimer>

#include <cstring>

namespace {

class ProfileActions : public ProgramFixture {
protected:
    void SetUp() override
    {
        program_ = Start();
        ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
        form_ = program_->Window();
        ASSERT_TRUE(AwaitStartupWork(*program_));
    }

    ProfileSet& Profiles() { return program_->Profiles(); }
    VirtualReceiver& Receiver() { return *program_->Receiver(); }

    // The skin that has control: the frame, else the page in front of it.
    Skin& SkinWith(std::string_view control)
    {
        // The frame is checked first. ShowPageSkin then brings each page in front in turn until
        // one holds the control, so the page in front can change as a side effect.
        if (form_->FrameSkin()->FindButton(control))
            return *form_->FrameSkin();
        for (PageIndex page : kAllPages) {
            if (form_->ShowPageSkin(page)->FindButton(control))
                return *form_->ShowPageSkin(page);
        }
        // Returning the frame lets the following Click fail on the missing control instead of
        // reaching undefined behaviour.
        ADD_FAILURE() << "no skin has " << control;
        return *form_->FrameSkin();
    }

    void ClickControl(std::string_view control) { Click(SkinWith(control), control); }

    // Answers the next message box with a click on answer ("BUTTON_OK" or "BUTTON_CANCEL").
    void AnswerNextMessage(std::string answer)
    {
        // Registered before the click, this runs inside the message box's own loop. The ASSERT
        // only leaves the lambda.
        QTimer::singleShot(0, [this, answer] {
            Skin* box = form_->MessageBox().MessageSkin();
            ASSERT_NE(box, nullptr);
            Click(*box, answer);
        });
    }

    ProfileRecord StoredProfile(int index)
    {
        // Zeroed, so a failed read yields an all-zero record after the reported failure.
        ProfileRecord record{};
        EXPECT_EQ(ReadProfileFile(ProfileFileName(UserFolder(), index), record).status, ChecksummedFileCheck::Good);
        return record;
    }

    // A profile in memory that differs from its file in the level in use.
    std::uint8_t EditCurrentProfile()
    {
        ProfileRecord& current = Profiles().Current();
        // Cycles 0→1→2→0, so the result always differs from the old level: level 2 becomes 0.
        current.CurrentCpiLevel = static_cast<std::uint8_t>((current.CurrentCpiLevel + 1) % 3);
        return current.CurrentCpiLevel;
    }

    static bool SameBytes(const ProfileRecord& a, const ProfileRecord& b)
    {
        // Compares every byte, padding included, the same way records are written to files.
        return std::memcmp(&a, &b, sizeof(ProfileRecord)) == 0;
    }

    MainWindow* form_ = nullptr;
};

TEST_F(ProfileActions, SelectingAProfileChecksItEverywhereAndContactsNoReceiver)
{
    const int commands = Receiver().CommandsReceived();
    ClickControl("Profile3");
    EXPECT_EQ(Profiles().CurrentProfileIndex, 2);
    for (Skin* skin :
         {form_->FrameSkin(), form_->ShowPageSkin(PageIndex::Buttons), form_->ShowPageSkin(PageIndex::Advanced)}) {
        if (skin->FindButton("Profile3")) {
            // Only skins that have a Profile3 control are checked for it.
            EXPECT_TRUE(skin->IsChecked("Profile3"));
        }
        EXPECT_FALSE(skin->IsChecked("Profile1"));
    }
    // Selecting a profile alone sends the receiver nothing.
    EXPECT_EQ(Receiver().CommandsReceived(), commands);
}

TEST_F(ProfileActions, ApplyWritesFilesSettingsAndReceiverAndKeepsTheWindow)
{
    ClickControl("Profile3");
    const std::uint8_t level = EditCurrentProfile();
    ClickControl("BUTTON_APPLY");
    EXPECT_EQ(Receiver().State().LevelInUse(), level);
    EXPECT_EQ(StoredProfile(2).CurrentCpiLevel, level);
    // Profile 3 is stored as the zero-based index "2".
    EXPECT_EQ(IniFile(UserFolder() / "config.ini").ReadString("Setting", "CurrentProfile"), "2");
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(form_->isMinimized());
}

TEST_F(ProfileActions, ApplySaysThatTheProfileReachedTheMouse)
{
    const SkinControl& status = *form_->FrameSkin()->FindButton("Status");
    EXPECT_EQ(status.Caption, QString());
    ClickControl("Profile3");
    ClickControl("BUTTON_APPLY");
    EXPECT_EQ(status.Caption, QStringLiteral("Profile 3 reached the mouse."));
}

using ProfileActionsOnAFailingReceiver = ProgramFixture;

// As the command-line tool does, the window names the command at which the write stopped.
TEST_F(ProfileActionsOnAFailingReceiver, ApplyNamesTheCommandAtWhichTheWriteStopped)
{
    // This receiver option makes the write fail part way; the status below names command 2 and a
    // short write.
    program_ = Start({"--virtual-receiver=short=2"}, false);
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    ASSERT_TRUE(AwaitStartupWork(*program_));
    Skin& frame = *program_->Window()->FrameSkin();
    Click(frame, "BUTTON_APPLY");
    const std::string status = frame.FindButton("Status")->Caption.toStdString();
    // The total number of commands between the two parts is not checked.
    EXPECT_TRUE(status.starts_with("Profile 1 did not reach the mouse: command 2 of ")) << status;
    EXPECT_TRUE(status.ends_with(" (CpiLevelCommand): short write: 3 of 7 bytes")) << status;
}

TEST_F(ProfileActions, OkWritesAndClosesTheWindow)
{
    const std::uint8_t level = EditCurrentProfile();
    ClickControl("BUTTON_OK");
    EXPECT_EQ(Receiver().State().LevelInUse(), level);
    EXPECT_EQ(StoredProfile(Profiles().CurrentProfileIndex).CurrentCpiLevel, level);
    // OK minimizes the window, where Apply left it as it was.
    EXPECT_TRUE(form_->isMinimized());
}

TEST_F(ProfileActions, CancelWritesNothingAndTheNextShowDiscardsTheEdits)
{
    const int commands = Receiver().CommandsReceived();
    // The file's content is taken before the edit, to show that Cancel wrote nothing.
    const ProfileRecord stored = StoredProfile(Profiles().CurrentProfileIndex);
    EditCurrentProfile();
    ClickControl("BUTTON_CANCEL");
    EXPECT_EQ(Receiver().CommandsReceived(), commands);
    EXPECT_TRUE(SameBytes(StoredProfile(Profiles().CurrentProfileIndex), stored));
    EXPECT_TRUE(form_->isMinimized());
    // The reshow rereads the files and drops the edit made in memory.
    form_->ShowRequest();
    EXPECT_TRUE(SameBytes(Profiles().Current(), stored));
}

// The receiver holds the profile, the files could not be written: the user is told which and why,
// and the window shown again shows what the receiver holds, not the older files.
TEST_F(ProfileActions, AFailedSaveIsReportedAndTheReshowShowsWhatTheReceiverHolds)
{
    // Making a read-only mount needs root.
    if (!RunningAsRoot())
        GTEST_SKIP() << kNeedsRootToMount;
    // The path for index -1, which is mounted read-only below.
    const std::filesystem::path folder = ProfileFileName(UserFolder(), -1);
    const int current = Profiles().CurrentProfileIndex;
    const ProfileRecord stored = StoredProfile(current);
    std::optional<TestMount> readOnly = TestMount::ReadOnly(folder);
    ASSERT_TRUE(readOnly);
    const std::uint8_t level = EditCurrentProfile();
    // Cleared so that only the messages from this save are counted.
    errors_.clear();
    ClickControl("BUTTON_OK");
    EXPECT_EQ(Receiver().State().LevelInUse(), level);
    // A single message covers the failure, and it must name all five files and the read-only error
    // text.
    ASSERT_EQ(errors_.size(), 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(errors_[0].contains(QString::fromStdString(ProfileFileName(UserFolder(), i).string()))) << i;
    EXPECT_TRUE(errors_[0].contains(QString::fromUtf8(std::strerror(EROFS))));
    EXPECT_TRUE(SameBytes(StoredProfile(current), stored)) << "the old file is whole";

    form_->ShowRequest();
    // After the failed save, the reshow keeps the level the receiver holds rather than the stale
    // file.
    EXPECT_EQ(Profiles().Current().CurrentCpiLevel, level);

    // Once a save succeeds, a reshow reads the files again.
    readOnly.reset();
    ClickControl("BUTTON_APPLY");
    EXPECT_EQ(StoredProfile(current).CurrentCpiLevel, level);
    ClickControl("BUTTON_CANCEL");
    ProfileRecord onDisk = StoredProfile(current);
    // A level unlike the one just saved: (level + 1) % 3. The checksum is recomputed so the file
    // passes its check.
    onDisk.CurrentCpiLevel = static_cast<std::uint8_t>((level + 1) % 3);
    onDisk.Checksum.Set(ProfileChecksum(onDisk));
    WriteBytes(ProfileFileName(UserFolder(), current),
               {reinterpret_cast<const std::uint8_t*>(&onDisk), reinterpret_cast<const std::uint8_t*>(&onDisk + 1)});
    // This value can only come from the file, so it shows the reshow reads files again.
    form_->ShowRequest();
    EXPECT_EQ(Profiles().Current().CurrentCpiLevel, onDisk.CurrentCpiLevel);
}

TEST_F(ProfileActions, SaveProfileThatFailsSaysWhy)
{
    // The folder does not exist, so the write fails with ENOENT.
    const std::filesystem::path path = UserFolder() / "no folder" / "mine.pro";
    form_->Actions().SetProfileFileChooser(
        [&](QWidget*, bool, const QString&) { return QString::fromStdString(path.string()); });
    errors_.clear();
    ClickControl("Save");
    // The expected text is built with the same FileProblemMessage call the program uses.
    EXPECT_EQ(errors_, std::vector<QString>{FileProblemMessage(
                           FileProblem::Of(FileProblem::NotSaved, path, FileProblem::SystemError, ENOENT))});
}

struct ResetCase {
    const char* control;
    const char* answer;
    bool resetsCurrent;
    bool resetsOthers;
};

class ResetActions : public ProfileActions, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetActions, FollowTheAnswer)
{
    const ResetCase& c = GetParam();
    // Level 5 on every profile makes each one differ from its factory form, so a reset is visible
    // in the comparison below.
    for (ProfileRecord& profile : Profiles().Profiles)
        profile.CurrentCpiLevel = 5;
    // Profile2 is index 1, the current profile that the loop below checks against resetsCurrent.
    ClickControl("Profile2");
    const int commands = Receiver().CommandsReceived();

    AnswerNextMessage(c.answer);
    ClickControl(c.control);

    for (int i = 0; i < static_cast<int>(kProfileCount); ++i) {
        const bool reset = i == 1 ? c.resetsCurrent : c.resetsOthers;
        EXPECT_EQ(SameBytes(Profiles().Profiles[static_cast<std::size_t>(i)], FactoryProfile(i)), reset) << i;
    }
    if (c.resetsCurrent) {
        // One write: the current profile reaches the receiver and all five reach their files.
        EXPECT_EQ(Receiver().State().LevelInUse(), FactoryProfile(1).CurrentCpiLevel);
        EXPECT_TRUE(SameBytes(StoredProfile(1), FactoryProfile(1)));
        // The write reached the receiver, so it received more commands than before.
        EXPECT_GT(Receiver().CommandsReceived(), commands);
    } else {
        EXPECT_EQ(Receiver().CommandsReceived(), commands);
    }
    // The answered box is gone.
    EXPECT_EQ(form_->MessageBox().MessageSkin(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetActions,
                         ::testing::Values(ResetCase{"Reset", "BUTTON_OK", true, false},
                                           ResetCase{"Reset", "BUTTON_CANCEL", false, false},
                                           ResetCase{"Reset All", "BUTTON_OK", true, true},
                                           ResetCase{"Reset All", "BUTTON_CANCEL", false, false}));

TEST_F(ProfileActions, SaveWritesTheCurrentProfileToTheChosenFile)
{
    const std::filesystem::path target = UserFolder() / "saved.pro";
    form_->Actions().SetProfileFileChooser([&](QWidget*, bool save, const QString& folder) {
        EXPECT_TRUE(save);
        // The chooser is called for saving, and it opens in the config folder of the user folder.
        EXPECT_EQ(folder.toStdString(), (UserFolder() / "config").string());
        return QString::fromStdString(target.string());
    });
    ClickControl("Profile4");
    EditCurrentProfile();
    ClickControl("Save");
    ProfileRecord saved{};
    ASSERT_EQ(ReadProfileFile(target, saved).status, ChecksummedFileCheck::Good);
    EXPECT_TRUE(SameBytes(saved, Profiles().Current()));
}

struct LoadCase {
    const char* description;
    std::size_t truncateTo; // 0 = keep the whole file
    bool damageChecksum;
    bool loads;
};

class LoadActions : public ProfileActions, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadActions, ReplaceOnlyTheCurrentProfileWithAGoodFile)
{
    const LoadCase& c = GetParam();
    // A file saved from another slot, with a level the current profile does not have.
    ProfileRecord other = FactoryProfile(4);
    other.CurrentCpiLevel = 5;
    ProfileSet source;
    // Exported from slot 0 of a fresh set; the file is loaded into whatever slot is current.
    source.Profiles[0] = other;
    const std::filesystem::path file = UserFolder() / "fixture.pro";
    ASSERT_TRUE(ExportProfile(source, file));
    std::string bytes = ReadFile(file);
    if (c.truncateTo)
        bytes.resize(c.truncateTo);
    // XOR with a nonzero value always changes the last byte.
    if (c.damageChecksum)
        bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x5A);
    WriteFile(file, bytes);

    const ProfileSet before = Profiles();
    form_->Actions().SetProfileFileChooser([&](QWidget*, bool save, const QString&) {
        EXPECT_FALSE(save);
        return QString::fromStdString(file.string());
    });
    ClickControl("Load");
    const int current = Profiles().CurrentProfileIndex;
    for (int i = 0; i < static_cast<int>(kProfileCount); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Only the current slot changes, and only when the file is whole and its checksum is good.
        const ProfileRecord& expected = i == current && c.loads ? source.Profiles[0] : before.Profiles[slot];
        EXPECT_TRUE(SameBytes(Profiles().Profiles[slot], expected)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadActions,
                         ::testing::Values(LoadCase{"good", 0, false, true}, LoadCase{"short", 1000, false, false},
                                           LoadCase{"bad_checksum", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(ProfileActions, CancelledFileDialogsChangeNothing)
{
    // An empty string means the dialog was cancelled.
    form_->Actions().SetProfileFileChooser([](QWidget*, bool, const QString&) { return QString(); });
    const ProfileSet before = Profiles();
    ClickControl("Load");
    ClickControl("Save");
    EXPECT_TRUE(SameBytes(Profiles().Current(), before.Current()));
    // An empty file name must not turn into a file named ".pro" in the config folder.
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "config" / ".pro"));
}

} // namespace
