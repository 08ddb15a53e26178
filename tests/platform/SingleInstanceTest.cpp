/*
 * Tests SingleInstance. Claim takes a lock in a runtime folder, and the first instance to take it
 * listens on a local socket there. A later instance fails Claim, connects with ConnectToRunning
 * and sends one InstanceRequest, which the running instance emits as ShowRequested or
 * ExitRequested. Announcements counts those signals, and RawConnection, WriteAll and MessageBytes
 * write raw or encoded bytes to the socket to try split, foreign and malformed messages.
 * InstancePeer runs an instance in another process, which the tests use for cross-process
 * requests, taking over after a killed instance and refusing another user's sender.
 */
#include "platform/SingleInstance.h"

#include "InstanceTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Counts what a running instance announces.
struct Announcements {
    explicit Announcements(SingleInstance& instance)
    {
        QObject::connect(&instance, &SingleInstance::ShowRequested, [this] { ++show; });
        QObject::connect(&instance, &SingleInstance::ExitRequested, [this] { ++exit; });
    }
    int show = 0;
    int exit = 0;
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        // Each test gets its own empty temporary folder, so no lock or socket carries over between
        // tests.
        ASSERT_TRUE(folder_.isValid());
    }

    QTemporaryDir folder_;
};

std::unique_ptr<QLocalSocket> RawConnection(const QString& path)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    // A failed connection is reported but the socket is still returned, so the test goes on and
    // fails on what follows.
    EXPECT_TRUE(socket->waitForConnected(1000)) << path.toStdString();
    return socket;
}

void WriteAll(QLocalSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    // flush pushes the bytes out without an event loop.
    socket.flush();
}

QByteArray MessageBytes(const InstanceMessageRecord& record)
{
    const InstanceMessageBytes bytes = EncodeInstanceMessage(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

TEST_F(SingleInstanceTest, OnlyTheFirstClaimsAndListens)
{
    SingleInstance first(folder_.path());
    SingleInstance second(folder_.path());
    EXPECT_TRUE(first.Claim());
    EXPECT_TRUE(first.IsListening());
    // Both instances live in one process and share the folder; the lock alone makes the second one
    // fail.
    EXPECT_FALSE(second.Claim());
    EXPECT_FALSE(second.IsListening());
}

TEST_F(SingleInstanceTest, SocketIsOpenToItsUserOnly)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    // Every group and other bit; the socket must have none of them.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_TRUE(QFile::exists(running.SocketPath()));
    EXPECT_EQ(QFile::permissions(running.SocketPath()) & others, QFile::Permissions());
}

TEST_F(SingleInstanceTest, LockIsFreeAgainWhenTheInstanceEnds)
{
    {
        SingleInstance first(folder_.path());
        ASSERT_TRUE(first.Claim());
    }
    SingleInstance next(folder_.path());
    EXPECT_TRUE(next.Claim());
    EXPECT_TRUE(next.IsListening());
}

class RequestDeliveryTest : public SingleInstanceTest, public testing::WithParamInterface<InstanceRequest> {};

TEST_P(RequestDeliveryTest, ReachesTheRunningInstanceAsItsSignal)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    const Announcements announced(running);

    SingleInstance later(folder_.path());
    ASSERT_FALSE(later.Claim());
    auto connection = later.ConnectToRunning();
    ASSERT_NE(connection, nullptr);
    // The running instance is in this process, so the pid it reports is our own.
    EXPECT_EQ(connection->ProcessId(), QCoreApplication::applicationPid());
    ASSERT_TRUE(connection->Send(GetParam()));
    // Closing the connection before waiting shows the request does not depend on the sender
    // staying connected.
    connection.reset();

    const bool isExit = GetParam() == InstanceRequest::Exit;
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show + announced.exit > 0; }));
    EXPECT_EQ(announced.exit, isExit ? 1 : 0);
    EXPECT_EQ(announced.show, isExit ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestDeliveryTest, testing::Values(InstanceRequest::Show, InstanceRequest::Exit),
                         [](const auto& info) { return info.param == InstanceRequest::Show ? "Show" : "Exit"; });

TEST_F(SingleInstanceTest, RequestArrivingInPiecesIsAccepted)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    const Announcements announced(running);

    const QByteArray message = MessageBytes(MakeInstanceMessage(InstanceRequest::Show));
    auto client = RawConnection(running.SocketPath());
    WriteAll(*client, message.left(5));
    // The predicate is always false, so this only runs the event loop for 100 ms to give a wrongly
    // early announcement time to happen.
    ProcessEventsUntil([] { return false; }, 100);
    EXPECT_EQ(announced.show, 0);
    WriteAll(*client, message.mid(5));
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show == 1; }));
}

// Every bad connection is dropped without an announcement, and the instance still answers a good
// request meanwhile; a peer that stops half-way is cut off after a while.
TEST_F(SingleInstanceTest, IgnoresForeignAndMalformedMessages)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    const Announcements announced(running);

    const QByteArray show = MessageBytes(MakeInstanceMessage(InstanceRequest::Show));
    // Encoded records whose fields do not all match a valid request, twelve zero bytes, a long run
    // of 0xFF, a valid message cut to 11 bytes, and nothing at all.
    const std::vector<QByteArray> badMessages{
        MessageBytes({1137, kInstanceIdentityFirst + 1, kInstanceIdentitySecond}),
        MessageBytes({1135, kInstanceIdentityFirst, 0}),
        MessageBytes({1136, kInstanceIdentityFirst, kInstanceIdentitySecond}),
        QByteArray(12, '\0'),
        QByteArray(4096, '\xff'),
        show.left(11),
        QByteArray(),
    };
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (const QByteArray& bytes : badMessages) {
        clients.push_back(RawConnection(running.SocketPath()));
        WriteAll(*clients.back(), bytes);
    }
    auto good = RawConnection(running.SocketPath());
    WriteAll(*good, show);

    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show == 1; }));
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](const auto& c) { return c->state() == QLocalSocket::UnconnectedState; });
    }));
    EXPECT_EQ(announced.show, 1);
    EXPECT_EQ(announced.exit, 0);
}

TEST_F(SingleInstanceTest, NothingToConnectTo)
{
    SingleInstance later(folder_.path());
    // With no instance listening, ConnectToRunning gives up after 100 ms and returns null.
    EXPECT_EQ(later.ConnectToRunning(100), nullptr);
}

TEST_F(SingleInstanceTest, WithoutAUsableFolderTheStartCarriesOnAlone)
{
    const QString workingFolder = QDir::currentPath();
    // Working in the temporary folder makes a relative or empty runtime folder land there, so the
    // check below would also see any file created there.
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    for (const QString& runtimeFolder : {folder_.filePath(QStringLiteral("missing")), QString()}) {
        SingleInstance instance(runtimeFolder);
        EXPECT_TRUE(instance.Claim());
        EXPECT_FALSE(instance.IsListening());
    }
    // Neither attempt may leave a file behind.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QDir::setCurrent(workingFolder);
}

TEST_F(SingleInstanceTest, InstanceInAnotherProcessIsFoundAndAsked)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.Hold(folder_.path(), InstancePeer::OnExitRequest::Obey));

    SingleInstance later(folder_.path());
    ASSERT_FALSE(later.Claim());
    auto connection = later.ConnectToRunning();
    ASSERT_NE(connection, nullptr);
    // The connection reports the pid of the peer process, not our own.
    EXPECT_EQ(connection->ProcessId(), peer.ProcessId());
    ASSERT_TRUE(connection->Send(InstanceRequest::Show));
    connection->Send(InstanceRequest::Exit); // may already find the connection closed
    connection.reset();

    // One request per connection: the exit request sent behind the show request is dropped.
    connection = later.ConnectToRunning();
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->Send(InstanceRequest::Exit));
    // The peer's output lists each request it acted on, in order, proving only one request per
    // connection counts.
    EXPECT_EQ(peer.Finish(), QStringLiteral("listening\nshow-request\nexit-request\n"));
    EXPECT_EQ(peer.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.Process().exitCode(), 0);
}

TEST_F(SingleInstanceTest, LockAndSocketOfADeadInstanceAreTakenOver)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.Hold(folder_.path(), InstancePeer::OnExitRequest::Obey));
    // Killing the peer leaves its lock file behind, as the next line checks.
    peer.Process().kill();
    peer.Finish();
    ASSERT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("quilbra-mouse.lock"))));

    SingleInstance next(folder_.path());
    // A fresh instance claims despite the stale lock file and listens on the socket path again.
    ASSERT_TRUE(next.Claim());
    ASSERT_TRUE(next.IsListening());
    const Announcements announced(next);

    SingleInstance later(folder_.path());
    auto connection = later.ConnectToRunning();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->ProcessId(), QCoreApplication::applicationPid());
    ASSERT_TRUE(connection->Send(InstanceRequest::Show));
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show == 1; }));
}

// The kernel's record of the sender decides, so only root can run a sender of another user here.
// The socket is opened to everyone for the test; the row for our own user shows the sender works.
TEST_F(SingleInstanceTest, RequestFromAnotherUserDoesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    if (!InstancePeer::RunnableByOthers())
        GTEST_SKIP() << "the build folder is private, so another user cannot run the peer program";
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    const Announcements announced(running);
    // Others need search permission on the folder to reach the socket inside it.
    QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) | QFile::ExeOther);
    QFile::setPermissions(running.SocketPath(), QFile::Permissions(0x7777));

    InstancePeer foreign;
    const bool sent = foreign.Send(running.SocketPath(), QStringLiteral("show"), [] {
        const gid_t nobody = 65534;
        // The groups must be dropped before setuid, because giving up root removes the right to
        // change them. If any call fails, the process exits with 126 instead of sending as root.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(126);
    });
    // On failure the peer's output is printed to show why.
    ASSERT_TRUE(sent) << foreign.Finish().toStdString();
    InstancePeer own;
    // Our own user's exit request comes after the foreign one and must be obeyed.
    ASSERT_TRUE(own.Send(running.SocketPath(), QStringLiteral("exit")));

    // Connections are taken in order, so the foreign one has been dealt with once ours arrives.
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.exit == 1; }));
    // The foreign show request never produced an announcement.
    EXPECT_EQ(announced.show, 0);
}
