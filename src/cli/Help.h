#pragma once

#include "Commands.h"

#include <ostream>

// --help: what the tool is, every command with its usage, the options and the output conventions.
void PrintHelp(std::ostream& out);
// help COMMAND: its usage, summary and details.
void PrintCommandHelp(std::ostream& out, const CommandEntry& command);
// --version
void PrintVersion(std::ostream& out);
