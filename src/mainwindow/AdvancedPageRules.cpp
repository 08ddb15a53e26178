/*
 * Converts between what the advanced page shows and what a profile stores. The polling-rate choice
 * is the position of the stored code in kReportRateCodes. Pointer speed and double-click time are
 * mapped to spin and slider levels by pairs of functions. StoreLevel and ShownLevel apply one such
 * pair to the profile field named by a LevelMapping, so a single control handler serves each
 * setting.
 */
#include "mainwindow/AdvancedPageRules.h"

#include "platform/PointerSettings.h"
#include "skinnames/ControlTable.h"

#include <algorithm>

namespace {

constexpr int kMinDoubleClickTime = 200;
constexpr int kMaxDoubleClickTime = 900;
constexpr int kDoubleClickStep = 70;

constexpr int kDefaultRateChoice = 2;

} // namespace

int ReportRateChoice(std::uint8_t reportRate)
{
    // The position of the code in kReportRateCodes is the choice: code 4 gives choice 2. A code
    // such as 3, which is not in the table, falls back to kDefaultRateChoice.
    const auto* found = std::ranges::find(kReportRateCodes, reportRate);
    return found == kReportRateCodes.end() ? kDefaultRateChoice : static_cast<int>(found - kReportRateCodes.begin());
}

int PointerSpeedOfLevel(int level)
{
    if (level <= kPointerSpeedLevels.min)
        return kMinPointerSpeed;
    if (level >= kPointerSpeedLevels.max)
        return kMaxPointerSpeed;
    // Each level is two speed units, with level 0 at speed 10: level -3 gives 4 and level 2 gives
    // 14.
    return 2 * level + 10;
}

int PointerSpeedLevel(int pointerSpeed)
{
    if (pointerSpeed <= kMinPointerSpeed)
        return kPointerSpeedLevels.min;
    if (pointerSpeed >= kMaxPointerSpeed)
        return kPointerSpeedLevels.max;
    // Odd speeds lose their half step, so speed 13 shows as level 1 and is stored back as 12.
    return (pointerSpeed - 10) / 2; // toward zero: 3 shows -3, 11 shows 0
}

int DoubleClickTimeOfLevel(int level)
{
    // Each level adds 70 ms to 200 ms, and the result is clamped: level 3 gives 410, while level
    // 11 would give 970 and is stored as 900.
    return std::clamp(kDoubleClickStep * level + kMinDoubleClickTime, kMinDoubleClickTime, kMaxDoubleClickTime);
}

int DoubleClickLevel(int doubleClickTime)
{
    if (doubleClickTime <= kMinDoubleClickTime)
        return kDoubleClickLevels.min;
    if (doubleClickTime >= kMaxDoubleClickTime)
        return kDoubleClickLevels.max;
    // The level is truncated, so 450 ms shows as level 3 and is stored back as 410.
    return (doubleClickTime - kMinDoubleClickTime) / kDoubleClickStep;
}

// Converts level to the stored value through the mapping and writes it into the profile field the
// member pointer selects.
void StoreLevel(ProfileRecord& profile, const LevelMapping& mapping, int level)
{
    (profile.*mapping.Field).Set(mapping.ValueOfLevel(level));
}

int ShownLevel(const ProfileRecord& profile, const LevelMapping& mapping)
{
    // Reads the stored field back through the mapping's inverse function.
    return mapping.LevelOfValue((profile.*mapping.Field).Get());
}
