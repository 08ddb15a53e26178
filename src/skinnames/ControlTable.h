#pragma once

#include "i18n/TextId.h"
#include "skinnames/LabelAlign.h"
#include "skinnames/SkinColours.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// What the program makes of a named control of a skin.
enum class ControlRole : std::uint8_t {
    Button,     // reacts to clicks
    Label,      // shows a caption and reacts to clicks
    InertLabel, // shows a caption and never reacts
    CheckBox,
    Radio,    // a member of the radio group ControlSpec::group
    Swatch,   // shows a colour
    Spin,     // value from min to max
    Slider,   // value from min to max
    Level,    // read-only bar
    Picture,  // receives a picture
    Area,     // the rectangle another control draws into; hidden
    Hidden,   // a position marker or picture place; never shown
    Disabled, // present but never reacts and never gets a text
};

inline constexpr int kLabelFontSize = 8;

// How a control shows its caption. The owners of controls without one style them.
struct LabelStyle {
    LabelAlign align = LabelAlign::Left;
    int fontSize = kLabelFontSize;
    // None: the colour the skin gives the control, the inverse of the picture beneath it.
    std::optional<std::uint32_t> colour = kWhite;
    bool wordWrap = false;
};

// The values a spin or slider offers.
struct ValueRange {
    int min = 0;
    int max = 0;
};

// The levels of the advanced page: the rules that turn them into pointer settings share them.
inline constexpr ValueRange kPointerSpeedLevels{-5, 5};
inline constexpr ValueRange kDoubleClickLevels{0, 10};
inline constexpr ValueRange kWheelLineLevels{1, 10};
inline constexpr ValueRange kTrailLengthLevels{1, 6};

// One control of a skin: its name, its role, and the group, range, starting value, direction,
// caption and caption style where they are fixed. Ranges of level bars that come from the
// settings are left at 0..0. An optional control is served where a skin has it, but the default
// skins leave it out (a second name for a control, the profile actions on a page).
struct ControlSpec {
    std::string_view name;
    ControlRole role;
    int group = -1;
    int min = 0;
    int max = 0;
    std::optional<TextId> caption{};
    bool optional = false;
    int value = 0;            // a spin's or slider's value until its page shows one; 1 ticks a check box
    bool reversed = false;    // a slider whose values grow from right to left
    bool showsNumber = false; // a spin that writes its value; the others show their page's text
    std::optional<LabelStyle> style{};
};

// The controls of a skin file of the default set, in the order the program prepares them; empty
// for a file it does not know.
std::span<const ControlSpec> ControlsOfSkin(std::string_view skinFile);

// The skin files the tables describe.
std::span<const std::string_view> DescribedSkinFiles();
