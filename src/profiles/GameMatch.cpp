/*
 * Finds the profile tied to the program in front by comparing each profile's game path with the
 * program's executable paths and app id. MatchGameProfile tries three rules of falling strength
 * (whole path, file name, app id), runs each rule over all profiles before trying the next, and
 * returns the first index that matches. GamePaths lists the paths in profile order, so its indexes
 * line up with ProfileSet::Profiles.
 */
#include "profiles/GameMatch.h"

#include "profiles/ProfileSet.h"
#include "profiles/Utf8Text.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// ASCII only; any other byte, including those of UTF-8 letters, must match exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

bool IsWindowsName(std::string_view path)
{
    return path.size() >= 4 && EqualIgnoringCase(path.substr(path.size() - 4), ".exe");
}

bool SameName(std::string_view a, std::string_view b)
{
    // Empty names never match, so an unset executable or an untied profile matches nothing.
    if (a.empty() || b.empty())
        return false;
    return IsWindowsName(a) || IsWindowsName(b) ? EqualIgnoringCase(a, b) : a == b;
}

// Wine's drive Z: is the Linux root, so "Z:\games\x.exe" is "/games/x.exe".
std::string LinuxPathOf(std::string_view windowsPath)
{
    // Other drive letters and strings shorter than three characters are returned unchanged.
    if (windowsPath.size() < 3 || LowerAscii(windowsPath[0]) != 'z' || windowsPath[1] != ':')
        return std::string(windowsPath);
    std::string path(windowsPath.substr(2));
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::array<std::string, 2> ExecutablesOf(const ProgramIdentity& program)
{
    return {program.executablePath, LinuxPathOf(program.windowsExecutable)};
}

bool WholePathMatches(std::string_view gamePath, const ProgramIdentity& program)
{
    const std::string tied = LinuxPathOf(gamePath);
    const auto executables = ExecutablesOf(program);
    return std::ranges::any_of(executables, [&](const std::string& path) { return SameName(tied, path); });
}

bool FileNameMatches(std::string_view gamePath, const ProgramIdentity& program)
{
    const auto executables = ExecutablesOf(program);
    return std::ranges::any_of(
        executables, [&](const std::string& path) { return SameName(FileNameOf(gamePath), FileNameOf(path)); });
}

// Only when the desktop names no executable: an app id is a weaker hint than a path.
bool AppIdMatches(std::string_view gamePath, const ProgramIdentity& program)
{
    if (program.appId.empty() || !program.executablePath.empty() || !program.windowsExecutable.empty())
        return false;
    // "Game.exe" gives the stem "Game", which matches the app id "game"; a dot at the start, as in
    // ".hidden", is kept.
    std::string_view stem = FileNameOf(gamePath);
    if (const auto dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0)
        stem = stem.substr(0, dot);
    return !stem.empty() && EqualIgnoringCase(stem, program.appId);
}

} // namespace

std::string_view FileNameOf(std::string_view path)
{
    const auto separator = path.find_last_of("/\\");
    // A trailing separator gives an empty name.
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::vector<std::string> GamePaths(const ProfileSet& profiles)
{
    std::vector<std::string> paths;
    for (const ProfileRecord& record : profiles.Profiles)
        paths.push_back(ToUtf8(record.GameExePath.Get()));
    return paths;
}

int MatchGameProfile(std::span<const std::string> gamePaths, const ProgramIdentity& program)
{
    using Rule = bool (*)(std::string_view, const ProgramIdentity&);
    // If profile 2 matches only by file name and profile 4 by whole path, 4 is returned, since the
    // whole-path rule runs over every profile first.
    for (const Rule rule : {Rule(WholePathMatches), Rule(FileNameMatches), Rule(AppIdMatches)})
        for (std::size_t i = 0; i < gamePaths.size(); ++i)
            if (!gamePaths[i].empty() && rule(gamePaths[i], program))
                return static_cast<int>(i);
    return -1;
}
