#pragma once

#include "app/CommandLine.h"

#include <string>
#include <vector>

// Options every quilbra-mousectl command may use, taken out of the command line before the
// command itself sees its arguments.
using CliOptions = ProgramOptions;

// A command gets the words after its name and returns the process exit code.
using CommandArgs = std::vector<std::string>;
