#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Options every program of ours takes, wherever they stand on the line.
struct ProgramOptions {
    std::optional<std::string> configDir;       // --config-dir DIR
    std::optional<std::string> virtualReceiver; // --virtual-receiver[=OPTIONS]; empty text = defaults
};

// What quilbra-mouse was started to do.
struct CommandLine {
    ProgramOptions options;
    bool destroyMode = false;  // "Destroy": end the running instance, show nothing
    bool showOnConnect = true; // false with "Hide"
    bool help = false;         // "--help" or "-h" anywhere: print the help, start nothing
    bool version = false;      // "--version" anywhere: print the version, start nothing
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes the program options out of arguments (those after the program name) and returns the
// other words in their order. Throws CommandLineError when --config-dir has no folder or an
// empty one.
std::vector<std::string> TakeProgramOptions(const std::vector<std::string>& arguments, ProgramOptions& options);

// The program options are taken out first; only then are the remaining words counted and
// compared: exactly one "Destroy" or exactly one "Hide", case-sensitive; anything else is a
// normal start. "--help", "-h" and "--version" are noted wherever they stand.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What `quilbra-mouse --help` prints.
extern const std::string_view kProgramHelp;
