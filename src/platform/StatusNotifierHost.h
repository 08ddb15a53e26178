#pragma once

#include <QObject>

// The StatusNotifierItem tray on the session bus: the tray of KDE Plasma, of GNOME with the
// AppIndicator extension and of most Wayland desktops. Emits HostRegistered when a host comes
// after this watch was made.
class StatusNotifierHostWatch : public QObject {
    Q_OBJECT
public:
    explicit StatusNotifierHostWatch(QObject* parent = nullptr);

    static bool IsHostRegistered();

signals:
    void HostRegistered();

private slots:
    void CheckHost();
};
