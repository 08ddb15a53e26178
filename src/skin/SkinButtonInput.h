#pragma once

#include "skin/SkinControl.h"

// The per-area state machine of a control: hover, press, capture and click. Pure logic on the
// control record; the Skin dispatcher feeds it and acts on the Clicked flags it leaves.

// Whether (x, y) lies in the area (both edges of the rectangle belong to it).
bool HitArea(const SkinControl& b, int x, int y, const SkinArea& area);
// down: the primary button is down; active: the owner window is the foreground window.
// Returns whether any state flag changed.
bool UpdateArea(SkinControl& b, SkinArea& area, int x, int y, bool down, bool active);
// Runs UpdateArea on every area of the control; also stores the result in b.Changed.
bool UpdateButton(SkinControl& b, int x, int y, bool down, bool active);
