/*
 * Copies a profile's desktop pointer preferences into a PointerSettings: acceleration, speed,
 * wheel lines, trails and double-click time. Each step reads the current desktop value and writes
 * only when the value differs. A step is skipped when the profile value is out of range or the
 * current value cannot be read. The steps do not depend on each other and run in a fixed order.
 */
#include "device/ApplyPointerSettings.h"

namespace {

// The accepted double-click range; a profile value outside 200..900 leaves the desktop as it is.
constexpr int kMinDoubleClickTime = 200;
constexpr int kMaxDoubleClickTime = 900;

void ApplyAcceleration(const ProfileRecord& p, PointerSettings& desktop)
{
    auto mouse = desktop.GetMouse();
    // Compares on and off only, so a stored 1 against a current 2 counts as equal. When they
    // differ, the stored value is written as it stands.
    if (!mouse || (mouse->acceleration != 0) == (p.EnhancePointerPrecision != 0))
        return;
    mouse->acceleration = p.EnhancePointerPrecision;
    desktop.SetMouse(*mouse);
}

void ApplySpeed(const ProfileRecord& p, PointerSettings& desktop)
{
    const int speed = p.PointerSpeed.Get();
    // Speeds outside 1..20 are not applied.
    if (speed < 1 || speed > 20)
        return;
    const auto current = desktop.GetMouseSpeed();
    if (current && *current != speed)
        desktop.SetMouseSpeed(speed);
}

// The range test looks at the stored line count even when one-page scrolling is chosen.
void ApplyWheel(const ProfileRecord& p, PointerSettings& desktop)
{
    const int lines = p.WheelScrollLines.Get();
    if (lines < 1 || lines > 10)
        return;
    const int wanted = p.ScrollOnePage ? kWheelPageScroll : lines;
    const auto current = desktop.GetWheelScrollLines();
    if (current && *current != wanted)
        desktop.SetWheelScrollLines(wanted);
}

// Stored lengths 1..6 are trail counts 2..7; the skip test compares the length as well, so
// trails off are written on every apply.
void ApplyTrails(const ProfileRecord& p, PointerSettings& desktop)
{
    const auto current = desktop.GetMouseTrails();
    if (!current)
        return;
    // A stored length of 3 gives a count of 4; a current count of 4 with trails on then skips the
    // write.
    const int length = p.PointerTrailLength.Get() + 1;
    if ((*current > 1) == (p.PointerTrails != 0) && *current == length)
        return;
    // Trails off is written as 0.
    desktop.SetMouseTrails(p.PointerTrails ? length : 0);
}

void ApplyDoubleClick(const ProfileRecord& p, PointerSettings& desktop)
{
    const int time = p.DoubleClickTime.Get();
    if (time < kMinDoubleClickTime || time > kMaxDoubleClickTime)
        return;
    const auto current = desktop.GetDoubleClickTime();
    if (current && *current != time)
        desktop.SetDoubleClickTime(time);
}

} // namespace

void ApplyPointerSettings(const ProfileRecord& profile, PointerSettings& desktop)
{
    ApplyAcceleration(profile, desktop);
    ApplySpeed(profile, desktop);
    ApplyWheel(profile, desktop);
    ApplyTrails(profile, desktop);
    ApplyDoubleClick(profile, desktop);
}
