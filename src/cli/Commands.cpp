#include "Commands.h"

// Each command group adds its row here and its source file to CMakeLists.txt.
const CommandEntry kCommands[] = {
    {"help", "help", [](const CliOptions&, const CommandArgs&) { return 0; }},
    {"descriptor", "descriptor FILE", runDescriptor},
};
const std::size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);
