/*
 * Builds a SkinControl; its spin, thumb, track and text areas start as copies of its main area.
 */
#include "skin/SkinControl.h"

#include <utility>

SkinControl::SkinControl(std::string name, const SkinRect& rect, const RingFields& ring)
    : Name(std::move(name)), MainArea(MakeSkinArea(rect, ring))
{
    SpinTextArea = SpinUpArea = SpinDownArea = MainArea;
    ThumbArea = TrackArea = MainArea;
    CurrentAngle = MainArea.Sweep;
    TextRect = MainArea.Rect;
}
