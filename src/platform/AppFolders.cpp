/*
 * Picks the read-only data folder and the user's settings folder from values passed in, apart from
 * the process environment.
 */
#include "platform/AppFolders.h"

namespace {

constexpr const char* kAppFolderName = "quilbra-mouse";

bool HasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

} // namespace

std::filesystem::path ProgramDataFolderFor(const std::filesystem::path& executableFolder)
{
    std::error_code error;
    // A skins/ folder beside the executable makes that folder the data folder. A failed check
    // counts as absent, so /usr/bin falls to /usr/share/quilbra-mouse.
    if (std::filesystem::is_directory(executableFolder / "skins", error))
        return executableFolder;
    return executableFolder.parent_path() / "share" / kAppFolderName;
}

std::filesystem::path UserDataFolderFor(const std::optional<std::filesystem::path>& configDir,
                                        const char* xdgConfigHome, const char* home)
{
    if (configDir && !configDir->empty())
        return *configDir;
    if (HasText(xdgConfigHome) && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / kAppFolderName;
    if (HasText(home))
        return std::filesystem::path(home) / ".config" / kAppFolderName;
    return {};
}
