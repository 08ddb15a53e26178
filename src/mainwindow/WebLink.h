#pragma once

#include <string_view>

// Whether a link from the settings file may be handed to the desktop to open: only an absolute
// http or https URL with a host. Anything else (a program path, file:, a script scheme) could
// make the desktop run or open something the user never meant to.
bool IsOpenableWebLink(std::string_view link);
