#pragma once

#include <string>

// The locale the user wants messages in, as a POSIX locale name ("zh_TW.UTF-8"); empty when the
// environment names none.
std::string UserLocaleName();
