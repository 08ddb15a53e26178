#pragma once

#include "SkinSheet.h"

#include <QRect>
#include <string_view>

// Pieces shared by the four page skins.
namespace skingen {

// The page's surface: the window's own background, seamless with the frame around it, and one
// panel per section.
void PaintPageBase(SkinSheet& sheet, std::initializer_list<QRect> panels);

// A section caption: an accent mark before a label the program fills in.
void AddSectionCaption(SkinSheet& sheet, std::string_view name, const QRect& rect);

// Ticks under a straight slider, one per value, where the thumb centre stops.
void PaintSliderTicks(SkinSheet& sheet, const QRect& slider, int values);

// A horizontal rule across a panel.
void PaintDivider(SkinSheet& sheet, int left, int right, int y);

} // namespace skingen
