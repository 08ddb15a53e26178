// The mouse dispatcher of a skin: click rules, toggles and radio groups, spins and sliders,
// the reset after a notification, the hover timer and dragging the window.
#include "SkinFixture.h"

#include "platform/InputState.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeInput final : public InputState {
public:
    bool IsPrimaryButtonDown() const override { return down; }
    bool IsForegroundWindow(const QWidget&) const override { return active; }
    std::optional<QPoint> CursorPosition() const override { return cursor; }
    QWidget* WidgetAt(const QPoint&) const override { return under; }

    bool down = false;
    bool active = true;
    std::optional<QPoint> cursor = QPoint(0, 0);
    QWidget* under = nullptr;
};

// Controls of the fixture skin (200 x 120).
// clang-format off
const std::vector<std::string> kControls = {
    "Push,10,10,30,20",     "Other,50,10,30,20",  "Radio1,10,40,20,20", "Radio2,40,40,20,20",
    "Check,70,40,20,20",    "Spin,100,10,60,20",  "Slider,10,80,111,20", "Level,130,40,60,10",
    "Off,100,40,20,20",     "Pic,130,60,20,20",
};
// clang-format on

class SkinMouse : public ::testing::Test, WithApplication {
protected:
    void SetUp() override
    {
        EnsureApplication();
        InputState::Install(&input_);
        WriteStateSkin(temp_.Path(), "s.ini", 200, 120, kControls);
        WriteBmp24(temp_.Path() / "scroll_arrow_down.bmp", ThumbPicture(11, 20, 0x00FF00, 0x0000FF));
        image_ = new PictureWidget(&form_);
        skin_ = std::make_unique<Skin>(temp_.Path(), "s.ini", 0, 0, &form_, image_, [this](Skin&, SkinControl& b) {
            QString line = QString::fromStdString(b.Name);
            if (b.Kind == ButtonKind::Spin)
                line += QStringLiteral("=%1").arg(b.SpinValue);
            if (b.Kind == ButtonKind::Slider)
                line += QStringLiteral("=%1").arg(b.SliderValue);
            clicks_.push_back(line.toStdString());
            if (onClick_)
                onClick_();
        });
        const std::string_view radios[] = {"Radio1", "Radio2"};
        skin_->MakeToggleList(radios, 0);
        skin_->MakeToggle("Check", -1);
        skin_->MakeSpin("Spin", 0, 3, 3, true, {});
        skin_->MakeSlider("Slider", 0, 10, 0, false);
        skin_->MakeLevel("Level", 0, 100, 50, 0, true, false);
        skin_->MakePicture("Pic");
        skin_->SetEnabled("Off", false);
        skin_->PaintAll();
    }
    void TearDown() override { InputState::Install(nullptr); }

    // One mouse event through the picture widget's path, with the button as given.
    void Mouse(int x, int y, bool down)
    {
        input_.down = down;
        input_.cursor = QPoint(x, y) + form_.pos();
        skin_->MouseEvent(x, y);
    }
    void Click(int x, int y)
    {
        Mouse(x, y, false);
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    SkinControl& Button(const char* name) { return *skin_->FindButton(name); }

    TempFolder temp_;
    FakeInput input_;
    QWidget form_;
    PictureWidget* image_ = nullptr;
    std::unique_ptr<Skin> skin_;
    std::vector<std::string> clicks_;
    std::function<void()> onClick_;
};

using Clicks = std::vector<std::string>;

TEST_F(SkinMouse, AClickMustStartAndEndInside)
{
    Mouse(20, 20, true);
    Mouse(190, 110, true);
    Mouse(190, 110, false);
    EXPECT_EQ(clicks_, Clicks{});

    Mouse(20, 20, true);
    Mouse(190, 110, true);
    Mouse(21, 21, true);
    Mouse(21, 21, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});

    Mouse(190, 110, true); // pressed on the background (a window drag), released inside
    Mouse(20, 20, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});
}

TEST_F(SkinMouse, TheCapturedControlAloneFollowsThePointer)
{
    Mouse(20, 20, true);
    EXPECT_EQ(skin_->CapturedButton(), &Button("Push"));
    Mouse(60, 20, true);
    EXPECT_FALSE(Button("Other").MainArea.Hover);
    Mouse(60, 20, false);
    EXPECT_EQ(skin_->CapturedButton(), nullptr);
    EXPECT_EQ(clicks_, Clicks{});
}

TEST_F(SkinMouse, NothingHoversOrClicksInAnInactiveWindow)
{
    input_.active = false;
    Click(20, 20);
    EXPECT_FALSE(Button("Push").MainArea.Hover);
    EXPECT_EQ(clicks_, Clicks{});
}

TEST_F(SkinMouse, ResetAfterANotificationClearsHover)
{
    Click(20, 20);
    EXPECT_EQ(clicks_, Clicks{"Push"});
    EXPECT_FALSE(Button("Push").MainArea.Hover);
    EXPECT_FALSE(skin_->HoverTimerRunning());
}

TEST_F(SkinMouse, RadioGroupSelectsOnceAndCannotBeCleared)
{
    Click(20, 50);
    EXPECT_EQ(clicks_, Clicks{"Radio1"});
    EXPECT_TRUE(skin_->IsChecked("Radio1"));
    Click(20, 50);
    EXPECT_EQ(clicks_, Clicks{"Radio1"});
    Click(50, 50);
    EXPECT_EQ(clicks_, (Clicks{"Radio1", "Radio2"}));
    EXPECT_FALSE(skin_->IsChecked("Radio1"));
    EXPECT_TRUE(skin_->IsChecked("Radio2"));
    skin_->SetChecked("Radio2", false);
    EXPECT_TRUE(skin_->IsChecked("Radio2"));
    skin_->SetChecked("Radio1", true);
    EXPECT_FALSE(skin_->IsChecked("Radio2"));
}

TEST_F(SkinMouse, CheckBoxTogglesOnEveryClick)
{
    Click(80, 50);
    EXPECT_TRUE(skin_->IsChecked("Check"));
    Click(80, 50);
    EXPECT_FALSE(skin_->IsChecked("Check"));
    EXPECT_EQ(clicks_, (Clicks{"Check", "Check"}));
}

// A ticked switch is drawn pressed; a press that arrives with the pointer, with no move over the
// window first (a tap, a warped pointer), is a click all the same.
TEST_F(SkinMouse, ATickedCheckBoxTakesAPressThatArrivesWithThePointer)
{
    skin_->SetChecked("Check", true);
    Mouse(80, 50, true);
    Mouse(80, 50, false);
    EXPECT_FALSE(skin_->IsChecked("Check"));
    Click(80, 50);
    EXPECT_TRUE(skin_->IsChecked("Check"));
    EXPECT_EQ(clicks_, (Clicks{"Check", "Check"}));
}

TEST_F(SkinMouse, DisabledControlPressesButDoesNothing)
{
    Mouse(110, 50, false);
    EXPECT_TRUE(Button("Off").MainArea.Hover);
    Mouse(110, 50, true);
    EXPECT_TRUE(Button("Off").MainArea.Pressed);
    Mouse(110, 50, false);
    EXPECT_EQ(clicks_, Clicks{});
    skin_->SetEnabled("Off", true);
    Click(110, 50);
    EXPECT_EQ(clicks_, Clicks{"Off"});
}

// A half of a disabled spin must not keep its click for the next click once the spin is enabled
// again; a disabled slider takes no value from a click.
TEST_F(SkinMouse, ClicksOnADisabledSpinOrSliderAreForgotten)
{
    skin_->SetEnabled("Spin", false);
    skin_->SetEnabled("Slider", false);
    Click(155, 28); // down half
    Click(60, 90);  // track
    skin_->SetEnabled("Spin", true);
    skin_->SetEnabled("Slider", true);
    Click(120, 20); // the number: no step
    EXPECT_EQ(clicks_, Clicks{});
    EXPECT_EQ(Button("Spin").SpinValue, 3);
    EXPECT_EQ(Button("Slider").SliderValue, 0);
}

TEST_F(SkinMouse, LevelNeverNotifiesAndAPictureIsNotHit)
{
    Click(140, 45);
    Click(140, 70);
    EXPECT_EQ(clicks_, Clicks{});
}

TEST_F(SkinMouse, SpinAtItsMaximumOnlyStepsDown)
{
    Click(155, 12); // up half
    EXPECT_EQ(clicks_, Clicks{});
    Click(155, 28); // down half
    EXPECT_EQ(clicks_, Clicks{"Spin=2"});
    EXPECT_EQ(Button("Spin").Caption, QStringLiteral("2"));
    Click(120, 20); // the number itself
    EXPECT_EQ(clicks_, Clicks{"Spin=2"});
    Click(155, 12);
    EXPECT_EQ(clicks_, (Clicks{"Spin=2", "Spin=3"}));
}

TEST_F(SkinMouse, DraggingTheThumbNotifiesEachChangeAndSnapsOnRelease)
{
    SkinControl& slider = Button("Slider");
    ASSERT_EQ(slider.ThumbArea.Rect, (SkinRect{10, 80, 21, 100}));
    Mouse(15, 90, true);
    EXPECT_EQ(slider.CapturedArea, &slider.ThumbArea);
    Mouse(16, 90, true);
    EXPECT_EQ(clicks_, Clicks{});
    Mouse(35, 90, true); // bin 2
    Mouse(36, 90, true); // still bin 2
    Mouse(48, 90, true); // bin 3
    EXPECT_EQ(clicks_, (Clicks{"Slider=2", "Slider=3"}));
    EXPECT_EQ(slider.ThumbArea.Rect.left, 48 - 5); // follows the pointer while held
    Mouse(48, 90, false);
    EXPECT_EQ(clicks_, (Clicks{"Slider=2", "Slider=3"}));
    EXPECT_EQ(slider.ThumbArea.Rect.left, 10 + 30); // snapped to value 3
    EXPECT_EQ(slider.CapturedArea, nullptr);
}

TEST_F(SkinMouse, ClickOnTheTrackSetsTheValueAtTheRelease)
{
    Click(110, 90);
    EXPECT_EQ(clicks_, Clicks{"Slider=9"});
    EXPECT_EQ(Button("Slider").ThumbArea.Rect.left, 10 + 90);
}

TEST_F(SkinMouse, TheCallbackMayChangeControlsOfItsSkin)
{
    onClick_ = [this] { skin_->SetCaption("Other", QStringLiteral("changed")); };
    Click(20, 20);
    EXPECT_EQ(Button("Other").Caption, QStringLiteral("changed"));
}

TEST_F(SkinMouse, HoverTimerResetsWhenThePointerHasLeftTheImage)
{
    Mouse(20, 20, false);
    EXPECT_TRUE(Button("Push").MainArea.Hover);
    EXPECT_TRUE(skin_->HoverTimerRunning());
    input_.under = image_;
    skin_->HoverTimerTick();
    EXPECT_TRUE(Button("Push").MainArea.Hover);
    input_.cursor.reset();
    input_.under = nullptr;
    skin_->HoverTimerTick();
    EXPECT_TRUE(Button("Push").MainArea.Hover); // an unreadable cursor changes nothing
    input_.cursor = QPoint(500, 500);
    skin_->HoverTimerTick();
    EXPECT_FALSE(Button("Push").MainArea.Hover);
    EXPECT_FALSE(skin_->HoverTimerRunning());

    Mouse(5, 5, false); // background: no control waits for the pointer to leave
    EXPECT_FALSE(skin_->HoverTimerRunning());
}

TEST_F(SkinMouse, PressOnTheBackgroundDragsTheWindow)
{
    form_.move(100, 100);
    Mouse(5, 70, false);
    Mouse(5, 70, true);
    EXPECT_TRUE(skin_->Dragging());
    input_.cursor = QPoint(125, 160); // the pointer moved by (20, -10) on screen
    skin_->MouseEvent(5, 70);
    EXPECT_EQ(form_.pos(), QPoint(120, 90));
    input_.cursor = QPoint(130, 160);
    skin_->MouseEvent(5, 70);
    EXPECT_EQ(form_.pos(), QPoint(125, 90));
    input_.active = false;
    skin_->MouseEvent(5, 70);
    EXPECT_FALSE(skin_->Dragging());
    input_.active = true;
    input_.cursor = QPoint(300, 300);
    skin_->MouseEvent(5, 70);
    EXPECT_EQ(form_.pos(), QPoint(125, 90));
    EXPECT_EQ(clicks_, Clicks{});
}

// Where the platform activates a window only after the press on it (X11, Wayland; the main window
// after a modal dialog closed), the press and its release still make a click.
TEST_F(SkinMouse, APressOnAnInactiveWindowStillClicks)
{
    input_.active = false;
    Mouse(20, 20, false);
    EXPECT_FALSE(Button("Push").MainArea.Hover);
    input_.down = true;
    skin_->MousePress(20, 20);
    Mouse(20, 20, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});
    // After that release the window's own state counts again.
    Mouse(60, 20, false);
    EXPECT_FALSE(Button("Other").MainArea.Hover);
    Mouse(60, 20, true);
    Mouse(60, 20, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});
}

TEST_F(SkinMouse, ThePictureWidgetForwardsItsMouseEvents)
{
    const auto send = [this](QEvent::Type type, bool down) {
        input_.down = down;
        const QPointF at(20, 20);
        QMouseEvent event(type, at, image_->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(image_, &event);
    };
    send(QEvent::MouseMove, false);
    send(QEvent::MouseButtonPress, true);
    send(QEvent::MouseButtonRelease, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});
    skin_.reset(); // a destroyed skin leaves the widget without handlers
    send(QEvent::MouseButtonPress, true);
    send(QEvent::MouseButtonRelease, false);
    EXPECT_EQ(clicks_, Clicks{"Push"});
}

TEST_F(SkinMouse, IndexOfNameMatchesExactly)
{
    const std::string_view names[] = {"BUTTON_OK1", "BUTTON_OK", "BUTTON_CANCEL"};
    EXPECT_EQ(IndexOfName("BUTTON_OK", names), 1);
    EXPECT_EQ(IndexOfName("button_ok", names), -1);
    EXPECT_EQ(IndexOfName("BUTTON_OK", {}), -1);
}

TEST_F(SkinMouse, PressOnAControlDoesNotDrag)
{
    Mouse(20, 20, true);
    EXPECT_FALSE(skin_->Dragging());
    Mouse(110, 50, true); // moving onto a disabled control with the button held
    EXPECT_FALSE(skin_->Dragging());
}

} // namespace
