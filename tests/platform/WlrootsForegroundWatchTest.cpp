/*
 * Runs the foreground watch against a headless Sway compositor of the test's own, with two test
 * programs as its Wayland clients. SwayDesktop prepares a runtime folder and a config, then starts
 * Sway, through setpriv as an unprivileged user when running as root. It waits for Sway's IPC and
 * Wayland sockets and points SWAYSOCK, WAYLAND_DISPLAY and the client environment at them. The
 * fixture's SetUp starts alpha and beta, focuses beta and clears the recorded changes, so each
 * test begins with a known front window. Focus is then moved with swaymsg, and the watch's Changed
 * signals are collected in order.
 */
#include "platform/ForegroundWatch.h"

#include "ForegroundTestSupport.h"
#include "support/OtherUser.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <set>

namespace {

// A headless Sway of the test's own, and the test's programs as its Wayland clients. Sway will not
// run as root, so a root test runs it as nobody, in a runtime folder of nobody's.
class SwayDesktop {
public:
    SwayDesktop()
    {
        const auto runtime = folder_ / "sway";
        std::filesystem::create_directories(runtime);
        // The runtime folder is kept to its owner alone, as the XDG base directory rules require
        // of a runtime folder.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        // Handed over so that Sway, when run as the unprivileged user, can create its sockets
        // here.
        GiveToUnprivilegedUser(runtime);
        const auto config = folder_ / "sway.conf";
        // One headless output of a fixed size, so that the clients' windows have a screen to map
        // on.
        std::ofstream(config) << "output HEADLESS-1 resolution 1024x768\n";

        const QString runtimePath = QString::fromStdString(runtime.string());
        // env -i starts Sway with only these variables, so the test's own DISPLAY and
        // WAYLAND_DISPLAY do not leak in. The WLR settings select the headless backend, no input
        // devices, the pixman software renderer and one output.
        QStringList command = {QStringLiteral("env"),
                               QStringLiteral("-i"),
                               QStringLiteral("PATH=/usr/bin:/bin"),
                               QStringLiteral("HOME=") + runtimePath,
                               QStringLiteral("XDG_RUNTIME_DIR=") + runtimePath,
                               QStringLiteral("WLR_BACKENDS=headless"),
                               QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
                               QStringLiteral("WLR_RENDERER=pixman"),
                               QStringLiteral("WLR_HEADLESS_OUTPUTS=1"),
                               QStringLiteral("sway"),
                               QStringLiteral("-c"),
                               QString::fromStdString(config.string())};
        if (RunningAsRoot()) {
            const TestUser user = UnprivilegedUser();
            // The list becomes setpriv, the uid, gid and group options, then the whole env
            // command; prepend puts setpriv in front last.
            command = QStringList{QStringLiteral("--reuid=%1").arg(user.uid),
                                  QStringLiteral("--regid=%1").arg(user.gid), QStringLiteral("--clear-groups")}
                      + command;
            command.prepend(QStringLiteral("setpriv"));
        }
        // takeFirst splits the program name off the list, leaving only its arguments.
        compositor_.start(command.takeFirst(), command);

        // Clients connect by the socket's full path, with a runtime folder of their own.
        const QDir runtimeDir(runtimePath);
        ready_ = RunUntil([&] {
            // QDir::System is needed for sockets to be listed at all.
            const QStringList ipc = runtimeDir.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
            // The single-character wildcard matches a socket such as wayland-1 but not its
            // wayland-1.lock file.
            const QStringList wayland = runtimeDir.entryList({QStringLiteral("wayland-?")}, QDir::System);
            if (ipc.isEmpty() || wayland.isEmpty())
                return false;
            // Both full paths are set before swaymsg runs, because swaymsg reaches Sway through
            // SWAYSOCK. The desktop counts as ready only once get_version answers with a reply
            // naming sway.
            qputenv("SWAYSOCK", runtimeDir.filePath(ipc.front()).toUtf8());
            qputenv("WAYLAND_DISPLAY", runtimeDir.filePath(wayland.front()).toUtf8());
            return Output(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_version")})
                .contains(QStringLiteral("sway"));
        });
        const auto clientRuntime = folder_ / "client";
        std::filesystem::create_directories(clientRuntime);
        std::filesystem::permissions(clientRuntime, std::filesystem::perms::owner_all);
        // Set only after Sway has started, so the compositor keeps its own runtime folder.
        qputenv("XDG_RUNTIME_DIR", clientRuntime.c_str());
        // The sway desktop name, the wayland Qt platform and an unset DISPLAY keep the watch and
        // the Qt programs from choosing X11.
        qputenv("XDG_CURRENT_DESKTOP", "sway");
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
    }
    ~SwayDesktop()
    {
        // The programs are dropped first, while Sway still runs, instead of in member order after
        // the compositor has stopped.
        programs_.reset();
        StopProcess(compositor_);
    }

    bool IsReady() const { return ready_; }
    TestPrograms& Programs() { return *programs_; }

    void Focus(const QString& appId) const
    {
        // A criteria command that focuses the window whose app_id matches; swaymsg's reply is
        // ignored.
        Output(QStringLiteral("swaymsg"), {QStringLiteral("[app_id=\"%1\"] focus").arg(appId)});
    }

private:
    TempFolder folder_;
    QProcess compositor_;
    std::unique_ptr<TestPrograms> programs_ = std::make_unique<TestPrograms>();
    bool ready_ = false;
};

// A set, so duplicates collapse and the order of the reported programs does not matter.
std::set<QString> AppIds(const std::vector<ForegroundProgram>& programs)
{
    std::set<QString> appIds;
    for (const auto& program : programs)
        appIds.insert(program.appId);
    return appIds;
}

class WlrootsForegroundWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body.
        ASSERT_TRUE(desktop_.IsReady()) << "headless Sway did not start (scripts/install-deps installs it)";
        // Created only now, after desktop_ has set the environment, so the watch finds Sway.
        watch_ = CreateForegroundWatch();
        ASSERT_TRUE(watch_->IsAvailable()) << watch_->UnavailableReason().toStdString();
        QObject::connect(watch_.get(), &ForegroundWatch::Changed,
                         [this](const ForegroundProgram& p) { changes_.push_back(p); });
        desktop_.Programs().Start(QStringLiteral("alpha"));
        desktop_.Programs().Start(QStringLiteral("beta"));
        // Both programs must be listed before the focus is moved, or Focus could find no window
        // yet.
        RunUntil([this] { return watch_->RunningPrograms().size() >= 2; });
        // Which window maps last, and so gets the focus, is up to the two programs.
        desktop_.Focus(QStringLiteral("beta"));
        RunUntil([this] { return watch_->Current().appId == QStringLiteral("beta"); });
        // Cleared so each test counts only the changes it causes itself.
        changes_.clear();
    }

    // Focuses the app's window and waits for the watch to report it.
    ForegroundProgram Bring(const QString& appId)
    {
        desktop_.Focus(appId);
        RunUntil([&] { return !changes_.empty() && changes_.back().appId == appId; });
        // An empty program when the wait ran out with nothing reported.
        return changes_.empty() ? ForegroundProgram{} : changes_.back();
    }

    // Initialised before desktop_, so the application exists before the compositor process is
    // started.
    QCoreApplication& app_ = ForegroundTestApp();
    SwayDesktop desktop_;
    std::unique_ptr<ForegroundWatch> watch_;
    std::vector<ForegroundProgram> changes_;
};

TEST_F(WlrootsForegroundWatchTest, ReportsTheAppOfEachWindowBroughtToTheFront)
{
    EXPECT_EQ(watch_->DesktopName(), QStringLiteral("sway"));
    // Beta is in front after SetUp, so each of the three steps is a real change of front window.
    for (const QString& appId : {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("alpha")}) {
        const auto reported = changes_.size();
        const ForegroundProgram program = Bring(appId);
        EXPECT_EQ(changes_.size(), reported + 1) << "one change, with no empty front between";
        EXPECT_EQ(program.appId, appId);
        EXPECT_EQ(program.title, QStringLiteral("window of ") + appId);
        // On this desktop the watch reports only an app id and a title: no pid and no executable
        // path.
        EXPECT_EQ(program.pid, 0);
        EXPECT_TRUE(program.executablePath.isEmpty());
        EXPECT_EQ(watch_->Current(), program);
    }
}

TEST_F(WlrootsForegroundWatchTest, ListsTheAppsThatHaveWindows)
{
    EXPECT_EQ(AppIds(watch_->RunningPrograms()), (std::set<QString>{QStringLiteral("alpha"), QStringLiteral("beta")}));
}

} // namespace
