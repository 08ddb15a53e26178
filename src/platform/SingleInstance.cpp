/*
 * Keeps one instance per user. The first start holds a lock file and listens on a local socket
 * beside it, and later starts connect to that socket to send a single fixed-size request. Claim
 * takes the lock, clears a leftover socket file and listens; ConnectToRunning retries the
 * connection until a deadline and accepts only a peer of the same user. On the listening side,
 * AcceptConnections vets each peer by its credentials, ReadRequest takes the first whole message
 * and closes the connection, and Announce emits the matching signal through the event queue.
 */
#include "platform/SingleInstance.h"

#include "platform/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <optional>

namespace {

const QString kLockFileName = QStringLiteral("quilbra-mouse.lock");
const QString kSocketName = QStringLiteral("quilbra-mouse.socket");
constexpr int kConnectRetryMs = 50;
constexpr int kWriteTimeoutMs = 1000;

// The process id of the other end when it runs as our user.
std::optional<std::int64_t> PeerOfSameUser(const QLocalSocket& socket)
{
    // A peer whose credentials cannot be read is treated like one of another user.
    const auto credentials = PeerCredentialsOf(socket.socketDescriptor());
    if (!credentials || credentials->userId != CurrentUserId())
        return std::nullopt;
    return credentials->processId;
}

void DropConnection(QLocalSocket* socket)
{
    // abort discards unsent data and closes at once; deleteLater defers destruction, because this
    // runs inside the socket's own signal handlers.
    socket->abort();
    socket->deleteLater();
}

std::unique_ptr<QLocalSocket> ConnectOnce(const QString& path)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    // The connection may complete inside connectToServer; otherwise it waits one retry interval,
    // so each attempt in ConnectToRunning's loop takes up to twice kConnectRetryMs.
    if (socket->state() != QLocalSocket::ConnectedState && !socket->waitForConnected(kConnectRetryMs))
        return nullptr;
    return socket;
}

} // namespace

RunningInstance::RunningInstance(std::unique_ptr<QLocalSocket> socket, std::int64_t processId)
    : socket_(std::move(socket)), processId_(processId)
{
}

RunningInstance::~RunningInstance()
{
    // disconnectFromServer, unlike abort, lets data still pending be written before the connection
    // closes.
    socket_->disconnectFromServer();
}

bool RunningInstance::Send(InstanceRequest request)
{
    const InstanceMessageBytes bytes = EncodeInstanceMessage(MakeInstanceMessage(request));
    // A short write counts as failure; the loop below then waits until Qt's buffer is drained,
    // each wait bounded by kWriteTimeoutMs.
    if (socket_->write(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != qint64(bytes.size()))
        return false;
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(kWriteTimeoutMs))
            return false;
    }
    return true;
}

QString SingleInstance::DefaultRuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::SingleInstance(const QString& runtimeFolder, QObject* parent)
    : QObject(parent), folder_(runtimeFolder), lock_(LockFilePath())
{
    lock_.setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    // UserAccessOption limits the socket file to this user, on top of the credential check of each
    // peer.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

SingleInstance::~SingleInstance()
{
    // The server closes before the lock is released, so a start that takes the lock next finds no
    // listener of this instance.
    server_.close();
    lock_.unlock();
}

QString SingleInstance::LockFilePath() const
{
    return QDir(folder_).filePath(kLockFileName);
}

QString SingleInstance::SocketPath() const
{
    return QDir(folder_).filePath(kSocketName);
}

bool SingleInstance::Claim()
{
    // With no runtime folder there is neither lock nor socket: the start counts as the only
    // instance and IsListening stays false.
    if (folder_.isEmpty())
        return true;
    // tryLock(0) does not wait. Any failure other than a lock held by a live process also returns
    // true, letting the start run as the only instance.
    if (!lock_.tryLock(0))
        return lock_.error() != QLockFile::LockFailedError;
    // Holding the lock, any socket file left behind is a dead instance's.
    QLocalServer::removeServer(SocketPath());
    server_.listen(SocketPath());
    return true;
}

bool SingleInstance::IsClaimedElsewhere() const
{
    if (folder_.isEmpty())
        return false;
    // A separate QLockFile on the same path leaves lock_ untouched; with stale time 0, a lock left
    // by a dead process is removed and taken here, then released, giving false.
    QLockFile probe(LockFilePath());
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    // Errors other than a live holder also give false.
    return probe.error() == QLockFile::LockFailedError;
}

std::unique_ptr<RunningInstance> SingleInstance::ConnectToRunning(int patienceMs) const
{
    // The deadline counts from now; a patience of 0 still gives one attempt before hasExpired ends
    // the loop.
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        if (auto socket = ConnectOnce(SocketPath())) {
            const auto processId = PeerOfSameUser(*socket);
            // The first connection that succeeds ends the loop: a peer of another user gives null
            // at once rather than another try.
            return processId ? std::make_unique<RunningInstance>(std::move(socket), *processId) : nullptr;
        }
        if (deadline.hasExpired())
            return nullptr;
        QThread::msleep(kConnectRetryMs);
    }
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Deletion on disconnect covers every path a connection can leave by: a dropped peer, a
        // finished request or a timed-out one.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerOfSameUser(*socket)) {
            DropConnection(socket);
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        // The timer is parented to the socket, so it goes away when the socket is deleted first;
        // otherwise it drops a peer that has not sent a whole message by kRequestTimeoutMs.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { DropConnection(socket); });
        // Bytes may already be buffered before readyRead was connected, so the first read is tried
        // at once.
        ReadRequest(socket);
    }
}

// One request per connection: the first whole message is read, the connection closed, and
// anything else the peer sent is dropped with it.
void SingleInstance::ReadRequest(QLocalSocket* socket)
{
    // Fewer bytes than one message: wait for the next readyRead or the timeout.
    if (socket->bytesAvailable() < qint64(kInstanceMessageSize))
        return;
    InstanceMessageBytes bytes{};
    socket->read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    DropConnection(socket);
    // Only a message that AcceptedRequest turns into a request is announced; any other is dropped
    // without a reply.
    if (const auto request = AcceptedRequest(DecodeInstanceMessage(bytes)))
        Announce(*request);
}

// Queued, so a receiver that ends the program or deletes this object does so outside the
// socket's own signal handling.
void SingleInstance::Announce(InstanceRequest request)
{
    const auto signal =
        request == InstanceRequest::Exit ? &SingleInstance::ExitRequested : &SingleInstance::ShowRequested;
    QMetaObject::invokeMethod(this, signal, Qt::QueuedConnection);
}
