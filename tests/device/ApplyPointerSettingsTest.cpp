/*
 * Checks the writes ApplyPointerSettings makes to a recording desktop, driven by a table. Each
 * case starts from factory profile 0 and an empty recording desktop, changes both through its two
 * function pointers, applies, and compares the recorded writes in order. The cases cover values
 * already matching, out-of-range speed and double-click times being skipped, a desktop that
 * reports nothing being left alone, and the fixed order acceleration, speed, wheel, trails,
 * double-click.
 */
#include "device/ApplyPointerSettings.h"
#include "platform/RecordingPointerSettings.h"
#include "profiles/ProfileSet.h"

#include <gtest/gtest.h>

namespace {

// One table row: a name for failure messages, edits to the profile and to the desktop, and the
// exact writes expected.
struct PointerCase {
    const char* name;
    void (*profile)(ProfileRecord&);
    void (*desktop)(RecordingPointerSettings&);
    std::vector<std::string> writes;
};

// A desktop set to Windows' usual values: speed 10, precision off, 3 lines, no trails.
void UsualDesktop(RecordingPointerSettings& d)
{
    // Recorded as "mouse 6,10,0"; turning precision on makes the third value 1, as in "mouse
    // 6,10,1".
    d.mouse = MouseAcceleration{6, 10, 0};
    d.speed = 10;
    d.wheelLines = 3;
    d.trails = 0;
}

// Leaves the factory profile unchanged.
void Factory(ProfileRecord&) {}

// clang-format off
const PointerCase kCases[] = {
    {"factory profile writes only the trails", Factory, UsualDesktop, {"trails 0"}},
    {"precision on keeps the thresholds", [](ProfileRecord& p) { p.EnhancePointerPrecision = 1; }, UsualDesktop,
     {"mouse 6,10,1", "trails 0"}},
    {"acceleration 2 already counts as on", [](ProfileRecord& p) { p.EnhancePointerPrecision = 1; },
     [](RecordingPointerSettings& d) { UsualDesktop(d); d.mouse->acceleration = 2; }, {"trails 0"}},
    {"speed", [](ProfileRecord& p) { p.PointerSpeed.Set(14); }, UsualDesktop, {"speed 14", "trails 0"}},
    {"speed out of range is skipped", [](ProfileRecord& p) { p.PointerSpeed.Set(21); }, UsualDesktop, {"trails 0"}},
    {"one page per notch", [](ProfileRecord& p) { p.ScrollOnePage = 1; }, UsualDesktop, {"wheel -1", "trails 0"}},
    {"one page with zero lines writes no wheel",
     [](ProfileRecord& p) { p.ScrollOnePage = 1; p.WheelScrollLines.Set(0); }, UsualDesktop, {"trails 0"}},
    {"trails length 6 sets 7", [](ProfileRecord& p) { p.PointerTrails = 1; }, UsualDesktop, {"trails 7"}},
    {"trails already at 7", [](ProfileRecord& p) { p.PointerTrails = 1; },
     [](RecordingPointerSettings& d) { UsualDesktop(d); d.trails = 7; }, {}},
    {"a desktop that answers nothing is left alone", [](ProfileRecord& p) { p.PointerSpeed.Set(3); },
     [](RecordingPointerSettings&) {}, {}},
    {"all four differ: acceleration, speed, wheel, trails in that order",
     [](ProfileRecord& p) { p.EnhancePointerPrecision = 1; p.PointerSpeed.Set(14); p.ScrollOnePage = 1; p.PointerTrails = 1; },
     UsualDesktop, {"mouse 6,10,1", "speed 14", "wheel -1", "trails 7"}},
    {"double-click time on a desktop without one is left alone", [](ProfileRecord& p) { p.DoubleClickTime.Set(900); },
     UsualDesktop, {"trails 0"}},
    {"double-click time", [](ProfileRecord& p) { p.DoubleClickTime.Set(900); },
     [](RecordingPointerSettings& d) { UsualDesktop(d); d.doubleClick = 400; }, {"trails 0", "double-click 900"}},
    {"double-click time already set", [](ProfileRecord& p) { p.DoubleClickTime.Set(410); },
     [](RecordingPointerSettings& d) { UsualDesktop(d); d.doubleClick = 410; }, {"trails 0"}},
    {"double-click time out of range is skipped", [](ProfileRecord& p) { p.DoubleClickTime.Set(1200); },
     [](RecordingPointerSettings& d) { UsualDesktop(d); d.doubleClick = 400; }, {"trails 0"}},
};
// clang-format on

TEST(ApplyPointerSettings, WritesOnlyWhatDiffers)
{
    for (const PointerCase& c : kCases) {
        // A fresh profile and desktop for every case, so no earlier write or value carries over.
        ProfileRecord profile = FactoryProfile(0);
        c.profile(profile);
        RecordingPointerSettings desktop;
        c.desktop(desktop);
        ApplyPointerSettings(profile, desktop);
        // The vectors are compared in order, so a right set of writes in a different order fails.
        EXPECT_EQ(desktop.writes, c.writes) << c.name;
    }
}

} // namespace
