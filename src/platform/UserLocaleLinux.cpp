#include "platform/UserLocale.h"

#include <cstdlib>

std::string UserLocaleName()
{
    // The order in which the C library itself looks for the messages locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}
