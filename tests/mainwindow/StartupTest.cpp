/*
 * Starts quilbra-mouse in the test process under different program data, settings files and
 * command lines, and checks how start-up ends. It ends with the window and pages in place, with
 * one error message and code 1, or hidden while it waits for a receiver. FirstLaunchTest and
 * ReceiverOfferTest answer modal message boxes from WhenModalShown callbacks that click skin
 * buttons while a box is shown. Where a box appears while Start() runs, its callback is set before
 * that call.
 */
#include "ModalAnswers.h"
#include "ProgramFixture.h"

#include "i18n/LangText.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/QtText.h"
#include "profiles/AtomicFile.h"
#include "support/NonRegularFiles.h"

#include "device/VirtualHidController.h"

#include <QAction>

namespace {

using StartupTest = ProgramFixture;

TEST_F(StartupTest, DefaultSkinsAndAReceiverShowTheWindowWithTheButtonPageInFront)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    EXPECT_TRUE(form.StartupComplete());
    EXPECT_TRUE(form.DeviceEventsEnabled());
    EXPECT_TRUE(program.Link()->IsReceiverPresent());
    EXPECT_TRUE(form.isVisible());
    // The window's size equals the client width and height constants.
    EXPECT_EQ(form.size(), QSize(MainWindow::kClientWidth, MainWindow::kClientHeight));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quilbra Wireless Gaming Mouse"));
    EXPECT_TRUE(form.FrameSkin()->IsChecked("Button Page"));
    EXPECT_TRUE(form.Tray().Menu().actions().constFirst()->isEnabled());
    // Every page gets a skin at start-up, named by its slot on failure.
    for (PageIndex page : kAllPages)
        EXPECT_NE(form.ShowPageSkin(page), nullptr) << Slot(page);
    // The page skins sit at the frame's "Page position", which is not drawn itself.
    const SkinControl* origin = form.FrameSkin()->FindButton("Page position");
    ASSERT_NE(origin, nullptr);
    EXPECT_FALSE(origin->Visible);
    // The Home page skin's image is placed at the top-left corner of the invisible "Page position"
    // control.
    EXPECT_EQ(form.ShowPageSkin(PageIndex::Home)->Image()->pos(),
              QPoint(origin->MainArea.Rect.left, origin->MainArea.Rect.top));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, WithoutTheFrameSkinStartUpEndsWithNoSkinFiles)
{
    // Without skin_config.ini, Start returns 1 with exactly one message. A window object exists
    // but stays hidden, and no link is made.
    std::filesystem::remove(ProgramData() / "skins" / "skin_config.ini");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], QStringLiteral("No Skin Files!!"));
    EXPECT_FALSE(program_->Window()->isVisible());
    EXPECT_EQ(program_->Link(), nullptr);
}

TEST_F(StartupTest, AMissingPageSkinStillGivesThatPageAnEmptySkin)
{
    // Removing the Cpi page's skin file still leaves that page a skin, with no buttons and no
    // error.
    std::filesystem::remove(ProgramData() / "skins" / "skin_dpi_control.ini");
    Program& program = StartRunning();
    ASSERT_NE(program.Window()->ShowPageSkin(PageIndex::Cpi), nullptr);
    EXPECT_TRUE(program.Window()->ShowPageSkin(PageIndex::Cpi)->Buttons().empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, AMalformedNumberInTheSettingsEndsStartUpWithItsMessage)
{
    // "two" is not a number, so start-up stops with a non-empty message and no window.
    WriteFile(UserFolder() / "config.ini", "[Setting]\nCurrentProfile=two\n");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(errors_[0].isEmpty());
    EXPECT_EQ(program_->Window(), nullptr);
}

TEST_F(StartupTest, AMalformedDeviceLevelEndsStartUpWithItsMessage)
{
    // The message quotes the bad value exactly.
    WriteFile(UserFolder() / "currentDpi.ini", "[Setting]\nDPI=4x\n");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("'4x' is not a valid integer value")});
}

TEST_F(StartupTest, SettingsFilesThatAreNotFilesEndStartUpAndStay)
{
    // Each file is made a FIFO in turn and removed afterwards, so only one settings file is bad at
    // a time.
    for (const char* name : {"config.ini", "currentDpi.ini"}) {
        const std::filesystem::path path = UserFolder() / name;
        MakeNonRegular(path, NonRegularKind::Fifo);
        errors_.clear();
        program_ = Start();
        EXPECT_EQ(program_->Start(), 1) << name;
        EXPECT_EQ(errors_, std::vector<QString>{QString::fromStdString(NotRegularFileMessage(path))}) << name;
        // The FIFO is still there afterwards, so start-up neither replaced nor removed it.
        EXPECT_TRUE(std::filesystem::is_fifo(path)) << name;
        std::filesystem::remove(path);
    }
}

TEST_F(StartupTest, ABadVirtualReceiverOptionEndsStartUpBeforeAnyWindowOnTheTerminalToo)
{
    // Standard error is captured only around Start, so it holds just this start's output.
    program_ = Start({"--virtual-receiver=drop=x"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(program_->Start(), 1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains(QStringLiteral("drop"))) << errors_[0].toStdString();
    // The same message also goes to the terminal, prefixed by the program name.
    EXPECT_EQ(terminal, "quilbra-mouse: " + errors_[0].toStdString() + "\n");
    EXPECT_EQ(program_->Window(), nullptr);
}

TEST_F(StartupTest, HideConnectsTheReceiverButKeepsTheWindowHidden)
{
    Program& program = StartRunning({"Hide"});
    EXPECT_TRUE(program.Link()->IsReceiverPresent());
    EXPECT_FALSE(program.Window()->isVisible());
    EXPECT_TRUE(program.Window()->Tray().Menu().actions().constFirst()->isEnabled());
}

TEST_F(StartupTest, WithoutAReceiverTheWindowStaysHiddenAndConfigIsDisabled)
{
    // false: no virtual receiver is plugged.
    program_ = Start({}, false);
    // No real receiver is expected on a test machine with our test identifiers.
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    EXPECT_FALSE(program_->Link()->IsReceiverPresent());
    EXPECT_FALSE(program_->Window()->isVisible());
    EXPECT_FALSE(program_->Window()->Tray().Menu().actions().constFirst()->isEnabled());
    // A show request while no receiver is present leaves the window hidden.
    program_->Window()->ShowRequest();
    EXPECT_FALSE(program_->Window()->isVisible());
}

// The captions of the message box on screen.
QString CaptionOf(SkinMessageBox& box, std::string_view control)
{
    // Gives an empty string when the box has no message skin or the control is absent.
    const SkinControl* caption = box.MessageSkin() ? box.MessageSkin()->FindButton(control) : nullptr;
    return caption ? caption->Caption : QString();
}

class FirstLaunchTest : public ProgramFixture {
protected:
    // No notification server to reach: the message box has to say it.
    FirstLaunchTest() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"); }
};

TEST_F(FirstLaunchTest, WithoutAReceiverTheMessageBoxSaysOnceWhatItWaitsFor)
{
    program_ = Start({}, false);
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    ASSERT_FALSE(program_->Link()->IsReceiverPresent());
    SkinMessageBox& box = program_->Window()->WaitingBox();
    QString title;
    QString message;
    int shown = 0;
    // Records each showing of the box and its captions, then clicks OK to close it.
    WhenModalShown([&] {
        ++shown;
        title = CaptionOf(box, "Caption Title");
        message = CaptionOf(box, "Caption Message");
        Click(*box.MessageSkin(), "BUTTON_OK1");
    });
    // Waits for exactly one showing and the box closed again.
    EXPECT_TRUE(ProcessEventsUntil([&] { return shown == 1 && !box.isVisible(); }));
    // The offscreen platform has no tray: the window opens when the receiver comes.
    EXPECT_EQ(title, ToQString(LangText(TextId::WaitingTitle)));
    EXPECT_EQ(message, ToQString(LangText(TextId::WaitingWithoutTray)));
    // A device change with still no receiver must not show the notice a second time.
    program_->Link()->OnDeviceChange();
    ProcessEvents(200);
    EXPECT_EQ(shown, 1);
}

TEST_F(FirstLaunchTest, AHiddenStartSaysNothing)
{
    program_ = Start({"Hide"}, false);
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    bool shown = false;
    // A hidden start waits 300 ms without any modal box.
    WhenModalShown([&] { shown = true; });
    ProcessEvents(300);
    EXPECT_FALSE(shown);
}

TEST_F(FirstLaunchTest, TheReceiverArrivingClosesTheNoticeAndOpensTheWindow)
{
    // A receiver of another batch, declined: the program still waits for its own.
    program_ = Start({"--virtual-receiver=vid=1234,pid=abcd"}, false);
    // The offer for the other batch's receiver appears while Start runs and is declined.
    WhenModalShown([this] { Click(*program_->Window()->MessageBox().MessageSkin(), "BUTTON_CANCEL"); });
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    SkinMessageBox& box = program_->Window()->WaitingBox();
    bool arrived = false;
    // While the waiting notice is shown, a receiver with the configured identity is plugged.
    WhenModalShown([&] {
        EXPECT_TRUE(box.isVisible());
        program_->VirtualHid()->Plug(new VirtualReceiver({}, ConfiguredIdentity(program_->Settings()), "virtual:own"));
        arrived = true;
    });
    // The receiver's arrival closes the notice and opens the window.
    ASSERT_TRUE(ProcessEventsUntil([&] { return arrived && !box.isVisible(); }));
    EXPECT_TRUE(program_->Link()->IsReceiverPresent());
    EXPECT_TRUE(program_->Window()->isVisible());
}

struct OfferCase {
    const char* name;
    const char* answer;
    bool taken;
};

class ReceiverOfferTest : public FirstLaunchTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ReceiverOfferTest, AReceiverWithOtherIdentifiersIsOfferedByName)
{
    const OfferCase& c = GetParam();
    // Starting hidden means the only box shown is the offer for the receiver with other
    // identifiers.
    program_ = Start({"--virtual-receiver=vid=1234,pid=abcd", "Hide"}, false);
    QString question;
    WhenModalShown([&] {
        SkinMessageBox& box = program_->Window()->MessageBox();
        question = CaptionOf(box, "Caption Message");
        Click(*box.MessageSkin(), c.answer);
    });
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    // "(virtual)" is part of the device's name, and the identifiers print in upper case.
    EXPECT_EQ(question, QStringLiteral("Quilbra receiver (virtual) (1234:ABCD) has the receiver's signature. "
                                       "Use it as your receiver?"));
    EXPECT_EQ(program_->Link()->IsReceiverPresent(), c.taken);
    const std::string config = ReadFile(UserFolder() / "config.ini");
    // Accepting saves the new VID and PID to config.ini. Declining leaves VID=1209 and no
    // 1234:ABCD.
    EXPECT_EQ(config.find("VID=1234") != std::string::npos, c.taken) << config;
    EXPECT_EQ(config.find("PID=ABCD") != std::string::npos, c.taken) << config;
    EXPECT_EQ(config.find("VID=1209") != std::string::npos, !c.taken) << config;
}

// Each case is named by its name field, so the tests read as ok and cancel.
INSTANTIATE_TEST_SUITE_P(Answers, ReceiverOfferTest,
                         ::testing::Values(OfferCase{"ok", "BUTTON_OK", true},
                                           OfferCase{"cancel", "BUTTON_CANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
