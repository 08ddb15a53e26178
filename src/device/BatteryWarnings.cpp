#include "device/BatteryWarnings.h"

BatteryWarnings::Notice BatteryWarnings::Update(int percent, bool charging)
{
    if (charging) {
        lowGiven_ = criticalGiven_ = false;
        return Notice::None;
    }
    if (percent < 0)
        return Notice::None;
    // Below both at once (the first reading of a nearly empty battery): the critical one only.
    if (critical_ > 0 && percent <= critical_ && !criticalGiven_) {
        criticalGiven_ = lowGiven_ = true;
        return Notice::Critical;
    }
    if (low_ > 0 && percent <= low_ && !lowGiven_) {
        lowGiven_ = true;
        return Notice::Low;
    }
    return Notice::None;
}
