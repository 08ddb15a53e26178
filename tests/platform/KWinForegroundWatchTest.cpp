/*
 * Runs the shared foreground-watch test suite against a headless KWin started for the tests, plus
 * two checks specific to KWin. The first is that the watch's script is unloaded when the watch
 * ends, the second that its report method refuses callers other than KWin. KWinDesktop creates a
 * private session bus and throwaway home and runtime folders, then starts a copy of kwin_wayland
 * on a virtual output. It is ready once its Wayland socket exists and its Scripting interface
 * answers. Activate brings a test window to the front by loading, running and unloading a one-off
 * KWin script.
 */
#include "platform/ForegroundWatch.h"

#include "ProcessDesktopWatchTest.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDir>

#include <fstream>
#include <map>
#include <unistd.h>

namespace {

QDBusMessage CallScripting(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                                       QStringLiteral("org.kde.kwin.Scripting"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

bool IsScriptLoaded(const QString& name)
{
    // An error reply, such as when KWin is not on the bus, counts as not loaded.
    const QDBusReply<bool> loaded = CallScripting(QStringLiteral("isScriptLoaded"), {name});
    return loaded.isValid() && loaded.value();
}

// A headless KWin of the test's own (virtual output, QPainter) on a private session bus, with the
// test's programs as its Wayland clients.
class KWinDesktop {
public:
    static constexpr const char* kName = "KDE Plasma";

    KWinDesktop()
    {
        // With no private bus the constructor stops early, and IsReady stays false.
        if (bus_.Address().isEmpty())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.Address().toUtf8());
        const auto runtime = folder_ / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(folder_ / "home");
        qputenv("XDG_RUNTIME_DIR", runtime.c_str());
        qputenv("HOME", (folder_ / "home").c_str());
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("WAYLAND_DISPLAY", "quilbra-kwin");
        qunsetenv("DISPLAY");
        // The installed binary carries a file capability that a container may refuse; a copy has none.
        const auto kwin = folder_ / "kwin_wayland";
        std::filesystem::copy_file("/usr/bin/kwin_wayland", kwin);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // KWIN_COMPOSE=Q selects the QPainter compositing that the class comment names.
        environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
        compositor_.setProcessEnvironment(environment);
        compositor_.start(QString::fromStdString(kwin.string()),
                          {QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"),
                           QStringLiteral("--no-global-shortcuts"), QStringLiteral("--no-kactivities"),
                           QStringLiteral("--socket"), QStringLiteral("quilbra-kwin"), QStringLiteral("--width"),
                           QStringLiteral("1024"), QStringLiteral("--height"), QStringLiteral("768")});
        // Both checks are needed: the socket shows that Wayland clients can connect, and the reply
        // shows that the Scripting interface is on the bus; RunUntil gives up after its default 30
        // s.
        ready_ = RunUntil([&] {
            return std::filesystem::exists(runtime / "quilbra-kwin")
                   && CallScripting(QStringLiteral("isScriptLoaded"), {QStringLiteral("none")}).type()
                          == QDBusMessage::ReplyMessage;
        });
        // Set only after the compositor has started, so that test windows started later connect to
        // its Wayland display.
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
    ~KWinDesktop()
    {
        programs_.reset();
        StopProcess(compositor_);
    }

    bool IsReady() const { return ready_; }
    TestPrograms& Programs() { return *programs_; }

    // Activates the window whose resource class (the Wayland app id) is appId, with a script.
    void Activate(const QString& appId)
    {
        const auto script = folder_ / "activate.js";
        // The script compares each client's resource class with appId and makes the matching
        // client the active one.
        std::ofstream(script) << "workspace.clientList().forEach(function (c) {\n"
                                 "    if (String(c.resourceClass) === \""
                              << appId.toStdString() << "\") workspace.activeClient = c;\n});\n";
        // loadScript returns the new script's number, which names its object path /N, where run
        // starts it.
        const QDBusReply<int> id = CallScripting(
            QStringLiteral("loadScript"), {QString::fromStdString(script.string()), QStringLiteral("test-activate")});
        QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/%1").arg(id.value()),
                                           QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run")));
        // Unloading by name lets the next Activate load a script under the same name again.
        CallScripting(QStringLiteral("unloadScript"), {QStringLiteral("test-activate")});
    }

private:
    PrivateBus bus_;
    TempFolder folder_;
    QProcess compositor_;
    std::unique_ptr<TestPrograms> programs_ = std::make_unique<TestPrograms>();
    bool ready_ = false;
};

INSTANTIATE_TYPED_TEST_SUITE_P(KWinForegroundWatch, ProcessDesktopWatchTest, KWinDesktop);

class KWinForegroundWatchTest : public ProcessDesktopWatchTest<KWinDesktop> {};

TEST_F(KWinForegroundWatchTest, UnloadsItsScriptWhenItEnds)
{
    // The watch's script name includes this process's id, so it is the script this test's watch
    // loaded.
    const QString name = QStringLiteral("quilbra-mouse-foreground-%1").arg(::getpid());
    EXPECT_TRUE(IsScriptLoaded(name));
    // Destroying the watch should unload the script.
    watch_.reset();
    EXPECT_FALSE(IsScriptLoaded(name));
}

TEST_F(KWinForegroundWatchTest, RefusesReportsFromAnyoneButKWin)
{
    Bring(QStringLiteral("alpha"));
    // A second connection gets a unique bus name different from the watch's own, so the call does
    // not come from KWin.
    QDBusConnection intruder =
        QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("intruder"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/io/github/quilbra_mouse/ForegroundWatch"),
        QStringLiteral("io.github.quilbra_mouse.ForegroundWatch1"), QStringLiteral("Activated"));
    call.setArguments({QStringLiteral("1"), QStringLiteral("game"), QStringLiteral("a game")});
    // The answer comes from our own event loop, which must run to give it.
    const QDBusPendingCall pending = intruder.asyncCall(call);
    RunUntil([&] { return pending.isFinished(); });
    const QDBusMessage reply = pending.reply();
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    // The forged report must leave alpha as the foreground program.
    EXPECT_EQ(watch_->Current().appId, QStringLiteral("alpha"));
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

} // namespace
