/*
 * KeyboardCapture installs an application-wide event filter only while its owner wants capture and
 * the application is active, and the constructor's connection re-evaluates that on every
 * activation change. Each key press or release becomes a Windows virtual key with extended and
 * release flags. It is marked as a repeat when it matches the event before, and the handler's
 * answer decides whether it is swallowed. FocusKeyboardGrab watches a widget and its window, drops
 * the keyboard grab on any focus, visibility, activation or window-state change, and takes it back
 * only when the widget is still reachable.
 */
#include "platform/KeyboardCapture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

KeyboardCapture::KeyboardCapture(Handler onCapturedKey, QObject* parent)
    : QObject(parent), onCapturedKey_(std::move(onCapturedKey))
{
    // Leaving the active state removes the filter even while capture is wanted; coming back
    // reinstalls it.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationStateChanged(state); });
}

KeyboardCapture::~KeyboardCapture()
{
    // Momentary leaves captureWanted_ untouched; the filter is removed if it is installed.
    SetKeyboardCapture(CaptureState::Off, CaptureChange::Momentary);
}

void KeyboardCapture::SetKeyboardCapture(CaptureState state, CaptureChange change)
{
    const bool on = state == CaptureState::On;
    // With the last key forgotten, the first event after any change is never taken for a repeat.
    lastKey_ = 0;
    lastFlags_ = 0;
    if (change == CaptureChange::Wanted)
        captureWanted_ = on;
    // installed_ makes Qt's install and remove calls happen only when the state actually changes.
    if (on && !installed_)
        qGuiApp->installEventFilter(this);
    else if (!on && installed_)
        qGuiApp->removeEventFilter(this);
    installed_ = on;
}

void KeyboardCapture::OnApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    // Example: deactivation while capture is wanted gives Off but keeps captureWanted_ true, so
    // the next activation gives On again.
    SetKeyboardCapture(active && captureWanted_ ? CaptureState::On : CaptureState::Off, CaptureChange::Momentary);
}

bool KeyboardCapture::eventFilter(QObject*, QEvent* event)
{
    // Returning false lets Qt deliver every other event unchanged.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // A held key repeats its press on Windows; X11 may send a release before each repeat.
    const bool release = event->type() == QEvent::KeyRelease && !key->isAutoRepeat();
    const WindowsKey windowsKey = NativeKeyToWindowsKey(key->nativeScanCode(), key->nativeVirtualKey());
    const auto flags =
        static_cast<std::uint8_t>((windowsKey.Extended ? kKeyExtendedFlag : 0) | (release ? kKeyReleaseFlag : 0));
    // Example: holding A gives presses with key 'A' and flags 0, and every one after the first has
    // Repeat true; the release carries kKeyReleaseFlag, so it differs and is never a repeat.
    const bool repeat = windowsKey.VirtualKey == lastKey_ && flags == lastFlags_;
    lastKey_ = windowsKey.VirtualKey;
    lastFlags_ = flags;
    // The handler's answer becomes the filter's result, so true swallows the key.
    return onCapturedKey_({windowsKey.VirtualKey, flags, repeat});
}

// Parenting to the widget ties the grab's lifetime to it; the window also gets the filter so its
// activation and state events reach it.
FocusKeyboardGrab::FocusKeyboardGrab(QWidget& widget) : QObject(&widget), widget_(widget)
{
    widget.installEventFilter(this);
    if (widget.window() != &widget)
        widget.window()->installEventFilter(this);
}

void FocusKeyboardGrab::GrabWhenReachable()
{
    // A window that comes back to the front may hand the focus to a field it has hidden.
    const QWidget* window = widget_.window();
    if (widget_.isVisible() && widget_.hasFocus() && window->isActiveWindow() && !window->isMinimized())
        widget_.grabKeyboard();
}

bool FocusKeyboardGrab::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        GrabWhenReachable();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        // Releasing first and then re-checking means that, for example, a state change that leaves
        // the window active and the focus in place ends with the grab taken again.
        widget_.releaseKeyboard();
        GrabWhenReachable();
        break;
    default:
        break;
    }
    // The filter only observes and never swallows an event.
    return false;
}
