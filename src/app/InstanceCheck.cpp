#include "app/InstanceCheck.h"

#include "platform/ProcessWait.h"

#include <QEventLoop>
#include <QTimer>

namespace {

void EndRunningInstance(RunningInstance& running, const InstanceCheckOptions& options)
{
    // Opened before the request, so the handle cannot refer to a later process with the same id.
    const ProcessHandle process = ProcessHandle::Open(running.ProcessId());
    running.Send(InstanceRequest::Exit);
    if (IsProcessRunningAfterWait(process, options.exitWaitMs, *options.debug))
        process.Terminate();
}

// The shown window comes up before this start ends; whatever this process has to handle
// meanwhile (in a test, the other instance itself) is handled.
void LetShowSettle(int milliseconds)
{
    QEventLoop pause;
    QTimer::singleShot(milliseconds, &pause, &QEventLoop::quit);
    pause.exec();
}

} // namespace

StartDecision RunInstanceCheck(const CommandLine& commandLine, SingleInstance& instance,
                               const InstanceCheckOptions& options)
{
    if (instance.Claim())
        return commandLine.destroyMode ? StartDecision::Stop : StartDecision::Continue;
    const auto running = instance.ConnectToRunning(options.connectPatienceMs);
    if (!running)
        return StartDecision::Stop;
    if (commandLine.destroyMode) {
        EndRunningInstance(*running, options);
    } else {
        running->Send(InstanceRequest::Show);
        LetShowSettle(options.showSettleMs);
    }
    return StartDecision::Stop;
}
