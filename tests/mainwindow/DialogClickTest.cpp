#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using DialogClickTest = ProgramFixture;

// A click as the user makes it: pointer over the control, button down, button up, each through
// the platform, the picture widget and the skin.
void ClickWithPointer(Skin& skin, std::string_view control)
{
    const SkinControl* button = skin.FindButton(control);
    ASSERT_NE(button, nullptr) << control;
    const SkinPoint centre = button->MainArea.Rect.CenterPoint();
    const QPoint at(centre.x, centre.y);
    QTest::mouseMove(skin.Image(), at);
    QTest::mousePress(skin.Image(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(skin.Image(), Qt::LeftButton, {}, at);
}

// Closes the modal dialog the next click opens, once it is up.
void CloseTheNextDialog()
{
    QTimer::singleShot(50, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
}

// The click that follows a modal dialog reaches its control; the platform activates the window
// only after the press has arrived.
TEST_F(DialogClickTest, TheFirstClickAfterAModalDialogCounts)
{
    MainWindow& form = *StartRunning().Window();
    Skin& frame = *form.FrameSkin();
    for (const char* opener : {"Save", "Load", "Reset"}) {
        ClickWithPointer(frame, "Home Page");
        ASSERT_TRUE(frame.IsChecked("Home Page")) << opener;
        CloseTheNextDialog();
        ClickWithPointer(frame, opener);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << opener;
        ClickWithPointer(frame, "ADV Page");
        EXPECT_TRUE(frame.IsChecked("ADV Page")) << "the first click after the dialog of " << opener;
    }
}

} // namespace
