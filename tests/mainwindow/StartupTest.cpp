#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "profiles/AtomicFile.h"
#include "support/NonRegularFiles.h"

#include <QAction>

namespace {

using StartupTest = ProgramFixture;

TEST_F(StartupTest, DefaultSkinsAndAReceiverShowTheWindowWithTheButtonPageInFront)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Form();
    EXPECT_TRUE(form.StartupComplete());
    EXPECT_TRUE(form.DeviceEventsEnabled());
    EXPECT_TRUE(program.Link()->IsReceiverPresent());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.size(), QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quilbra Wireless Gaming Mouse"));
    EXPECT_TRUE(form.ConfigSkin()->IsChecked("Button Page"));
    EXPECT_TRUE(form.TrayMenu().actions().constFirst()->isEnabled());
    for (PageIndex page : kAllPages)
        EXPECT_NE(form.ShowPageSkin(page), nullptr) << Slot(page);
    // The page skins sit at the frame's "Page position", which is not drawn itself.
    const SkinControl* origin = form.ConfigSkin()->FindButton("Page position");
    ASSERT_NE(origin, nullptr);
    EXPECT_FALSE(origin->Visible);
    EXPECT_EQ(form.ShowPageSkin(PageIndex::Home)->Image()->pos(), QPoint(origin->MainArea.Rect.left, origin->MainArea.Rect.top));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, WithoutTheFrameSkinStartUpEndsWithNoSkinFiles)
{
    std::filesystem::remove(ProgramData() / "skins" / "skin_config.ini");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], QStringLiteral("No Skin Files!!"));
    EXPECT_FALSE(program_->Form()->isVisible());
    EXPECT_EQ(program_->Link(), nullptr);
}

TEST_F(StartupTest, AMissingPageSkinStillGivesThatPageAnEmptySkin)
{
    std::filesystem::remove(ProgramData() / "skins" / "skin_dpi_control.ini");
    Program& program = StartRunning();
    ASSERT_NE(program.Form()->ShowPageSkin(PageIndex::Cpi), nullptr);
    EXPECT_TRUE(program.Form()->ShowPageSkin(PageIndex::Cpi)->Buttons().empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, AMalformedNumberInTheSettingsEndsStartUpWithItsMessage)
{
    WriteFile(UserFolder() / "config.ini", "[Setting]\nCurrentProfile=two\n");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(errors_[0].isEmpty());
    EXPECT_EQ(program_->Form(), nullptr);
}

TEST_F(StartupTest, AMalformedDeviceLevelEndsStartUpWithItsMessage)
{
    WriteFile(UserFolder() / "currentDpi.ini", "[Setting]\nDPI=4x\n");
    program_ = Start();
    EXPECT_EQ(program_->Start(), 1);
    EXPECT_EQ(errors_, std::vector<QString>{QStringLiteral("'4x' is not a valid integer value")});
}

TEST_F(StartupTest, SettingsFilesThatAreNotFilesEndStartUpAndStay)
{
    for (const char* name : {"config.ini", "currentDpi.ini"}) {
        const std::filesystem::path path = UserFolder() / name;
        MakeNonRegular(path, NonRegularKind::Fifo);
        errors_.clear();
        program_ = Start();
        EXPECT_EQ(program_->Start(), 1) << name;
        EXPECT_EQ(errors_, std::vector<QString>{QString::fromStdString(NotRegularFileMessage(path))}) << name;
        EXPECT_TRUE(std::filesystem::is_fifo(path)) << name;
        std::filesystem::remove(path);
    }
}

TEST_F(StartupTest, ABadVirtualReceiverOptionEndsStartUpBeforeAnyWindowOnTheTerminalToo)
{
    program_ = Start({"--virtual-receiver=drop=x"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(program_->Start(), 1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains(QStringLiteral("drop"))) << errors_[0].toStdString();
    EXPECT_EQ(terminal, "quilbra-mouse: " + errors_[0].toStdString() + "\n");
    EXPECT_EQ(program_->Form(), nullptr);
}

TEST_F(StartupTest, HideConnectsTheReceiverButKeepsTheWindowHidden)
{
    Program& program = StartRunning({"Hide"});
    EXPECT_TRUE(program.Link()->IsReceiverPresent());
    EXPECT_FALSE(program.Form()->isVisible());
    EXPECT_TRUE(program.Form()->TrayMenu().actions().constFirst()->isEnabled());
}

TEST_F(StartupTest, WithoutAReceiverTheWindowStaysHiddenAndConfigIsDisabled)
{
    program_ = Start({}, false);
    // No real receiver is expected on a test machine with our test identifiers.
    ASSERT_EQ(program_->Start(), Program::RunMessageLoop);
    EXPECT_FALSE(program_->Link()->IsReceiverPresent());
    EXPECT_FALSE(program_->Form()->isVisible());
    EXPECT_FALSE(program_->Form()->TrayMenu().actions().constFirst()->isEnabled());
    program_->Form()->ShowRequest();
    EXPECT_FALSE(program_->Form()->isVisible());
}

} // namespace
