/*
 * Builds a TSkinButton whose sub-areas all start as copies of its main area, arc thumb at full
 * sweep.
 */
#include "skin/SkinButton.h"

#include <utility>

TSkinButton::TSkinButton(std::string name, const SkinRect& rect, const RingFields& ring)
    : Name(std::move(name)), MainArea(MakeSkinArea(rect, ring))
{
    SpinTextArea = SpinUpArea = SpinDownArea = MainArea;
    ThumbArea = TrackArea = MainArea;
    CurrentAngle = MainArea.Sweep;
    TextRect = MainArea.Rect;
}
