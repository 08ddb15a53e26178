#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What quilbra-mouse was started to do.
struct CommandLine {
    std::optional<std::string> configDir;        // --config-dir DIR
    std::optional<std::string> virtualReceiver;  // --virtual-receiver[=OPTIONS]; empty text = defaults
    bool destroyMode = false;                    // "Destroy": end the running instance, show nothing
    bool showOnConnect = true;                   // false with "Hide"
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// arguments are those after the program name. Our own options may stand anywhere and are taken
// out first; only then are the remaining words counted and compared (exactly one "Destroy" or
// exactly one "Hide", case-sensitive; anything else is a normal start).
// Throws CommandLineError when --config-dir has no folder or an empty one.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
