/*
 * The entry point. It takes the global options out of the line wherever they stand, then sends the
 * first remaining word to help, version or a command from the table. Each failure is a single
 * "quilbra-mousectl: " line on standard error. Usage mistakes exit with 2, a CliError with its own
 * code, and other standard exceptions with 1.
 */
#include "CliError.h"
#include "Commands.h"
#include "Help.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kHelpHint = "run 'quilbra-mousectl --help' for the commands";

bool IsHelpWord(std::string_view word)
{
    return word == "--help" || word == "-h";
}

int Fail(const std::string& message, int exitCode)
{
    std::cerr << "quilbra-mousectl: " << message << '\n';
    return exitCode;
}

// help [COMMAND]
int RunHelp(const CommandArgs& topic)
{
    if (topic.empty()) {
        PrintHelp(std::cout);
        return 0;
    }
    // Help with more than one word is a usage error, not a lookup.
    const CommandEntry* command = topic.size() == 1 ? FindCommand(topic.front()) : nullptr;
    if (!command)
        return Fail(topic.size() == 1 ? "no command '" + topic.front() + "'; " + std::string(kHelpHint)
                                      : "usage: quilbra-mousectl help [COMMAND]",
                    2);
    PrintCommandHelp(std::cout, *command);
    return 0;
}

int RunCommand(const CommandEntry& command, const CliOptions& options, const CommandArgs& args)
{
    // A help word anywhere among the arguments shows that command's help instead of running it;
    // for example, `macros show -h` prints help for macros.
    if (std::ranges::any_of(args, IsHelpWord)) {
        PrintCommandHelp(std::cout, command);
        return 0;
    }
    // Exceptions not derived from std::exception are not caught here.
    try {
        return command.run(options, args);
    } catch (const CliError& e) {
        return Fail(e.what(), e.ExitCode());
    } catch (const std::exception& e) {
        return Fail(e.what(), 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CliOptions options;
    CommandArgs words;
    // The global options may stand anywhere on the line.
    try {
        words = TakeProgramOptions(CommandArgs(argv + 1, argv + argc), options);
    } catch (const CommandLineError& e) {
        return Fail(std::string(e.what()) + "; " + std::string(kHelpHint), 2);
    }
    if (words.empty())
        return Fail("no command; " + std::string(kHelpHint), 2);
    const std::string& first = words.front();
    const CommandArgs rest(words.begin() + 1, words.end());
    // "-h", "--help" and "help" all lead to RunHelp with the remaining words, so `--help macros`
    // shows the help for macros.
    if (IsHelpWord(first) || first == "help")
        return RunHelp(rest);
    if (first == "--version") {
        PrintVersion(std::cout);
        return 0;
    }
    if (const CommandEntry* command = FindCommand(first))
        return RunCommand(*command, options, rest);
    return Fail("unknown command '" + first + "'; " + std::string(kHelpHint), 2);
}
