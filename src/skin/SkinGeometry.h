#pragma once

// Plain skin geometry: rectangles with exclusive right and bottom edges (as the skin files give
// them), points, and the angle arithmetic of rings and arcs. Angles are degrees, clockwise on
// screen (y points down), measured from the positive x axis, in [0, 360). The functions are
// defined for every input: points they compute are held to the range of int.

struct SkinPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const SkinPoint&, const SkinPoint&) = default;
};

struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Both edges count as inside, as hit tests need.
    bool ContainsInclusive(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    SkinPoint CenterPoint() const { return {Width() / 2 + left, Height() / 2 + top}; }
    friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

double AngleOf(double dx, double dy);
// Clockwise angle from the direction of a to the direction of b, seen from c.
double SweepAngle(SkinPoint c, SkinPoint a, SkinPoint b);
SkinPoint PolarPoint(double r, double deg, SkinPoint c);
SkinPoint ArcPoint(double startAngle, double r, double offset, SkinPoint c);
// The point at distance dist from c in the direction of p.
SkinPoint PointTowards(SkinPoint p, double dist, SkinPoint c);
