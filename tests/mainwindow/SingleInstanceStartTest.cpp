/*
 * Tests that one quilbra-mouse runs per runtime folder. A second start, whether in this process or
 * as a separate process, passes its request over a local socket to the running instance and ends
 * with 0. The tests drive the running instance with raw encoded messages, with programs started
 * from the fixture, and with the real executable run through QProcess without a display. While a
 * child process runs, this process keeps handling its own events, so its own running instance can
 * answer the child.
 */
#include "ProgramFixture.h"

#include "app/CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "platform/InstanceMessage.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <algorithm>

namespace {

using SingleInstanceStart = ProgramFixture;

struct SecondStartCase {
    const char* description;
    std::vector<std::string> words;
};

// Runs the same test once for each command line of the second start.
class SecondStartShows : public ProgramFixture, public ::testing::WithParamInterface<SecondStartCase> {};

// Only exactly one "Destroy" asks for the end; every other line asks the running one to show.
TEST_P(SecondStartShows, TheRunningWindowAndEndsItself)
{
    // Starting hidden means that the window becoming visible proves the second start's request
    // arrived.
    Program& running = StartRunning({"Hide"});
    ASSERT_FALSE(running.Window()->isVisible());

    std::unique_ptr<Program> second = Start(GetParam().words);
    // The second start creates no window and ends with 0 instead of entering the message loop.
    EXPECT_EQ(second->Start(), 0);
    EXPECT_EQ(second->Window(), nullptr);
    EXPECT_TRUE(ProcessEventsUntil([&] { return running.Window()->isVisible(); }));
    // ClosingQuits stays false, so no line was taken as the exit request: lowercase "destroy" and
    // "Destroy" with another word both count as show.
    EXPECT_FALSE(running.Window()->ClosingQuits());
}

// Test names may not contain spaces, so "two words" becomes two_words.
INSTANTIATE_TEST_SUITE_P(Lines, SecondStartShows,
                         ::testing::Values(SecondStartCase{"plain", {}}, SecondStartCase{"hide", {"Hide"}},
                                           SecondStartCase{"lowercase", {"destroy"}},
                                           SecondStartCase{"two words", {"Destroy", "Hide"}}),
                         [](const auto& info) {
                             std::string name = info.param.description;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Writes one encoded record to the running instance's socket. It then waits until the instance
// drops the connection and delivers posted events, so the request's effect is visible on return.
void SendRaw(const QString& socketPath, const InstanceMessageRecord& record)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    ASSERT_TRUE(socket.waitForConnected(1000));
    const InstanceMessageBytes bytes = EncodeInstanceMessage(record);
    // The encoded bytes are written as they are, with no framing added here.
    socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    ASSERT_TRUE(socket.waitForBytesWritten(1000));
    // The running instance closes the connection once it has read a whole request, and only then
    // announces it, queued: after the close, what the request does is done once posted events run.
    ASSERT_TRUE(ProcessEventsUntil([&socket] { return socket.state() == QLocalSocket::UnconnectedState; }));
    QCoreApplication::sendPostedEvents();
}

TEST_F(SingleInstanceStart, RequestsWithAWrongIdentityPairDoNothing)
{
    Program& running = StartRunning({"Hide"});
    // The socket path comes from the same runtime folder the running program was given.
    const QString socketPath = SingleInstance(RuntimeFolder()).SocketPath();
    for (const InstanceRequest request : {InstanceRequest::Show, InstanceRequest::Exit}) {
        InstanceMessageRecord wrongFirst = MakeInstanceMessage(request);
        // Each message is wrong in exactly one half of the identity pair: bit 0 of the first, bit
        // 8 of the second, for both Show and Exit.
        wrongFirst.identityFirst ^= 1;
        InstanceMessageRecord wrongSecond = MakeInstanceMessage(request);
        wrongSecond.identitySecond ^= 0x100;
        SendRaw(socketPath, wrongFirst);
        SendRaw(socketPath, wrongSecond);
    }
    // After the four bad requests the window is still hidden and not set to quit.
    EXPECT_FALSE(running.Window()->isVisible());
    EXPECT_FALSE(running.Window()->ClosingQuits());

    // A correct Show on the same socket still works, so the bad requests did not stop the
    // listener.
    SendRaw(socketPath, MakeInstanceMessage(InstanceRequest::Show));
    EXPECT_TRUE(ProcessEventsUntil([&] { return running.Window()->isVisible(); }));
}

TEST_F(SingleInstanceStart, TheExitRequestEndsTheRunningInstance)
{
    Program& running = StartRunning();
    SendRaw(SingleInstance(RuntimeFolder()).SocketPath(), MakeInstanceMessage(InstanceRequest::Exit));
    // An exit request is seen as ClosingQuits turning true, with the window hidden.
    EXPECT_TRUE(ProcessEventsUntil([&] { return running.Window()->ClosingQuits(); }));
    EXPECT_FALSE(running.Window()->isVisible());
}

TEST_F(SingleInstanceStart, DestroyWithoutARunningInstanceEndsAtOnceShowingNothing)
{
    // Destroy with nothing running returns 0, creates no window and reports no error.
    program_ = Start({"Destroy"});
    EXPECT_EQ(program_->Start(), 0);
    EXPECT_EQ(program_->Window(), nullptr);
    EXPECT_TRUE(errors_.empty());
    // Nothing was left claiming to be the running instance.
    program_ = Start();
    EXPECT_EQ(program_->Start(), Program::kRunMessageLoop);
}

// The environment of the real program, with no display at all unless the platform is given.
QProcessEnvironment ProgramEnvironment(const QString& runtimeFolder, const QString& platform = {})
{
    // Removes every display variable so the child has no display unless a platform is given. It
    // removes QT_LOGGING_RULES so only a test that sets it gets debug output. XDG_RUNTIME_DIR
    // points at the fixture's runtime folder, where this process's instance listens.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "QT_LOGGING_RULES"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

struct ProgramRun {
    // Stays -1 only as the default; every return fills it from the process.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs quilbra-mouse to its end, keeping this process's own instance (if any) answering.
ProgramRun RunProgram(const QProcessEnvironment& environment, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILBRA_MOUSE_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Polls in 20 ms steps for at most 10 s. Blocking on waitForFinished alone would stop this
    // process's instance from answering the child's request.
    while (process.state() != QProcess::NotRunning && waited.elapsed() < 10000) {
        ProgramFixture::ProcessEvents(20);
        process.waitForFinished(20);
    }
    // A crash of the child fails here, whatever its exit code.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Help, version, "Destroy" and the request of a second start are settled before a display is
// opened, so they work where there is none.
TEST_F(SingleInstanceStart, WithoutADisplayHelpVersionAndDestroyAnswer)
{
    // No program is started in this process, so the runtime folder has no running instance and
    // Destroy finds nothing to end.
    const QProcessEnvironment environment = ProgramEnvironment(RuntimeFolder());
    const struct {
        QStringList arguments;
        QString out;
        // clang-format off
    } cases[] = {
        {{QStringLiteral("--help")}, QString::fromUtf8(kProgramHelp.data(), qsizetype(kProgramHelp.size()))},
        {{QStringLiteral("Hide"), QStringLiteral("-h")}, QString::fromUtf8(kProgramHelp.data(), qsizetype(kProgramHelp.size()))},
        {{QStringLiteral("--version")}, QStringLiteral("quilbra-mouse " QUILBRA_VERSION "\n")},
        {{QStringLiteral("Destroy")}, QString()},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(environment, c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, QString()) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(SingleInstanceStart, ASecondStartWithoutADisplayShowsTheRunningWindow)
{
    Program& running = StartRunning({"Hide"});
    ASSERT_FALSE(running.Window()->isVisible());
    // The child gets the same config folder and runtime folder but no display, and still reaches
    // the hidden running window.
    const ProgramRun second =
        RunProgram(ProgramEnvironment(RuntimeFolder()),
                   {QStringLiteral("--config-dir"), QString::fromStdString(UserFolder().string())});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.err, QString());
    EXPECT_TRUE(ProcessEventsUntil([&] { return running.Window()->isVisible(); }));
}

// The real program in two processes: the exit request from a start without a display, the
// wait, and its debug line when the instance category is switched on.
TEST_F(SingleInstanceStart, DestroyEndsTheRunningProcess)
{
    const QString program = QStringLiteral(QUILBRA_MOUSE_PATH);
    const QString configDir = QString::fromStdString(UserFolder().string());

    QProcess running;
    running.setProcessEnvironment(ProgramEnvironment(RuntimeFolder(), QStringLiteral("offscreen")));
    // This child gets the offscreen platform and a virtual receiver, so it can run normally
    // without a real display or device.
    running.start(program, {QStringLiteral("--config-dir"), configDir, QStringLiteral("--virtual-receiver")});
    ASSERT_TRUE(running.waitForStarted());
    const QString socketPath = SingleInstance(RuntimeFolder()).SocketPath();
    QElapsedTimer waited;
    waited.start();
    // Waits up to 10 s for the child to create its socket. waitForFinished(50) serves as a short
    // sleep that returns early if the child ends.
    while (!QFileInfo::exists(socketPath) && waited.elapsed() < 10000)
        running.waitForFinished(50);
    // On failure, prints the child's error output to show why it never listened.
    ASSERT_TRUE(QFileInfo::exists(socketPath)) << running.readAllStandardError().toStdString();

    QProcessEnvironment environment = ProgramEnvironment(RuntimeFolder());
    // With the instance category's debug switched on, Destroy writes exactly one line to standard
    // error, matched verbatim below.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quilbra.instance.debug=true"));
    const ProgramRun destroy =
        RunProgram(environment, {QStringLiteral("--config-dir"), configDir, QStringLiteral("Destroy")});
    EXPECT_EQ(destroy.exitCode, 0);
    EXPECT_EQ(destroy.err, QStringLiteral("quilbra.instance: QelWindow_IsProcessExist---return WAIT_OBJECT_0\n"));

    // It may have ended already while this process answered events.
    ASSERT_TRUE(running.state() == QProcess::NotRunning || running.waitForFinished(5000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    // A normal exit with 0 shows the child ended on the request rather than failing.
    EXPECT_EQ(running.exitCode(), 0);
}

} // namespace
