/*
 * Checks the pure conversions between the Advanced page's levels and the values a profile stores.
 * Pointer speed levels -5..5 map to 1..20, double-click levels 0..10 to 200..900 ms, and rate
 * codes to radio choices. ShownLevel and StoreLevel drive a profile field through a LevelMapping.
 * Input out of range is clamped at both ends in both directions, and every level must survive
 * storing and showing unchanged.
 */
#include "mainwindow/AdvancedPageRules.h"
#include "profiles/ProfileSet.h"

#include <gtest/gtest.h>

namespace {

struct Mapping {
    int from;
    int to;
};

} // namespace

TEST(AdvancedPageRules, PointerSpeedOfLevel)
{
    // Level 0 stores 10 and each step moves two, except -5, which stores 1 rather than 0; levels
    // past either end clamp.
    const Mapping cases[] = {{-6, 1}, {-5, 1}, {-4, 2}, {-1, 8}, {0, 10}, {4, 18}, {5, 20}, {6, 20}};
    for (const Mapping& c : cases)
        EXPECT_EQ(PointerSpeedOfLevel(c.from), c.to) << "level " << c.from;
}

TEST(AdvancedPageRules, PointerSpeedLevelTruncatesTowardZero)
{
    // The cases fit (stored − 10) / 2 truncated toward zero, e.g. 3 → -3 and 19 → 4, with 1 read
    // as -5 and values outside 1..20 clamped.
    const Mapping cases[] = {{-3, -5}, {1, -5}, {2, -4}, {3, -3}, {9, 0}, {10, 0},
                             {11, 0},  {12, 1}, {19, 4}, {20, 5}, {40, 5}};
    for (const Mapping& c : cases)
        EXPECT_EQ(PointerSpeedLevel(c.from), c.to) << "stored " << c.from;
}

TEST(AdvancedPageRules, DoubleClickTimeOfLevel)
{
    // 200 ms plus 70 per level: 5 → 200 + 350 = 550.
    const Mapping cases[] = {{-1, 200}, {0, 200}, {1, 270}, {5, 550}, {9, 830}, {10, 900}, {11, 900}};
    for (const Mapping& c : cases)
        EXPECT_EQ(DoubleClickTimeOfLevel(c.from), c.to) << "level " << c.from;
}

TEST(AdvancedPageRules, DoubleClickLevelRoundsDown)
{
    // (stored − 200) / 70 rounded down, so 269 still shows 0 and 899 shows 9; below 200 gives 0,
    // above 900 gives 10.
    const Mapping cases[] = {{0, 0}, {200, 0}, {260, 0}, {270, 1}, {550, 5}, {899, 9}, {900, 10}, {5000, 10}};
    for (const Mapping& c : cases)
        EXPECT_EQ(DoubleClickLevel(c.from), c.to) << "stored " << c.from;
}

TEST(AdvancedPageRules, EveryLevelSurvivesStoringAndShowing)
{
    for (int level = -5; level <= 5; ++level)
        EXPECT_EQ(PointerSpeedLevel(PointerSpeedOfLevel(level)), level);
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(DoubleClickLevel(DoubleClickTimeOfLevel(level)), level);
}

TEST(AdvancedPageRules, ReportRateChoice)
{
    // Codes 1, 2, 4 and 8 are choices 0 to 3; any other code, such as 0, 3 or 16, falls back to
    // choice 2.
    const Mapping cases[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {0, 2}, {3, 2}, {16, 2}};
    for (const Mapping& c : cases)
        EXPECT_EQ(ReportRateChoice(static_cast<std::uint8_t>(c.from)), c.to) << "rate code " << c.from;
    // kReportRateCodes must list the codes in choice order.
    for (std::size_t choice = 0; choice < kReportRateCodes.size(); ++choice)
        EXPECT_EQ(ReportRateChoice(kReportRateCodes[choice]), static_cast<int>(choice));
}

TEST(AdvancedPageRules, LevelsOfTheStoredPointerSettings)
{
    // The factory values show as pointer level 0, double-click level 5 and 3 wheel lines.
    ProfileRecord profile = FactoryProfile(2);
    EXPECT_EQ(ShownLevel(profile, kPointerSpeedMapping), 0);
    EXPECT_EQ(ShownLevel(profile, kDoubleClickMapping), 5);
    EXPECT_EQ(ShownLevel(profile, kWheelLinesMapping), 3);

    const struct {
        const LevelMapping& mapping;
        int level;
        int stored;
        const char* what;
    } cases[] = {
        {kPointerSpeedMapping, -5, 1, "slowest pointer"},        {kPointerSpeedMapping, 5, 20, "fastest pointer"},
        {kDoubleClickMapping, 0, 200, "fastest double click"},   {kDoubleClickMapping, 10, 900, "slowest double click"},
        {kWheelLinesMapping, 10, 10, "wheel lines as they are"},
    };
    for (const auto& c : cases) {
        StoreLevel(profile, c.mapping, c.level);
        // Reads through the mapping's pointer to member, so each case checks the field its own
        // mapping names.
        EXPECT_EQ((profile.*c.mapping.Field).Get(), c.stored) << c.what;
        EXPECT_EQ(ShownLevel(profile, c.mapping), c.level) << c.what;
    }
    // The pointer speed keeps 20 from its own case, showing the double-click and wheel cases wrote
    // only their own fields.
    EXPECT_EQ(profile.PointerSpeed.Get(), 20) << "each mapping writes its own field";
    EXPECT_EQ(profile.DoubleClickTime.Get(), 900);
}
