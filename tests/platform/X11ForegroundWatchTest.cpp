/*
 * Runs the foreground watch against an Xvfb server of the test's own, managed by openbox, with
 * test programs as its X clients. X11Desktop starts Xvfb with -displayfd so the server picks a
 * free display and writes its number. It then checks with xprop that the display answers, points
 * DISPLAY at it and clears the Wayland variables. Only then does it start openbox and wait until
 * openbox announces itself on the root window. Tests start programs, find their windows by pid
 * with xdotool and activate them. They then wait for the watch's Changed signal to carry the
 * expected pid, which Bring ties together.
 */
#include "platform/ForegroundWatch.h"

#include "ForegroundTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An X server of the test's own with openbox, which keeps _NET_ACTIVE_WINDOW and
// _NET_CLIENT_LIST, and the test's programs on it; DISPLAY points there for the watch.
class X11Desktop {
public:
    X11Desktop()
    {
        // Another X server started at the same moment for a fixed number may take the one Xvfb
        // chose: try again until the display answers.
        for (int attempt = 0; attempt < 3 && display_.isEmpty(); ++attempt) {
            server_.start(QStringLiteral("Xvfb"),
                          {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
            // Returning with display_ empty leaves ready_ false, so SetUp's assertion reports the
            // failure.
            if (!server_.waitForReadyRead(10000))
                return;
            // Descriptor 1 is the server's standard output, so a reply such as 5 becomes the
            // display :5.
            const QString display = QStringLiteral(":") + QString::fromUtf8(server_.readLine()).trimmed();
            QProcess probe;
            probe.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-root"),
                                                  QStringLiteral("-len"), QStringLiteral("0")});
            // Only a normal exit with code 0 counts as an answer; otherwise this server is stopped
            // and the next attempt starts a new one.
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                display_ = display;
            else
                StopProcess(server_);
        }
        if (display_.isEmpty())
            return;
        qputenv("DISPLAY", display_.toUtf8());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The xcb platform makes the Qt test programs open X windows on this display.
        qputenv("QT_QPA_PLATFORM", "xcb");
        // On a busy machine openbox has been seen to end or hang before managing the screen:
        // start it again, and keep what it said for the failure message.
        windowManager_.setProcessChannelMode(QProcess::MergedChannels);
        for (int attempt = 0; attempt < 3 && !ready_; ++attempt) {
            windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            // xprop has no -display here and uses the DISPLAY set above; window id appears once
            // the window manager has set _NET_SUPPORTING_WM_CHECK on the root window.
            ready_ = RunUntil(
                [] {
                    return Output(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QStringLiteral("window id"));
                },
                10000);
            if (!ready_) {
                StopProcess(windowManager_);
                problem_ +=
                    QStringLiteral("openbox on %1: %2\n").arg(display_, QString::fromUtf8(windowManager_.readAll()));
            }
        }
    }
    ~X11Desktop()
    {
        // The window manager is stopped before the server it runs on.
        StopProcess(windowManager_);
        StopProcess(server_);
    }

    bool IsReady() const { return ready_; }
    std::string Problem() const { return problem_.toStdString(); }

    QString StartProgram(const QString& name, const QStringList& arguments = {})
    {
        return programs_.Start(name, arguments);
    }
    qint64 Pid(const QString& name) const { return programs_.Pid(name); }

    // The program's windows, once count of them are mapped.
    QStringList Windows(const QString& name, int count = 1) const
    {
        QStringList windows;
        RunUntil([&] {
            // With --onlyvisible, only mapped windows count; xdotool prints one window id per
            // line, and the empty pieces are dropped.
            windows = Output(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--pid"), QString::number(Pid(name))})
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // windows keeps the last search, so a caller still gets what was found when the wait
            // runs out.
            return windows.size() >= count;
        });
        return windows;
    }
    // value(0) gives an empty string when no window turned up in time.
    QString Window(const QString& name) const { return Windows(name).value(0); }

    void Activate(const QString& window) const
    {
        // --sync makes xdotool wait until the window is active before it returns.
        Output(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    }

private:
    QProcess server_;
    QProcess windowManager_;
    TestPrograms programs_; // ended before the server
    QString display_;
    QString problem_;
    bool ready_ = false;
};

class X11ForegroundWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop_.IsReady()) << "Xvfb and openbox did not start (scripts/install-deps installs them)\n"
                                        << desktop_.Problem();
        // Unlike on Sway, availability is asserted by the tests that need it, because the
        // unavailable test below makes its own watch.
        watch_ = CreateForegroundWatch();
        QObject::connect(watch_.get(), &ForegroundWatch::Changed,
                         [this](const ForegroundProgram& p) { changes_.push_back(p); });
    }

    // Activates the program's window and waits for the watch to report it.
    ForegroundProgram Bring(const QString& name)
    {
        const QString window = desktop_.Window(name);
        // Not fatal: Bring still activates and waits, and the later expectations then report the
        // wrong program.
        EXPECT_FALSE(window.isEmpty()) << name.toStdString() << " has no window";
        desktop_.Activate(window);
        const qint64 pid = desktop_.Pid(name);
        // Matched by pid, which the X11 watch reports, rather than by app id.
        RunUntil([&] { return !changes_.empty() && changes_.back().pid == pid; });
        return changes_.empty() ? ForegroundProgram{} : changes_.back();
    }

    QCoreApplication& app_ = ForegroundTestApp();
    X11Desktop desktop_;
    std::unique_ptr<ForegroundWatch> watch_;
    std::vector<ForegroundProgram> changes_;
};

TEST_F(X11ForegroundWatchTest, ReportsEachProgramBroughtToTheFront)
{
    ASSERT_TRUE(watch_->IsAvailable()) << watch_->UnavailableReason().toStdString();
    EXPECT_EQ(watch_->DesktopName(), QStringLiteral("X11"));
    const QString alpha = desktop_.StartProgram(QStringLiteral("alpha"));
    const QString beta = desktop_.StartProgram(QStringLiteral("beta"));

    // Returning to alpha checks a change back as well as a first switch.
    for (const auto& [name, path] : {std::pair{QStringLiteral("alpha"), alpha},
                                     {QStringLiteral("beta"), beta},
                                     {QStringLiteral("alpha"), alpha}}) {
        const ForegroundProgram program = Bring(name);
        EXPECT_EQ(program.pid, desktop_.Pid(name));
        // The path that StartProgram returned must equal the executable path that the watch found
        // from the pid.
        EXPECT_EQ(program.executablePath, path);
        EXPECT_EQ(program.appId, name);
        EXPECT_EQ(program.title, QStringLiteral("window of ") + name);
        // Not a Wine program, so no Windows executable is reported.
        EXPECT_TRUE(program.windowsExecutable.isEmpty());
        EXPECT_EQ(watch_->Current(), program);
    }
}

TEST_F(X11ForegroundWatchTest, ReportsAChangeOnlyWhenTheProgramChanges)
{
    // Alpha opens two windows; its second is activated first, so that Bring's activation of the
    // first window is a change within alpha.
    desktop_.StartProgram(QStringLiteral("alpha"), {QStringLiteral("--two-windows")});
    desktop_.StartProgram(QStringLiteral("beta"));
    const QStringList alphaWindows = desktop_.Windows(QStringLiteral("alpha"), 2);
    ASSERT_EQ(alphaWindows.size(), 2);
    desktop_.Activate(alphaWindows[1]);
    Bring(QStringLiteral("alpha")); // its first window
    const auto reported = changes_.size();
    // Switching back to alpha's second window keeps the same program in front, so it must add no
    // change; only the later switch to beta may.
    desktop_.Activate(alphaWindows[1]);
    Bring(QStringLiteral("beta"));
    // openbox may set no window in front for a moment on the way to another program.
    std::vector<QString> programs;
    // Empty changes are skipped, which leaves exactly the programs that came to the front after
    // reported.
    for (auto change = changes_.begin() + reported; change != changes_.end(); ++change)
        if (!change->IsEmpty())
            programs.push_back(change->appId);
    EXPECT_EQ(programs, std::vector<QString>{QStringLiteral("beta")});
}

TEST_F(X11ForegroundWatchTest, NamesTheWindowsProgramThatWineRuns)
{
    const QString game = QStringLiteral("C:\\Games\\Quilbra Test\\game.exe");
    // A program named like the preloader, given the loader's path and a Windows path, so the watch
    // reads its command line as in the preloader row of WindowsExecutableTest.
    const QString loader =
        desktop_.StartProgram(QStringLiteral("wine64-preloader"), {QStringLiteral("/usr/bin/wine64"), game});
    desktop_.StartProgram(QStringLiteral("alpha"));

    const ForegroundProgram program = Bring(QStringLiteral("wine64-preloader"));
    EXPECT_EQ(program.executablePath, loader);
    EXPECT_EQ(program.windowsExecutable, game);
    // The next program in front reports no Windows executable, so the value is not carried over
    // from the Wine program.
    EXPECT_TRUE(Bring(QStringLiteral("alpha")).windowsExecutable.isEmpty());
}

TEST_F(X11ForegroundWatchTest, ListsTheProgramsThatHaveWindows)
{
    const QString alpha = desktop_.StartProgram(QStringLiteral("alpha"));
    const QString beta = desktop_.StartProgram(QStringLiteral("beta"));
    // Both windows are waited for before polling, so that the list can reach two entries.
    desktop_.Window(QStringLiteral("alpha"));
    desktop_.Window(QStringLiteral("beta"));

    std::vector<ForegroundProgram> running;
    RunUntil([&] {
        running = watch_->RunningPrograms();
        return running.size() >= 2;
    });
    std::map<QString, QString> pathByName;
    // Keyed by app id, so each name maps to the path that was reported for it.
    for (const auto& program : running)
        pathByName[program.appId] = program.executablePath;
    EXPECT_EQ(pathByName,
              (std::map<QString, QString>{{QStringLiteral("alpha"), alpha}, {QStringLiteral("beta"), beta}}));
    // The replies read for the list leave the watch's events intact.
    EXPECT_EQ(Bring(QStringLiteral("beta")).executablePath, beta);
}

TEST_F(X11ForegroundWatchTest, TakesNoProcessForAWindowOfAnotherMachine)
{
    desktop_.StartProgram(QStringLiteral("alpha"));
    desktop_.StartProgram(QStringLiteral("beta"));
    // Beta's window is marked with another host name in 8-bit string format, so its pid must not
    // be taken as a local process.
    Output(QStringLiteral("xprop"),
           {QStringLiteral("-id"), desktop_.Window(QStringLiteral("beta")), QStringLiteral("-f"),
            QStringLiteral("WM_CLIENT_MACHINE"), QStringLiteral("8s"), QStringLiteral("-set"),
            QStringLiteral("WM_CLIENT_MACHINE"), QStringLiteral("elsewhere.example")});
    // Alpha goes in front first, so the next change recorded is the move to beta.
    EXPECT_EQ(Bring(QStringLiteral("alpha")).pid, desktop_.Pid(QStringLiteral("alpha")));

    desktop_.Activate(desktop_.Window(QStringLiteral("beta")));
    // Waited for by app id, since the pid is expected to be 0.
    RunUntil([&] { return !changes_.empty() && changes_.back().appId == QStringLiteral("beta"); });
    ASSERT_FALSE(changes_.empty());
    EXPECT_EQ(changes_.back().appId, QStringLiteral("beta"));
    EXPECT_EQ(changes_.back().pid, 0);
    EXPECT_TRUE(changes_.back().executablePath.isEmpty());
}

TEST(X11ForegroundWatchUnavailable, SaysWhichDisplayCannotBeReached)
{
    ForegroundTestApp();
    // With no Wayland display and no desktop name, only DISPLAY is left, which chooses the X11
    // way.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_CURRENT_DESKTOP");
    // A display number that the tests never start.
    qputenv("DISPLAY", ":975");
    const auto watch = CreateForegroundWatch();
    EXPECT_FALSE(watch->IsAvailable());
    EXPECT_TRUE(watch->UnavailableReason().contains(QStringLiteral(":975")))
        << watch->UnavailableReason().toStdString();
    EXPECT_TRUE(watch->RunningPrograms().empty());
}

} // namespace
