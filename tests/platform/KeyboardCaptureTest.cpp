/*
 * Tests KeyboardCapture, which once installed hands each key event sent to a widget to a callback
 * as a CapturedKey and drops the event when the callback returns true. It also tests
 * FocusKeyboardGrab, which holds the keyboard for a line edit while that field has the focus in
 * the active window. The fixture builds one capture over a KeyTarget. Send delivers a QKeyEvent
 * carrying only a native keycode and keysym, so the callback's record seen_ and the target's count
 * received show together who got each event, and swallow_ picks the callback's answer. The grab
 * tests build real windows and read QWidget::keyboardGrabber after focus and activation changes,
 * processing events between the steps.
 */
#include "platform/KeyboardCapture.h"

#include "SkinFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keycode (evdev + 8) and keysym of the keys the tests press.
constexpr std::uint32_t kKeycodeA = 38, kKeysymA = 'a';
// The test expects this key to come out with the extended flag set.
constexpr std::uint32_t kKeycodeRightCtrl = 105, kKeysymRightCtrl = 0xFFE4;
// With NumLock off the keypad's 1 produces the End keysym, so the capture must tell it from the
// grey End key by the keycode.
constexpr std::uint32_t kKeycodeKeypad1 = 87, kKeysymKeypadEnd = 0xFF9C;
// F13 has no virtual key; the test expects 0 but still expects the key to be reported and passed
// on.
constexpr std::uint32_t kKeycodeF13 = 191, kKeysymF13 = 0xFFCA;

// A widget that counts the key events that reach it.
class KeyTarget : public QWidget {
public:
    int received = 0;

protected:
    // Presses and releases count alike, so received is the total number of key events that got
    // past the capture.
    void keyPressEvent(QKeyEvent* event) override { ++received, event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { ++received, event->accept(); }
};

class KeyboardCaptureTest : public ::testing::Test, public WithApplication {
protected:
    // Qt::Key_unknown and an empty text leave the native keycode and keysym as the only things
    // that identify the key.
    void Send(QEvent::Type type, std::uint32_t keycode, std::uint32_t keysym, bool autoRepeat = false)
    {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, keycode, keysym, 0, QString(), autoRepeat);
        // sendEvent delivers at once without an event loop, so the tests can check seen_ and
        // received on the next line.
        QApplication::sendEvent(&target_, &event);
    }

    KeyTarget target_;
    std::vector<CapturedKey> seen_;
    bool swallow_ = true;
    // The capture is declared last, so it is built after seen_ and swallow_ exist and destroyed
    // before them, and the lambda's this never points at a dead member; building it does not
    // install it.
    KeyboardCapture capture_{[this](const CapturedKey& key) {
        seen_.push_back(key);
        return swallow_;
    }};
};

TEST_F(KeyboardCaptureTest, SeesNothingUntilInstalledAndNothingAfterRemoval)
{
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    EXPECT_TRUE(seen_.empty());
    // Not installed yet, so the press goes straight to the target.
    EXPECT_EQ(target_.received, 1);

    capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(target_.received, 1); // swallowed

    capture_.SetKeyboardCapture(CaptureState::Off, CaptureChange::Wanted);
    // After Off the release reaches the target again, bringing received to 2, and the callback is
    // not called.
    Send(QEvent::KeyRelease, kKeycodeA, kKeysymA);
    EXPECT_EQ(seen_.size(), 1u);
    EXPECT_EQ(target_.received, 2);
}

TEST_F(KeyboardCaptureTest, GivesVirtualKeyAndFlagsAndPassesWhatItDoesNotSwallow)
{
    capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    // With swallow_ false all four events are reported and also reach the target.
    swallow_ = false;
    Send(QEvent::KeyPress, kKeycodeRightCtrl, kKeysymRightCtrl);
    Send(QEvent::KeyRelease, kKeycodeRightCtrl, kKeysymRightCtrl);
    Send(QEvent::KeyPress, kKeycodeKeypad1, kKeysymKeypadEnd);
    Send(QEvent::KeyPress, kKeycodeF13, kKeysymF13);
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[0].VirtualKey, 0xA3u);
    EXPECT_EQ(seen_[0].Flags, kKeyExtendedFlag);
    EXPECT_EQ(seen_[1].VirtualKey, 0xA3u);
    // A release keeps the extended flag and adds kKeyReleaseFlag to it.
    EXPECT_EQ(seen_[1].Flags, kKeyExtendedFlag | kKeyReleaseFlag);
    EXPECT_EQ(seen_[2].VirtualKey, 0x23u); // VK_END without the extended flag: the keypad's 1
    EXPECT_EQ(seen_[2].Flags, 0);
    EXPECT_EQ(seen_[3].VirtualKey, 0u);
    EXPECT_EQ(target_.received, 4);
}

TEST_F(KeyboardCaptureTest, AHeldKeyIsARepeatAndEveryChangeOfTheCaptureForgetsTheLastKey)
{
    capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    // The auto-repeated release is reported as a repeat with Flags 0, without the release flag.
    Send(QEvent::KeyRelease, kKeycodeA, kKeysymA, true); // X11's auto-repeat pair
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA, true);
    Send(QEvent::KeyRelease, kKeycodeA, kKeysymA);
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    ASSERT_EQ(seen_.size(), 5u);
    EXPECT_FALSE(seen_[0].Repeat);
    EXPECT_TRUE(seen_[1].Repeat);
    EXPECT_EQ(seen_[1].Flags, 0);
    EXPECT_TRUE(seen_[2].Repeat);
    EXPECT_FALSE(seen_[3].Repeat);
    // The real release that ends the hold is not a repeat and carries the release flag.
    EXPECT_EQ(seen_[3].Flags, kKeyReleaseFlag);
    EXPECT_FALSE(seen_[4].Repeat);

    // Switching On again while already on still counts as a change, so the next press of A is not
    // taken for a held key.
    capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Momentary);
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    EXPECT_FALSE(seen_.back().Repeat);
    // swallow_ stayed true, so none of these events reached the target.
    EXPECT_EQ(target_.received, 0);
}

TEST_F(KeyboardCaptureTest, FollowsTheApplicationsActivationWhileWanted)
{
    capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    // Going inactive removes the capture but keeps it wanted, so activation can restore it.
    capture_.OnApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(capture_.Installed());
    EXPECT_TRUE(capture_.CaptureWanted());
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    EXPECT_TRUE(seen_.empty());

    capture_.OnApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(capture_.Installed());
    Send(QEvent::KeyRelease, kKeycodeA, kKeysymA);
    EXPECT_EQ(seen_.size(), 1u);

    capture_.SetKeyboardCapture(CaptureState::Off, CaptureChange::Wanted);
    // Once capture is no longer wanted, activation does not install it.
    capture_.OnApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(capture_.Installed());
}

TEST_F(KeyboardCaptureTest, DestroyingTheCaptureRemovesIt)
{
    {
        KeyboardCapture other([this](const CapturedKey& key) {
            seen_.push_back(key);
            return true;
        });
        // This second capture is the only one installed, and it leaves the scope before the press
        // is sent.
        other.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    }
    Send(QEvent::KeyPress, kKeycodeA, kKeysymA);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(target_.received, 1);
}

TEST(FocusKeyboardGrab, GrabsWhileTheFieldHasTheFocus)
{
    EnsureApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* keyField = new QLineEdit;
    auto* other = new QLineEdit;
    layout->addWidget(keyField);
    layout->addWidget(other);
    new FocusKeyboardGrab(*keyField);
    window.show();
    // Activating the window directly lets setFocus take effect without waiting for the platform.
    QApplication::setActiveWindow(&window);

    keyField->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QWidget::keyboardGrabber(), keyField);

    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    keyField->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QWidget::keyboardGrabber(), keyField);
    // Hiding the window releases the grab at once, without processing events.
    window.hide();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// The only field of window, holding the keyboard while it has the focus.
QLineEdit* AddGrabbingKeyField(QWidget& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* keyField = new QLineEdit;
    layout->addWidget(keyField);
    // The grab is created with new and not deleted here.
    new FocusKeyboardGrab(*keyField);
    return keyField;
}

TEST(FocusKeyboardGrab, AHiddenFieldNeverTakesTheKeyboard)
{
    EnsureApplication();
    QWidget window;
    QLineEdit* keyField = AddGrabbingKeyField(window);
    // The field is hidden before the window is shown, so it cannot take the focus in the usual
    // way.
    keyField->hide();
    window.show();
    QApplication::setActiveWindow(&window);

    // A window coming to the front hands the focus back to the field it last had.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The focus-in goes straight to the hidden field, as a window activation would send it, and
    // still must not produce a grab.
    QApplication::sendEvent(keyField, &focusIn);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// Another window in front (a show request raising the main window over the dialog) takes the
// keyboard back from the field; the field grabs again once its window is the active one again.
TEST(FocusKeyboardGrab, HoldsTheKeyboardOnlyWhileItsWindowIsActive)
{
    EnsureApplication();
    QWidget dialog;
    QLineEdit* keyField = AddGrabbingKeyField(dialog);
    QWidget front;
    dialog.show();
    front.show();
    // The platform's own activation of the window shown last comes first.
    QApplication::processEvents();
    QApplication::setActiveWindow(&dialog);
    keyField->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QWidget::keyboardGrabber(), keyField);

    // Another window becoming active takes the grab away from the field.
    QApplication::setActiveWindow(&front);
    QApplication::processEvents();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_EQ(QWidget::keyboardGrabber(), keyField);
    // Hiding the dialog releases the grab so no grab outlives the test.
    dialog.hide();
}

} // namespace
