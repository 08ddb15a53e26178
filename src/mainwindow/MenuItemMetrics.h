#pragma once

#include <QProxyStyle>

#include <functional>

class QAction;
class QMenu;

// Sizes the top-level items of a popup menu for the control it opens at: every item at least
// minimumWidth wide and, separators aside, itemHeight high. Set on the menu only, so submenus keep
// their own sizes.
class MenuItemMetrics : public QProxyStyle {
public:
    // On the application's style, so the menus look like every other standard widget.
    MenuItemMetrics();

    int minimumWidth = 0;
    int itemHeight = 0;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

// Connects every leaf item of menu and its submenus to onClick (unless it is empty) and sizes the menu's own items
// through metrics. False for a menu without items, which is left as it is.
bool HookMenuItems(QMenu& menu, MenuItemMetrics& metrics, const std::function<void(QAction&)>& onClick);
