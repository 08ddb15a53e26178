/*
 * Checks the pure rules behind the CPI page: how 0–9 colour steps map to and from 8-bit channels,
 * which stored colour a swatch click edits, how many swatches each indicator mode uses, how the
 * six level states are derived, and how steps and language captions are shown. Each test builds a
 * profile set or record from factory values, changes a few fields and compares the rule's result
 * with fixed expectations. Colours are packed with red in the lowest byte, so every expected hex
 * value reads blue, green, red from the left.
 */
#include "mainwindow/CpiPageRules.h"
#include "i18n/LangText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Short aliases for the two indicator modes the case tables switch between; profile-colour mode is
// the one a negative or zero setting falls into below.
constexpr CpiIndicator kProfileColors = CpiIndicator::ProfileColor;
constexpr CpiIndicator kCpiColors = CpiIndicator::LevelColors;

// Builds a factory profile set and makes profile current the current one; the tests below rely on
// the factory current level of each profile being index 2.
ProfileSet FactorySet(int current)
{
    ProfileSet set;
    ResetProfiles(set, -1);
    set.CurrentProfileIndex = current;
    return set;
}

} // namespace

TEST(CpiPageRules, ChannelStepsShowAsEightBitValues)
{
    // Expected values equal step × 255 / 9 rounded to the nearest integer, e.g. step 1 gives 28.33
    // → 28 and step 2 gives 56.67 → 57.
    const int shown[10] = {0, 28, 57, 85, 113, 142, 170, 198, 227, 255};
    for (std::uint8_t step = 0; step <= 9; ++step)
        EXPECT_EQ(ShownChannel(step), shown[step]) << "step " << int(step);
}

TEST(CpiPageRules, PickedValuesAreStoredAsTheNearestStep)
{
    // Each picked 8-bit value is stored as the nearest of the ten steps, i.e. picked × 9 / 255
    // rounded: 14 gives 0.49 → 0 while 15 gives 0.53 → 1, and 240 gives 8.47 → 8 while 241 gives
    // 8.51 → 9.
    const struct {
        int picked;
        int stored;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {28, 1}, {42, 1}, {43, 2}, {113, 4}, {240, 8}, {241, 9}, {255, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(StoredChannel(c.picked), c.stored) << "picked " << c.picked;
}

// Confirming the colour dialog unchanged must not darken the colour: #007155 stays #007155.
TEST(CpiPageRules, EveryStepComesBackAsItselfWhenConfirmedUnchanged)
{
    for (std::uint8_t step = 0; step <= 9; ++step)
        EXPECT_EQ(StoredChannel(ShownChannel(step)), step) << "step " << int(step);
    ProfileSet set = FactorySet(0);
    // Green and blue of profile 1 are set to steps 4 and 3 so the round trip below covers mixed
    // channels, not only the factory 0 and 9 values.
    set.Profiles[0].ProfileColor[1] = 4;
    set.Profiles[0].ProfileColor[2] = 3;
    const ScreenColor shown = ShownColor(set, {false, 0});
    StoreShownColor(set, {false, 0}, shown);
    EXPECT_EQ(ShownColor(set, {false, 0}), shown);
}

TEST(CpiPageRules, SwatchClicksEditTheColourTheSwatchShows)
{
    // Each case fixes the indicator mode, the current profile and the clicked swatch, and names
    // the profile or level colour the click must edit; the bool in the target is true for a CPI
    // level and false for a profile.
    const struct {
        const char* what;
        CpiIndicator mode;
        int current; // current profile; its current level is 2 (factory)
        ColorSwatch swatch;
        ColorTarget target;
    } cases[] = {
        {"profile mode, third swatch edits profile 3 whatever is current",
         kProfileColors,
         4,
         ColorSwatch::Number(2),
         {false, 2}},
        {"profile mode, first swatch", kProfileColors, 1, ColorSwatch::Number(0), {false, 0}},
        {"profile mode, sixth swatch edits the current profile", kProfileColors, 1, ColorSwatch::Number(5), {false, 1}},
        {"profile mode, LED swatch edits the current profile", kProfileColors, 3, ColorSwatch::Led(), {false, 3}},
        {"indicator mode, fourth swatch edits level 4", kCpiColors, 0, ColorSwatch::Number(3), {true, 3}},
        {"indicator mode, sixth swatch edits level 6", kCpiColors, 0, ColorSwatch::Number(5), {true, 5}},
        {"indicator mode, LED swatch edits the current level", kCpiColors, 0, ColorSwatch::Led(), {true, 2}},
        {"indicator mode above 1 counts as on", CpiIndicator{2}, 0, ColorSwatch::Number(6), {true, 2}},
        {"a negative setting shows and edits profile colours", CpiIndicator{-1}, 1, ColorSwatch::Number(2), {false, 2}},
    };
    // A fresh factory set per case keeps the current level at 2, which is the level the LED swatch
    // edits in indicator mode.
    for (const auto& c : cases) {
        const ProfileSet set = FactorySet(c.current);
        EXPECT_EQ(LedColorTarget(set, c.mode, c.swatch), c.target) << c.what;
    }
}

TEST(CpiPageRules, ColoursAreShownAsRedGreenBlueInThatByteOrder)
{
    // Profile 3 keeps its factory steps while profile 4 gets red step 1, so each expected value
    // tests the byte order: (1, 0, 9) packs as blue 0xFF, green 0x00, red 0x1C.
    ProfileSet set = FactorySet(0);
    set.Profiles[3].ProfileColor[0] = 1; // profile 4: (1, 0, 9)
    // The middle three entries are the red, green and blue steps 9, 4, 5, which is why level 2
    // shows as blue 0x8E, green 0x71, red 0xFF.
    set.Current().CpiLevels[1] = {1, 9, 4, 5, 1};
    EXPECT_EQ(ShownColor(set, {false, 2}), 0xFFFF00u); // profile 3: (0, 9, 9)
    EXPECT_EQ(ShownColor(set, {false, 3}), 0xFF001Cu);
    EXPECT_EQ(ShownColor(set, {true, 1}), 0x8E71FFu);
}

TEST(CpiPageRules, StoringAColourChangesOnlyItsTarget)
{
    ProfileSet set = FactorySet(1);
    const ProfileSet before = set;
    StoreShownColor(set, {true, 4}, 0xFF1C71); // red 113, green 28, blue 255
    const CpiLevel& level = set.Current().CpiLevels[4];
    EXPECT_EQ(level.R, 4);
    EXPECT_EQ(level.G, 1);
    EXPECT_EQ(level.B, 9);
    EXPECT_EQ(level.CpiIndex, before.Current().CpiLevels[4].CpiIndex);
    // Putting the edited level back lets a single byte comparison of the whole profile array prove
    // that no other field, level or profile was touched.
    set.Current().CpiLevels[4] = before.Current().CpiLevels[4];
    EXPECT_EQ(std::memcmp(&set.Profiles, &before.Profiles, sizeof set.Profiles), 0) << "nothing else changed";

    // Storing profile 4's own shown colour must map each channel back to the same step, leaving
    // every byte unchanged.
    StoreShownColor(set, {false, 3}, ShownColor(set, {false, 3}));
    EXPECT_EQ(std::memcmp(&set.Profiles, &before.Profiles, sizeof set.Profiles), 0)
        << "every step survives the round trip";
}

TEST(CpiPageRules, SwatchCountFollowsTheColourMode)
{
    // Indicator mode shows one swatch per CPI level; profile-colour mode, including a negative
    // setting, shows one per profile.
    EXPECT_EQ(SwatchCount(kCpiColors), 6);
    EXPECT_EQ(SwatchCount(kProfileColors), 5);
    EXPECT_EQ(SwatchCount(CpiIndicator{-1}), 5);
}

TEST(CpiPageRules, LevelStatesShowTheCurrentLevelOnAndFixed)
{
    ProfileRecord profile = FactoryProfile(0);
    profile.CpiLevels[1].Enabled = 0;
    profile.CpiLevels[4].Enabled = 0;
    // The current level differs from an enabled level in its first and last flags, and a disabled
    // level has its middle flags cleared; the expected array follows the factory current level 2
    // and levels 2 and 5 being turned off.
    const CpiLevelState current{true, true, true, false};
    const CpiLevelState on{false, true, true, true};
    const CpiLevelState off{false, false, false, true};
    const std::array<CpiLevelState, 6> expected = {on, off, current, on, off, on};
    EXPECT_EQ(CpiLevelStates(profile), expected);
}

TEST(CpiPageRules, ChangingALevelsStepMakesItCurrentEvenWhenItIsOff)
{
    ProfileRecord profile = FactoryProfile(0);
    profile.CpiLevels[3].Enabled = 0;
    // Setting a step on a disabled level moves the current level there without enabling it, and
    // the derived states then report it as current while the old current level falls back to the
    // plain enabled state.
    SetCpiStep(profile, 3, 5);
    EXPECT_EQ(profile.CpiLevels[3].CpiIndex, 5);
    EXPECT_EQ(profile.CurrentCpiLevel, 3);
    EXPECT_EQ(profile.CpiLevels[3].Enabled, 0) << "the record keeps the level off";
    EXPECT_EQ(CpiLevelStates(profile)[3], (CpiLevelState{true, true, true, false}));
    EXPECT_EQ(CpiLevelStates(profile)[2], (CpiLevelState{false, true, true, true}));
}

TEST(CpiPageRules, TurningALevelOnAndOff)
{
    ProfileRecord profile = FactoryProfile(0);
    SetCpiLevelEnabled(profile, 5, false);
    EXPECT_EQ(profile.CpiLevels[5].Enabled, 0);
    SetCpiLevelEnabled(profile, 5, true);
    EXPECT_EQ(profile.CpiLevels[5].Enabled, 1);
}

TEST(CpiPageRules, CpiIndexFiveStandsForZero)
{
    // Step 5 maps to a CPI of 0, and the page tests expect that 0 as the caption of a level on
    // that step.
    EXPECT_EQ(kCpiValueTable[0], 1000);
    EXPECT_EQ(kCpiValueTable[4], 7200);
    EXPECT_EQ(kCpiValueTable[5], 0);
}

TEST(CpiPageRules, ColourCaptionsInEnglish)
{
    // Captions come from the active language table, so table 0 is selected first to compare
    // against the English strings.
    ChooseLanguageTable(0, "");
    EXPECT_EQ(ColorSectionCaption(kCpiColors), "CPI COLOR");
    EXPECT_EQ(ColorSectionCaption(kProfileColors), "PROFILE COLOR");
    EXPECT_EQ(ColorSwatchCaption(kCpiColors, 1), "CPI1");
    EXPECT_EQ(ColorSwatchCaption(kCpiColors, 5), "CPI5");
    EXPECT_EQ(ColorSwatchCaption(kProfileColors, 3), "PROFILE3");
}
