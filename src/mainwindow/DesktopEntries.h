#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the desktop's launcher calls a program, for showing the program tied to a profile.
struct DesktopEntry {
    std::string name;
    std::string icon; // a theme icon name or an absolute file
};

// The folders of the user's and the system's .desktop files, the user's first.
std::vector<std::filesystem::path> ApplicationFolders();

// The entry of the program at programPath: the first entry whose Exec or TryExec runs a file of
// that name (environment assignments before it are passed by); none for a name without one.
std::optional<DesktopEntry> FindDesktopEntry(std::span<const std::filesystem::path> folders,
                                             std::string_view programPath);

// The [Desktop Entry] group of one file, when its Exec or TryExec runs programName.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view programName);
