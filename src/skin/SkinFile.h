#pragma once

#include "skin/SkinArea.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a skin file's [BUTTONPOS] section.
struct SkinControlLine {
    std::string name;
    SkinRect rect;
    RingFields ring;
};

// Reads a "BUTTONPOS" value: a name (everything before the first comma), then x, y, w, h and up
// to eight ring and arc numbers separated by commas, each held to +-1,000,000. Gives nothing when
// the name is empty, a geometry number is missing or the width or height is not positive.
std::optional<SkinControlLine> ParseControlLine(std::string_view value);

using SkinFileSection = std::vector<std::pair<std::string, std::string>>; // key, value

// The sections of a skin file the program reads, with the ini reader's rules: section and key
// names match case-insensitively, values are trimmed, keys keep their file order. A missing or
// unreadable file reads as empty.
struct SkinFile {
    SkinFileSection screen;    // [SCREEN]
    SkinFileSection buttonPos; // [BUTTONPOS]
    SkinFileSection theme;     // [THEME]: colours for the program's standard widgets (optional)

    std::string ScreenValue(std::string_view key) const;
};

SkinFile ReadSkinFile(const std::filesystem::path& path);
SkinFile ParseSkinFile(std::string_view text);

// Reads "%d,%d" the way sscanf does: an integer that cannot be read keeps its default. Numbers
// are held to +-1,000,000.
SkinPoint ParseStartPosition(std::string_view value);
