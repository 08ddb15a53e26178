#include "CliError.h"
#include "Commands.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void PrintUsage()
{
    std::cerr << "usage: quilbra-mousectl [--config-dir DIR] [--virtual-receiver[=OPTIONS]] COMMAND ...\n";
    for (std::size_t i = 0; i < kCommandCount; ++i)
        std::cerr << "  " << kCommands[i].usage << '\n';
}

// Splits the global options from the command words; they may stand anywhere on the line.
bool ParseGlobalOptions(int argc, char** argv, CliOptions& options, CommandArgs& words)
{
    try {
        words = TakeProgramOptions(CommandArgs(argv + 1, argv + argc), options);
        return true;
    } catch (const CommandLineError& e) {
        std::cerr << "quilbra-mousectl: " << e.what() << '\n';
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    CliOptions options;
    CommandArgs words;
    if (!ParseGlobalOptions(argc, argv, options, words) || words.empty()) {
        PrintUsage();
        return 2;
    }
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        if (kCommands[i].name != words.front())
            continue;
        const CommandArgs rest(words.begin() + 1, words.end());
        try {
            return kCommands[i].run(options, rest);
        } catch (const CliError& e) {
            std::cerr << "quilbra-mousectl: " << e.what() << '\n';
            return e.ExitCode();
        } catch (const std::exception& e) {
            std::cerr << "quilbra-mousectl: " << e.what() << '\n';
            return 1;
        }
    }
    std::cerr << "quilbra-mousectl: unknown command '" << words.front() << "'\n";
    PrintUsage();
    return 2;
}
