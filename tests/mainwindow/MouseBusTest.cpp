/*
 * Tests of the program's D-Bus interface on a private bus. Each test starts the program, waits for
 * its service name, and then talks to it either through a client connection in this process or
 * through the command-line tool run as a child. The program runs in this same process, so every
 * wait pumps events through ProcessEventsUntil, which lets the program serve calls while the test
 * waits. The tests cover a tool write landing during the window's own write, profile selection
 * with its PropertiesChanged signal, tying a game, refusal of bad calls, introspection, and a call
 * from another user.
 */
#include "ProgramFixture.h"

#include "device/ProfileCommands.h"
#include "device/ReceiverState.h"
#include "mainwindow/MainWindow.h"
#include "platform/ApplicationId.h"
#include "skinnames/MainWindowSkins.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>

namespace {

// Collects signal messages; it is a QObject with a slot because the old-style SLOT connection used
// below needs one, hence the moc include at the end.
class SignalRecorder : public QObject {
    Q_OBJECT

public:
    std::vector<QDBusMessage> messages;

public slots:
    void Record(const QDBusMessage& message) { messages.push_back(message); }
};

// The program offering itself on a bus of the test's own, and the tool run against that bus.
class MouseBus : public ProgramFixture {
protected:
    void SetUp() override
    {
        // An empty address means the private daemon is missing, and every later step would fail
        // less clearly.
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        // Stored in the inherited busAddress_ before any test body starts the program.
        busAddress_ = bus_.Address();
        client_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("test-client")));
        ASSERT_TRUE(client_->isConnected());
    }
    void TearDown() override
    {
        // disconnectFromBus removes Qt's entry for "test-client". Without it, the next test's
        // connectToBus with the same name would hand back this connection instead of a new one.
        program_.reset();
        client_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("test-client"));
    }

    // Starts the tool with these words on the private bus, its user folder the program's.
    std::unique_ptr<QProcess> StartTool(const QStringList& words)
    {
        auto tool = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tool finds the program only through this address; the session bus of the environment
        // is replaced.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
        tool->setProcessEnvironment(environment);
        tool->start(QStringLiteral(QUILBRA_MOUSECTL_PATH),
                    QStringList{QStringLiteral("--config-dir"), QString::fromStdString(UserFolder().string())} + words);
        // EXPECT rather than ASSERT, because the function returns a value; the process is returned
        // even when it failed to start.
        EXPECT_TRUE(tool->waitForStarted(5000));
        return tool;
    }

    // Runs the tool to its end while this process goes on serving the bus.
    QString RunTool(const QStringList& words, int expectedExit = 0)
    {
        const std::unique_ptr<QProcess> tool = StartTool(words);
        // The tool's calls are answered only while this loop pumps events; the wait is bounded at
        // 60 s.
        EXPECT_TRUE(ProcessEventsUntil([&] { return tool->state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(tool->exitCode(), expectedExit) << tool->readAllStandardError().toStdString();
        return QString::fromUtf8(tool->readAllStandardOutput());
    }

    // The program offers itself once its window has painted, or at once when it stays hidden.
    bool WaitForProgramOnBus()
    {
        // Polls the bus daemon for an owner of kApplicationId until one appears or the wait ends.
        return ProcessEventsUntil(
            [&] { return client_->interface()->isServiceRegistered(QString::fromLatin1(kApplicationId)).value(); });
    }

    QDBusMessage Call(const QString& interface, const QString& method, const QList<QVariant>& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kApplicationId),
                                                           QString::fromLatin1(kMouseBusPath), interface, method);
        call.setArguments(arguments);
        // Asynchronous, because a blocking call would wait without running the event loop the
        // program answers from, here in the same process.
        QDBusPendingCall pending = client_->asyncCall(call);
        EXPECT_TRUE(ProcessEventsUntil([&] { return pending.isFinished(); }));
        // On failure the reply is an error message; the tests read errorName from it.
        return pending.reply();
    }

    QVariant Property(const char* name)
    {
        const QDBusMessage reply = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QString::fromLatin1(kMouseBusInterface), QString::fromLatin1(name)});
        // Properties.Get wraps the value in a QDBusVariant; a missing argument yields an invalid
        // QVariant.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Counts every name on the bus, unique connection names included, so the count rises when any
    // new client such as the tool connects.
    int BusConnections() { return client_->interface()->registeredServiceNames().value().size(); }

    PrivateBus bus_;
    std::unique_ptr<QDBusConnection> client_;
};

// The expected receiver state, computed offline: the commands that writing profile would send are
// applied to a fresh ReceiverState, and the result is described.
std::string StateAfterWriting(const ProfileRecord& profile, CpiIndicator cpiIndicatorMode)
{
    ReceiverState state;
    for (const Command& command : ProfileCommandsFor(profile, cpiIndicatorMode))
        state.Apply(command);
    return state.Describe();
}

TEST_F(MouseBus, AWriteFromTheToolDuringTheWindowsWaitsForItAndTheReceiverHoldsItWhole)
{
    // Added latency keeps the window's write busy long enough for the tool's call to arrive in the
    // middle of it.
    program_ = Start({"--virtual-receiver=latency=60"}, false);
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    ASSERT_TRUE(WaitForProgramOnBus());
    ProfileSet& profiles = program_->Profiles();
    // Profile 2 is made to differ from profile 1, so the final receiver state shows which write
    // came last.
    profiles.Profiles[1].ReportRate = 1;
    profiles.Profiles[1].CurrentCpiLevel = 4;
    ASSERT_NE(StateAfterWriting(profiles.Profiles[0], CpiIndicator::ProfileColor),
              StateAfterWriting(profiles.Profiles[1], CpiIndicator::ProfileColor));
    // Baseline, so that the tool's own connection shows up as a rise in the count.
    const int before = BusConnections();

    const std::unique_ptr<QProcess> tool =
        StartTool({QStringLiteral("apply"), QStringLiteral("--profile"), QStringLiteral("2")});
    // The window's Apply starts once the tool is on the bus, so that its call comes in the middle.
    ASSERT_TRUE(ProcessEventsUntil([&] { return BusConnections() > before; }));
    Click(*program_->Window()->FrameSkin(), CommonControls::Apply);

    // The tool's write ran inside the window's, after it: both were done when the click returned.
    EXPECT_EQ(program_->Receiver()->CommandsReceived(), 30);
    EXPECT_EQ(program_->Receiver()->State().Describe(),
              StateAfterWriting(profiles.Profiles[1], CpiIndicator::ProfileColor));
    ASSERT_TRUE(ProcessEventsUntil([&] { return tool->state() == QProcess::NotRunning; }));
    EXPECT_EQ(tool->exitCode(), 0) << tool->readAllStandardError().toStdString();
    EXPECT_TRUE(tool->readAllStandardOutput().startsWith("applied profile 2: 15 commands acknowledged in "));
    // The tool's "2" is one-based, so it selects index 1.
    EXPECT_EQ(profiles.CurrentProfileIndex, 1);
    EXPECT_TRUE(program_->Window()->FrameSkin()->IsChecked(CommonControls::Profiles[1]));
}

TEST_F(MouseBus, TheToolSelectsAProfileAndTheWindowAndPropertiesFollow)
{
    StartRunning();
    ASSERT_TRUE(WaitForProgramOnBus());
    EXPECT_EQ(Property("ReceiverPresent").toBool(), true);
    EXPECT_EQ(Property("CurrentProfile").toInt(), 1);
    EXPECT_EQ(Property("BatteryPercent").toInt(), -1);
    SignalRecorder changes;
    // Connected before the tool runs, so the change signal cannot be missed.
    ASSERT_TRUE(client_->connect(QString::fromLatin1(kApplicationId), QString::fromLatin1(kMouseBusPath),
                                 QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                                 &changes, SLOT(Record(QDBusMessage))));

    EXPECT_EQ(RunTool({QStringLiteral("profile"), QStringLiteral("select"), QStringLiteral("3")}),
              "selected profile 3\n");
    // The bus and the tool count profiles from 1: "3" becomes index 2.
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, 2);
    EXPECT_TRUE(program_->Window()->FrameSkin()->IsChecked(CommonControls::Profiles[2]));
    EXPECT_EQ(Property("CurrentProfile").toInt(), 3);
    // Signals arrive asynchronously, so events are pumped until the first one comes.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !changes.messages.empty(); }));
    const QList<QVariant> arguments = changes.messages.front().arguments();
    EXPECT_EQ(arguments.value(0).toString(), QString::fromLatin1(kMouseBusInterface));
    // Only CurrentProfile appears in the changed map.
    EXPECT_EQ(qdbus_cast<QVariantMap>(arguments.value(1)), (QVariantMap{{QStringLiteral("CurrentProfile"), 3}}));
}

// The running program takes the tie at once, and with it the setting the first tie turned on.
TEST_F(MouseBus, AProgramTiedWithTheToolReachesTheRunningProgram)
{
    StartRunning();
    ASSERT_TRUE(WaitForProgramOnBus());
    // Precondition: switching is off, so the check at the end proves the tie turned it on.
    ASSERT_FALSE(program_->Settings().GameSwitching);
    EXPECT_EQ(RunTool({QStringLiteral("profile"), QStringLiteral("game"), QStringLiteral("3"),
                       QStringLiteral("/usr/games/xonotic")}),
              "profile 3: /usr/games/xonotic\n");
    EXPECT_EQ(program_->Profiles().Profiles[2].GameExePath.Get(), u"/usr/games/xonotic");
    EXPECT_TRUE(program_->Settings().GameSwitching);
}

TEST_F(MouseBus, WrongCallsAreRefusedAndNothingChanges)
{
    StartRunning();
    ASSERT_TRUE(WaitForProgramOnBus());
    const QString interface = QString::fromLatin1(kMouseBusInterface);
    struct Case {
        const char* method;
        QList<QVariant> arguments;
        QDBusError::ErrorType error;
    };
    // Profile numbers are one-based here: 6 and 0 lie outside the valid range. A string "3"
    // matches no method signature and so gives UnknownMethod, as does a method that does not
    // exist.
    const Case cases[] = {
        {"SelectProfile", {6}, QDBusError::InvalidArgs},
        {"SelectProfile", {0}, QDBusError::InvalidArgs},
        {"ApplyProfile", {-1}, QDBusError::InvalidArgs},
        {"SelectProfile", {QStringLiteral("3")}, QDBusError::UnknownMethod},
        {"Forget", {}, QDBusError::UnknownMethod},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = Call(interface, QString::fromLatin1(c.method), c.arguments);
        EXPECT_EQ(reply.errorName(), QDBusError::errorString(c.error)) << c.method;
    }
    const QDBusMessage set = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                  {interface, QStringLiteral("CurrentProfile"), QVariant::fromValue(QDBusVariant(2))});
    EXPECT_EQ(set.errorName(), QDBusError::errorString(QDBusError::PropertyReadOnly));
    // No refused call left a trace: the profile is still index 0 and the receiver got no command.
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, 0);
    EXPECT_EQ(program_->Receiver()->CommandsReceived(), 0);
    // The tool's own check of the number comes first.
    RunTool({QStringLiteral("profile"), QStringLiteral("select"), QStringLiteral("6")}, 2);
}

// The interface the program describes is the one in the repository, and it answers another
// user's call with a refusal.
TEST_F(MouseBus, IntrospectionIsTheRepositorysAndOtherUsersAreRefused)
{
    StartRunning();
    ASSERT_TRUE(WaitForProgramOnBus());
    const QDBusMessage reply =
        Call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {});
    const QString live = reply.arguments().value(0).toString();
    // Each name is searched for as a name="…" attribute in the introspection XML.
    for (const char* name : {"ReceiverPresent", "CurrentProfile", "BatteryPercent", "BatteryCharging", "BatteryFull",
                             "SelectProfile", "ApplyProfile", "ReloadProfiles", "ShowWindow", "BatteryShown"})
        EXPECT_TRUE(live.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(name)))) << name;

    QProcess other;
    // setpriv runs dbus-send as user and group 65534 with no supplementary groups, on the same
    // private bus.
    other.start(
        QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
         QStringLiteral("dbus-send"), QStringLiteral("--bus=") + bus_.Address(), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=") + QString::fromLatin1(kApplicationId), QString::fromLatin1(kMouseBusPath),
         QString::fromLatin1(kMouseBusInterface) + QStringLiteral(".SelectProfile"), QStringLiteral("int32:4")});
    ASSERT_TRUE(ProcessEventsUntil([&] { return other.state() == QProcess::NotRunning; }));
    EXPECT_NE(other.exitCode(), 0);
    EXPECT_TRUE(other.readAllStandardError().contains("org.freedesktop.DBus.Error.AccessDenied"));
    // The refused call did not change the selection.
    EXPECT_EQ(program_->Profiles().CurrentProfileIndex, 0);
}

} // namespace

#include "MouseBusTest.moc"
