/*
 * Keeps the numeric state of spin, slider and level controls in a SkinControl record. Each Make*
 * function sets the kind, the range and the sub-areas, then passes the starting value through the
 * matching setter, which clamps it and refreshes the caption or the thumb. Slider values and thumb
 * positions are converted both ways: PlaceThumb maps a value onto a straight track or a ring's
 * arc, and ValueFromPoint maps a point back to a value. While ThumbArea is marked captured,
 * setting a value leaves the thumb where it is.
 */
#include "skin/SkinValues.h"

#include <cstdint>

namespace {

// Unlike std::clamp this is defined for an inverted range: the lower limit is applied first.
int ClampValue(int v, int min, int max)
{
    if (v < min)
        return min;
    if (v > max)
        return max;
    return v;
}

SkinRect Shifted(const SkinRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

SkinRect CenteredOn(SkinPoint p, int width, int height)
{
    const int left = p.x - width / 2;
    const int top = p.y - height / 2;
    return {left, top, left + width, top + height};
}

int LevelRange(const SkinControl& b)
{
    // A range of zero or less counts as 1 so the percentage functions never divide by zero; with
    // min above max every value then reads 0 percent.
    const int range = b.LevelMax - b.LevelMin;
    return range > 0 ? range : 1;
}

// Offset of the level value from the minimum, times 100, before division by the range.
std::int64_t LevelHundredths(const SkinControl& b)
{
    // The 64-bit product keeps the times-100 step from overflowing on wide int ranges.
    return (static_cast<std::int64_t>(ClampValue(b.LevelValue, b.LevelMin, b.LevelMax)) - b.LevelMin) * 100;
}

int ClampPercent(std::int64_t p)
{
    return static_cast<int>(p < 0 ? 0 : (p > 100 ? 100 : p));
}

} // namespace

void MakeSpin(SkinControl& b, int min, int max, int value, bool showNumber, const QString& text)
{
    b.Kind = ButtonKind::Spin;
    b.SpinMin = min;
    b.SpinMax = max;
    b.SpinShowNumber = showNumber;
    b.CapturedArea = nullptr;
    // The three sub-areas start as copies of the main area, so they keep its other fields and only
    // their rectangles are changed below.
    b.SpinTextArea = b.SpinUpArea = b.SpinDownArea = b.MainArea;
    const SkinRect& m = b.MainArea.Rect;
    // For a main area from top 10 to bottom 30, middle is 20: the up arrow covers rows 10 to 20
    // and the down arrow 21 to 30, both 15 pixels wide at the right edge.
    const int middle = m.bottom - (m.bottom - m.top) / 2;
    b.SpinTextArea.Rect.right = m.right - 16;
    b.SpinUpArea.Rect = {m.right - 15, m.top, m.right, middle};
    b.SpinDownArea.Rect = {m.right - 15, middle + 1, m.right, m.bottom};
    SetSpinValue(b, value, text);
}

void SetSpinValue(SkinControl& b, int value, const QString& text)
{
    if (b.Kind != ButtonKind::Spin)
        return;
    b.SpinValue = ClampValue(value, b.SpinMin, b.SpinMax);
    // With a shown number the text argument is ignored; SpinUp and SpinDown pass an empty text, so
    // a spin without a number gets an empty caption when stepped.
    b.Caption = b.SpinShowNumber ? QString::number(b.SpinValue) : text;
}

bool SpinUp(SkinControl& b)
{
    // Stepping at a limit returns false, so the caller can tell that nothing changed.
    if (b.Kind != ButtonKind::Spin || b.SpinValue >= b.SpinMax)
        return false;
    SetSpinValue(b, b.SpinValue + 1, QString());
    return true;
}

bool SpinDown(SkinControl& b)
{
    if (b.Kind != ButtonKind::Spin || b.SpinValue <= b.SpinMin)
        return false;
    SetSpinValue(b, b.SpinValue - 1, QString());
    return true;
}

void MakeSlider(SkinControl& b, int min, int max, int value, bool reversed, int thumbWidth, int thumbHeight)
{
    b.Kind = ButtonKind::Slider;
    b.SliderMin = min;
    b.SliderMax = max;
    b.SliderReversed = reversed;
    b.CapturedArea = nullptr;
    b.TrackArea = b.ThumbArea = b.MainArea;
    b.CurrentAngle = b.MainArea.Sweep;
    const SkinRect& track = b.TrackArea.Rect;
    // A thumb 20 wide fits a track wider than 10; a thumb that does not fit becomes the empty
    // rect, which PlaceThumb then keeps empty.
    const bool fits =
        thumbWidth > 0 && thumbHeight > 0 && thumbWidth / 2 < track.Width() && thumbHeight <= track.Height();
    b.ThumbArea.Rect = fits ? SkinRect{0, track.top, thumbWidth, track.top + thumbHeight} : SkinRect{};
    SetSliderValue(b, value);
}

void SetSliderValue(SkinControl& b, int value)
{
    if (b.Kind != ButtonKind::Slider)
        return;
    b.SliderValue = ClampValue(value, b.SliderMin, b.SliderMax);
    if (!b.ThumbArea.Captured)
        PlaceThumb(b);
}

void PlaceThumb(SkinControl& b)
{
    SkinRect& thumb = b.ThumbArea.Rect;
    const int tw = thumb.Width();
    const int th = thumb.Height();
    // An empty thumb or a range of one value leaves nothing to place; this also guards the
    // divisions by span below.
    if (tw <= 0 || th <= 0 || b.SliderMax <= b.SliderMin) {
        thumb = {};
        return;
    }
    const SkinRect& track = b.TrackArea.Rect;
    // Steps from the start of the track; a reversed slider mirrors its value within the range, so
    // that the start holds the maximum whatever the minimum is (ValueFromPoint reads it so).
    const int steps = b.SliderReversed ? b.SliderMax - b.SliderValue : b.SliderValue - b.SliderMin;
    const int span = b.SliderMax - b.SliderMin;
    if (!b.MainArea.IsRing) {
        // k is pixels per step: a 110-wide track with a 10-wide thumb and range 0..50 gives 2, so
        // value 20 puts the thumb's left edge 40 pixels in.
        const float k = static_cast<float>(track.right - track.left - tw) / static_cast<float>(span);
        thumb.left = track.left + static_cast<int>(steps * static_cast<double>(k) + 0.5);
        thumb.right = thumb.left + tw;
    } else {
        const SkinArea& m = b.MainArea;
        // The angle grows in proportion to the steps: a sweep of 270 over the range 0..90 puts
        // value 30 near angle 90.
        b.CurrentAngle = m.Sweep / span * steps + 0.5;
        thumb = CenteredOn(ArcPoint(m.StartAngle, m.MidRadius, b.CurrentAngle, m.Center), tw, th);
    }
    // Centring on the arc point can put the thumb partly outside the track, so it is shifted back
    // in.
    ClampThumb(b);
}

void ClampThumb(SkinControl& b)
{
    SkinRect& thumb = b.ThumbArea.Rect;
    if (thumb.IsEmpty())
        return;
    const SkinRect& track = b.TrackArea.Rect;
    if (thumb.left < track.left)
        thumb = Shifted(thumb, track.left - thumb.left, 0);
    else if (thumb.right > track.right)
        thumb = Shifted(thumb, track.right - thumb.right, 0);
    if (thumb.top < track.top)
        thumb = Shifted(thumb, 0, track.top - thumb.top);
    else if (thumb.bottom > track.bottom)
        thumb = Shifted(thumb, 0, track.bottom - thumb.bottom);
}

bool ValueFromPoint(SkinControl& b, int x, int y)
{
    if (b.Kind != ButtonKind::Slider || b.SliderMax <= b.SliderMin)
        return false;
    const SkinRect& track = b.TrackArea.Rect;
    // Only x is clamped; on a ring y goes to SweepAngle as given.
    x = ClampValue(x, track.left, track.right);
    int raw = 0;
    if (!b.MainArea.IsRing) {
        // The ratio spreads range + 1 values over the width so each value gets an equal share:
        // range 0..9 on a 100-wide track gives 0.1, and x 55 from the left reads 5.
        const float ratio = static_cast<float>(b.SliderMax - b.SliderMin + 1) / static_cast<float>(track.Width());
        raw = static_cast<int>((x - track.left) * static_cast<double>(ratio));
    } else {
        const SkinArea& m = b.MainArea;
        const double a = SweepAngle(m.Center, m.ArcStart, {x, y});
        // An arc that ends where it starts has no length to choose a value along.
        if (a > m.Sweep || m.Sweep <= 0)
            return false;
        const float r = static_cast<float>(b.SliderMax - b.SliderMin) / static_cast<float>(m.Sweep);
        // Unlike the straight track, which truncates, the ring rounds to the nearest value.
        raw = static_cast<int>(a * static_cast<double>(r) + 0.5);
    }
    // Compared after clamping: the far edge of a straight track yields max + 1, and reporting
    // that as a change would notify the owner of a value that did not change.
    const int value = ClampValue(b.SliderReversed ? b.SliderMax - raw : b.SliderMin + raw, b.SliderMin, b.SliderMax);
    if (value == b.SliderValue)
        return false;
    SetSliderValue(b, value);
    return true;
}

void MakeLevel(SkinControl& b, int min, int max, int value, int threshold, bool showPercent, bool reversed)
{
    b.Kind = ButtonKind::Level;
    b.LevelMin = min;
    b.LevelMax = max;
    b.LevelReversed = reversed;
    b.LevelShowPercent = showPercent;
    b.LevelThreshold = threshold;
    SetLevelValue(b, value);
}

void SetLevelValue(SkinControl& b, int value)
{
    if (b.Kind != ButtonKind::Level)
        return;
    // The raw value is stored unclamped; a negative value gets the caption "?", while the
    // percentage functions clamp the value into the range.
    b.LevelValue = value;
    if (!b.LevelShowPercent)
        b.Caption.clear();
    else if (value < 0)
        b.Caption = QStringLiteral("?");
    else
        b.Caption = QString::number(LevelPercent(b)) + QLatin1Char('%');
}

int LevelPercent(const SkinControl& b)
{
    // Rounds down: range 0..3 with value 1 gives 100 / 3 = 33.
    return ClampPercent(LevelHundredths(b) / LevelRange(b));
}

int LevelBarPercent(const SkinControl& b)
{
    // Adding range - 1 before dividing rounds up, so the same 1 of 3 fills 34 percent of the bar.
    return ClampPercent((LevelHundredths(b) + LevelRange(b) - 1) / LevelRange(b));
}
