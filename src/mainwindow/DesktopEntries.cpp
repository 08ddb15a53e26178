/*
 * Finds how the desktop's launcher names a program by scanning .desktop files. ApplicationFolders
 * builds the search list from the XDG data variables, the user's folder first. FindDesktopEntry
 * reads each .desktop file in those folders and hands its text to ParseDesktopEntry, which keeps
 * Name and Icon from the [Desktop Entry] group and checks whether an Exec or TryExec line starts
 * the program. The first match returned wins, so folder order decides between entries for the same
 * program.
 */
#include "mainwindow/DesktopEntries.h"

#include "profiles/GameMatch.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string_view Trim(std::string_view text)
{
    // Only spaces, tabs and carriage returns count as blanks, so CRLF files still parse. An
    // all-blank line gives an empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The next word of an Exec line from at, a quoted one whole; at moves past it.
std::string_view NextWord(std::string_view exec, std::size_t& at)
{
    // Only spaces separate words; a tab stays inside a word.
    at = exec.find_first_not_of(' ', at);
    if (at == std::string_view::npos)
        return {};
    const bool quoted = exec[at] == '"';
    const std::size_t start = quoted ? at + 1 : at;
    // A quote without a closing quote, or the last unquoted word, runs to the end of the line.
    // Otherwise at skips the closing quote or separating space. "/opt/My Game/run" -x yields
    // /opt/My Game/run, then -x.
    const std::size_t end = std::min(exec.find(quoted ? '"' : ' ', start), exec.size());
    at = end == exec.size() ? end : end + 1;
    return exec.substr(start, end - start);
}

// The program an Exec line runs: its first word that is neither "env" nor an assignment.
std::string ProgramOfExec(std::string_view exec)
{
    std::size_t at = 0;
    // The loop stops at the first empty word, which is also what an empty quoted pair returns. For
    // "env LANG=C game %u", both env and LANG=C are passed by, so game is the result.
    for (std::string_view word = NextWord(exec, at); !word.empty(); word = NextWord(exec, at))
        if (word != "env" && word.find('=') == std::string_view::npos)
            return std::string(FileNameOf(word));
    return {};
}

std::string EnvironmentOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // An empty variable is treated like an unset one and gets the fallback.
    return value && *value ? value : fallback;
}

} // namespace

std::vector<std::filesystem::path> ApplicationFolders()
{
    std::vector<std::filesystem::path> folders;
    const std::string dataHome = EnvironmentOr("XDG_DATA_HOME", "");
    // XDG_DATA_HOME wins when set. Otherwise the default under HOME is used, and with neither, no
    // user folder is listed.
    if (const char* home = std::getenv("HOME"); dataHome.empty() && home)
        folders.push_back(std::filesystem::path(home) / ".local/share/applications");
    else if (!dataHome.empty())
        folders.push_back(std::filesystem::path(dataHome) / "applications");
    std::istringstream dirs(EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
    // Empty items from "::" or a trailing colon are dropped.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty())
            folders.push_back(std::filesystem::path(dir) / "applications");
    return folders;
}

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view programName)
{
    DesktopEntry entry;
    bool inEntry = false;
    bool runsProgram = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view trimmed = Trim(line);
        // Every group header switches reading, so keys in other groups such as desktop actions are
        // ignored. A later [Desktop Entry] header turns reading back on.
        if (trimmed.starts_with('[')) {
            inEntry = trimmed == "[Desktop Entry]";
            continue;
        }
        const auto equals = trimmed.find('=');
        if (!inEntry || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(trimmed.substr(0, equals));
        const std::string_view value = Trim(trimmed.substr(equals + 1));
        // Keys are compared whole, so localized keys like Name[fr] do not match. A later Name or
        // Icon overwrites an earlier one.
        if (key == "Name")
            entry.name = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "Exec" || key == "TryExec")
            runsProgram = runsProgram || ProgramOfExec(value) == programName;
    }
    // An entry without a Name has nothing to show, so it counts as no match.
    if (!runsProgram || entry.name.empty())
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> FindDesktopEntry(std::span<const std::filesystem::path> folders,
                                             std::string_view programPath)
{
    const std::string_view programName = FileNameOf(programPath);
    // A path without a file name part cannot match any Exec word.
    if (programName.empty())
        return std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // A folder that cannot be opened is skipped, and an error while iterating ends that
        // folder; neither stops the search.
        for (std::filesystem::directory_iterator file(folder, error), end; !error && file != end;
             file.increment(error)) {
            if (file->path().extension() != ".desktop")
                continue;
            // A file that cannot be opened reads as empty text and so matches nothing.
            std::ifstream in(file->path());
            std::ostringstream text;
            text << in.rdbuf();
            if (auto entry = ParseDesktopEntry(text.str(), programName))
                return entry;
        }
    }
    return std::nullopt;
}
