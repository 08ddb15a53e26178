#pragma once

#include "CliOptions.h"

#include "platform/AppFolders.h"
#include "profiles/Utf8Text.h"

#include <string>
#include <string_view>

// The program's folders as the global options choose them.
AppFolders CliFolders(const CliOptions& options);

// A key index as the tool prints it: the key's name, "Left button".."Forward button" for the
// mouse buttons, or empty when the index has no name.
std::string KeyLabel(unsigned keyIndex);

// A number argument within first..last, or a CliError naming what was expected.
int ParseIndexArgument(const std::string& text, int first, int last, std::string_view what);

// A CliError unless the command got exactly count words.
void ExpectArgumentCount(const CommandArgs& args, std::size_t count, std::string_view usage);
