#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "platform/InstanceMessage.h"
#include "platform/SingleInstance.h"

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

class SecondStartShows : public ProgramFixture, public ::testing::WithParamInterface<SecondStartCase> {};

// Only exactly one "Destroy" asks for the end; every other line asks the running one to show.
TEST_P(SecondStartShows, TheRunningWindowAndEndsItself)
{
    Program& running = StartRunning({"Hide"});
    ASSERT_FALSE(running.Form()->isVisible());

    std::unique_ptr<Program> second = Start(GetParam().words);
    EXPECT_EQ(second->Start(), 0);
    EXPECT_EQ(second->Form(), nullptr);
    ProcessEvents(300);
    EXPECT_TRUE(running.Form()->isVisible());
    EXPECT_FALSE(running.Form()->ClosingQuits());
}

INSTANTIATE_TEST_SUITE_P(Lines, SecondStartShows,
                         ::testing::Values(SecondStartCase{"plain", {}}, SecondStartCase{"hide", {"Hide"}},
                                           SecondStartCase{"lowercase", {"destroy"}},
                                           SecondStartCase{"two words", {"Destroy", "Hide"}}),
                         [](const auto& info) {
                             std::string name = info.param.description;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

void SendRaw(const QString& socketPath, const InstanceMessageRecord& record)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    ASSERT_TRUE(socket.waitForConnected(1000));
    const InstanceMessageBytes bytes = EncodeInstanceMessage(record);
    socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    ASSERT_TRUE(socket.waitForBytesWritten(1000));
    ProgramFixture::ProcessEvents(200);
}

TEST_F(SingleInstanceStart, RequestsWithAWrongIdentityPairDoNothing)
{
    Program& running = StartRunning({"Hide"});
    const QString socketPath = SingleInstance(RuntimeFolder()).SocketPath();
    for (const InstanceRequest request : {InstanceRequest::Show, InstanceRequest::Exit}) {
        InstanceMessageRecord wrongFirst = MakeInstanceMessage(request);
        wrongFirst.identityFirst ^= 1;
        InstanceMessageRecord wrongSecond = MakeInstanceMessage(request);
        wrongSecond.identitySecond ^= 0x100;
        SendRaw(socketPath, wrongFirst);
        SendRaw(socketPath, wrongSecond);
    }
    EXPECT_FALSE(running.Form()->isVisible());
    EXPECT_FALSE(running.Form()->ClosingQuits());

    SendRaw(socketPath, MakeInstanceMessage(InstanceRequest::Show));
    EXPECT_TRUE(running.Form()->isVisible());
}

TEST_F(SingleInstanceStart, TheExitRequestEndsTheRunningInstance)
{
    Program& running = StartRunning();
    SendRaw(SingleInstance(RuntimeFolder()).SocketPath(), MakeInstanceMessage(InstanceRequest::Exit));
    EXPECT_TRUE(running.Form()->ClosingQuits());
    EXPECT_FALSE(running.Form()->isVisible());
}

TEST_F(SingleInstanceStart, DestroyWithoutARunningInstanceEndsAtOnceShowingNothing)
{
    program_ = Start({"Destroy"});
    EXPECT_EQ(program_->Start(), 0);
    EXPECT_EQ(program_->Form(), nullptr);
    EXPECT_TRUE(errors_.empty());
    // Nothing was left claiming to be the running instance.
    program_ = Start();
    EXPECT_EQ(program_->Start(), Program::RunMessageLoop);
}

// The real program in two processes: the exit request, the wait and its debug line.
TEST_F(SingleInstanceStart, DestroyEndsTheRunningProcess)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
    const QString program = QStringLiteral(QUILBRA_MOUSE_PATH);
    const QString configDir = QString::fromStdString(UserFolder().string());

    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(program, {QStringLiteral("--config-dir"), configDir, QStringLiteral("--virtual-receiver")});
    ASSERT_TRUE(running.waitForStarted());
    const QString socketPath = SingleInstance(RuntimeFolder()).SocketPath();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(socketPath) && waited.elapsed() < 10000)
        running.waitForFinished(50);
    ASSERT_TRUE(QFileInfo::exists(socketPath)) << running.readAllStandardError().toStdString();

    QProcess destroy;
    destroy.setProcessEnvironment(environment);
    destroy.start(program, {QStringLiteral("--config-dir"), configDir, QStringLiteral("Destroy")});
    ASSERT_TRUE(destroy.waitForFinished(10000));
    EXPECT_EQ(destroy.exitCode(), 0);
    EXPECT_TRUE(destroy.readAllStandardError().contains("QelWindow_IsProcessExist---return WAIT_OBJECT_0"));

    ASSERT_TRUE(running.waitForFinished(5000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
}

} // namespace
