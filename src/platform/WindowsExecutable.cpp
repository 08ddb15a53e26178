/*
 * Finds the Windows program named on a process's command line. WindowsExecutableOnCommandLine
 * splits the NUL-separated bytes into arguments and keeps only the first unless the executable is
 * a Wine loader. From each argument it takes the .exe path the argument starts with. The first
 * such path that is not steam.exe or start.exe wins, and the first launcher seen is the answer
 * when nothing else is found.
 */
#include "platform/WindowsExecutable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

constexpr std::string_view kExeSuffix = ".exe";
constexpr std::array<std::string_view, 2> kLaunchers = {"steam.exe", "start.exe"};

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view FileName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::vector<std::string_view> Arguments(std::string_view commandLine)
{
    std::vector<std::string_view> arguments;
    while (!commandLine.empty()) {
        // A trailing NUL leaves an empty view and ends the loop, so no empty last argument is
        // added; two NULs in a row do give an empty one, which ExeAtStart skips.
        const auto end = commandLine.find('\0');
        arguments.push_back(commandLine.substr(0, end));
        if (end == std::string_view::npos)
            break;
        commandLine.remove_prefix(end + 1);
    }
    return arguments;
}

// The .exe path an argument starts with: the whole argument, or its start up to the first ".exe"
// followed by a space or a quote, as when a launcher passes a whole command line as one argument
// ("C:\Program Files\Game\game.exe" -windowed). Empty when it names none.
std::string_view ExeAtStart(std::string_view argument)
{
    const bool quoted = !argument.empty() && argument.front() == '"';
    if (quoted)
        argument.remove_prefix(1);
    // Example: for "C:\Program Files\Game\game.exe" -windowed the opening quote is dropped, the
    // match at game.exe is followed by a quote, and C:\Program Files\Game\game.exe is returned.
    // Unquoted, a space also ends the path, so ".exe" in the middle of a word is passed over.
    for (std::size_t at = 0; at + kExeSuffix.size() <= argument.size(); ++at) {
        if (!EqualNoCase(argument.substr(at, kExeSuffix.size()), kExeSuffix))
            continue;
        const auto end = at + kExeSuffix.size();
        const bool endsHere = end == argument.size() || argument[end] == '"' || (!quoted && argument[end] == ' ');
        // at > 0 refuses a bare ".exe" with no name before it.
        if (endsHere && at > 0)
            return argument.substr(0, end);
    }
    return {};
}

bool IsLauncher(std::string_view exe)
{
    return std::any_of(kLaunchers.begin(), kLaunchers.end(),
                       [exe](std::string_view launcher) { return EqualNoCase(FileName(exe), launcher); });
}

} // namespace

bool IsWineLoader(std::string_view executablePath)
{
    const auto name = FileName(executablePath);
    // Any name beginning with "wine" counts, except wineserver.
    return name.substr(0, 4) == "wine" && name != "wineserver";
}

std::string WindowsExecutableOnCommandLine(std::string_view executablePath, std::string_view commandLine)
{
    auto arguments = Arguments(commandLine);
    // For any other program only its first word is looked at.
    if (!IsWineLoader(executablePath))
        arguments.resize(std::min<std::size_t>(arguments.size(), 1));
    std::string_view launcher;
    for (const auto argument : arguments) {
        const auto exe = ExeAtStart(argument);
        if (exe.empty())
            continue;
        if (!IsLauncher(exe))
            return std::string(exe);
        if (launcher.empty())
            launcher = exe;
    }
    return std::string(launcher);
}
