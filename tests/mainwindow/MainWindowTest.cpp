/*
 * Exercises the main window through the shared program fixture. Each test starts the program and
 * drives the window by clicking skin controls, triggering tray actions or closing and reopening
 * it. It then checks visibility, checked tabs, reloaded profiles and the exact error messages
 * collected in errors_. Tests that spoil files or unplug and plug the virtual receiver process
 * events until the link reports the new state. The last two suites need no running program: they
 * check the web-link filter and the button function menu built from the function templates.
 */
#include "ProgramFixture.h"

#include "device/BatteryGauge.h"
#include "device/VirtualHidController.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WebLink.h"
#include "profiles/AtomicFile.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileFiles.h"
#include "support/NonRegularFiles.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <set>

namespace {

using MainWindowTest = ProgramFixture;

// Clicking a tab must put its page's image last among the window's children, where it is drawn on
// top, and leave exactly one tab checked.
TEST_F(MainWindowTest, EachTabBringsItsPageToTheFrontAndChecksOnlyItself)
{
    MainWindow& form = *StartRunning().Window();
    for (PageIndex page : kAllPages) {
        Click(*form.FrameSkin(), PageTab(page));
        // Slot(page) labels a failing expectation with the page that failed.
        EXPECT_EQ(form.children().constLast(), form.ShowPageSkin(page)->Image()) << Slot(page);
        for (PageIndex other : kAllPages)
            EXPECT_EQ(form.FrameSkin()->IsChecked(PageTab(other)), other == page);
    }
}

// The offscreen platform has no tray: the window must stay reachable.
TEST_F(MainWindowTest, WithoutATrayClosingMinimisesAndTheShowRequestBringsItBackAtTheButtonPage)
{
    MainWindow& form = *StartRunning().Window();
    ASSERT_EQ(form.Tray().Icon(), nullptr);
    // Leaving the button page first shows that the show request switches back to it instead of
    // keeping the current page.
    Click(*form.FrameSkin(), "ADV Page");
    Click(*form.FrameSkin(), "BUTTON_EXIT");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isMinimized());
    // ClosingQuits stays false, so the exit control only minimised the window and did not end the
    // program.
    EXPECT_FALSE(form.ClosingQuits());

    form.ShowRequest();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.FrameSkin()->IsChecked("Button Page"));
}

// A StatusNotifierItem tray reports a single click as Trigger and nothing else.
TEST_F(MainWindowTest, AClickOrDoubleClickOnTheTrayIconShowsTheWindowAndOtherActivationsDoNot)
{
    // Each pair is an activation reason and whether it must make the hidden window visible.
    const std::pair<QSystemTrayIcon::ActivationReason, bool> cases[] = {
        {QSystemTrayIcon::Trigger, true},      {QSystemTrayIcon::DoubleClick, true}, {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::MiddleClick, false}, {QSystemTrayIcon::Unknown, false},
    };
    for (const auto& [reason, shows] : cases) {
        // The "Hide" option starts the window hidden, and a fresh program per case keeps one
        // activation from affecting the next.
        MainWindow& form = *StartRunning({"Hide"}).Window();
        ASSERT_FALSE(form.isVisible());
        form.Tray().Activated(reason);
        EXPECT_EQ(form.isVisible(), shows) << reason;
        // Ends this case's program before the next one starts.
        program_.reset();
    }
}

TEST_F(MainWindowTest, ProgramIsNamedForTheDesktopAsTheProduct)
{
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::applicationName(), "Quilbra Wireless Gaming Mouse");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Quilbra Wireless Gaming Mouse");
    // The launcher's file name, which Wayland desktops match windows with.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.quilbra_mouse.QuilbraMouse");
}

TEST_F(MainWindowTest, ClosedWindowComesBackWithTheProfilesOfTheFiles)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    // The level is changed only in memory, so reopening must read the stored value back from the
    // files. Adding one modulo kCpiLevelCount always gives a different valid level; the last level
    // wraps to 0.
    const std::uint8_t stored = program.Profiles().Current().CurrentCpiLevel;
    program.Profiles().Current().CurrentCpiLevel = static_cast<std::uint8_t>((stored + 1) % kCpiLevelCount);
    form.close();
    form.OpenWindow();
    EXPECT_EQ(program.Profiles().Current().CurrentCpiLevel, stored);
}

// Only start-up ends on a malformed "currentDpi.ini" or a FIFO in its place: later the window
// opens with the profiles as they were in memory, and the message names the file.
TEST_F(MainWindowTest, ABadDeviceLevelFileOnReopeningKeepsTheProfilesAndSaysSo)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    const std::filesystem::path file = UserFolder() / "currentDpi.ini";
    const std::uint8_t stored = program.Profiles().Current().CurrentCpiLevel;
    const std::uint8_t edited = static_cast<std::uint8_t>((stored + 1) % kCpiLevelCount);
    // Each case spoils the level file in one way and gives the text its message must start with.
    const struct {
        std::function<void()> spoil;
        std::string problem;
    } cases[] = {
        {[&] { WriteFile(file, "[Setting]\nDPI=4x\n"); }, file.string() + ": '4x' is not a valid integer value"},
        {[&] {
             // The regular file is removed first so that the FIFO takes its name.
             std::filesystem::remove(file);
             MakeNonRegular(file, NonRegularKind::Fifo);
         },
         NotRegularFileMessage(file)},
    };
    for (const auto& c : cases) {
        // The edit is set again each round so that a kept value can only come from memory.
        program.Profiles().Current().CurrentCpiLevel = edited;
        form.close();
        c.spoil();
        // Cleared so that only messages from this reopening are compared.
        errors_.clear();
        form.OpenWindow();
        EXPECT_TRUE(form.isVisible()) << c.problem;
        EXPECT_EQ(program.Profiles().Current().CurrentCpiLevel, edited) << c.problem;
        // Exactly one message is expected: the problem followed by the note that memory is kept.
        EXPECT_EQ(errors_,
                  std::vector<QString>{QString::fromStdString(c.problem + ". The profiles in memory are kept.")});
    }
    // The FIFO from the last case is still there, because reopening reports it and does not
    // replace it.
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

TEST_F(MainWindowTest, AWorkingFileThatIsNoRegularFileIsReportedAndLeft)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    // Index 2 names the third profile file.
    const std::filesystem::path third = ProfileFileName(UserFolder(), 2);
    std::filesystem::remove(third);
    MakeNonRegular(third, NonRegularKind::Fifo);
    form.close();
    errors_.clear();
    form.OpenWindow();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(errors_, std::vector<QString>{
                           FileProblemMessage(FileProblem::Of(FileProblem::Kept, third, FileProblem::NotRegular))});
    // The FIFO is left in place after being reported as kept.
    EXPECT_TRUE(std::filesystem::is_fifo(third));
}

TEST_F(MainWindowTest, ReceiverLossHidesTheWindowAndArrivalReloadsWithoutShowing)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    // The link notices the loss asynchronously, so events are processed until it reports no
    // receiver.
    program.Receiver()->Unplug();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !program.Link()->IsReceiverPresent(); }));
    EXPECT_FALSE(form.isVisible());
    // The first tray action stays disabled while no receiver is present, and a show request is
    // ignored.
    EXPECT_FALSE(form.Tray().Menu().actions().constFirst()->isEnabled());
    form.ShowRequest();
    EXPECT_FALSE(form.isVisible());

    const std::uint8_t stored = program.Profiles().Current().CurrentCpiLevel;
    // The edit in memory shows that arrival reloads the profiles from the files.
    program.Profiles().Current().CurrentCpiLevel = static_cast<std::uint8_t>((stored + 1) % kCpiLevelCount);
    // The new receiver carries the vendor and product ids from the settings so that the link
    // treats it as the expected device.
    const ReceiverIdentity identity{static_cast<std::uint16_t>(program.Settings().VendorId),
                                    static_cast<std::uint16_t>(program.Settings().ProductId)};
    program.VirtualHid()->Plug(new VirtualReceiver(VirtualReceiverOptions{}, identity));
    EXPECT_TRUE(ProcessEventsUntil([&] { return program.Link()->IsReceiverPresent(); }));
    // The reload after arrival comes after the pause on arrival.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !program.Link()->ArrivalPending(); }));
    EXPECT_TRUE(form.Tray().Menu().actions().constFirst()->isEnabled());
    // Only the first connection after start-up shows the window.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(program.Profiles().Current().CurrentCpiLevel, stored);
}

TEST_F(MainWindowTest, ExitFromTheTrayMenuEndsInsteadOfHiding)
{
    MainWindow& form = *StartRunning().Window();
    // The last tray menu action is the exit item.
    form.Tray().Menu().actions().constLast()->trigger();
    EXPECT_TRUE(form.ClosingQuits());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
}

TEST_F(MainWindowTest, AWriteShowsTheHourglassAndDisablesTheControls)
{
    MainWindow& form = *StartRunning().Window();
    // Disabled as during a write: wait cursor, frame image and tray menu all off until re-enabled.
    form.SetUiEnabled(false);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(form.FrameSkin()->Image()->isEnabled());
    EXPECT_FALSE(form.Tray().Menu().isEnabled());
    form.SetUiEnabled(true);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(form.ShowPageSkin(PageIndex::Buttons)->Image()->isEnabled());
    EXPECT_TRUE(form.Tray().Menu().isEnabled());
}

TEST_F(MainWindowTest, BatteryLevelAndThresholdFollowTheProfile)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    program.Profiles().Current().BatteryLowLevel = 7; // capped at 5: 30 percent
    form.ShowBattery(BatteryDisplay{230, 3});
    const SkinControl* battery = form.FrameSkin()->FindButton("Battery");
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->LevelValue, 230);
    EXPECT_EQ(battery->LevelThreshold, 30);
    // A refresh shows the last reading again.
    form.ShowBattery(BatteryDisplay{});
    // The empty display and a second reading come before the refresh, so RefreshPages must show
    // the latest reading, 215.
    form.ShowBattery(BatteryDisplay{215, 1});
    form.RefreshPages();
    EXPECT_EQ(battery->LevelValue, 215);
}

// quilbra-mousectl battery prints BatteryPercent: it must be the percentage the window shows.
TEST_F(MainWindowTest, TheBatteryCaptionIsTheToolsPercentage)
{
    Program& program = StartRunning();
    MainWindow& form = *program.Window();
    // The marks from the settings are the same ones given to BatteryPercent.
    const BatteryMarks marks{program.Settings().BatteryLowMark, program.Settings().BatteryHighMark};
    const SkinControl* battery = form.FrameSkin()->FindButton("Battery");
    ASSERT_NE(battery, nullptr);
    // The levels cover zero, each mark and its neighbours, a middle value and one above High, so
    // both ends and the edges are compared.
    for (int level : {0, marks.Low, marks.Low + 1, 230, marks.High - 1, marks.High, 300}) {
        form.ShowBattery(BatteryDisplay{level, 1});
        EXPECT_EQ(battery->Caption, QString::number(BatteryPercent(level, marks)) + QLatin1Char('%')) << level;
    }
}

TEST_F(MainWindowTest, TheLanguageMenuOpensOnePixelRightOfTheControlAtItsBottom)
{
    MainWindow& form = *StartRunning().Window();
    Skin& frame = *form.FrameSkin();
    const SkinControl* language = frame.FindButton("Language");
    ASSERT_NE(language, nullptr);
    QPoint opened;
    QSize itemSize;
    // Clicking the control runs the menu's own modal loop, so a zero timer queued before the click
    // inspects the popup from inside that loop. It then closes the popup, which lets Click return.
    QTimer::singleShot(0, [&] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        opened = menu->pos();
        itemSize = menu->actionGeometry(menu->actions().constFirst()).size();
        menu->close();
    });
    Click(frame, "Language");
    const SkinRect r = language->MainArea.Rect;
    // The menu's top-left corner is one pixel right of the control's left edge at its bottom,
    // mapped to global coordinates.
    EXPECT_EQ(opened, frame.Image()->mapToGlobal(QPoint(r.left + 1, r.bottom)));
    EXPECT_EQ(itemSize.height(), 19);
    // Each item is 19 pixels high and at least as wide as the control minus 19.
    EXPECT_GE(itemSize.width(), r.Width() - 19);
}

// Only absolute http or https addresses with a host pass, in any letter case and after surrounding
// spaces are trimmed. Other schemes, bare hosts, paths, empty input and a scheme without "//" are
// refused.
TEST(WebLink, OnlyHttpAndHttpsAddressesAreOpened)
{
    // clang-format off
    const std::pair<const char*, bool> cases[] = {
        {"http://www.example.com", true},   {"https://example.com/help?page=1", true},
        {"HTTPS://EXAMPLE.COM", true},      {"  https://example.com  ", true},
        {"", false},                        {"www.example.com", false},
        {"file:///etc/passwd", false},      {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},     {"ftp://example.com", false},
        {"http://", false},                 {"https:relative", false},
        {"smb://server/share", false},      {"C:\\Windows\\system32\\calc.exe", false},
    };
    // clang-format on
    for (const auto& [link, openable] : cases)
        EXPECT_EQ(IsOpenableWebLink(link), openable) << link;
}

// Walks the menu tree recursively. Every leaf item must map to a function template row, and
// together the leaves must reach every row.
TEST(ButtonFunctionMenu, EveryTemplateIsOfferedByItsItemAndTheMacroSubmenuIsHidden)
{
    QMenu menu;
    BuildButtonFunctionMenu(menu);
    std::set<std::size_t> offered;
    std::function<void(const QMenu&)> walk = [&](const QMenu& m) {
        for (const QAction* item : m.actions()) {
            // Submenus have no row of their own and are descended into.
            if (item->menu()) {
                walk(*item->menu());
                continue;
            }
            const std::optional<std::size_t> row = FunctionTemplateRowOf(*item);
            ASSERT_TRUE(row.has_value()) << item->objectName().toStdString();
            offered.insert(*row);
            const std::string name = item->objectName().toStdString();
            // The MacroSelect item maps to the macro row instead of to a template named after it.
            if (name == "MacroSelect")
                EXPECT_EQ(*row, kMacroTemplateRow);
            else
                EXPECT_EQ(kFunctionTemplates[*row].MenuItem, name);
        }
    };
    walk(menu);
    // The set drops duplicates, so equal sizes mean that no template row is left out.
    EXPECT_EQ(offered.size(), kFunctionTemplateCount);
    EXPECT_EQ(FunctionTemplateRowOf("MacroSelect"), kMacroTemplateRow);
    ASSERT_NE(FindMenuItem(menu, "Macro"), nullptr);
    // The Macro submenu exists but is hidden.
    EXPECT_FALSE(FindMenuItem(menu, "Macro")->isVisible());
    EXPECT_EQ(menu.actions().constFirst()->objectName(), QStringLiteral("MacroManagement"));
    EXPECT_EQ(menu.actions().constLast()->objectName(), QStringLiteral("KeyDisable"));
}

} // namespace
