/*
 * Converts ini value text to integers and writes integers back; ReadIniInt fills in and stores a
 * default when the key has no value. Parsing uses std::from_chars and demands that the whole text
 * be consumed.
 */
#include "profiles/IniValues.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

std::string ConversionMessage(std::string_view text)
{
    std::string message(1, '\'');
    return message.append(text).append("' is not a valid integer value");
}

} // namespace

IniConversionError::IniConversionError(std::string_view text) : std::runtime_error(ConversionMessage(text)) {}

int ParseIniInt(std::string_view text, bool hexadecimal)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (hexadecimal) {
        // Any sign or prefix of its own makes the text invalid, as behind a "0x" it would be.
        std::uint32_t value = 0;
        // Checked first so only hex digits pass: "ff" gives 255, and "FFFFFFFF" becomes -1 through
        // the cast to int.
        const bool digitsOnly =
            !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
        const auto [end, error] = std::from_chars(first, last, value, 16);
        if (!digitsOnly || error != std::errc() || end != last)
            throw IniConversionError(text);
        return static_cast<int>(value);
    }
    // from_chars takes no leading '+', so one is skipped by hand; "+-5" keeps its '+' and so
    // fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (first == last || error != std::errc() || end != last)
        throw IniConversionError(text);
    return value;
}

int ReadIniInt(IniFile& ini, std::string_view section, std::string_view key, int defaultValue, bool hexadecimal)
{
    const std::string text = ini.ReadString(section, key);
    // A present but invalid value throws instead of giving the default.
    if (!text.empty())
        return ParseIniInt(text, hexadecimal);
    // Written in this key's format, so 255 in hexadecimal is stored as "00FF"; a failed write
    // still returns the default.
    WriteIniInt(ini, section, key, defaultValue, hexadecimal);
    return defaultValue;
}

bool WriteIniInt(IniFile& ini, std::string_view section, std::string_view key, int value, bool hexadecimal)
{
    char text[16];
    if (hexadecimal)
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    else
        std::snprintf(text, sizeof text, "%d", value);
    return ini.WriteString(section, key, text);
}
