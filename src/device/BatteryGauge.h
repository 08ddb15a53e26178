#pragma once

#include "profiles/AppSettings.h"

#include <cstdint>
#include <deque>
#include <string>

// Moving average over the last 16 battery readings, in integer arithmetic.
class BatteryAverage {
public:
    static constexpr std::size_t kSampleCount = 16;

    int Add(std::uint16_t reading);
    void Clear() { samples_.clear(); }
    bool Empty() const { return samples_.empty(); }

private:
    std::deque<std::uint16_t> samples_;
};

// Picture index 0..7: the charging frame while charging, 0 without a reading, else empty (1)
// to full (7).
int BatteryImageIndex(bool charging, int chargingFrame, int level, const BatteryMarks& marks);

// The percentage the window shows for a level: its place between the marks, rounded down and
// kept within 0..100.
int BatteryPercent(int level, const BatteryMarks& marks);

// Percent below which the level bar shows low, from the profile's battery low level 0..5.
int BatteryLowThreshold(std::uint8_t batteryLowLevel);

// "BatteryStateNone.bmp" for 0, "BatteryState0.bmp".."BatteryState6.bmp" for 1..7.
std::string BatteryImageFileName(int imageIndex);
