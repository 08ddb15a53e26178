#pragma once

#include "profiles/AppSettings.h"
#include "profiles/ProfileRecord.h"
#include "profiles/ProfileSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What the CPI and lighting page does to the profiles, without its controls. Levels and profiles
// are counted from 0; the fields are in range (records are limited when read from a file).

// The CPI numbers a level's CpiIndex 0..5 stands for.
inline constexpr std::array<int, kCpiLevelCount> kCpiValueTable = {1000, 2000, 3000, 4000, 7200, 0};

// A colour on screen and in the skin engine: red + green * 256 + blue * 65536.
using ScreenColor = std::uint32_t;

// A stored channel 0..9 on screen, 0..255.
constexpr int ShownChannel(std::uint8_t step)
{
    return (step * 255 + 4) / 9;
}

// An 8-bit channel 0..255 stored as the nearest step 0..9, so that a shown step comes back as
// itself when the colour dialog is confirmed unchanged.
constexpr std::uint8_t StoredChannel(int value)
{
    return static_cast<std::uint8_t>((value * 9 + 127) / 255);
}

// One colour of the profiles: level Index's colour of the current profile, or profile Index's
// colour.
struct ColorTarget {
    bool LevelColor;
    int Index;

    bool operator==(const ColorTarget&) const = default;
};

// Which colour a colour choice edits: swatch Index of the page's colour swatches, or the colour the
// LED shows now.
struct ColorSwatch {
    static constexpr ColorSwatch Led() { return {}; }
    static constexpr ColorSwatch Number(int j) { return {j}; }

    std::optional<int> Index; // none: the LED's colour
};

// The colour swatch edits: level j (0..5) with level colours shown, else profile j (0..4). The
// LED, or a swatch beyond those, stands for the colour the LED shows now.
ColorTarget LedColorTarget(const ProfileSet& profiles, CpiIndicator cpiIndicatorMode, ColorSwatch swatch);

ScreenColor ShownColor(const ProfileSet& profiles, ColorTarget target);
// Stores a colour picked on screen, each channel as its nearest step.
void StoreShownColor(ProfileSet& profiles, ColorTarget target, ScreenColor shown);

// How many colour swatches the page sets: six level colours, or the five profiles' colours.
constexpr int SwatchCount(CpiIndicator cpiIndicatorMode)
{
    return ShowsCpiColors(cpiIndicatorMode) ? static_cast<int>(kCpiLevelCount) : static_cast<int>(kProfileCount);
}

// How the Mode control and the check box of one level look.
struct CpiLevelState {
    bool Current;     // its Mode control is the checked one
    bool ModeEnabled; // a level that is off cannot be made current
    bool CheckChecked;
    bool CheckEnabled; // the current level's box cannot be cleared

    bool operator==(const CpiLevelState&) const = default;
};

std::array<CpiLevelState, kCpiLevelCount> CpiLevelStates(const ProfileRecord& profile);

// A level's step changed: that level becomes current, whether it is on or not.
void SetCpiStep(ProfileRecord& profile, int level, int cpiIndex);
void SetCpiLevelEnabled(ProfileRecord& profile, int level, bool enabled);

// Texts of the colour section in the current language: "CPI COLOR" or "PROFILE COLOR", and the
// word "CPI" or "PROFILE" directly followed by the number 1..5.
std::string ColorSectionCaption(CpiIndicator cpiIndicatorMode);
std::string ColorSwatchCaption(CpiIndicator cpiIndicatorMode, int number);
