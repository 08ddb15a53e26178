/*
 * Wraps the freedesktop notification server for one bus connection, app name and icon. Show sends
 * Notify asynchronously, naming the notice shown last so the server replaces it, and keeps the id
 * returned. Close removes that notice and forgets the id.
 */
#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage MethodCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QString appName, QString iconName, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), appName_(std::move(appName)), iconName_(std::move(iconName))
{
}

void DesktopNotifications::Show(const Notice& notice, std::function<void()> noServer)
{
    // A call on a bus that is not connected never answers.
    if (!bus_.isConnected()) {
        if (noServer)
            QTimer::singleShot(0, this, std::move(noServer));
        return;
    }
    // Urgency goes as a byte, the type the notification spec gives it; desktop-entry reuses the
    // icon name.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(notice.urgency))},
                            {QStringLiteral("desktop-entry"), iconName_}};
    constexpr int kServerDefault = -1;
    constexpr int kNeverExpires = 0;
    QDBusMessage call = MethodCall(QStringLiteral("Notify"));
    // shownId_ is the replaces id: 0 asks for a new notice, and a nonzero id replaces that notice
    // in place. A timeout of -1 lets the server choose, while 0 keeps the notice until it is
    // closed.
    call << appName_ << shownId_ << iconName_ << notice.summary << notice.body << QStringList() << hints
         << (notice.untilClosed ? kNeverExpires : kServerDefault);
    // Without a server the call fails at once or when the bus says so, from the event loop.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, noServer = std::move(noServer)](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isValid())
                    shownId_ = reply.value();
                else if (noServer)
                    noServer();
                finished->deleteLater();
            });
}

void DesktopNotifications::Close()
{
    if (shownId_ == 0)
        return;
    QDBusMessage call = MethodCall(QStringLiteral("CloseNotification"));
    call << shownId_;
    // The reply is not awaited, and the id is cleared at once, so a second Close sends nothing.
    bus_.asyncCall(call);
    shownId_ = 0;
}
