#pragma once

#include "skin/SkinControl.h"

// Value rules of the three numeric kinds: spins, sliders and level bars. Pure arithmetic on the
// control record (no painting, no window), shared by the mouse dispatcher and the operations.
// Each function other than the Make* ones does nothing on a control of another kind.

void MakeSpin(SkinControl& b, int min, int max, int value, bool showNumber, const QString& text);
void SetSpinValue(SkinControl& b, int value, const QString& text);
bool SpinUp(SkinControl& b);
bool SpinDown(SkinControl& b);

// thumbWidth x thumbHeight is the size of the skin's thumb picture (0 x 0 without one).
void MakeSlider(SkinControl& b, int min, int max, int value, bool reversed, int thumbWidth, int thumbHeight);
void SetSliderValue(SkinControl& b, int value);
// Puts the thumb where the slider's value belongs; an empty thumb stays empty for good.
void PlaceThumb(SkinControl& b);
// Shifts the thumb back inside the track.
void ClampThumb(SkinControl& b);
// Sets the value that the point (x, y) stands for; true when the value changed.
bool ValueFromPoint(SkinControl& b, int x, int y);

void MakeLevel(SkinControl& b, int min, int max, int value, int threshold, bool showPercent, bool reversed);
void SetLevelValue(SkinControl& b, int value);
// Percentage of the level value, rounded down (the caption) or up (the bar), in [0, 100].
int LevelPercent(const SkinControl& b);
int LevelBarPercent(const SkinControl& b);
