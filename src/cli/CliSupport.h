#pragma once

#include "CliOptions.h"

#include "platform/AppFolders.h"
#include "profiles/FileProblem.h"
#include "profiles/Utf8Text.h"

#include <string>
#include <string_view>
#include <vector>

// The program's folders as the global options choose them.
AppFolders CliFolders(const CliOptions& options);

// A key index as the tool prints it: the key's name, "Left button".."Forward button" for the
// mouse buttons, or empty when the index has no name.
std::string KeyLabel(unsigned keyIndex);

// A whole number, or a CliError naming what was expected.
int ParseNumberArgument(const std::string& text, std::string_view what);
// A CliError unless first <= value <= last.
void CheckIndexRange(int value, int first, int last, std::string_view what);
// A number argument within first..last, or a CliError naming what was expected.
int ParseIndexArgument(const std::string& text, int first, int last, std::string_view what);

// The command's usage error unless it got exactly count words.
void ExpectArgumentCount(const CommandArgs& args, std::size_t count, std::string_view command);

// What the program tells of problems with the user's files, in English, one line each.
std::string FileProblemsLine(const std::vector<FileProblem>& problems);
