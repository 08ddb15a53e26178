/*
 * Pure conversions between profile values and desktop ranges, clamping to the profile's speed
 * range and rejecting values a desktop cannot store.
 */
#include "platform/PointerMapping.h"

#include "platform/PointerSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMiddleSpeed = 10;
constexpr int kMaxKdeWheelLines = 100;
constexpr int kMinDoubleClick = 100;
constexpr int kMaxDoubleClick = 2000;
constexpr int kXAccelProfileNone = -1;
constexpr int kXAccelProfileClassic = 0;

int ClampedSpeed(double speed)
{
    return std::clamp(static_cast<int>(std::lround(speed)), kMinPointerSpeed, kMaxPointerSpeed);
}

} // namespace

double LibinputSpeedFromPointerSpeed(int speed)
{
    // Example: speed 15 gives 0.5, speed 1 gives -0.9, speed 20 gives 1.0.
    return std::clamp((speed - kMiddleSpeed) / double(kMiddleSpeed), -1.0, 1.0);
}

int PointerSpeedFromLibinputSpeed(double speed)
{
    // Example: 0.5 gives 15; -1 gives 0, which ClampedSpeed raises to 1.
    return ClampedSpeed(kMiddleSpeed + speed * kMiddleSpeed);
}

double XDecelerationFromPointerSpeed(int speed)
{
    // Example: speed 20 gives 0.5, and speed 5 gives 2.0.
    return double(kMiddleSpeed) / std::clamp(speed, kMinPointerSpeed, kMaxPointerSpeed);
}

int PointerSpeedFromXDeceleration(double deceleration)
{
    // Zero, a negative value and NaN all fail this test and read as the fastest speed.
    if (!(deceleration > 0.0))
        return kMaxPointerSpeed;
    // Example: a deceleration of 2.0 gives 10 / 2 = speed 5.
    return ClampedSpeed(kMiddleSpeed / deceleration);
}

int XAccelProfileFromAcceleration(bool on)
{
    return on ? kXAccelProfileClassic : kXAccelProfileNone;
}

bool AccelerationFromXAccelProfile(int profile)
{
    return profile != kXAccelProfileNone;
}

std::optional<int> KdeWheelLinesFromWheelLines(int lines)
{
    if (lines < 1 || lines > kMaxKdeWheelLines)
        return std::nullopt;
    return lines;
}

std::optional<int> DesktopDoubleClickFromDoubleClickTime(int ms)
{
    if (ms < kMinDoubleClick || ms > kMaxDoubleClick)
        return std::nullopt;
    return ms;
}
