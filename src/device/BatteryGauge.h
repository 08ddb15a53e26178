#pragma once

#include <cstdint>
#include <deque>

// Moving average over the last 16 battery readings, in integer arithmetic.
class BatteryAverage {
public:
    static constexpr std::size_t SampleCount = 16;

    int Add(std::uint16_t reading);
    void Clear() { samples_.clear(); }
    bool Empty() const { return samples_.empty(); }

private:
    std::deque<std::uint16_t> samples_;
};

struct BatteryMarks {
    int lowMark = 0;   // at or below: empty
    int highMark = 0;  // at or above: full
};

// Picture index 0..7: the charging frame while charging, 0 without a reading, else empty (1)
// to full (7).
int BatteryImageIndex(bool charging, int chargingFrame, int level, const BatteryMarks& marks);
