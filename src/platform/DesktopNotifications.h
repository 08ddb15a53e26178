#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

// Notices through the desktop's notification server (org.freedesktop.Notifications). Each one
// takes the place of the one shown before instead of stacking up. The calls never wait for the
// server.
class DesktopNotifications : public QObject {
public:
    enum class Urgency : uchar { Normal = 1, Critical = 2 };
    struct Notice {
        QString summary;
        QString body;
        Urgency urgency = Urgency::Normal;
        bool untilClosed = false; // stays until the user closes it, not for the server's time
    };

    DesktopNotifications(QDBusConnection bus, QString appName, QString iconName, QObject* parent = nullptr);

    // Without a server, or when the server refuses the notice, noServer is called instead, from
    // the event loop.
    void Show(const Notice& notice, std::function<void()> noServer = {});
    // Takes the notice shown last away.
    void Close();

private:
    QDBusConnection bus_;
    QString appName_;
    QString iconName_;
    uint shownId_ = 0; // the server's id of the notice shown last, 0 = none
};
