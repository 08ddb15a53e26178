/*
 * Turns battery readings into what the window shows: a smoothed level, a picture index and a
 * percentage between the marks, the low threshold and the picture's file name. Only BatteryAverage
 * keeps state between calls.
 */
#include "device/BatteryGauge.h"

#include "profiles/ProfileLimits.h"

#include <algorithm>
#include <numeric>

int BatteryAverage::Add(std::uint16_t reading)
{
    // Dropping the oldest first keeps at most 16 samples, so their sum stays well inside an int.
    if (samples_.size() == kSampleCount)
        samples_.pop_front();
    samples_.push_back(reading);
    const int sum = std::accumulate(samples_.begin(), samples_.end(), 0);
    // Integer division rounds down; after the push there is always at least one sample.
    return sum / static_cast<int>(samples_.size());
}

int BatteryImageIndex(bool charging, int chargingFrame, int level, const BatteryMarks& marks)
{
    int index;
    if (charging)
        index = chargingFrame;
    else if (level < 0)
        index = 0;
    else if (level <= marks.Low)
        index = 1;
    else if (level >= marks.High)
        index = 7;
    else {
        // Example: Low 10, High 20, level 15 gives r 0.5, and the first t with t/7 above it is 4.
        const float r = static_cast<float>(level - marks.Low) / static_cast<float>(marks.High - marks.Low);
        index = 7;
        for (int t = 1; t <= 6; ++t)
            if (static_cast<float>(t) / 7.0f > r) {
                index = t;
                break;
            }
    }
    // A charging frame of 8 or more shows as no reading.
    return index >= 8 ? 0 : index;
}

int BatteryPercent(int level, const BatteryMarks& marks)
{
    const int range = std::max(marks.High - marks.Low, 1);
    // Example: Low 10, High 20, level 25 clamps to 20, offset 10, giving 100.
    const int offset = std::clamp(level, marks.Low, std::max(marks.Low, marks.High)) - marks.Low;
    return std::clamp(offset * 100 / range, 0, 100);
}

int BatteryLowThreshold(std::uint8_t batteryLowLevel)
{
    const int lowLevel = std::min<int>(batteryLowLevel, kMaxBatteryLowLevel);
    // This is 5 × (lowLevel + 1): level 0 gives 5, and each step adds 5.
    return (lowLevel * 30 + 30) / 6;
}

std::string BatteryImageFileName(int imageIndex)
{
    if (imageIndex <= 0)
        return "BatteryStateNone.bmp";
    return "BatteryState" + std::to_string(imageIndex - 1) + ".bmp";
}
