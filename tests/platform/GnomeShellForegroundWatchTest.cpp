/*
 * Runs the shared foreground-watch test suite against a headless GNOME Shell started for the
 * tests, and checks the message given when the program's extension is absent. GnomeDesktop creates
 * a private session bus and system bus and throwaway home and XDG folders. It installs the
 * program's extension beside a test activator extension, enables both with gsettings and starts
 * the shell. It then waits until the activator answers on the bus and the Overview stays closed.
 * The environment variables are set for the whole process, so the shell, the test programs and the
 * watch all see the same bus and display.
 */
#include "platform/ForegroundWatch.h"

#include "ProcessDesktopWatchTest.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QThread>

#include <fstream>
#include <iostream>
#include <map>

namespace {

constexpr const char* kUuid = "foreground@quilbra-mouse.github.io";

// A test-only extension beside ours that brings a window to the front by its WM class, as a user
// would by clicking it.
constexpr const char* kActivatorExtension = R"JS(
const { Gio } = imports.gi;
const IFACE = `<node><interface name="io.github.quilbra_mouse.TestActivator">
  <method name="Activate"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
</interface></node>`;
class Activator {
    Activate(wmClass) {
        for (const actor of global.get_window_actors()) {
            if (actor.meta_window.get_wm_class() === wmClass) {
                actor.meta_window.activate(global.get_current_time());
                return true;
            }
        }
        return false;
    }
}
class Extension {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(IFACE, new Activator());
        this._object.export(Gio.DBus.session, '/activator');
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, 'io.github.quilbra_mouse.TestActivator',
                                                    Gio.BusNameOwnerFlags.NONE, null, null);
    }
    disable() {}
}
function init() { return new Extension(); }
)JS";

// Makes a blocking method call on the session bus and returns the reply or the error message
// unchanged; callers check its type.
QDBusMessage Call(const QString& service, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

// A headless GNOME Shell of the test's own on a private session bus, with the program's extension
// (from the source tree) and the test's activator enabled. The shell wants a system bus too.
class GnomeDesktop {
public:
    static constexpr const char* kName = "GNOME";

    GnomeDesktop()
    {
        // Without both buses the constructor stops early, and ready_ stays false, which IsReady
        // reports.
        if (sessionBus_.Address().isEmpty() || systemBus_.Address().isEmpty())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus_.Address().toUtf8());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus_.Address().toUtf8());
        const auto runtime = folder_ / "runtime";
        std::filesystem::create_directories(runtime);
        // An XDG runtime directory must be accessible only to its owner, hence owner-only
        // permissions.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        qputenv("XDG_RUNTIME_DIR", runtime.c_str());
        qputenv("HOME", (folder_ / "home").c_str());
        qputenv("XDG_CONFIG_HOME", (folder_ / "config").c_str());
        qputenv("XDG_CACHE_HOME", (folder_ / "cache").c_str());
        qputenv("XDG_DATA_HOME", (folder_ / "data").c_str());
        // The keyfile backend makes gsettings write under the test's XDG config folder and not
        // into the real settings store.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("WAYLAND_DISPLAY", "quilbra-gnome");
        qunsetenv("DISPLAY");
        const auto extensions = folder_ / "data/gnome-shell/extensions";
        std::filesystem::create_directories(extensions);
        // The extension folder is named after its uuid, which is how the shell finds an extension.
        std::filesystem::copy(QUILBRA_GNOME_EXTENSION, extensions / kUuid);
        WriteText(
            extensions / "activator@tests" / "metadata.json",
            R"({"uuid": "activator@tests", "name": "activator", "description": "tests", "shell-version": ["43", "44"]})");
        WriteText(extensions / "activator@tests" / "extension.js", kActivatorExtension);
        // Both extensions are enabled before the shell starts, so it loads them at startup.
        Output(QStringLiteral("gsettings"),
               {QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
                QStringLiteral("['%1', 'activator@tests']").arg(QString::fromLatin1(kUuid))});

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM is removed only from the shell's environment; the tests' own value is
        // set to wayland afterwards.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        shell_.setProcessEnvironment(environment);
        shell_.setStandardOutputFile(QString::fromStdString((folder_ / "shell.log").string()));
        shell_.setProcessChannelMode(QProcess::MergedChannels);
        shell_.start(QStringLiteral("gnome-shell"),
                     {QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
                      QStringLiteral("--virtual-monitor"), QStringLiteral("1024x768"),
                      QStringLiteral("--wayland-display"), QStringLiteral("quilbra-gnome")});
        // Readiness needs a reply from the activator, which answers even for an unknown class, and
        // then a closed Overview; each step waits up to 30 s.
        ready_ = RunUntil([] { return Activate(QStringLiteral("none")).type() == QDBusMessage::ReplyMessage; }, 30000)
                 && CloseOverview();
        if (!ready_)
            std::cerr << "GNOME Shell's output:\n"
                      << ReadText(folder_ / "shell.log") << "(still running: " << (shell_.state() == QProcess::Running)
                      << ")\n";
        // Set only now, so that test windows started later connect to this shell's Wayland
        // display.
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
    ~GnomeDesktop()
    {
        // The test programs end first, because the body runs before members are destroyed and
        // shell_ is stopped next.
        programs_.reset();
        StopProcess(shell_);
    }

    bool IsReady() const { return ready_; }
    TestPrograms& Programs() { return *programs_; }

    static QDBusMessage Activate(const QString& wmClass)
    {
        return Call(QStringLiteral("io.github.quilbra_mouse.TestActivator"), QStringLiteral("/activator"),
                    QStringLiteral("io.github.quilbra_mouse.TestActivator"), QStringLiteral("Activate"), {wmClass});
    }

private:
    // The session starts in the Overview, where new windows take no focus; its start-up animation
    // may open it again, so close it until it stays closed.
    static bool CloseOverview()
    {
        // Reads or writes the shell's properties through the standard D-Bus Properties interface.
        const auto property = [](const QString& method, const QVariantList& arguments) {
            return Call(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                        QStringLiteral("org.freedesktop.DBus.Properties"), method, arguments);
        };
        return RunUntil([&] {
            property(QStringLiteral("Set"), {QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive"),
                                             QVariant::fromValue(QDBusVariant(false))});
            // The pause gives the animation time to reopen the Overview before the read; a false
            // reading ends the wait, and otherwise RunUntil sets the property again.
            QThread::msleep(200);
            const QDBusMessage active =
                property(QStringLiteral("Get"), {QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive")});
            // An error reply carries no arguments, so it counts as not yet closed.
            return !active.arguments().isEmpty()
                   && !active.arguments().front().value<QDBusVariant>().variant().toBool();
        });
    }

    PrivateBus sessionBus_;
    PrivateBus systemBus_;
    TempFolder folder_;
    QProcess shell_;
    // Held by pointer so the destructor can end the programs before it stops the shell.
    std::unique_ptr<TestPrograms> programs_ = std::make_unique<TestPrograms>();
    bool ready_ = false;
};

// Runs every test of ProcessDesktopWatchTest with GnomeDesktop as the desktop.
INSTANTIATE_TYPED_TEST_SUITE_P(GnomeShellForegroundWatch, ProcessDesktopWatchTest, GnomeDesktop);

// Without the extension nothing on the bus answers: the feature is off and the user is told how
// to turn the extension on.
TEST(GnomeShellForegroundWatchUnavailable, NamesTheCommandThatEnablesTheExtension)
{
    // Creates the single QCoreApplication the first time it is called; the watch below talks to
    // the bus.
    ForegroundTestApp();
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    // A bus with no GNOME Shell on it, so nothing answers the watch's calls.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("XDG_SESSION_TYPE", "wayland");
    const auto watch = CreateForegroundWatch();
    EXPECT_FALSE(watch->IsAvailable());
    EXPECT_TRUE(
        watch->UnavailableReason().contains(QStringLiteral("gnome-extensions enable ") + QString::fromLatin1(kUuid)))
        << watch->UnavailableReason().toStdString();
    EXPECT_TRUE(watch->RunningPrograms().empty());
}

} // namespace
