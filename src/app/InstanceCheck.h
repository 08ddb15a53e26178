#pragma once

#include "app/CommandLine.h"
#include "platform/InstanceLog.h"
#include "platform/SingleInstance.h"

#include <ostream>

enum class StartDecision { Continue, Stop };

struct InstanceCheckOptions {
    int connectPatienceMs = SingleInstance::kConnectPatienceMs;
    int exitWaitMs = 2000;                        // how long "Destroy" lets the running instance end by itself
    int showSettleMs = 200;                       // pause after a show request, so that window comes up first
    std::ostream* debug = &InstanceDebugStream(); // where the wait writes its debug line
};

// Decides at start-up whether this process goes on. Without another instance a normal start
// continues (holding the instance lock) and "Destroy" stops. With one running, this start asks
// it to show its window or, with "Destroy", to exit — ending it by force only when it still
// runs after exitWaitMs — and then stops. An instance that holds the lock but cannot be reached
// is left alone, and this start stops as well.
StartDecision RunInstanceCheck(const CommandLine& commandLine, SingleInstance& instance,
                               const InstanceCheckOptions& options = {});
