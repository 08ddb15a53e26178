/*
 * Checks that the theme section of a skin file becomes the palette of menus and dialogs.
 * ThemePalette is first tested alone on a white base palette. The fixture test then starts the
 * program and compares the language, tray and button-function menus, and newly made file and
 * colour dialogs, with the palette built from the frame skin's theme.
 */
#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/SkinTheme.h"
#include "skinnames/MainWindowSkins.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QProxyStyle>

namespace {

TEST(ThemePalette, SetsTheNamedRolesAndLeavesTheRest)
{
    const QPalette base(Qt::white);
    // Role names match regardless of case, as "window" and "HIGHLIGHT" show. "Disabled" sets the
    // disabled text colours. A value that is no colour, as given for "Text", leaves that role as
    // in base.
    const QPalette palette = ThemePalette({{"window", "#12151B"},
                                           {"HIGHLIGHT", "#2F8CFF"},
                                           {"Disabled", "#6E7787"},
                                           {"Text", "not a colour"},
                                           {"Frame", "#FF0000"}},
                                          base);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(0x12, 0x15, 0x1B));
    // A named role takes the colour in both the Active and Inactive groups.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Window), QColor(0x12, 0x15, 0x1B));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0x2F, 0x8C, 0xFF));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(palette.color(QPalette::Disabled, role), QColor(0x6E, 0x77, 0x87)) << role;
    // Active Text and WindowText keep the base colours, since the only Text entry could not be
    // parsed.
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), base.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText),
              base.color(QPalette::Active, QPalette::WindowText));
}

using SkinThemeTest = ProgramFixture;

// Menus, the tray's, and dialogs made later all take the frame skin's theme.
TEST_F(SkinThemeTest, MenusAndDialogsTakeTheFrameSkinsColours)
{
    MainWindow& form = *StartRunning().Window();
    const SkinFile frame = ReadSkinFile(form.SkinsFolder() / FrameSkin::File);
    ASSERT_FALSE(frame.theme.empty());
    // The expected palette is built on a default palette, and only the roles the loop compares are
    // checked.
    const QPalette theme = ThemePalette(frame.theme, QPalette());
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Highlight, QPalette::Base}) {
        EXPECT_EQ(form.LanguageMenu().palette().color(role), theme.color(role)) << role;
        EXPECT_EQ(form.Tray().Menu().palette().color(role), theme.color(role)) << role;
        EXPECT_EQ(form.ButtonFunctionMenu().palette().color(role), theme.color(role)) << role;
        // Dialogs created after start-up with the form as parent must already carry the theme,
        // each time the loop runs.
        const QFileDialog files(&form);
        EXPECT_EQ(files.palette().color(role), theme.color(role)) << role;
        const QColorDialog colours(&form);
        EXPECT_EQ(colours.palette().color(role), theme.color(role)) << role;
    }
    // The program switches off native dialogs for the whole application, and the test expects
    // that.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // The menus that measure their items do so on the same style.
    const auto* metrics = qobject_cast<const QProxyStyle*>(form.LanguageMenu().style());
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->baseStyle()->name(), QApplication::style()->name());
}

} // namespace
