#pragma once

#include "platform/InstanceMessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

// The running instance as a later start reaches it: a connection to its socket and the process
// id the kernel reports for the other end.
class RunningInstance {
public:
    RunningInstance(std::unique_ptr<QLocalSocket> socket, std::int64_t processId);
    ~RunningInstance();

    std::int64_t ProcessId() const { return processId_; }

    // Sends the request with our identity pair; false when it could not be written.
    bool Send(InstanceRequest request);

private:
    std::unique_ptr<QLocalSocket> socket_;
    std::int64_t processId_;
};

// Marks the one running instance of the program for this user with a lock file and reaches it
// through a user-private local socket, both in the runtime folder. The running instance accepts
// requests only from processes of the same user that carry the identity pair, and announces
// them through ShowRequested and ExitRequested, after the connection is done with.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // How long a later start keeps trying to connect: the running instance may hold the lock
    // a moment before it listens.
    static constexpr int kConnectPatienceMs = 1000;
    // A connection that has not delivered a whole request by then is dropped.
    static constexpr int kRequestTimeoutMs = 1000;

    // $XDG_RUNTIME_DIR, or a folder private to the user when it is not set; empty when neither
    // is usable (not owned by the user).
    static QString DefaultRuntimeFolder();

    explicit SingleInstance(const QString& runtimeFolder = DefaultRuntimeFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the instance lock (removing one left by a process that died) and then listens.
    // False only when another live instance holds the lock. When the lock cannot be made at
    // all (no usable runtime folder), this start carries on as the only instance it can know of.
    bool Claim();

    bool IsListening() const { return server_.isListening(); }

    // Whether a live instance holds the lock now, found without taking it for good and without
    // an application object: a start decides with it whether it needs one to reach the other.
    bool IsClaimedElsewhere() const;

    QString LockFilePath() const;
    QString SocketPath() const;

    // Connects to the running instance, trying for up to patienceMs; null when nothing answers
    // or the other end belongs to another user.
    std::unique_ptr<RunningInstance> ConnectToRunning(int patienceMs = kConnectPatienceMs) const;

signals:
    void ShowRequested();
    void ExitRequested();

private:
    void AcceptConnections();
    void ReadRequest(QLocalSocket* socket);
    void Announce(InstanceRequest request);

    QString folder_; // before lock_, whose path is made from it
    QLockFile lock_;
    QLocalServer server_;
};
