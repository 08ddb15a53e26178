#pragma once

#include <filesystem>
#include <optional>

// Where the program finds its read-only data (skins, icons, "config-set.ini") and where it keeps
// the user's settings, profiles and macros.
struct AppFolders {
    std::filesystem::path ProgramData;
    std::filesystem::path UserData;
};

// The running executable's folders; configDir is the --config-dir option when given.
AppFolders LocateAppFolders(const std::optional<std::filesystem::path>& configDir);

// The rules behind LocateAppFolders, apart from the process and its environment.

// The executable's folder when it holds skins/, else the installed data folder beside its prefix.
std::filesystem::path ProgramDataFolderFor(const std::filesystem::path& executableFolder);

// configDir, else $XDG_CONFIG_HOME/quilbra-mouse (only an absolute one counts), else
// $HOME/.config/quilbra-mouse; empty when none of them is known.
std::filesystem::path UserDataFolderFor(const std::optional<std::filesystem::path>& configDir,
                                        const char* xdgConfigHome, const char* home);
