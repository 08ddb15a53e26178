#include "skin/SkinArea.h"

SkinArea MakeSkinArea(const SkinRect& rect, const RingFields& ring)
{
    SkinArea area;
    area.Rect = rect;
    area.Center = {ring.cx, ring.cy};
    area.OuterRadius = ring.outer;
    area.InnerRadius = ring.inner;
    area.MidRadius = (ring.outer + ring.inner) / 2;
    area.ArcStart = {ring.sx, ring.sy};
    area.ArcEnd = {ring.ex, ring.ey};
    area.IsRing = ring.cx >= 0 && ring.cy >= 0 && ring.outer > 0 && ring.inner > 0 && ring.inner < ring.outer;
    area.IsArc = area.IsRing && ring.sx >= 0 && ring.sy >= 0 && ring.ex >= 0 && ring.ey >= 0;
    if (area.IsArc) {
        area.Sweep = SweepAngle(area.Center, area.ArcStart, area.ArcEnd);
        area.StartAngle = AngleOf(ring.sx - ring.cx, ring.sy - ring.cy);
    }
    return area;
}
