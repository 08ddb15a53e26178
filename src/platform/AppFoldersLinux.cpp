/*
 * Fills AppFolders from this process's /proc link and its environment.
 */
#include "platform/AppFolders.h"

#include <cstdlib>

AppFolders LocateAppFolders(const std::optional<std::filesystem::path>& configDir)
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current directory is used as the executable's folder
    // instead.
    const std::filesystem::path executableFolder =
        error ? std::filesystem::current_path(error) : executable.parent_path();
    return {ProgramDataFolderFor(executableFolder),
            UserDataFolderFor(configDir, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))};
}
