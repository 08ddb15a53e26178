#include "Commands.h"

// Each command group adds its row here and its source file to CMakeLists.txt.
const CommandEntry kCommands[] = {
    {"help", "help", [](const CliOptions&, const CommandArgs&) { return 0; }},
    {"descriptor", "descriptor FILE", runDescriptor},
    {"devices", "devices", runDevices},
    {"apply", "apply [--profile 1..5] [--trace]", runApply},
    {"battery", "battery [--wait SECONDS]", runBattery},
    {"receiver-state", "receiver-state [COMMAND ...]  (with --virtual-receiver)", runReceiverState},
};
const std::size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);
