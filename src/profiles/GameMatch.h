#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ProfileSet;

// The program in front as the matching sees it (UTF-8). Under Wine or Proton the executable is the
// loader and windowsExecutable the game; wlroots desktops give only the app id.
struct ProgramIdentity {
    std::string executablePath;
    std::string windowsExecutable;
    std::string appId;
};

// The GameExePath of each profile, in profile order.
std::vector<std::string> GamePaths(const ProfileSet& profiles);

// The index of the profile tied to the program, or -1. A whole-path match wins over a file-name
// match, which wins over an app-id match; among equals the lowest profile number wins. Windows
// names (.exe) compare without regard to case; empty paths never match.
int MatchGameProfile(std::span<const std::string> gamePaths, const ProgramIdentity& program);

// The file name of a path with '/' or '\' separators.
std::string_view FileNameOf(std::string_view path);
