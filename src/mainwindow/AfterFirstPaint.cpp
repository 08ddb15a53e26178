/*
 * Defers a piece of work until a window has first been painted. RunAfterFirstPaint waits one turn
 * of the event loop. If the window is hidden, the work runs then. Otherwise a FirstPaintWatch,
 * owned by the window, filters application-wide events. On the first paint of any widget in that
 * window it queues Run for the next loop turn, and a 500 ms timer calls Run in any case. The ran_
 * flag makes the work run at most once, and the watch then deletes itself.
 */
#include "mainwindow/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kLongestWaitMs = 500;

// Paint events go to the widgets of the window themselves: the application's filter sees them all.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
        // This fallback runs the work even if no paint of the window is ever seen.
        QTimer::singleShot(kLongestWaitMs, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == &window_) {
            // The filter is removed at the first paint, so later paints cannot queue Run again.
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint has reached the screen.
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        // Paint events are only observed, never consumed.
        return false;
    }

private:
    void Run()
    {
        // Both the paint path and the timeout reach Run, so the second call must return without
        // running the work again.
        if (ran_)
            return;
        ran_ = true;
        // On the timeout path the filter is still installed and has to come off here.
        QCoreApplication::instance()->removeEventFilter(this);
        work_();
        // deleteLater is used because Run is executing inside one of this object's own timer
        // callbacks.
        deleteLater();
    }

    QWidget& window_;
    std::function<void()> work_;
    bool ran_ = false;
};

} // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> work)
{
    // Using the window as the timer's context drops the call if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window, work = std::move(work)]() mutable {
        if (window.isVisible())
            new FirstPaintWatch(window, std::move(work));
        else
            work();
    });
}
