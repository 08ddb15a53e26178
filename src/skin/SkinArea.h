#pragma once

#include "skin/SkinGeometry.h"

// One hit-and-draw region of a control: a rectangle, optionally limited to the band between two
// circles (a ring) and further to a clockwise sweep of that band (an arc), plus the state flags
// that the mouse dispatcher runs on it.
struct SkinArea {
    SkinRect Rect;
    bool IsRing = false;
    bool IsArc = false;
    int OuterRadius = -1;
    int InnerRadius = -1;
    SkinPoint Center{-1, -1};
    SkinPoint ArcStart{-1, -1};
    SkinPoint ArcEnd{-1, -1};
    double Sweep = 360.0;    // arc extent, clockwise from StartAngle
    double StartAngle = 0.0; // direction of ArcStart from Center
    int MidRadius = -1;      // a slider thumb runs along this radius

    bool Pressed = false;  // the primary button went down inside and is still down
    bool Hover = false;    // the pointer is inside
    bool Captured = false; // this area took the mouse on button-down
    bool Clicked = false;  // a completed click (or a slider change) waits to be processed
};

// The ring and arc fields of a skin file line, -1 where the line leaves them off.
struct RingFields {
    int cx = -1, cy = -1, outer = -1, inner = -1;
    int sx = -1, sy = -1, ex = -1, ey = -1;
};

SkinArea MakeSkinArea(const SkinRect& rect, const RingFields& ring);
