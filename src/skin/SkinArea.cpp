/*
 * Turns a skin line's rectangle and ring fields into a SkinArea, deciding whether it is a plain
 * rectangle, a ring or an arc.
 */
#include "skin/SkinArea.h"

#include <cstdint>

SkinArea MakeSkinArea(const SkinRect& rect, const RingFields& ring)
{
    SkinArea area;
    area.Rect = rect;
    area.Center = {ring.cx, ring.cy};
    area.OuterRadius = ring.outer;
    area.InnerRadius = ring.inner;
    // Added in 64 bits so the sum cannot overflow; outer 40 and inner 20 give 30.
    area.MidRadius = static_cast<int>((static_cast<std::int64_t>(ring.outer) + ring.inner) / 2);
    area.ArcStart = {ring.sx, ring.sy};
    area.ArcEnd = {ring.ex, ring.ey};
    area.IsRing = ring.cx >= 0 && ring.cy >= 0 && ring.outer > 0 && ring.inner > 0 && ring.inner < ring.outer;
    area.IsArc = area.IsRing && ring.sx >= 0 && ring.sy >= 0 && ring.ex >= 0 && ring.ey >= 0;
    if (area.IsArc) {
        area.Sweep = SweepAngle(area.Center, area.ArcStart, area.ArcEnd);
        area.StartAngle = AngleOf(static_cast<double>(ring.sx) - ring.cx, static_cast<double>(ring.sy) - ring.cy);
    }
    return area;
}
