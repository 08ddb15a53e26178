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
        QObject::connect(&instance, &SingleInstance::showRequested, [this] { ++show; });
        QObject::connect(&instance, &SingleInstance::exitRequested, [this] { ++exit; });
    }
    int show = 0;
    int exit = 0;
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_TRUE(folder.isValid());
    }

    QTemporaryDir folder;
};

std::unique_ptr<QLocalSocket> rawConnection(const QString& path)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    EXPECT_TRUE(socket->waitForConnected(1000)) << path.toStdString();
    return socket;
}

void writeAll(QLocalSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    socket.flush();
}

QByteArray messageBytes(const InstanceMessageRecord& record)
{
    const InstanceMessageBytes bytes = EncodeInstanceMessage(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

TEST_F(SingleInstanceTest, OnlyTheFirstClaimsAndListens)
{
    SingleInstance first(folder.path());
    SingleInstance second(folder.path());
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(first.isListening());
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.isListening());
}

TEST_F(SingleInstanceTest, SocketIsOpenToItsUserOnly)
{
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_TRUE(QFile::exists(running.socketPath()));
    EXPECT_EQ(QFile::permissions(running.socketPath()) & others, QFile::Permissions());
}

TEST_F(SingleInstanceTest, LockIsFreeAgainWhenTheInstanceEnds)
{
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.claim());
    EXPECT_TRUE(next.isListening());
}

class RequestDeliveryTest : public SingleInstanceTest, public testing::WithParamInterface<InstanceRequest> {};

TEST_P(RequestDeliveryTest, ReachesTheRunningInstanceAsItsSignal)
{
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    const Announcements announced(running);

    SingleInstance later(folder.path());
    ASSERT_FALSE(later.claim());
    auto connection = later.connectToRunning();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->processId(), QCoreApplication::applicationPid());
    ASSERT_TRUE(connection->send(GetParam()));
    connection.reset();

    const bool isExit = GetParam() == InstanceRequest::Exit;
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show + announced.exit > 0; }));
    EXPECT_EQ(announced.exit, isExit ? 1 : 0);
    EXPECT_EQ(announced.show, isExit ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestDeliveryTest,
                         testing::Values(InstanceRequest::Show, InstanceRequest::Exit),
                         [](const auto& info) { return info.param == InstanceRequest::Show ? "Show" : "Exit"; });

TEST_F(SingleInstanceTest, RequestArrivingInPiecesIsAccepted)
{
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    const Announcements announced(running);

    const QByteArray message = messageBytes(MakeInstanceMessage(InstanceRequest::Show));
    auto client = rawConnection(running.socketPath());
    writeAll(*client, message.left(5));
    ProcessEventsUntil([] { return false; }, 100);
    EXPECT_EQ(announced.show, 0);
    writeAll(*client, message.mid(5));
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.show == 1; }));
}

// Every bad connection is dropped without an announcement, and the instance still answers a good
// request meanwhile; a peer that stops half-way is cut off after a while.
TEST_F(SingleInstanceTest, IgnoresForeignAndMalformedMessages)
{
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    const Announcements announced(running);

    const QByteArray show = messageBytes(MakeInstanceMessage(InstanceRequest::Show));
    const std::vector<QByteArray> badMessages{
        messageBytes({1137, kInstanceIdentityFirst + 1, kInstanceIdentitySecond}),
        messageBytes({1135, kInstanceIdentityFirst, 0}),
        messageBytes({1136, kInstanceIdentityFirst, kInstanceIdentitySecond}),
        QByteArray(12, '\0'),
        QByteArray(4096, '\xff'),
        show.left(11),
        QByteArray(),
    };
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (const QByteArray& bytes : badMessages) {
        clients.push_back(rawConnection(running.socketPath()));
        writeAll(*clients.back(), bytes);
    }
    auto good = rawConnection(running.socketPath());
    writeAll(*good, show);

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
    SingleInstance later(folder.path());
    EXPECT_EQ(later.connectToRunning(100), nullptr);
}

TEST_F(SingleInstanceTest, WithoutAUsableFolderTheStartCarriesOnAlone)
{
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString& runtimeFolder : {folder.filePath(QStringLiteral("missing")), QString()}) {
        SingleInstance instance(runtimeFolder);
        EXPECT_TRUE(instance.claim());
        EXPECT_FALSE(instance.isListening());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QDir::setCurrent(workingFolder);
}

TEST_F(SingleInstanceTest, InstanceInAnotherProcessIsFoundAndAsked)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.hold(folder.path(), InstancePeer::OnExitRequest::Obey));

    SingleInstance later(folder.path());
    ASSERT_FALSE(later.claim());
    auto connection = later.connectToRunning();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->processId(), peer.processId());
    ASSERT_TRUE(connection->send(InstanceRequest::Show));
    connection->send(InstanceRequest::Exit);  // may already find the connection closed
    connection.reset();

    // One request per connection: the exit request sent behind the show request is dropped.
    connection = later.connectToRunning();
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->send(InstanceRequest::Exit));
    EXPECT_EQ(peer.finish(), QStringLiteral("listening\nshow-request\nexit-request\n"));
    EXPECT_EQ(peer.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.process().exitCode(), 0);
}

TEST_F(SingleInstanceTest, LockAndSocketOfADeadInstanceAreTakenOver)
{
    InstancePeer peer;
    ASSERT_TRUE(peer.hold(folder.path(), InstancePeer::OnExitRequest::Obey));
    peer.process().kill();
    peer.finish();
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("quilbra-mouse.lock"))));

    SingleInstance next(folder.path());
    ASSERT_TRUE(next.claim());
    ASSERT_TRUE(next.isListening());
    const Announcements announced(next);

    SingleInstance later(folder.path());
    auto connection = later.connectToRunning();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->processId(), QCoreApplication::applicationPid());
    ASSERT_TRUE(connection->send(InstanceRequest::Show));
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
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    const Announcements announced(running);
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther);
    QFile::setPermissions(running.socketPath(), QFile::Permissions(0x7777));

    InstancePeer foreign;
    const bool sent = foreign.send(running.socketPath(), QStringLiteral("show"), [] {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(126);
    });
    ASSERT_TRUE(sent) << foreign.finish().toStdString();
    InstancePeer own;
    ASSERT_TRUE(own.send(running.socketPath(), QStringLiteral("exit")));

    // Connections are taken in order, so the foreign one has been dealt with once ours arrives.
    EXPECT_TRUE(ProcessEventsUntil([&] { return announced.exit == 1; }));
    EXPECT_EQ(announced.show, 0);
}
