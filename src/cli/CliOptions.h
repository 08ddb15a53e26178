#pragma once

#include <optional>
#include <string>
#include <vector>

// Options every quilbra-mousectl command may use, taken out of the command line before the
// command itself sees its arguments.
struct CliOptions {
    std::optional<std::string> configDir;        // --config-dir DIR
    std::optional<std::string> virtualReceiver;  // --virtual-receiver[=OPTIONS]; empty text = defaults
};

// A command gets the words after its name and returns the process exit code.
using CommandArgs = std::vector<std::string>;
