#pragma once

#include <QString>

#include <functional>

// Shows a notice through the desktop's notification server (org.freedesktop.Notifications on the
// session bus). Without a server, or when the server refuses it, noServer is called instead, from
// the event loop; the call itself never waits for the bus.
void ShowDesktopNotification(const QString& summary, const QString& body, std::function<void()> noServer);
