#include "skin/SkinGeometry.h"

#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
}

double AngleOf(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0.0;
    const double a = std::atan2(dy, dx) * kDegreesPerRadian;
    return a < 0 ? a + 360.0 : a;
}

double SweepAngle(SkinPoint c, SkinPoint a, SkinPoint b)
{
    const double sweep = AngleOf(b.x - c.x, b.y - c.y) - AngleOf(a.x - c.x, a.y - c.y);
    return sweep < 0 ? sweep + 360.0 : sweep;
}

SkinPoint PolarPoint(double r, double deg, SkinPoint c)
{
    return {static_cast<int>(std::cos(deg * kRadiansPerDegree) * r + c.x),
            static_cast<int>(std::sin(deg * kRadiansPerDegree) * r + c.y)};
}

SkinPoint ArcPoint(double startAngle, double r, double offset, SkinPoint c)
{
    return PolarPoint(r, startAngle + offset, c);
}

SkinPoint PointTowards(SkinPoint p, double dist, SkinPoint c)
{
    if (p == c)
        return c;
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const double k = dist / std::sqrt(dx * dx + dy * dy);
    return {c.x + static_cast<int>(dx * k), c.y + static_cast<int>(dy * k)};
}
