#pragma once

#include <QPoint>

#include <optional>

class QWidget;

// The pointer and window state that skinned windows read at the moment of a mouse event, rather
// than from the event: the physical primary button, whether a window is the foreground window,
// the cursor position on screen and the widget under it. Tests and the offscreen render tool
// install their own state; everything else uses what Qt reports.
class InputState {
public:
    virtual ~InputState() = default;

    // The primary button (the left one, or the right one when the user swapped them) is down.
    virtual bool IsPrimaryButtonDown() const = 0;
    virtual bool IsForegroundWindow(const QWidget& window) const = 0;
    // Screen coordinates; nothing when the position cannot be read.
    virtual std::optional<QPoint> CursorPosition() const = 0;
    // The widget of this application under a screen point, or none.
    virtual QWidget* WidgetAt(const QPoint& screenPosition) const = 0;

    // The installed state, or the one Qt reports when none is installed.
    static InputState& Current();
    // Installs state (not owned) for every later read; nullptr goes back to Qt's.
    static void Install(InputState* state);
};
