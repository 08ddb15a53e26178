/*
 * Tests the pure conversions between the program's pointer speed steps 1 to 20 and each desktop's
 * value, between the acceleration flag and X acceleration profiles, and the range checks for wheel
 * lines and double-click time. It also tests how KDE config text is edited and read. Every
 * function is called with literal values, with no bus, device or file involved.
 */
#include "platform/PointerMapping.h"
#include "platform/KdeConfigText.h"

#include <gtest/gtest.h>

namespace {

// Each desktop's value for a profile's pointer speed, and the speed read back from it.
TEST(PointerMapping, SpeedToLibinputAndBack)
{
    const struct {
        int speed;
        double libinput;
    } cases[] = {{1, -0.9}, {5, -0.5}, {10, 0.0}, {15, 0.5}, {20, 1.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LibinputSpeedFromPointerSpeed(c.speed), c.libinput) << c.speed;
        EXPECT_EQ(PointerSpeedFromLibinputSpeed(c.libinput), c.speed) << c.speed;
    }
    // What another program set, outside the profile's range or between its steps.
    EXPECT_EQ(PointerSpeedFromLibinputSpeed(-1.0), 1);
    EXPECT_EQ(PointerSpeedFromLibinputSpeed(0.33), 13);
}

TEST(PointerMapping, SpeedToXDecelerationAndBack)
{
    const struct {
        int speed;
        double deceleration;
    } cases[] = {{1, 10.0}, {4, 2.5}, {7, 10.0 / 7}, {10, 1.0}, {16, 0.625}, {20, 0.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(XDecelerationFromPointerSpeed(c.speed), c.deceleration) << c.speed;
        // The read-back works from a float, so 10/7 must still come back as 7 despite the lost
        // precision.
        EXPECT_EQ(PointerSpeedFromXDeceleration(static_cast<float>(c.deceleration)), c.speed) << c.speed;
    }
    // Decelerations out of range clamp to the ends: 0.0 gives 20 and 100.0 gives 1.
    EXPECT_EQ(PointerSpeedFromXDeceleration(0.0), 20);
    EXPECT_EQ(PointerSpeedFromXDeceleration(100.0), 1);
}

TEST(PointerMapping, AccelerationToXProfileAndBack)
{
    // On maps to X profile 0 and off maps to -1. Any other profile number, such as 2, reads as on.
    EXPECT_EQ(XAccelProfileFromAcceleration(true), 0);
    EXPECT_EQ(XAccelProfileFromAcceleration(false), -1);
    for (const bool on : {true, false})
        EXPECT_EQ(AccelerationFromXAccelProfile(XAccelProfileFromAcceleration(on)), on);
    // The server's other profiles accelerate too.
    EXPECT_TRUE(AccelerationFromXAccelProfile(2));
}

TEST(PointerMapping, WheelLinesAndDoubleClickFitTheDesktopsRanges)
{
    EXPECT_EQ(KdeWheelLinesFromWheelLines(1), 1);
    EXPECT_EQ(KdeWheelLinesFromWheelLines(10), 10);
    // -1 and 0 have no line count in KDE's terms, so both give no value.
    EXPECT_FALSE(KdeWheelLinesFromWheelLines(-1)) << "one page per notch";
    EXPECT_FALSE(KdeWheelLinesFromWheelLines(0));
    for (const int ms : {200, 550, 900})
        EXPECT_EQ(DesktopDoubleClickFromDoubleClickTime(ms), ms);
    // 50 and 5000 fall outside the accepted range, while 200, 550 and 900 pass through unchanged.
    EXPECT_FALSE(DesktopDoubleClickFromDoubleClickTime(50));
    EXPECT_FALSE(DesktopDoubleClickFromDoubleClickTime(5000));
}

TEST(KdeConfigText, ReplacesOrAddsOneEntryAndKeepsTheRest)
{
    const struct {
        const char* name;
        const char* before;
        const char* after;
        // clang-format off
    } cases[] = {
        {"empty file", "", "[KDE]\nWheelScrollLines=7\n"},
        {"other group only", "[General]\nfont=x\n", "[General]\nfont=x\n\n[KDE]\nWheelScrollLines=7\n"},
        {"replaced in place", "[KDE]\nA=1\nWheelScrollLines=3\nB=2\n", "[KDE]\nA=1\nWheelScrollLines=7\nB=2\n"},
        {"added at the group's end", "[KDE]\nA=1\n\n[Icons]\nTheme=b\n", "[KDE]\nA=1\nWheelScrollLines=7\n\n[Icons]\nTheme=b\n"},
        {"same key of another group untouched", "[Mouse]\nWheelScrollLines=3\n[KDE]\nA=1\n",
         "[Mouse]\nWheelScrollLines=3\n[KDE]\nA=1\nWheelScrollLines=7\n"},
        {"group name must match whole", "[KDE Extra]\nWheelScrollLines=3\n",
         "[KDE Extra]\nWheelScrollLines=3\n\n[KDE]\nWheelScrollLines=7\n"},
        {"comments and localised keys stay", "# c\n[KDE]\nName[de]=x\nWheelScrollLines=2\n",
         "# c\n[KDE]\nName[de]=x\nWheelScrollLines=7\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // In every case the entry is written as "7" and must then be read back from the result.
        const std::string after = WithKdeConfigEntry(c.before, "KDE", "WheelScrollLines", "7");
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(KdeConfigEntry(after, "KDE", "WheelScrollLines"), "7") << c.name;
    }
    // A key found only in another group gives no value, and the spaces around '=' are dropped from
    // the value read.
    EXPECT_FALSE(KdeConfigEntry("[Mouse]\nWheelScrollLines=3\n", "KDE", "WheelScrollLines"));
    EXPECT_EQ(KdeConfigEntry("[KDE]\nDoubleClickInterval = 450\n", "KDE", "DoubleClickInterval"), "450");
}

} // namespace
