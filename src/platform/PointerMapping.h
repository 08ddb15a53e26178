#pragma once

#include <optional>

// How a profile's pointer values (Windows' terms) map to each desktop's range, both ways. Reading
// back what was written gives the profile's value again.

// Pointer speed 1..20 (10 = middle) against libinput's -1..1 (0 = middle): GNOME, KDE Plasma, Sway
// and X11 devices driven by libinput.
double LibinputSpeedFromPointerSpeed(int speed);
int PointerSpeedFromLibinputSpeed(double speed);

// Pointer speed 1..20 against the X server's constant deceleration (1 = unchanged, 2 = half as
// fast): faster pointers divide less.
double XDecelerationFromPointerSpeed(int speed);
int PointerSpeedFromXDeceleration(double deceleration);

// The X server's acceleration profile for acceleration on or off, and whether a profile means on
// (-1 is "none"; 0, the classic profile, is the server's default).
int XAccelProfileFromAcceleration(bool on);
bool AccelerationFromXAccelProfile(int profile);

// Wheel lines 1..100 as KDE stores them; one page per notch has no KDE setting.
std::optional<int> KdeWheelLinesFromWheelLines(int lines);

// Double-click time 100..2000 ms as GNOME and KDE store it; the profile's 200..900 fit.
std::optional<int> DesktopDoubleClickFromDoubleClickTime(int ms);
