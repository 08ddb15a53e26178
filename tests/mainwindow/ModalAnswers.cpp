/*
 * Helpers that let a test answer popup menus and modal windows and type native keys. Each
 * answering helper posts a zero-delay timer, so its body runs from whichever event loop is running
 * when the timer comes due. AnswerNextMenu records what the menu offers, closes it, runs the
 * caller's hook and then triggers the chosen action. WhenModalShown waits for the modal window to
 * become active before running its callback. TypeNativeKey delivers a press and a release straight
 * to the receiving object.
 */
#include "ModalAnswers.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

// Upper bound on the wait for activation; once it passes, whenShown runs whether or not the window
// became active.
constexpr int kActivationWait = 2000; // milliseconds

std::string NameOf(const QAction& item)
{
    // The object name wins, and the text is used only when the name is empty: an unnamed item with
    // text "Copy" is matched by "Copy".
    return (item.objectName().isEmpty() ? item.text() : item.objectName()).toStdString();
}

// Depth-first search in menu order that returns the first leaf match; an item that opens a submenu
// is never returned, even when its name matches.
QAction* FindItem(const QMenu& menu, const std::string& name)
{
    for (QAction* item : menu.actions()) {
        if (NameOf(*item) == name && !item->menu())
            return item;
        if (item->menu()) {
            if (QAction* inner = FindItem(*item->menu(), name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

void AnswerNextMenu(MenuSeen& seen, std::string choose, std::function<void()> beforeChoosing)
{
    // seen is captured by reference and must outlive the timer, while choose and beforeChoosing
    // are copied into the lambda.
    QTimer::singleShot(0, [&seen, choose, beforeChoosing] {
        // With no popup active, nothing is recorded and seen.opened stays false.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.opened = true;
        seen.menu = menu;
        // Only the top-level items are listed, although FindItem also searches submenus.
        for (const QAction* item : menu->actions()) {
            if (item->isVisible() && !item->isSeparator())
                seen.items.push_back(NameOf(*item));
        }
        // The action is looked up while the menu is still open; an empty choose means nothing is
        // triggered.
        QAction* chosen = choose.empty() ? nullptr : FindItem(*menu, choose);
        menu->close();
        if (beforeChoosing)
            beforeChoosing();
        if (chosen)
            chosen->trigger();
    });
}

void WhenModalShown(std::function<void()> whenShown)
{
    QTimer::singleShot(0, [whenShown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The window system makes it the active window a little later.
        QElapsedTimer waited;
        waited.start();
        // Each round processes events for at most 10 ms, so the loop polls activation until the
        // 2000 ms bound.
        while (!modal->isActiveWindow() && waited.elapsed() < kActivationWait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        whenShown();
    });
}

void TypeNativeKey(QObject* target, unsigned keycode, unsigned keysym, const QString& text)
{
    // As the window system delivers them: to the widget that grabbed the keyboard, else the focus.
    QObject* receiver = QWidget::keyboardGrabber();
    if (!receiver)
        receiver = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Key_unknown and no modifiers: only the native scan code, the virtual key and the text
        // carry the key. Each event is delivered synchronously, press before release.
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, keycode, keysym, 0, text);
        QApplication::sendEvent(receiver, &event);
    }
}
