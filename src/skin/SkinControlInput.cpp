/*
 * Runs the hover, press, capture and click state machine of a control for one mouse sample.
 * UpdateButton updates the main area first, then the spin parts or the slider's thumb and track.
 * CapturedArea names the sub-area that took the press, and the other sub-areas are left alone
 * until it lets go. A dragged thumb follows the pointer, and a value change is only flagged in
 * Clicked for the dispatcher to apply.
 */
#include "skin/SkinButtonInput.h"

#include "skin/SkinValues.h"

#include <cmath>

namespace {

bool IsSliderDraggingThumb(const SkinControl& b)
{
    return b.Kind == ButtonKind::Slider && b.CapturedArea == &b.ThumbArea && b.Visible;
}

// Follows the pointer with the thumb while it is dragged; an arc thumb stays on its arc.
void MoveThumbTowards(SkinControl& b, int x, int y)
{
    SkinRect& thumb = b.ThumbArea.Rect;
    const SkinArea& m = b.MainArea;
    // A straight track centres the thumb on x horizontally; a plain ring leaves it where it is
    // before clamping.
    if (!m.IsRing) {
        const int left = x - thumb.Width() / 2;
        thumb = {left, thumb.top, left + thumb.Width(), thumb.bottom};
    } else if (m.IsArc) {
        const double a = SweepAngle(m.Center, m.ArcStart, {x, y});
        if (a <= m.Sweep) {
            b.CurrentAngle = a;
            const SkinPoint p = ArcPoint(m.StartAngle, m.MidRadius, a, m.Center);
            const int left = p.x - thumb.Width() / 2;
            const int top = p.y - thumb.Height() / 2;
            thumb = {left, top, left + thumb.Width(), top + thumb.Height()};
        }
    }
    ClampThumb(b);
}

// A value change while the thumb is dragged is only marked here; the dispatcher applies it.
void MarkThumbValueChange(SkinControl& b, int x, int y)
{
    const int old = b.SliderValue;
    // The old value is put back, so only Clicked records that this point would change it.
    if (ValueFromPoint(b, x, y)) {
        b.SliderValue = old;
        b.ThumbArea.Clicked = true;
    }
}

} // namespace

bool HitArea(const SkinControl& b, int x, int y, const SkinArea& area)
{
    if (!area.Rect.ContainsInclusive(x, y))
        return false;
    if (!area.IsRing)
        return true;
    const double dx = x - area.Center.x;
    const double dy = y - area.Center.y;
    // The distance is truncated to whole pixels before it is compared with the radii, e.g. 20.9
    // counts as 20.
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    if (d > area.OuterRadius || (area.InnerRadius > 0 && d < area.InnerRadius))
        return false;
    if (!area.IsArc || SweepAngle(area.Center, area.ArcStart, {x, y}) <= area.Sweep)
        return true;
    // Outside the sweep a slider still hits where its thumb rectangle lies, so a thumb at an arc
    // end can still be grabbed.
    return b.Kind == ButtonKind::Slider && b.ThumbArea.Rect.ContainsInclusive(x, y);
}

bool UpdateArea(SkinControl& b, SkinArea& area, int x, int y, bool down, bool active)
{
    const bool isMain = &area == &b.MainArea;
    if (b.CapturedArea && !isMain && &area != b.CapturedArea)
        return false;

    bool forcedInside = false;
    if (&area == &b.ThumbArea && IsSliderDraggingThumb(b) && area.Captured) {
        MoveThumbTowards(b, x, y);
        MarkThumbValueChange(b, x, y);
        if (active && down) {
            b.MainArea.Captured = true;
            b.MainArea.Clicked = b.ThumbArea.Clicked;
            return true;
        }
    }
    // Once the thumb holds the capture, every slider area counts as hit wherever the pointer is;
    // with the button down the main area is marked captured and clicked.
    if (IsSliderDraggingThumb(b)) {
        if (active && down) {
            b.MainArea.Captured = true;
            b.MainArea.Clicked = true;
            return true;
        }
        forcedInside = true;
    }

    bool changed = false;
    if (active && b.Visible && (forcedInside || HitArea(b, x, y, area))) {
        if (!area.Hover) {
            area.Hover = true;
            changed = true;
        }
        // A ticked switch is drawn pressed without having taken the press, so a press counts
        // when it was not captured yet, also where the pointer arrived with no move first.
        if (down && !(area.Pressed && area.Captured)) {
            area.Pressed = area.Captured = true;
            changed = true;
        }
        // A release after a captured press inside completes the click: down then up at the same
        // point sets Clicked.
        if (area.Pressed && !down && area.Captured) {
            area.Captured = area.Pressed = false;
            area.Clicked = true;
            changed = true;
        }
    } else {
        if (area.Pressed || area.Hover) {
            area.Pressed = area.Hover = false;
            changed = true;
        }
        // Leaving with the button held keeps the capture, so coming back before the release can
        // still click.
        if ((!active || !down) && area.Captured)
            area.Captured = false;
    }

    if (!isMain) {
        if (!b.CapturedArea && area.Captured)
            b.CapturedArea = &area;
        else if (b.CapturedArea == &area && !area.Captured)
            b.CapturedArea = nullptr;
    }
    return changed;
}

bool UpdateButton(SkinControl& b, int x, int y, bool down, bool active)
{
    bool changed = UpdateArea(b, b.MainArea, x, y, down, active);
    if (b.Kind == ButtonKind::Spin) {
        for (SkinArea* area : {&b.SpinTextArea, &b.SpinUpArea, &b.SpinDownArea})
            changed = UpdateArea(b, *area, x, y, down, active) || changed;
    } else if (b.Kind == ButtonKind::Slider) {
        const bool thumbChanged = UpdateArea(b, b.ThumbArea, x, y, down, active);
        // After a thumb change the track is updated as if the button were up and the window
        // inactive, so one press never lands on both.
        const bool trackChanged = thumbChanged ? UpdateArea(b, b.TrackArea, x, y, false, false)
                                               : UpdateArea(b, b.TrackArea, x, y, down, active);
        changed = changed || thumbChanged || trackChanged;
    }
    b.Changed = changed;
    return changed;
}
