#include "skin/Skin.h"

#include "platform/InputState.h"
#include "skin/SkinButtonInput.h"
#include "skin/SkinValues.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

bool IsWaitingForHover(const SkinControl& b)
{
    return b.Visible && b.MainArea.Hover && !b.MainArea.Clicked && !b.MainArea.Captured;
}

// Takes a flag and clears it.
bool Take(bool& flag)
{
    const bool was = flag;
    flag = false;
    return was;
}

// A disabled control ignores its click; left set, the flags of its parts would act on a later one.
void ForgetClicks(SkinControl& b)
{
    for (SkinArea* area : {&b.SpinTextArea, &b.SpinUpArea, &b.SpinDownArea, &b.ThumbArea, &b.TrackArea})
        area->Clicked = false;
}

} // namespace

void Skin::MouseEvent(int x, int y)
{
    const InputState& input = InputState::Current();
    const bool down = input.IsPrimaryButtonDown();
    const bool active = activatingPress_ || (window_ && input.IsForegroundWindow(*window_));
    HandleMouse(x, y, active, down);
    if (!down)
        activatingPress_ = false;
}

// Windows activates a window before it delivers the click on it. X11 and Wayland deliver the
// press first and activate afterwards, if at all: after a modal dialog closes the main window
// is often not active again, and without this the first click on it would be lost.
void Skin::MousePress(int x, int y)
{
    if (window_ && !InputState::Current().IsForegroundWindow(*window_)) {
        window_->activateWindow();
        activatingPress_ = true;
    }
    MouseEvent(x, y);
}

void Skin::HandleMouse(int x, int y, bool active, bool down)
{
    if (!down || !active)
        dragging_ = false;
    if (dragging_) {
        DragWindow();
        hoverTimer_.stop();
        return;
    }

    bool timerWanted = false;
    if (capturedButton_) {
        if (UpdateButton(*capturedButton_, x, y, down, active))
            PaintButton(capturedButton_);
        if (!capturedButton_->MainArea.Captured)
            capturedButton_ = nullptr;
    } else {
        for (const auto& b : buttons_) {
            if (UpdateButton(*b, x, y, down, active) && !b->MainArea.Hover) {
                b->Changed = false;
                PaintButton(b.get());
            }
            timerWanted = timerWanted || IsWaitingForHover(*b);
            if (!capturedButton_ && b->MainArea.Captured)
                capturedButton_ = b.get();
        }
        // Controls that gained the pointer are drawn after those that lost it, so where
        // rectangles overlap the one under the pointer ends up on top.
        for (const auto& b : buttons_) {
            if (Take(b->Changed))
                PaintButton(b.get());
        }
        if (active && down && !capturedButton_) {
            StartDrag();
            timerWanted = true;
        }
    }
    UpdateImage(false);

    bool resetWanted = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        SkinControl& b = *buttons_[i];
        if (!Take(b.MainArea.Clicked))
            continue;
        if (b.Enabled)
            Activate(b, x, y, active, down, resetWanted);
        else
            ForgetClicks(b);
    }
    if (resetWanted)
        ResetMouse();

    hoverTimer_.stop();
    if (timerWanted)
        hoverTimer_.start();
}

void Skin::Activate(SkinControl& b, int x, int y, bool active, bool down, bool& resetWanted)
{
    switch (b.Kind) {
    case ButtonKind::Toggle:
        if (b.Group < 0 || !b.Checked) {
            SetChecked(b, !b.Checked);
            Notify(b, active, down, resetWanted);
        }
        break;
    case ButtonKind::Spin: {
        Take(b.SpinTextArea.Clicked);
        const bool up = Take(b.SpinUpArea.Clicked);
        const bool downHalf = Take(b.SpinDownArea.Clicked);
        if ((up && SpinUp(b)) || (!up && downHalf && SpinDown(b)))
            Notify(b, active, down, resetWanted);
        break;
    }
    case ButtonKind::Slider: {
        const bool thumb = Take(b.ThumbArea.Clicked);
        const bool track = Take(b.TrackArea.Clicked);
        if (!thumb && !track)
            break;
        if (ValueFromPoint(b, x, y))
            Notify(b, active, down, resetWanted);
        if (thumb && (!down || !active))
            PlaceThumb(b);
        break;
    }
    case ButtonKind::Level:
        break;
    case ButtonKind::PushButton:
    case ButtonKind::Swatch:
    case ButtonKind::Picture:
        Notify(b, active, down, resetWanted);
        break;
    }
}

void Skin::Notify(SkinControl& b, bool active, bool down, bool& resetWanted)
{
    PaintButton(&b);
    if (!onButtonClick_)
        return;
    onButtonClick_(*this, b);
    if (!down || !active)
        resetWanted = true;
}

void Skin::StartDrag()
{
    // Wayland does not let a program place its own window; the compositor moves it instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window_
        && window_->window()->windowHandle() && window_->window()->windowHandle()->startSystemMove())
        return;
    if (const std::optional<QPoint> cursor = InputState::Current().CursorPosition()) {
        dragCursorStart_ = *cursor;
        dragging_ = true;
    }
}

void Skin::DragWindow()
{
    const std::optional<QPoint> cursor = InputState::Current().CursorPosition();
    if (!cursor || *cursor == dragCursorStart_ || !window_)
        return;
    window_->move(window_->pos() + (*cursor - dragCursorStart_));
    dragCursorStart_ = *cursor;
}

void Skin::HoverTimerTick()
{
    if (!image_ || !window_) {
        hoverTimer_.stop();
        return;
    }
    const InputState& input = InputState::Current();
    const std::optional<QPoint> cursor = input.CursorPosition();
    if (!cursor)
        return;
    const QWidget* under = input.WidgetAt(*cursor);
    if (under != image_ || under->window() != window_->window()) {
        ResetMouse();
        hoverTimer_.stop();
    }
}
