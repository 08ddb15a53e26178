/*
 * Serves the mouse on the session bus as a virtual object that answers method calls and property
 * requests itself. Once Register has succeeded, property values are snapshotted; PublishChanges
 * compares fresh values with that snapshot and signals only the differences. Calls from another
 * user are refused. Calls that touch the device run on the profile write queue, and their replies
 * are sent from inside the queued job, so each caller waits until its write has run.
 */
#include "app/MouseBusService.h"

#include "app/MouseBusIntrospection.h"
#include "device/ProfileWriteQueue.h"
#include "platform/ApplicationId.h"
#include "platform/PeerCredentials.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>

#include <iostream>

namespace {

// Standard interface name for property access and change signals.
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QString Interface()
{
    return QString::fromLatin1(kMouseBusInterface);
}

QString Path()
{
    return QString::fromLatin1(kMouseBusPath);
}

// Profile numbers on the bus count from 1.
bool IsProfileNumber(int number)
{
    // The same 1..5 range appears in the error texts of SelectProfile and ApplyProfile; internal
    // indexes are 0..4.
    return number >= 1 && number <= 5;
}

} // namespace

MouseBusService::MouseBusService(QDBusConnection bus, MouseControl& control, ProfileWriteQueue& queue, QObject* parent)
    : QDBusVirtualObject(parent), bus_(std::move(bus)), control_(control), queue_(queue)
{
    // Lets the command list in the ApplyProfile reply be marshalled as an array of byte arrays.
    qDBusRegisterMetaType<QList<QByteArray>>();
}

MouseBusService::~MouseBusService()
{
    // Nothing is removed from the bus unless Register got as far as registering the object.
    if (!registered_)
        return;
    bus_.unregisterService(QString::fromLatin1(kApplicationId));
    bus_.unregisterObject(Path());
}

bool MouseBusService::Register()
{
    if (!bus_.isConnected())
        return false;
    if (!bus_.registerVirtualObject(Path(), this))
        return false;
    // This is set once the object path is held, even when the name below cannot be taken, so the
    // destructor still unregisters the path.
    registered_ = true;
    // The snapshot starts here, so the first PublishChanges reports only what changed after
    // registration.
    published_ = Properties();
    if (bus_.registerService(QString::fromLatin1(kApplicationId)))
        return true;
    std::cerr << "quilbra-mouse: the session bus name " << kApplicationId
              << " is taken: " << bus_.lastError().message().toStdString() << '\n';
    return false;
}

QString MouseBusService::introspect(const QString&) const
{
    const QString xml = QString::fromUtf8(kMouseBusIntrospection);
    const qsizetype begin = xml.indexOf(QLatin1String("<interface"));
    const QLatin1String end("</interface>");
    // Only the interface elements are returned, from the first "<interface" through the end of the
    // last "</interface>", without the surrounding node element.
    return xml.mid(begin, xml.lastIndexOf(end) + end.size() - begin);
}

QVariantMap MouseBusService::Properties() const
{
    const BatteryDisplay battery = control_.Battery();
    return {
        {QStringLiteral("ReceiverPresent"), control_.ReceiverPresent()},
        {QStringLiteral("CurrentProfile"), control_.CurrentProfile() + 1},
        {QStringLiteral("BatteryPercent"), battery.percent},
        {QStringLiteral("BatteryCharging"), battery.charging},
        {QStringLiteral("BatteryFull"), battery.full},
    };
}

void MouseBusService::PublishChanges()
{
    if (!registered_)
        return;
    const QVariantMap now = Properties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
        // A key missing from the snapshot yields an invalid variant, which never equals a real
        // value, so new keys count as changed.
        if (published_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // The snapshot is updated even when nothing changed.
    published_ = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(Path(), kPropertiesInterface, QStringLiteral("PropertiesChanged"));
    // Arguments follow the standard PropertiesChanged layout: interface name, changed values, then
    // an empty list of invalidated names.
    signal << Interface() << changed << QStringList();
    bus_.send(signal);
}

void MouseBusService::BatteryShown(const BatteryDisplay& battery)
{
    if (!registered_)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(Path(), Interface(), QStringLiteral("BatteryShown"));
    signal << battery.percent << battery.level << battery.charging << battery.reading;
    bus_.send(signal);
    // Sent after the battery signal so the battery properties on the bus follow the same reading.
    PublishChanges();
}

// The session bus is the user's own, but a bus may admit others (a system-wide or TCP bus).
bool MouseBusService::FromSameUser(const QDBusMessage& message) const
{
    // The bus daemon is asked for the uid behind the sender's name; an invalid reply counts as a
    // different user.
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(message.service());
    return uid.isValid() && uid.value() == CurrentUserId();
}

bool MouseBusService::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != Path())
        return false;
    if (!FromSameUser(message)) {
        bus_.send(message.createErrorReply(QDBusError::AccessDenied,
                                           QStringLiteral("only the user who runs quilbra-mouse may call it")));
        // The error is the reply, so the message counts as handled.
        return true;
    }
    if (message.interface() == kPropertiesInterface)
        HandleProperties(message);
    else if (message.interface() == Interface() || message.interface().isEmpty())
        HandleMethod(message);
    else
        return false;
    return true;
}

void MouseBusService::HandleProperties(const QDBusMessage& message)
{
    const QList<QVariant> args = message.arguments();
    const QString member = message.member();
    // Requests naming any other interface get an empty map from GetAll and an error from Get.
    const bool ours = !args.isEmpty() && args[0].toString() == Interface();
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        bus_.send(message.createReply(QVariant::fromValue(ours ? Properties() : QVariantMap())));
    } else if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss") && ours
               && Properties().contains(args[1].toString())) {
        // Wrapping the value in QDBusVariant makes it go out as a variant, as Get replies are
        // typed.
        bus_.send(message.createReply(QVariant::fromValue(QDBusVariant(Properties().value(args[1].toString())))));
    } else if (member == QLatin1String("Set")) {
        // Every Set is refused, whatever its arguments.
        bus_.send(
            message.createErrorReply(QDBusError::PropertyReadOnly, QStringLiteral("the properties are read-only")));
    } else {
        bus_.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
    }
}

void MouseBusService::HandleMethod(const QDBusMessage& message)
{
    const QString member = message.member();
    const QString signature = message.signature();
    // Dispatch needs both the name and the exact signature; SelectProfile called with a string,
    // for example, is answered as an unknown method.
    if (member == QLatin1String("SelectProfile") && signature == QLatin1String("i")) {
        SelectProfile(message);
    } else if (member == QLatin1String("ApplyProfile") && signature == QLatin1String("i")) {
        ApplyProfile(message);
    } else if (member == QLatin1String("ReloadProfiles") && signature.isEmpty()) {
        // The message is captured by value so its reply can still be created when the queued job
        // runs.
        queue_.Run([this, message] {
            control_.ReloadProfiles();
            PublishChanges();
            bus_.send(message.createReply());
        });
    } else if (member == QLatin1String("ShowWindow") && signature.isEmpty()) {
        queue_.Run([this, message] {
            control_.ShowWindow();
            bus_.send(message.createReply());
        });
    } else {
        bus_.send(message.createErrorReply(QDBusError::UnknownMethod,
                                           QStringLiteral("no method %1(%2)").arg(member, signature)));
    }
}

void MouseBusService::SelectProfile(const QDBusMessage& message)
{
    // A missing argument reads as 0, which fails the range check.
    const int number = message.arguments().value(0).toInt();
    // Bad numbers are refused at once, without waiting for the queue.
    if (!IsProfileNumber(number)) {
        bus_.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("profile must be 1..5")));
        return;
    }
    queue_.Run([this, message, number] {
        // Bus number 3 becomes index 2.
        control_.SelectProfile(number - 1);
        PublishChanges();
        bus_.send(message.createReply());
    });
}

void MouseBusService::ApplyProfile(const QDBusMessage& message)
{
    const int number = message.arguments().value(0).toInt();
    // 0 is accepted as well and means the profile currently selected.
    if (number != 0 && !IsProfileNumber(number)) {
        bus_.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("profile must be 0..5")));
        return;
    }
    queue_.Run([this, message, number] {
        // Receiver presence is checked when the job runs, not when the call arrives, because the
        // receiver may disappear while the job waits.
        if (!control_.ReceiverPresent()) {
            bus_.send(message.createErrorReply(QString::fromLatin1(kNoReceiverError), QStringLiteral("no receiver")));
            return;
        }
        const MouseControl::ApplyResult result =
            control_.ApplyProfile(number == 0 ? control_.CurrentProfile() : number - 1);
        QList<QByteArray> commands;
        for (const std::vector<std::uint8_t>& report : result.commands)
            commands.append(
                QByteArray(reinterpret_cast<const char*>(report.data()), static_cast<qsizetype>(report.size())));
        PublishChanges();
        // Reply fields in order: acknowledged, profile number from 1, total, commands, failure
        // text, seconds and the not-saved text.
        bus_.send(message.createReply({result.acknowledged, result.profile + 1, result.total,
                                       QVariant::fromValue(commands), QString::fromStdString(result.failure),
                                       result.seconds, QString::fromStdString(result.notSaved)}));
    });
}
