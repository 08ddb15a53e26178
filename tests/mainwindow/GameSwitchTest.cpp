/*
 * Tests profile switching when a program tied to a profile comes to the front, and the home page
 * controls that tie a program to a profile. GameSwitch starts the program with a fake foreground
 * watch and ties profile index 2 to a game path. It then counts the commands the virtual receiver
 * takes, so each profile write shows as a step of fifteen commands. The receiver's described state
 * is compared with the state those commands would leave. HomePageTie points the desktop data
 * folders at a temporary folder holding one launcher entry, and offers an editor and a Wine game
 * as running programs.
 */
#include "ProgramFixture.h"

#include "device/ProfileCommands.h"
#include "device/ReceiverState.h"
#include "profiles/GameTie.h"
#include "profiles/IniFile.h"
#include "profiles/ProfileFiles.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"
#include "support/FakeForegroundWatch.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

namespace {

const QString kGame = QStringLiteral("/usr/games/xonotic");
const QString kEditor = QStringLiteral("/usr/bin/gedit");
constexpr int kGameProfile = 2; // profile 3
// Each profile write sends this many commands, so after n writes the count is commandsBefore_ + n
// * 15.
constexpr int kCommandsPerWrite = 15;

// Runs a profile's commands through a fresh ReceiverState and describes the result: the state the
// receiver should hold once that profile is written. Comparing descriptions checks every setting
// at once.
std::string StateAfterWriting(const ProfileRecord& profile)
{
    ReceiverState state;
    for (const Command& command : ProfileCommandsFor(profile, CpiIndicator::ProfileColor))
        state.Apply(command);
    return state.Describe();
}

// The program with a fake desktop; profile 3 is tied to the game and differs from profile 1,
// the user's own choice.
class GameSwitch : public ProgramFixture {
protected:
    // The fake watch is handed to the fixture before Start so the program uses it, and watch_
    // keeps a raw pointer for bringing programs forward. Profile index 2 is changed after start
    // and asserted to differ from profile index 0, otherwise a switch could not be seen in the
    // receiver state. commandsBefore_ is taken last, so writes made at start are left out of later
    // counts.
    void StartWithGameTied(bool switching, const std::string& receiverOptions = "--virtual-receiver")
    {
        auto watch = std::make_unique<FakeForegroundWatch>();
        watch_ = watch.get();
        foregroundWatch_ = std::move(watch);
        program_ = Start({receiverOptions}, false);
        ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
        // Waits until the program has made its switcher, which happens only while events are
        // processed.
        ASSERT_TRUE(ProcessEventsUntil([&] { return program_->Switcher() != nullptr; }));
        ProfileSet& profiles = program_->Profiles();
        profiles.Profiles[kGameProfile].ReportRate = 1;
        profiles.Profiles[kGameProfile].CurrentCpiLevel = 4;
        TieGame(profiles, kGameProfile, kGame.toStdString());
        program_->Settings().GameSwitching = switching;
        ASSERT_NE(StateAfterWriting(profiles.Profiles[0]), StateAfterWriting(profiles.Profiles[kGameProfile]));
        commandsBefore_ = Received();
    }

    int Received() const { return program_->Receiver()->CommandsReceived(); }
    std::string Held() const { return program_->Receiver()->State().Describe(); }
    // Reads CurrentProfile from config.ini on disk, to show that wearing the game's profile never
    // stores it as the user's choice.
    std::string StoredChoice() const
    {
        return IniFile(UserFolder() / "config.ini").ReadString("Setting", "CurrentProfile");
    }
    // Longer than the settle time, with room for a slow machine.
    static bool Settle(const std::function<bool()>& done) { return ProcessEventsUntil(done, 5000); }

    FakeForegroundWatch* watch_ = nullptr;
    int commandsBefore_ = 0;
};

TEST_F(GameSwitch, TheTiedProgramInFrontWearsItsProfileAndLeavingBringsTheUsersBack)
{
    StartWithGameTied(true);
    const std::string stored = StoredChoice();
    watch_->Bring(ProgramAt(kGame));
    // Bringing the game forward writes profile 3 once: exactly fifteen more commands.
    ASSERT_TRUE(Settle([&] { return Received() == commandsBefore_ + kCommandsPerWrite; }));
    EXPECT_EQ(Held(), StateAfterWriting(program_->Profiles().Profiles[kGameProfile]));
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, kGameProfile);
    EXPECT_TRUE(program_->Window()->FrameSkin()->IsChecked(CommonControls::Profiles[kGameProfile]));
    // The game's profile is worn but not chosen: both the stored and the in-memory choice stay at
    // index 0.
    EXPECT_EQ(StoredChoice(), stored);
    EXPECT_EQ(program_->Settings().CurrentProfile, 0);

    // Leaving for an untied program writes the user's profile back, which is a second write of
    // fifteen.
    watch_->Bring(ProgramAt(kEditor));
    ASSERT_TRUE(Settle([&] { return Received() == commandsBefore_ + 2 * kCommandsPerWrite; }));
    EXPECT_EQ(Held(), StateAfterWriting(program_->Profiles().Profiles[0]));
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, 0);
    EXPECT_EQ(StoredChoice(), stored);

    // Another program that is not tied: nothing to write.
    watch_->Bring(ProgramAt(QStringLiteral("/usr/bin/xterm")));
    // Waits a fixed time instead of for a condition, since a write that should not happen would
    // only show as extra commands.
    ProcessEvents(600);
    EXPECT_EQ(Received(), commandsBefore_ + 2 * kCommandsPerWrite);
}

TEST_F(GameSwitch, AStormOfChangesWritesOnceForTheProgramLeftInFront)
{
    StartWithGameTied(true);
    // Ten changes 10 ms apart alternate between game and editor, and the game is brought last.
    // Only one write is allowed, so the changes must settle before any write starts. The later 600
    // ms wait checks that no late write follows.
    for (int i = 0; i < 10; ++i) {
        watch_->Bring(ProgramAt(i % 2 ? kEditor : kGame));
        ProcessEvents(10);
    }
    watch_->Bring(ProgramAt(kGame));
    ASSERT_TRUE(Settle([&] { return Received() == commandsBefore_ + kCommandsPerWrite; }));
    ProcessEvents(600);
    EXPECT_EQ(Received(), commandsBefore_ + kCommandsPerWrite);
    EXPECT_EQ(Held(), StateAfterWriting(program_->Profiles().Profiles[kGameProfile]));
}

TEST_F(GameSwitch, TurnedOffNothingIsWritten)
{
    StartWithGameTied(false);
    watch_->Bring(ProgramAt(kGame));
    // With switching off, neither the command count nor the current profile moves after the game
    // comes forward.
    ProcessEvents(700);
    EXPECT_EQ(Received(), commandsBefore_);
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, 0);
}

TEST_F(GameSwitch, AWriteInProgressFinishesBeforeTheGamesProfileIsWritten)
{
    StartWithGameTied(true, "--virtual-receiver=latency=40");
    // The game comes to the front just after the window's Apply starts; its wait (15 commands of
    // 40 ms) outlasts the settle time.
    QTimer::singleShot(5, [&] { watch_->Bring(ProgramAt(kGame)); });
    int receivedWhenWorn = -1;
    QTimer probe;
    // Polls every millisecond and notes the command count the first time the game's profile
    // becomes current, which shows whether the switch waited for the Apply to finish.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (receivedWhenWorn < 0 && program_->Profiles().CurrentProfileIndex == kGameProfile)
            receivedWhenWorn = Received();
    });
    probe.start(1);
    // Lets the probe start before the Apply click, so the game's arrival at 5 ms falls inside the
    // Apply.
    ProcessEvents(2);
    Click(*program_->Window()->FrameSkin(), CommonControls::Apply);
    ASSERT_TRUE(Settle([&] { return Received() == commandsBefore_ + 2 * kCommandsPerWrite; }));
    // Worn once the Apply's commands were all taken: the probe may first run in the wait for the
    // game's first command.
    EXPECT_GE(receivedWhenWorn, commandsBefore_ + kCommandsPerWrite);
    EXPECT_LE(receivedWhenWorn, commandsBefore_ + kCommandsPerWrite + 1);
    EXPECT_EQ(Held(), StateAfterWriting(program_->Profiles().Profiles[kGameProfile]));
    // The Apply stored index 0 as the choice, and the game switch that followed left it.
    EXPECT_EQ(StoredChoice(), "0");
}

// The home page on a desktop that lists a text editor and a Windows game under Wine.
class HomePageTie : public ProgramFixture {
protected:
    // XDG_DATA_HOME points at the temporary folder and XDG_DATA_DIRS at a folder that is never
    // created, so the only launcher entry found is xonotic.desktop. Its Icon is the absolute path
    // of a red 32 by 32 picture saved beside it.
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", applications_.Path().string().c_str(), 1);
        setenv("XDG_DATA_DIRS", (applications_.Path() / "none").string().c_str(), 1);
        std::filesystem::create_directories(applications_ / "applications");
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString((applications_ / "xonotic.png").string()));
        WriteText(applications_ / "applications" / "xonotic.desktop",
                  "[Desktop Entry]\nName=Xonotic\nIcon=" + (applications_ / "xonotic.png").string()
                      + "\nExec=xonotic-sdl\n");
    }
    // Ends the program while the variables still point at the temporary folder, then removes them
    // so later tests see the usual environment.
    void TearDown() override
    {
        program_.reset();
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
    }

    // available tells the fake watch whether it can list programs; the last test shows that false
    // greys the game controls. The running list offers the editor first and the Wine game second,
    // the game carrying its Windows executable and title.
    void StartOn(bool available)
    {
        auto watch = std::make_unique<FakeForegroundWatch>();
        watch->available = available;
        ForegroundProgram game = ProgramAt(QStringLiteral("/usr/lib/wine/wine64-preloader"), 7);
        game.windowsExecutable = QStringLiteral("C:\\Games\\Quake\\Quake.exe");
        game.title = QStringLiteral("Quake");
        watch->running = {ProgramAt(kEditor, 6), game};
        foregroundWatch_ = std::move(watch);
        StartRunning();
        ASSERT_TRUE(ProcessEventsUntil([&] { return program_->Switcher() != nullptr; }));
        home_ = program_->Window()->ShowPageSkin(PageIndex::Home);
        ASSERT_NE(home_, nullptr);
    }

    HomePage& Page() { return program_->Window()->Home(); }
    QString Caption(Skin& skin, std::string_view control) { return skin.FindButton(control)->Caption; }
    QString Mark(int index) { return Caption(*program_->Window()->FrameSkin(), FrameSkin::ProfileGameMarks[index]); }
    // Reads profile index's file from disk, expecting a good checksum, and returns the stored
    // program path, so ties are checked where they are kept.
    std::u16string Stored(int index)
    {
        ProfileRecord record{};
        EXPECT_EQ(ReadProfileFile(ProfileFileName(UserFolder(), index), record).status, ChecksummedFileCheck::Good);
        return record.GameExePath.Get();
    }

    TempFolder applications_;
    Skin* home_ = nullptr;
};

TEST_F(HomePageTie, ARunningProgramIsTiedShownMarkedAndCleared)
{
    StartOn(true);
    EXPECT_EQ(Caption(*home_, HomePageSkin::GameName), QStringLiteral("No program"));
    std::vector<ForegroundProgram> offered;
    // The chooser stands in for the dialog: it records the offered list and picks the second
    // entry, the Wine game.
    Page().SetRunningChooser([&](const std::vector<ForegroundProgram>& programs) {
        offered = programs;
        return std::optional<ForegroundProgram>(programs[1]);
    });
    Click(*home_, HomePageSkin::ChooseRunning);
    EXPECT_EQ(offered.size(), 2u);
    // For a program under Wine the Windows path is stored, and the shown name is that path's file
    // name.
    EXPECT_EQ(Stored(0), u"C:\\Games\\Quake\\Quake.exe");
    EXPECT_EQ(Caption(*home_, HomePageSkin::GameName), QStringLiteral("Quake.exe"));
    // Only profile 1's mark on the frame becomes the diamond. Tying also turns switching on and
    // writes that to config.ini.
    EXPECT_EQ(Mark(0), QStringLiteral("\u25C6"));
    EXPECT_EQ(Mark(1), QString());
    EXPECT_TRUE(program_->Settings().GameSwitching);
    EXPECT_NE(ReadFile(UserFolder() / "config.ini").find("GameSwitching=1"), std::string::npos);

    Click(*home_, HomePageSkin::ClearGame);
    EXPECT_EQ(Stored(0), u"");
    EXPECT_EQ(Mark(0), QString());
    EXPECT_EQ(Caption(*home_, HomePageSkin::GameName), QStringLiteral("No program"));
}

TEST_F(HomePageTie, AFileWithALauncherEntryShowsItsNameAndIconAndEachProfileKeepsItsOwn)
{
    StartOn(true);
    program_->Window()->SelectProfile(3);
    // The chosen file's last path part matches the entry's Exec, so the entry's Name and Icon are
    // shown instead of the file name.
    Page().SetFileChooser([](QWidget*) { return QStringLiteral("/usr/games/xonotic-sdl"); });
    Click(*home_, HomePageSkin::ChooseFile);
    EXPECT_EQ(Stored(3), u"/usr/games/xonotic-sdl");
    EXPECT_EQ(Caption(*home_, HomePageSkin::GameName), QStringLiteral("Xonotic"));
    ASSERT_NE(Page().IconLabel(), nullptr);
    EXPECT_FALSE(Page().IconLabel()->pixmap().isNull());
    EXPECT_EQ(Mark(3), QStringLiteral("\u25C6"));

    // Each profile shows its own tie; profile 1 has none, so the name falls back and the picture
    // is cleared.
    program_->Window()->SelectProfile(0);
    EXPECT_EQ(Caption(*home_, HomePageSkin::GameName), QStringLiteral("No program"));
    EXPECT_TRUE(Page().IconLabel()->pixmap().isNull());
}

TEST_F(HomePageTie, APathLongerThanTheRecordHoldsIsRefusedWithAMessage)
{
    StartOn(true);
    // A path of 521 characters: a slash followed by 520 letters.
    const QString tooLong = QStringLiteral("/") + QString(520, u'a');
    Page().SetFileChooser([&](QWidget*) { return tooLong; });
    QString shown;
    // The message box is modal and the click returns only after it closes, so the box is read and
    // answered from a timer queued before the click.
    QTimer::singleShot(0, [&] {
        Skin* box = program_->Window()->MessageBox().MessageSkin();
        ASSERT_NE(box, nullptr);
        for (const auto& control : box->Buttons())
            shown += control->Caption + u'|';
        Click(*box, MessageBoxSkin::NoticeOk);
    });
    Click(*home_, HomePageSkin::ChooseFile);
    EXPECT_TRUE(shown.contains(QStringLiteral("longer than a profile holds"))) << shown.toStdString();
    // The refused path is not stored, and switching stays off.
    EXPECT_EQ(program_->Profiles().Current().GameExePath.Get(), u"");
    EXPECT_FALSE(program_->Settings().GameSwitching);
}

TEST_F(HomePageTie, WithoutAWatchTheControlsAreGrey)
{
    StartOn(false);
    // Every game command control is disabled when the watch cannot list programs.
    for (std::string_view control : HomePageSkin::GameCommands)
        EXPECT_FALSE(home_->FindButton(control)->Enabled) << control;
}

} // namespace
