// Geometry, hit tests and the value rules of spins, sliders and level bars, on bare control
// records: no window, no skin.
#include "skin/SkinButtonInput.h"
#include "skin/SkinGeometry.h"
#include "skin/SkinValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr RingFields kDial{50, 50, 40, 20, 50, 90, 90, 50}; // from below, clockwise, to the right

SkinControl Straight(int left, int width, int height = 20)
{
    return SkinControl("S", {left, 0, left + width, height}, {});
}

TEST(SkinGeometry, AnglesAreClockwiseFromTheRight)
{
    const struct {
        double dx, dy, angle;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, 1, 45}, {1, -1, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(AngleOf(c.dx, c.dy), c.angle, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(SweepAngle({50, 50}, {50, 90}, {90, 50}), 270.0, 1e-9);
    EXPECT_NEAR(SweepAngle({50, 50}, {90, 50}, {50, 90}), 90.0, 1e-9);
}

TEST(SkinGeometry, PointsTruncateTowardZero)
{
    EXPECT_EQ(PolarPoint(10, 90, {5, 5}), (SkinPoint{5, 15}));
    EXPECT_EQ(ArcPoint(90, 10, 90, {50, 50}), (SkinPoint{40, 50}));
    EXPECT_EQ(PointTowards({7, 7}, 3, {7, 7}), (SkinPoint{7, 7}));
    EXPECT_EQ(PointTowards({20, 0}, 5, {0, 0}), (SkinPoint{5, 0}));
    EXPECT_EQ(PointTowards({-3, -4}, 2.5, {0, 0}), (SkinPoint{-1, -2}));
}

// Whatever the numbers, the results are defined: differences are taken in double and points
// are held to the range of int (the undefined-behaviour sanitizer checks the rest).
TEST(SkinGeometry, ExtremeValuesGiveDefinedResults)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const double sweep = SweepAngle({kMin, kMin}, {kMax, kMax}, {kMax, kMin});
    EXPECT_NEAR(sweep, 315.0, 1e-6);
    EXPECT_EQ(PolarPoint(1e300, 45, {kMax, kMax}), (SkinPoint{kMax, kMax}));
    EXPECT_EQ(PolarPoint(1e300, 225, {kMin, kMin}), (SkinPoint{kMin, kMin}));
    EXPECT_EQ(PolarPoint(std::numeric_limits<double>::quiet_NaN(), 0, {1, 2}), (SkinPoint{0, 0}));
    EXPECT_EQ(PointTowards({kMax, kMin}, 1e12, {kMin, kMax}), (SkinPoint{kMax, kMin}));
    EXPECT_EQ(PointTowards({kMax, kMax}, 3, {kMin, kMin}), (SkinPoint{kMin + 2, kMin + 2}));

    const SkinArea huge = MakeSkinArea({0, 0, 10, 10}, {kMax, kMax, kMax, kMax - 1, kMax, 0, 0, kMax});
    EXPECT_TRUE(huge.IsArc);
    EXPECT_EQ(huge.MidRadius, kMax - 1);
    EXPECT_NEAR(huge.StartAngle, 270.0, 1e-6);
}

TEST(SkinArea, RingAndArcFlagsFollowTheFields)
{
    const SkinArea dial = MakeSkinArea({0, 0, 100, 100}, kDial);
    EXPECT_TRUE(dial.IsRing);
    EXPECT_TRUE(dial.IsArc);
    EXPECT_EQ(dial.MidRadius, 30);
    EXPECT_NEAR(dial.StartAngle, 90.0, 1e-9);
    EXPECT_NEAR(dial.Sweep, 270.0, 1e-9);

    const SkinArea flat = MakeSkinArea({10, 20, 40, 60}, {});
    EXPECT_FALSE(flat.IsRing);
    EXPECT_EQ(flat.Center, (SkinPoint{-1, -1}));
    EXPECT_EQ(flat.Sweep, 360.0);

    const SkinArea equalRadii = MakeSkinArea({0, 0, 100, 100}, {50, 50, 30, 30, -1, -1, -1, -1});
    EXPECT_FALSE(equalRadii.IsRing);
    const SkinArea ringOnly = MakeSkinArea({0, 0, 100, 100}, {50, 50, 40, 20, -1, -1, -1, -1});
    EXPECT_TRUE(ringOnly.IsRing);
    EXPECT_FALSE(ringOnly.IsArc);
    EXPECT_EQ(ringOnly.Sweep, 360.0);
}

TEST(HitArea, RectangleEdgesRingBandAndArcSweep)
{
    const SkinControl rect("R", {10, 10, 20, 20}, {});
    const SkinControl dial("D", {0, 0, 100, 100}, kDial);
    // A slider's thumb counts as inside even where it stands in the gap of the arc.
    SkinControl thumbInGap("T", {0, 0, 100, 100}, kDial);
    thumbInGap.Kind = ButtonKind::Slider;
    thumbInGap.ThumbArea.Rect = {66, 66, 76, 76};
    SkinControl thumbElsewhere("E", {0, 0, 100, 100}, kDial);
    thumbElsewhere.Kind = ButtonKind::Slider;
    thumbElsewhere.ThumbArea.Rect = {15, 45, 25, 55};
    const struct {
        const SkinControl* button;
        int x, y;
        bool inside;
        // clang-format off
    } cases[] = {
        {&rect, 10, 10, true},  {&rect, 20, 20, true},  {&rect, 21, 15, false}, {&rect, 9, 15, false},
        {&dial, 50, 20, true},  // top of the band, inside the sweep
        {&dial, 50, 50, false}, // the hole
        {&dial, 95, 95, false}, // outside the outer circle
        {&dial, 20, 50, true},  // left
        {&dial, 71, 71, false}, // in the band, but in the 90 degree gap after the right
        {&thumbInGap, 71, 71, true},      {&thumbInGap, 76, 76, true}, {&thumbElsewhere, 71, 71, false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(HitArea(*c.button, c.x, c.y, c.button->MainArea), c.inside) << c.button->Name << c.x << "," << c.y;
}

TEST(SpinValues, StepsStopAtTheLimitsAndTheCaptionFollows)
{
    SkinControl spin("Spin", {10, 20, 110, 40}, {});
    MakeSpin(spin, -5, 5, 5, true, {});
    EXPECT_EQ(spin.SpinTextArea.Rect, (SkinRect{10, 20, 94, 40}));
    EXPECT_EQ(spin.SpinUpArea.Rect, (SkinRect{95, 20, 110, 30}));
    EXPECT_EQ(spin.SpinDownArea.Rect, (SkinRect{95, 31, 110, 40}));
    EXPECT_FALSE(SpinUp(spin));
    EXPECT_EQ(spin.SpinValue, 5);
    EXPECT_TRUE(SpinDown(spin));
    EXPECT_EQ(spin.SpinValue, 4);
    EXPECT_EQ(spin.Caption, QStringLiteral("4"));

    MakeSpin(spin, 0, 10, 0, true, {});
    SetSpinValue(spin, 12, {});
    EXPECT_EQ(spin.SpinValue, 10);
    SetSpinValue(spin, -3, {});
    EXPECT_EQ(spin.SpinValue, 0);
    EXPECT_FALSE(SpinDown(spin));

    MakeSpin(spin, 0, 5, 1, false, QStringLiteral("1600"));
    EXPECT_EQ(spin.Caption, QStringLiteral("1600"));
    EXPECT_TRUE(SpinUp(spin));
    EXPECT_TRUE(spin.Caption.isEmpty());
}

TEST(SpinValues, IgnoredOnOtherKinds)
{
    SkinControl b("B", {0, 0, 50, 20}, {});
    SetSpinValue(b, 3, QStringLiteral("x"));
    EXPECT_FALSE(SpinUp(b));
    SetSliderValue(b, 3);
    SetLevelValue(b, 3);
    EXPECT_EQ(b.SpinValue, -1);
    EXPECT_EQ(b.SliderValue, -1);
    EXPECT_EQ(b.LevelValue, -1);
    EXPECT_TRUE(b.Caption.isEmpty());
}

TEST(SliderValues, StraightTrackIsCutIntoEqualBins)
{
    const struct {
        bool reversed;
        int x, value;
    } cases[] = {{false, 100, 0},  {false, 109, 0}, {false, 110, 1}, {false, 201, 10}, {false, 60, 0},
                 {false, 400, 10}, {true, 100, 10}, {true, 201, 0},  {true, 110, 9}};
    for (const auto& c : cases) {
        SkinControl slider = Straight(100, 101);
        MakeSlider(slider, 0, 10, c.value == 5 ? 4 : 5, c.reversed, 0, 0);
        EXPECT_TRUE(ValueFromPoint(slider, c.x, 5)) << c.x;
        EXPECT_EQ(slider.SliderValue, c.value) << "x=" << c.x << " reversed=" << c.reversed;
    }
}

TEST(SliderValues, ThePointOfTheCurrentValueIsNoChange)
{
    SkinControl slider = Straight(100, 101);
    MakeSlider(slider, 0, 10, 10, false, 0, 0);
    // The far edge yields max + 1 before clamping; the value stays max and nobody is told.
    EXPECT_FALSE(ValueFromPoint(slider, 201, 5));
    EXPECT_FALSE(ValueFromPoint(slider, 500, 5));
    EXPECT_EQ(slider.SliderValue, 10);
}

TEST(SliderValues, ThumbSitsWhereItsValueBelongs)
{
    SkinControl slider = Straight(0, 111);
    MakeSlider(slider, 0, 10, 5, false, 11, 20);
    EXPECT_EQ(slider.ThumbArea.Rect, (SkinRect{50, 0, 61, 20}));
    SetSliderValue(slider, 10);
    EXPECT_EQ(slider.ThumbArea.Rect.right, 111);
    MakeSlider(slider, 0, 10, 0, true, 11, 20);
    EXPECT_EQ(slider.ThumbArea.Rect.left, 100);

    SkinControl tooTall = Straight(0, 111, 10);
    MakeSlider(tooTall, 0, 10, 5, false, 11, 20);
    EXPECT_TRUE(tooTall.ThumbArea.Rect.IsEmpty());
}

// A reversed slider has its maximum at the start of the track, also when its range does not
// start at 0; the point under the thumb's centre reads back the value the thumb was placed for.
TEST(SliderValues, ReversedThumbMirrorsTheValueWithinTheRange)
{
    const struct {
        int min, max, value;
        bool reversed;
        int left;
        // clang-format off
    } cases[] = {
        {-5, 5, 5, true, 0},   {-5, 5, -5, true, 100}, {-5, 5, 2, true, 30}, {10, 20, 10, true, 100},
        {10, 20, 20, true, 0}, {10, 20, 13, false, 30}, {0, 10, 0, true, 100},
    };
    // clang-format on
    for (const auto& c : cases) {
        SkinControl slider = Straight(0, 111);
        MakeSlider(slider, c.min, c.max, c.value, c.reversed, 11, 20);
        EXPECT_EQ(slider.ThumbArea.Rect.left, c.left) << c.min << ".." << c.max << " value " << c.value;
        const int centre = slider.ThumbArea.Rect.CenterPoint().x;
        SetSliderValue(slider, c.value == c.max ? c.min : c.max);
        EXPECT_TRUE(ValueFromPoint(slider, centre, 5));
        EXPECT_EQ(slider.SliderValue, c.value) << c.min << ".." << c.max << " at x=" << centre;
    }

    SkinControl dial("Dial", {0, 0, 100, 100}, kDial);
    MakeSlider(dial, 1, 3, 3, true, 10, 10);
    EXPECT_NEAR(dial.CurrentAngle, 0.5, 1e-9);
    SetSliderValue(dial, 1);
    EXPECT_NEAR(dial.CurrentAngle, 270.5, 1e-9);
}

TEST(SliderValues, EmptyRangeLosesItsThumbForGood)
{
    SkinControl slider = Straight(0, 111);
    MakeSlider(slider, 3, 3, 3, false, 11, 20);
    EXPECT_TRUE(slider.ThumbArea.Rect.IsEmpty());
    EXPECT_FALSE(ValueFromPoint(slider, 50, 5));
    slider.SliderMax = 10;
    SetSliderValue(slider, 7);
    EXPECT_TRUE(slider.ThumbArea.Rect.IsEmpty());
}

TEST(SliderValues, ArcValueFollowsTheAngleAndIgnoresTheGap)
{
    SkinControl dial("Dial", {0, 0, 100, 100}, kDial);
    MakeSlider(dial, 0, 27, 0, false, 10, 10);
    EXPECT_TRUE(ValueFromPoint(dial, 20, 50)); // left: 90 degrees after the start
    EXPECT_EQ(dial.SliderValue, 9);
    EXPECT_TRUE(ValueFromPoint(dial, 50, 20)); // top: 180 degrees
    EXPECT_EQ(dial.SliderValue, 18);
    EXPECT_FALSE(ValueFromPoint(dial, 71, 71)); // the gap
    EXPECT_EQ(dial.SliderValue, 18);

    MakeSlider(dial, 0, 27, 0, true, 10, 10);
    EXPECT_TRUE(ValueFromPoint(dial, 20, 50));
    EXPECT_EQ(dial.SliderValue, 18);
}

// Found by fuzzing: an arc that starts and ends at the same angle has no length to choose a value
// along (the value came from 0 times infinity, cast to int).
TEST(SliderValues, AnArcWithoutSweepGivesNoValue)
{
    SkinControl point("Arc", {0, 0, 6, 8}, {4, 32, 40, 2, 8, 32, 8, 32});
    for (const bool reversed : {false, true}) {
        MakeSlider(point, 0, 10, 6, reversed, 3, 3);
        EXPECT_FALSE(ValueFromPoint(point, 8, 32)) << reversed; // the start, and the end
        EXPECT_FALSE(ValueFromPoint(point, 4, 0)) << reversed;
        EXPECT_EQ(point.SliderValue, 6) << reversed;
    }
}

TEST(SliderValues, ArcThumbRunsOnTheMiddleRadius)
{
    SkinControl dial("Dial", {0, 0, 100, 100}, kDial);
    MakeSlider(dial, 0, 2, 1, false, 10, 10);
    // Half of the 270 degree sweep after the start (below): 225 degrees, up and to the left.
    EXPECT_NEAR(dial.CurrentAngle, 135.5, 1e-9);
    const SkinPoint p = ArcPoint(90, 30, 135.5, {50, 50});
    EXPECT_EQ(dial.ThumbArea.Rect, (SkinRect{p.x - 5, p.y - 5, p.x + 5, p.y + 5}));
}

TEST(LevelValues, CaptionRoundsDownAndBarRoundsUp)
{
    const struct {
        int min, max, value;
        bool showPercent;
        const char* caption;
        int bar;
        // clang-format off
    } cases[] = {
        {0, 100, -1, true, "?", 0},   {0, 100, 150, true, "100%", 100}, {0, 30, 10, true, "33%", 34},
        {0, 100, 20, true, "20%", 20}, {0, 30, 10, false, "", 34},      {10, 10, 10, true, "0%", 0},
        {200, 300, 250, true, "50%", 50},
    };
    // clang-format on
    for (const auto& c : cases) {
        SkinControl level("L", {0, 0, 100, 10}, {});
        MakeLevel(level, c.min, c.max, c.value, 0, c.showPercent, false);
        EXPECT_EQ(level.Caption, QString::fromLatin1(c.caption)) << c.value;
        EXPECT_EQ(LevelBarPercent(level), c.bar) << c.value;
        EXPECT_EQ(level.LevelValue, c.value);
    }
}

// Press inside, leave, come back and release: the area's flags as the dispatcher sees them.
TEST(UpdateArea, PressCountsOnlyWhenItStartsInsideAndEndsInside)
{
    SkinControl b("B", {10, 10, 20, 20}, {});
    EXPECT_TRUE(UpdateButton(b, 15, 15, false, true));
    EXPECT_TRUE(b.MainArea.Hover);
    UpdateButton(b, 15, 15, true, true);
    EXPECT_TRUE(b.MainArea.Pressed && b.MainArea.Captured);
    UpdateButton(b, 30, 30, true, true);
    EXPECT_FALSE(b.MainArea.Pressed || b.MainArea.Hover);
    EXPECT_TRUE(b.MainArea.Captured);
    UpdateButton(b, 15, 15, true, true);
    EXPECT_TRUE(b.MainArea.Pressed);
    UpdateButton(b, 15, 15, false, true);
    EXPECT_TRUE(b.MainArea.Clicked);
    EXPECT_FALSE(b.MainArea.Captured);

    SkinControl outside("O", {10, 10, 20, 20}, {});
    UpdateButton(outside, 15, 15, true, true);
    UpdateButton(outside, 30, 30, false, true);
    EXPECT_FALSE(outside.MainArea.Clicked || outside.MainArea.Captured);

    SkinControl inactive("I", {10, 10, 20, 20}, {});
    EXPECT_FALSE(UpdateButton(inactive, 15, 15, true, false));
    EXPECT_FALSE(inactive.MainArea.Hover);
}

} // namespace
