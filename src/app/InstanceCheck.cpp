#include "app/InstanceCheck.h"

#include "platform/ProcessWait.h"

#include <QThread>

namespace {

void endRunningInstance(RunningInstance& running, const InstanceCheckOptions& options)
{
    // Opened before the request, so the handle cannot refer to a later process with the same id.
    const ProcessHandle process = ProcessHandle::open(running.processId());
    running.send(InstanceRequest::Exit);
    if (IsProcessRunningAfterWait(process, options.exitWaitMs, *options.debug))
        process.terminate();
}

} // namespace

StartDecision RunInstanceCheck(const CommandLine& commandLine, SingleInstance& instance,
                               const InstanceCheckOptions& options)
{
    if (instance.claim())
        return commandLine.destroyMode ? StartDecision::Stop : StartDecision::Continue;
    const auto running = instance.connectToRunning(options.connectPatienceMs);
    if (!running)
        return StartDecision::Stop;
    if (commandLine.destroyMode) {
        endRunningInstance(*running, options);
    } else {
        running->send(InstanceRequest::Show);
        QThread::msleep(options.showSettleMs);
    }
    return StartDecision::Stop;
}
