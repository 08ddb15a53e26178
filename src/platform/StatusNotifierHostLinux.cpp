/*
 * Tells whether a StatusNotifierItem host is registered on the session bus and signals when one
 * appears later. Two events lead to CheckHost: the watcher service being registered, and the
 * watcher's StatusNotifierHostRegistered signal. Each one asks the watcher's
 * IsStatusNotifierHostRegistered property afresh, so HostRegistered may be emitted more than once.
 */
#include "platform/StatusNotifierHost.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusServiceWatcher>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

StatusNotifierHostWatch::StatusNotifierHostWatch(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is watched and HostRegistered never comes.
    if (!bus.isConnected())
        return;
    // The watcher service may come first and its host a moment later, or the host may come to a
    // watcher that is already there.
    auto* services = new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(services, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierHostWatch::CheckHost);
    bus.connect(kWatcherService, kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierHostRegistered"), this,
                SLOT(CheckHost()));
}

bool StatusNotifierHostWatch::IsHostRegistered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface watcher(kWatcherService, kWatcherPath, kWatcherService, bus);
    // An absent watcher service makes the interface invalid, which is reported as no host.
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

void StatusNotifierHostWatch::CheckHost()
{
    if (IsHostRegistered())
        emit HostRegistered();
}
