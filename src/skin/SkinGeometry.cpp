/*
 * Angle and point arithmetic for round controls: AngleOf turns an offset into a screen angle,
 * SweepAngle compares two such angles around a centre, and PolarPoint, ArcPoint and PointTowards
 * turn radius and angle, or distance and direction, back into integer points through
 * TruncatedToInt.
 */
#include "skin/SkinGeometry.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Truncation toward zero, held to the range of int so that no point is undefined (nor NaN).
int TruncatedToInt(double v)
{
    // NaN has no order, so it is mapped to 0 before the range checks.
    if (std::isnan(v))
        return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Clamped first because casting an out-of-range double to int is undefined.
    return static_cast<int>(v < kMin ? kMin : (v > kMax ? kMax : v));
}

// Differences of points in double, where they cannot overflow.
double Dx(SkinPoint p, SkinPoint c)
{
    return static_cast<double>(p.x) - c.x;
}
double Dy(SkinPoint p, SkinPoint c)
{
    return static_cast<double>(p.y) - c.y;
}
} // namespace

double AngleOf(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0.0;
    const double a = std::atan2(dy, dx) * kDegreesPerRadian;
    // With y growing downward atan2 already runs clockwise on screen: (0, 1) gives 90, and (1, -1)
    // gives -45, shifted to 315.
    return a < 0 ? a + 360.0 : a;
}

double SweepAngle(SkinPoint c, SkinPoint a, SkinPoint b)
{
    const double sweep = AngleOf(Dx(b, c), Dy(b, c)) - AngleOf(Dx(a, c), Dy(a, c));
    // Wraps past 0: from a at 350 to b at 10 the difference -340 becomes 20.
    return sweep < 0 ? sweep + 360.0 : sweep;
}

SkinPoint PolarPoint(double r, double deg, SkinPoint c)
{
    // Truncation, not rounding: at r 10 and 90 degrees the cosine term is a tiny fraction and
    // becomes 0.
    return {TruncatedToInt(std::cos(deg * kRadiansPerDegree) * r + c.x),
            TruncatedToInt(std::sin(deg * kRadiansPerDegree) * r + c.y)};
}

SkinPoint ArcPoint(double startAngle, double r, double offset, SkinPoint c)
{
    return PolarPoint(r, startAngle + offset, c);
}

SkinPoint PointTowards(SkinPoint p, double dist, SkinPoint c)
{
    if (p == c)
        return c;
    const double dx = Dx(p, c);
    const double dy = Dy(p, c);
    // p (3, 4) from c (0, 0) with dist 10: length 5, k 2, giving (6, 8); each offset truncates
    // toward zero.
    const double k = dist / std::sqrt(dx * dx + dy * dy);
    return {TruncatedToInt(c.x + std::trunc(dx * k)), TruncatedToInt(c.y + std::trunc(dy * k))};
}
