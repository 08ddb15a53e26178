#include "app/InstanceCheck.h"

#include "platform/ProcessWait.h"

#include <QThread>

namespace {

void EndRunningInstance(RunningInstance& running, const InstanceCheckOptions& options)
{
    // Opened before the request, so the handle cannot refer to a later process with the same id.
    const ProcessHandle process = ProcessHandle::Open(running.ProcessId());
    running.Send(InstanceRequest::Exit);
    if (IsProcessRunningAfterWait(process, options.exitWaitMs, *options.debug))
        process.Terminate();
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
        QThread::msleep(options.showSettleMs);
    }
    return StartDecision::Stop;
}
