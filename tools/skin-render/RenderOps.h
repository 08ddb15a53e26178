#pragma once

#include "skin/Skin.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the OPs act on: the skin, its folder, its form, and the pointer (button state and
// screen position) that the mouse OPs set before they feed an event to the skin.
struct RenderTarget {
    Skin& skin;
    std::filesystem::path skins;
    QWidget& form;
    bool& buttonDown;
    QPoint& cursor;
};

struct OpSpec;

// One OP of the command line, checked against its row of the OP table.
struct RenderOp {
    const OpSpec* spec = nullptr;
    std::vector<std::string> fields; // the colon-separated fields after the OP name
    std::vector<long long> numbers;  // the numeric value of each field (0 for text fields)
    std::string text;                // after '=' for the OPs that take a text

    int Int(std::size_t i) const { return static_cast<int>(numbers[i]); }
    bool Flag(std::size_t i) const { return numbers[i] != 0; }
    // A colour field; -1 gives none.
    std::optional<SkinColor> Colour(std::size_t i) const
    {
        return numbers[i] < 0 ? std::nullopt : std::optional<SkinColor>(static_cast<SkinColor>(numbers[i]));
    }
};

// Parses "name:field:...[=TEXT]"; on failure says why in error.
std::optional<RenderOp> ParseRenderOp(std::string_view text, std::string& error);
void ApplyRenderOp(RenderTarget& target, const RenderOp& op);
// One line per OP for the usage text.
std::vector<std::string> OpUsageLines();
