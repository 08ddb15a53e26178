#pragma once

#include "profiles/ProfileRecord.h"

#include <algorithm>
#include <cstdint>

// Ranges of the record fields that index tables or are shown as colours. Only a hand-made file
// can hold a value outside them; such a value is brought into range once, when the record is
// read from a file, so every other part of the program may use the fields directly:
// a value above its range becomes the top of the range, and a ReportRate that is no rate code
// becomes the largest code below it (0 becomes 1). The file keeps its bytes until it is saved.

inline constexpr std::uint8_t kMaxCpiIndex = 5;
inline constexpr std::uint8_t kMaxCurrentCpiLevel = kCpiLevelCount - 1;
inline constexpr std::uint8_t kMaxBrightness = 3;
inline constexpr std::uint8_t kMaxBreathSpeed = 3;
inline constexpr std::uint8_t kMaxColorStep = 9;
inline constexpr std::uint8_t kMaxBatteryLowLevel = 5;

// 1 = 125 Hz, 2 = 250 Hz, 4 = 500 Hz, 8 = 1000 Hz.
constexpr std::uint8_t LimitReportRate(std::uint8_t rate)
{
    for (const std::uint8_t code : {8, 4, 2})
        if (rate >= code)
            return code;
    return 1;
}

inline void ApplyActionLimits(ButtonAction& action)
{
    action.EventCount = std::min<std::uint8_t>(action.EventCount, kMaxEventCount);
}

inline void ApplyColorLimits(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    for (std::uint8_t* step : {&r, &g, &b})
        *step = std::min(*step, kMaxColorStep);
}

inline void ApplyProfileLimits(ProfileRecord& record)
{
    for (ButtonRecord& button : record.ButtonSlots)
        ApplyActionLimits(button.Action);
    record.ReportRate = LimitReportRate(record.ReportRate);
    record.CurrentCpiLevel = std::min(record.CurrentCpiLevel, kMaxCurrentCpiLevel);
    record.BatteryLowLevel = std::min(record.BatteryLowLevel, kMaxBatteryLowLevel);
    record.BreathSpeed = std::min(record.BreathSpeed, kMaxBreathSpeed);
    record.Brightness = std::min(record.Brightness, kMaxBrightness);
    ApplyColorLimits(record.ProfileColor[0], record.ProfileColor[1], record.ProfileColor[2]);
    for (CpiLevel& level : record.CpiLevels) {
        ApplyColorLimits(level.R, level.G, level.B);
        level.CpiIndex = std::min(level.CpiIndex, kMaxCpiIndex);
    }
}
