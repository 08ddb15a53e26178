/*
 * Reaches a running quilbra-mouse over the session D-Bus. Find makes the Qt application once, then
 * requires the bus name to be registered and owned by the current user id before building a
 * RunningProgram. Commands go through Call as blocking method calls, and ReceiverPresent reads a
 * property through Property. The program's BatteryShown signal is relayed to the batteryShown
 * callback while an event loop runs.
 */
#include "RunningProgram.h"

#include "CliError.h"

#include "platform/ApplicationId.h"
#include "platform/PeerCredentials.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

// Used when the program reports it has no receiver, matching the exit code 2 the help gives for no
// receiver.
constexpr int kNoReceiverExit = 2;
// A write may wait behind another, and each of its commands up to 3 s for an acknowledgement.
constexpr int kCallTimeoutMs = 15 * 60 * 1000;

// A mutable array, because argv needs char* rather than const char*.
char programName[] = "quilbra-mousectl";

QString Name()
{
    return QString::fromLatin1(kApplicationId);
}

} // namespace

void EnsureCliApplication()
{
    // QCoreApplication keeps references to argc and argv, so they are statics that outlive it. All
    // three are built on the first call only.
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    static QCoreApplication app(argc, argv);
}

std::unique_ptr<RunningProgram> RunningProgram::Find(const CliOptions& options)
{
    // With the virtual receiver, the command never talks to the program.
    if (options.virtualReceiver)
        return nullptr;
    EnsureCliApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    // A failed query counts as not running.
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(Name());
    if (!owned.isValid() || !owned.value())
        return nullptr;
    // Only a program of our own user is trusted with our receiver and profiles.
    const QDBusReply<uint> owner = bus.interface()->serviceUid(Name());
    if (!owner.isValid() || owner.value() != CurrentUserId())
        return nullptr;
    return std::unique_ptr<RunningProgram>(new RunningProgram(bus));
}

RunningProgram::RunningProgram(QDBusConnection bus) : bus_(std::move(bus))
{
    // Registered so that the list of byte arrays in ApplyProfile's reply can be read back.
    qDBusRegisterMetaType<QList<QByteArray>>();
    bus_.connect(Name(), QString::fromLatin1(kMouseBusPath), QString::fromLatin1(kMouseBusInterface),
                 QStringLiteral("BatteryShown"), this, SLOT(OnBatteryShown(int, int, bool, int)));
}

QDBusMessage RunningProgram::Call(const char* method, const QList<QVariant>& arguments) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Name(), QString::fromLatin1(kMouseBusPath),
                                       QString::fromLatin1(kMouseBusInterface), QString::fromLatin1(method));
    call.setArguments(arguments);
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // The no-receiver error name becomes exit code 2; any other error becomes a refusal naming
        // the method.
        if (reply.errorName() == QLatin1String(kNoReceiverError))
            throw CliError("no receiver found (quilbra-mousectl devices shows why)", kNoReceiverExit);
        throw CliError("quilbra-mouse refused " + std::string(method) + ": " + reply.errorMessage().toStdString());
    }
    return reply;
}

QVariant RunningProgram::Property(const char* name) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Name(), QString::fromLatin1(kMouseBusPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QString::fromLatin1(kMouseBusInterface) << QString::fromLatin1(name);
    // Uses the bus default timeout, unlike Call.
    const QDBusMessage reply = bus_.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        throw CliError("quilbra-mouse did not tell " + std::string(name) + ": " + reply.errorMessage().toStdString());
    // Properties.Get returns the value wrapped in a variant, which is unwrapped here.
    return reply.arguments().front().value<QDBusVariant>().variant();
}

bool RunningProgram::ReceiverPresent() const
{
    return Property("ReceiverPresent").toBool();
}

void RunningProgram::SelectProfile(int number)
{
    Call("SelectProfile", {number});
}

void RunningProgram::ReloadProfiles()
{
    Call("ReloadProfiles", {});
}

RunningProgram::ApplyReply RunningProgram::ApplyProfile(int number)
{
    // Seven values are expected, in this order: acknowledged, profile, total, commands, failure,
    // seconds and notSaved.
    const QList<QVariant> out = Call("ApplyProfile", {number}).arguments();
    if (out.size() != 7)
        throw CliError("quilbra-mouse answered ApplyProfile with " + std::to_string(out.size()) + " values");
    ApplyReply reply{out[0].toBool(),
                     out[1].toInt(),
                     out[2].toInt(),
                     {},
                     out[4].toString().toStdString(),
                     out[5].toDouble(),
                     out[6].toString().toStdString()};
    // The commands come as an array of byte arrays, each copied into a byte vector.
    const auto commands = qdbus_cast<QList<QByteArray>>(out[3]);
    for (const QByteArray& report : commands)
        reply.commands.emplace_back(report.begin(), report.end());
    return reply;
}

void RunningProgram::OnBatteryShown(int percent, int level, bool charging, int reading)
{
    // With no callback set, the signal is dropped.
    if (batteryShown)
        batteryShown({percent, level, charging, reading});
}
