#include "Commands.h"

// Each command group adds its row here and its source file to CMakeLists.txt.
const CommandEntry kCommands[] = {
    {"profiles", "profiles reset [1..5|all]", RunProfilesCommand},
    {"profile", "profile show FILE", RunProfileCommand},
    {"keys", "keys", RunKeysCommand},
    {"macros", "macros list | macros show N", RunMacrosCommand},
    {"settings", "settings", RunSettingsCommand},
    {"descriptor", "descriptor FILE", RunDescriptorCommand},
    {"devices", "devices", RunDevicesCommand},
    {"apply", "apply [--profile 1..5] [--trace]", RunApplyCommand},
    {"battery", "battery [--wait SECONDS]", RunBatteryCommand},
    {"receiver-state", "receiver-state [COMMAND ...]  (with --virtual-receiver)", RunReceiverStateCommand},
};
const std::size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);
