/*
 * Resolves a skin file's name to a path inside a folder, refusing rooted names, drive letters and
 * names that climb out of it.
 */
#include "skin/SkinPath.h"

#include <cctype>
#include <string>

std::filesystem::path SkinFilePath(const std::filesystem::path& folder, std::string_view name)
{
    std::string relative(name);
    for (char& c : relative) {
        if (c == '\\')
            c = '/';
    }
    const std::filesystem::path rel(relative);
    const bool hasDrive =
        relative.size() >= 2 && std::isalpha(static_cast<unsigned char>(relative[0])) && relative[1] == ':';
    if (rel.has_root_path() || hasDrive)
        return {};
    // Depth drops below zero at the first step out of the folder: "a/../../b" goes 1, 0, -1 and is
    // refused even if later parts would come back in.
    int depth = 0;
    for (const auto& part : rel) {
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        if (depth < 0)
            return {};
    }
    return folder / rel;
}
