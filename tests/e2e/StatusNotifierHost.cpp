// A stand-in for a desktop's StatusNotifierItem tray on the session bus. It registers the watcher
// with its host, prints "registered SERVICE" when a tray icon registers, activates the icon once
// (a single click on it) and prints "activated", then serves until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const { return items_; }

public slots:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // An item names its bus service, or only its object path on the caller's connection.
        const bool isPath = service.startsWith(QLatin1Char('/'));
        const QString busName = isPath ? message.service() : service;
        const QString path = isPath ? service : QStringLiteral("/StatusNotifierItem");
        items_.append(busName + path);
        std::printf("registered %s\n", qPrintable(busName));
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(busName + path);
        // After the reply, so that an icon waiting for it is not kept waiting.
        QTimer::singleShot(300, this, [busName, path] { Activate(busName, path); });
    }

    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString&) {}

signals:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& item);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();

private:
    static void Activate(const QString& busName, const QString& path)
    {
        const QDBusMessage activate =
            QDBusMessage::createMethodCall(busName, path, QStringLiteral("org.kde.StatusNotifierItem"),
                                           QStringLiteral("Activate"))
            << 0 << 0;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(activate);
        if (reply.type() == QDBusMessage::ReplyMessage)
            std::printf("activated\n");
        else
            std::printf("activation failed: %s\n", qPrintable(reply.errorMessage()));
        std::fflush(stdout);
    }

    QStringList items_;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportScriptableContents | QDBusConnection::ExportAllProperties)
        || !bus.registerService(kWatcherService)) {
        std::fprintf(stderr, "cannot take %s on the session bus\n", qPrintable(kWatcherService));
        return 1;
    }
    emit watcher.StatusNotifierHostRegistered();
    return QCoreApplication::exec();
}

#include "StatusNotifierHost.moc"
