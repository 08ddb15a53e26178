#pragma once

#include "profiles/ProfileRecord.h"

#include <array>
#include <cstdint>

// What the advanced page does to a profile, without its controls: the polling-rate choice and the
// levels its spins and sliders show for the stored pointer settings.

// The polling-rate choices in the page's order (125, 250, 500, 1000 Hz) and the codes they store.
inline constexpr std::array<std::uint8_t, 4> ReportRateCodes = {1, 2, 4, 8};

// The choice 0..3 that shows a stored rate; a code that is no rate shows 500 Hz.
int ReportRateChoice(std::uint8_t reportRate);

// Pointer speed 1..20 <-> level -5..5.
int PointerSpeedOfLevel(int level);
int PointerSpeedLevel(int pointerSpeed);

// Double-click time 200..900 ms <-> level 0..10.
int DoubleClickTimeOfLevel(int level);
int DoubleClickLevel(int doubleClickTime);

// What the page's controls show for a profile. Wheel lines and trail length are shown as stored.
struct AdvancedPageView {
    int ReportRateChoice;
    bool EnhancePointerPrecision;
    int PointerSpeedLevel;
    int DoubleClickLevel;
    bool ScrollOnePage;
    int WheelScrollLines;
    bool PointerTrails;
    int PointerTrailLength;

    bool operator==(const AdvancedPageView&) const = default;
};

AdvancedPageView ViewOf(const ProfileRecord& profile);
