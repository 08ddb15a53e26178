#include "app/FirstShowTrace.h"

#include "platform/StartupTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

FirstShowTrace::FirstShowTrace(QWidget& window) : QObject(&window), window_(window)
{
    // Paint events go to the widgets themselves, expose events to the window's platform window,
    // which is made only when the window first shows: the application sees both.
    if (StartupLog().isDebugEnabled())
        QCoreApplication::instance()->installEventFilter(this);
}

bool FirstShowTrace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !painted_) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == &window_) {
            painted_ = true;
            TraceStartupPhase("first-paint");
        }
    } else if (event->type() == QEvent::Expose && !exposed_ && watched == window_.windowHandle()
               && window_.windowHandle()->isExposed()) {
        exposed_ = true;
        TraceStartupPhase("mapped");
    }
    if (painted_ && exposed_)
        QCoreApplication::instance()->removeEventFilter(this);
    return false;
}
