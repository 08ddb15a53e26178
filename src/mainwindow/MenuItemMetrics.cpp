/*
 * Gives menu items a minimum width and, except separators, a fixed height through a proxy of the
 * application's style. HookMenuItems connects each leaf action of a menu tree to one callback and
 * installs that proxy on the top menu alone.
 */
#include "mainwindow/MenuItemMetrics.h"

#include <QApplication>
#include <QMenu>
#include <QStyleOptionMenuItem>

#include <algorithm>

// QProxyStyle built from a style name makes its own instance of that style rather than wrapping
// the application's style object.
MenuItemMetrics::MenuItemMetrics() : QProxyStyle(QApplication::style()->name()) {}

QSize MenuItemMetrics::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize measured = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem)
        return measured;
    // Width only grows: with minimumWidth 200, an item measured at 150 becomes 200; with 0, every
    // width stays as measured.
    measured.setWidth(std::max(measured.width(), minimumWidth));
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // An itemHeight of 0 leaves every height as the base style measured it.
    if (item && item->menuItemType != QStyleOptionMenuItem::Separator && itemHeight > 0)
        measured.setHeight(itemHeight);
    return measured;
}

namespace {

void ConnectLeaves(QMenu& menu, const std::function<void(QAction&)>& onClick)
{
    for (QAction* action : menu.actions()) {
        // A submenu's own action is not connected; its items are, through recursion, each tied to
        // the submenu that holds it.
        if (action->menu())
            ConnectLeaves(*action->menu(), onClick);
        else if (!action->isSeparator() && onClick)
            QObject::connect(action, &QAction::triggered, &menu, [action, onClick] { onClick(*action); });
    }
}

} // namespace

bool HookMenuItems(QMenu& menu, MenuItemMetrics& metrics, const std::function<void(QAction&)>& onClick)
{
    if (menu.actions().isEmpty())
        return false;
    ConnectLeaves(menu, onClick);
    // The menu does not own metrics, so metrics must stay alive as long as the menu uses it.
    menu.setStyle(&metrics);
    return true;
}
