/*
 * Shared helpers of quilbra-mousectl commands: locating the user's folders, naming keys, and
 * checking arguments, each failure thrown as a CliError carrying the exit code; bad numbers and
 * ranges use code 2, a missing user folder code 1.
 */
#include "CliSupport.h"

#include "CliError.h"
#include "Commands.h"

#include "dialogs/FileProblemText.h"
#include "i18n/LangText.h"
#include "profiles/KeyTables.h"

#include <charconv>

AppFolders CliFolders(const CliOptions& options)
{
    AppFolders folders =
        LocateAppFolders(options.configDir ? std::optional<std::filesystem::path>(*options.configDir) : std::nullopt);
    if (folders.UserData.empty())
        throw CliError("no user folder: set HOME or pass --config-dir DIR");
    return folders;
}

std::string KeyLabel(unsigned keyIndex)
{
    std::string label(KeyIndexName(keyIndex));
    if (keyIndex >= kFirstMouseButtonKey && keyIndex <= kLastMouseButtonKey)
        label.append(" button");
    return label;
}

int ParseNumberArgument(const std::string& text, std::string_view what)
{
    int value = 0;
    // from_chars rejects a leading plus sign and spaces, and the end check refuses trailing text,
    // so "12x" fails while "12" gives 12; text beyond the int range fails as out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw CliError(std::string(what) + " must be a number, not '" + text + "'", 2);
    return value;
}

void CheckIndexRange(int value, int first, int last, std::string_view what)
{
    // Both bounds are inclusive: with first 0 and last 4, 4 passes and 5 gives "must be 0..4, not
    // 5".
    if (value < first || value > last)
        throw CliError(std::string(what) + " must be " + std::to_string(first) + ".." + std::to_string(last) + ", not "
                           + std::to_string(value),
                       2);
}

int ParseIndexArgument(const std::string& text, int first, int last, std::string_view what)
{
    const int value = ParseNumberArgument(text, what);
    CheckIndexRange(value, first, last, what);
    return value;
}

void ExpectArgumentCount(const CommandArgs& args, std::size_t count, std::string_view command)
{
    if (args.size() != count)
        throw UsageError(command);
}

std::string FileProblemsLine(const std::vector<FileProblem>& problems)
{
    std::string line = FileProblemsText(problems, [](TextId id) { return TextAt(&kEnglishTexts, id); });
    // The problems text may span several lines; newlines become spaces so it prints as one line.
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    return line;
}
