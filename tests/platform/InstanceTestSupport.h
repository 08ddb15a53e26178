#pragma once

#include "support/EventWait.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// The tests' event loop needs an application object; made once for the whole test program.
void EnsureCoreApplication();

// quilbra_instance_peer in a child process.
class InstancePeer {
public:
    enum class OnExitRequest { Obey, Ignore };

    // Starts it holding the instance in folder; true once it listens.
    bool Hold(const QString& folder, OnExitRequest onExit);
    // Runs it to send one request to socketPath; modifier runs in the child before the program.
    bool Send(const QString& socketPath, const QString& request, std::function<void()> modifier = {});

    // Whether a user other than the owner can run the peer: every folder on its path and the
    // program itself must let others in (a build tree under a private folder does not).
    static bool RunnableByOthers();

    QProcess& Process() { return process_; }
    qint64 ProcessId() const { return process_.processId(); }
    // Waits for the child to end and returns everything it wrote to stdout.
    QString Finish();

private:
    QProcess process_;
    QString output_;
};
