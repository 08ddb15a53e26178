/*
 * Pads the build's version to the four dot-separated numbers of a file version.
 */
#include "i18n/FileVersion.h"

#include <algorithm>

std::string FourPartVersion(std::string_view version)
{
    std::string result(version);
    if (result.empty())
        return result;
    for (auto parts = std::ranges::count(version, '.') + 1; parts < 4; ++parts)
        result += ".0";
    return result;
}

std::string_view ProgramVersion()
{
    return QUILBRA_PROJECT_VERSION;
}

std::string FileVersionText()
{
    return FourPartVersion(ProgramVersion());
}
