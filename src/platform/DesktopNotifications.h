#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Notices through the desktop's notification server (org.freedesktop.Notifications). Each one
// takes the place of the one shown before instead of stacking up. The calls never wait for the
// server; without one nothing is shown.
class DesktopNotifications : public QObject {
public:
    DesktopNotifications(QDBusConnection bus, QString appName, QString iconName, QObject* parent = nullptr);

    void Show(const QString& summary, const QString& body, bool critical);
    // Takes the notice shown last away.
    void Close();

private:
    QDBusConnection bus_;
    QString appName_;
    QString iconName_;
    uint shownId_ = 0;  // the server's id of the notice shown last, 0 = none
};
