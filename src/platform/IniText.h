#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// How ini files are read, the settings and the skin files alike, as the Windows reader they were
// written for reads them: names and values trimmed, names compared without regard to case, a
// value's one pair of matching surrounding quotes (" or ') dropped.

inline bool IsIniSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline std::string_view TrimmedIniText(std::string_view text)
{
    while (!text.empty() && IsIniSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsIniSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

inline bool SameIniName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

inline std::string_view UnquotedIniValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}
