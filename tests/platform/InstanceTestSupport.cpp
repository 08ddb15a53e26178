/*
 * Runs the quilbra_instance_peer program in a child process for the single-instance tests, and
 * creates the test program's QCoreApplication. Hold returns once the peer reports that it listens
 * and leaves it running. Send runs the peer to completion, and Finish waits for the child and
 * gathers the output it has not yet read.
 */
#include "InstanceTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>

void EnsureCoreApplication()
{
    // These are static so that the application object lasts for the rest of the test program and
    // argc and argv stay valid, as Qt requires.
    static int argc = 1;
    static char name[] = "instance-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

bool InstancePeer::Hold(const QString& folder, OnExitRequest onExit)
{
    process_.start(QStringLiteral(QUILBRA_INSTANCE_PEER),
                   {QStringLiteral("hold"), folder,
                    onExit == OnExitRequest::Obey ? QStringLiteral("obey") : QStringLiteral("ignore")});
    // Output can arrive in pieces, so it is collected and searched as a whole; 10 s with no new
    // output, or the peer ending, gives false.
    while (process_.waitForReadyRead(10000)) {
        output_ += QString::fromLocal8Bit(process_.readAll());
        if (output_.contains(QStringLiteral("listening\n")))
            return true;
    }
    return false;
}

bool InstancePeer::Send(const QString& socketPath, const QString& request, std::function<void()> modifier)
{
    // A modifier set here stays on process_ for any later start.
    if (modifier)
        process_.setChildProcessModifier(modifier);
    process_.start(QStringLiteral(QUILBRA_INSTANCE_PEER), {QStringLiteral("send"), socketPath, request});
    // True only for a normal exit with code 0, which the peer returns once its request is written.
    return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString InstancePeer::Finish()
{
    process_.waitForFinished(10000);
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

bool InstancePeer::RunnableByOthers()
{
    QFileInfo entry(QStringLiteral(QUILBRA_INSTANCE_PEER));
    // Walks from the program up to the root; any entry without execute permission for others makes
    // the answer false.
    for (;;) {
        if (!entry.permission(QFile::ExeOther))
            return false;
        if (entry.isRoot())
            return true;
        entry = QFileInfo(entry.absolutePath());
    }
}
