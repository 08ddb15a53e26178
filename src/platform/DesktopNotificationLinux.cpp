/*
 * Sends one notice to the freedesktop notification server on the session bus. If no server is
 * registered or activatable, the fallback is posted to the event loop. Otherwise Notify goes out
 * asynchronously, and a watcher calls the fallback when the reply is an error.
 */
#include "platform/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// A server that is running, or one the bus starts on the first call.
bool ServerAvailable(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* names = bus.interface();
    // activatableServiceNames covers a server that is installed but not yet running, which the bus
    // launches on the first Notify.
    return names->isServiceRegistered(kService).value() || names->activatableServiceNames().value().contains(kService);
}

} // namespace

void ShowDesktopNotification(const QString& summary, const QString& body, std::function<void()> noServer)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!ServerAvailable(bus)) {
        // A zero timer makes noServer run from the event loop, as it does after a failed call,
        // never inside the caller.
        QTimer::singleShot(0, qApp, std::move(noServer));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                                       kService, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    // Stays until the user closes it: it says what the program waits for.
    constexpr int kNeverExpires = 0;
    // Notify's arguments in order: app name, replaces id 0 for a new notice, app icon, summary,
    // body, no actions, hints, timeout.
    call << QGuiApplication::applicationDisplayName() << 0u << QStringLiteral("quilbra-mouse") << summary << body
         << QStringList() << hints << kNeverExpires;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [noServer = std::move(noServer)](QDBusPendingCallWatcher* finished) {
                         if (QDBusPendingReply<uint>(*finished).isError())
                             noServer();
                         finished->deleteLater();
                     });
}
