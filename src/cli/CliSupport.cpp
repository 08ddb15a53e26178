#include "CliSupport.h"

#include "CliError.h"
#include "Commands.h"

#include "profiles/KeyTables.h"

#include <charconv>

AppFolders CliFolders(const CliOptions& options)
{
    AppFolders folders = LocateAppFolders(options.configDir ? std::optional<std::filesystem::path>(*options.configDir)
                                                            : std::nullopt);
    if (folders.UserData.empty())
        throw CliError("no user folder: set HOME or pass --config-dir DIR");
    return folders;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone surrogate
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string KeyLabel(unsigned keyIndex)
{
    std::string label(KeyIndexName(keyIndex));
    if (keyIndex >= FirstMouseButtonKey && keyIndex <= LastMouseButtonKey)
        label.append(" button");
    return label;
}

int ParseNumberArgument(const std::string& text, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw CliError(std::string(what) + " must be a number, not '" + text + "'", 2);
    return value;
}

void CheckIndexRange(int value, int first, int last, std::string_view what)
{
    if (value < first || value > last)
        throw CliError(std::string(what) + " must be " + std::to_string(first) + ".." + std::to_string(last) +
                           ", not " + std::to_string(value),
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
