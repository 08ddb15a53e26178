#pragma once

#include "profiles/ProfileRecord.h"

#include <array>
#include <cstdint>

// What the advanced page does to a profile, without its controls: the polling-rate choice and the
// levels its spins and sliders show for the stored pointer settings.

// The polling-rate choices in the page's order (125, 250, 500, 1000 Hz) and the codes they store.
inline constexpr std::array<std::uint8_t, 4> kReportRateCodes = {1, 2, 4, 8};

// The choice 0..3 that shows a stored rate; a code that is no rate shows 500 Hz.
int ReportRateChoice(std::uint8_t reportRate);

// Pointer speed kMinPointerSpeed..kMaxPointerSpeed <-> level kPointerSpeedLevels.
int PointerSpeedOfLevel(int level);
int PointerSpeedLevel(int pointerSpeed);

// Double-click time 200..900 ms <-> level kDoubleClickLevels.
int DoubleClickTimeOfLevel(int level);
int DoubleClickLevel(int doubleClickTime);

// A pointer setting that a spin and a slider show as a level.
struct LevelMapping {
    S32Le ProfileRecord::*Field;
    int (*ValueOfLevel)(int level);
    int (*LevelOfValue)(int value);
};

// Wheel lines are shown as they are stored.
inline constexpr LevelMapping kPointerSpeedMapping{&ProfileRecord::PointerSpeed, PointerSpeedOfLevel,
                                                   PointerSpeedLevel};
inline constexpr LevelMapping kDoubleClickMapping{&ProfileRecord::DoubleClickTime, DoubleClickTimeOfLevel,
                                                  DoubleClickLevel};
inline constexpr LevelMapping kWheelLinesMapping{&ProfileRecord::WheelScrollLines, [](int level) { return level; },
                                                 [](int value) { return value; }};

void StoreLevel(ProfileRecord& profile, const LevelMapping& mapping, int level);
int ShownLevel(const ProfileRecord& profile, const LevelMapping& mapping);
