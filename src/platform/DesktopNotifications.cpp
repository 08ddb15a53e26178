#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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

void DesktopNotifications::Show(const QString& summary, const QString& body, bool critical)
{
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(critical ? 2 : 1))},
                            {QStringLiteral("desktop-entry"), iconName_}};
    QDBusMessage call = MethodCall(QStringLiteral("Notify"));
    call << appName_ << shownId_ << iconName_ << summary << body << QStringList() << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isValid())
            shownId_ = reply.value();
        finished->deleteLater();
    });
}

void DesktopNotifications::Close()
{
    if (shownId_ == 0)
        return;
    QDBusMessage call = MethodCall(QStringLiteral("CloseNotification"));
    call << shownId_;
    bus_.asyncCall(call);
    shownId_ = 0;
}
