#pragma once

#include "device/DeviceLinkView.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <filesystem>
#include <functional>

class QAction;
class QWidget;
class StatusNotifierHostWatch;

// The program's icon in the desktop's tray: the receiver's presence in its picture, the battery in
// its tooltip, and its menu ("Config", "Exit"). On a desktop without a tray there is no icon.
class TrayIcon : public QObject {
public:
    struct Actions {
        std::function<void()> openWindow;        // "Config", or a click on the icon
        std::function<void()> quit;              // "Exit"
        std::function<bool()> receiverPresent;   // what the icon shows when it is made
        std::function<BatteryDisplay()> battery; // what the tooltip shows
    };

    TrayIcon(QWidget& window, std::filesystem::path programData, Actions actions);

    // Reads the icons and puts the icon in the tray, or waits for a tray where only a desktop
    // service can bring one. Once only.
    void Make();
    // The icon, or null while there is none (not made yet, or no tray to put it in).
    QSystemTrayIcon* Icon() const { return icon_; }
    // The window can hide in the tray: the icon is there and a tray shows it.
    bool HoldsProgram() const;
    QMenu& Menu() { return menu_; }

    // The picture for the receiver's presence and "Config" only while the receiver is there.
    void ShowConnection(bool receiverPresent);
    // The tooltip anew, after the battery changed.
    void ShowBattery();
    // The menu's captions and the tooltip in the current language.
    void ApplyCaptions();
    // A click or double-click on the icon, or its activation through the desktop's tray, opens
    // the window; the other reasons (the context menu, a middle click) show nothing.
    void Activated(QSystemTrayIcon::ActivationReason reason);

private:
    void LoadIcons();
    void Create();
    void ShowPresence(bool receiverPresent);
    void ShowToolTip();

    QWidget& window_;
    std::filesystem::path programData_;
    Actions actions_;
    QMenu menu_;
    QAction* configItem_ = nullptr;
    QSystemTrayIcon* icon_ = nullptr;
    StatusNotifierHostWatch* hostWatch_ = nullptr; // waits for a tray that comes later
    QIcon connectedIcon_;
    QIcon disconnectedIcon_;
};
