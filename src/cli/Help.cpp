/*
 * Builds the text of --help, help COMMAND and --version. PrintHelp lays command usages and option
 * names in one column as wide as the longest of either. Continuation lines of an option are
 * printed under an empty name.
 */
#include "Help.h"

#include "i18n/FileVersion.h"

#include <algorithm>
#include <iomanip>
#include <iterator>

namespace {

constexpr std::string_view kIntroduction =
    "quilbra-mousectl: the command-line tool of quilbra-mouse, which configures the Quilbra wireless\n"
    "gaming mouse through its USB receiver. It reads and writes the same files as the window program.\n";

constexpr std::string_view kUsage =
    "usage: quilbra-mousectl [--config-dir DIR] [--virtual-receiver[=OPTIONS]] COMMAND [ARGUMENTS]\n"
    "       quilbra-mousectl help [COMMAND] | --help | --version\n";

// An option has up to four lines; the unused ones stay empty and end its listing.
struct OptionHelp {
    std::string_view name;
    std::string_view lines[4];
};

const OptionHelp kOptions[] = {
    {"--config-dir DIR", {"the user folder (default ~/.config/quilbra-mouse)"}},
    {"--virtual-receiver[=OPTIONS]",
     {"an emulated receiver; OPTIONS, comma-separated: latency=MS,",
      "battery=V (a raw reading 0..255 every second), charging, full,",
      "cpi=N, and the faults drop=N, late=N:MS, wrong=N, short=N,", "unplug=N (N counts commands from 1)"}},
    {"-h, --help", {"this help; help COMMAND for one command"}},
    {"--version", {"the version"}},
};

constexpr std::string_view kConventions =
    "Results go to standard output, one record per line, in the forms `help COMMAND` describes;\n"
    "notes and errors go to standard error, each line starting with \"quilbra-mousectl: \".\n"
    "Exit codes: 0 done, 1 failed, 2 usage error or no receiver.\n";

} // namespace

void PrintHelp(std::ostream& out)
{
    // For example, if the longest usage is 30 characters and the longest option name is 28, the
    // width is 30, and every name is padded to 30 before its text.
    std::size_t width = 0;
    for (const CommandEntry& command : kCommands)
        width = std::max(width, command.usage.size());
    for (const OptionHelp& option : kOptions)
        width = std::max(width, option.name.size());
    const auto row = [&out, width](std::string_view name, std::string_view text) {
        out << "  " << std::left << std::setw(static_cast<int>(width)) << name << "  " << text << '\n';
    };

    out << kIntroduction << '\n' << kUsage << "\ncommands:\n";
    for (const CommandEntry& command : kCommands)
        row(command.usage, command.summary);
    out << "\noptions, anywhere on the line:\n";
    for (const OptionHelp& option : kOptions) {
        row(option.name, option.lines[0]);
        // Stops at the first empty line, so a line placed after a gap would not be printed.
        for (std::size_t i = 1; i < std::size(option.lines) && !option.lines[i].empty(); ++i)
            row("", option.lines[i]);
    }
    out << '\n' << kConventions;
}

void PrintCommandHelp(std::ostream& out, const CommandEntry& command)
{
    // Details are printed as they stand, with no newline added after them.
    out << "usage: quilbra-mousectl " << command.usage << '\n' << command.summary << "\n\n" << command.details;
}

void PrintVersion(std::ostream& out)
{
    out << "quilbra-mousectl " << ProgramVersion() << '\n';
}
