#include "platform/InputState.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

// Qt applies the user's button swap before it reports buttons, so its left button is the
// primary one.
class QtInputState final : public InputState {
public:
    bool IsPrimaryButtonDown() const override { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

    bool IsForegroundWindow(const QWidget& window) const override { return window.isActiveWindow(); }

    std::optional<QPoint> CursorPosition() const override
    {
        if (!QGuiApplication::primaryScreen())
            return std::nullopt;
        return QCursor::pos();
    }

    QWidget* WidgetAt(const QPoint& screenPosition) const override { return QApplication::widgetAt(screenPosition); }
};

InputState* installed = nullptr;

} // namespace

InputState& InputState::Current()
{
    static QtInputState qtState;
    return installed ? *installed : qtState;
}

void InputState::Install(InputState* state)
{
    installed = state;
}
