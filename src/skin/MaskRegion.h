#pragma once

#include "skin/DibFile.h"
#include "skin/SkinControl.h"

#include <optional>
#include <vector>

// The opaque part of a mask picture as rectangles: every maximal run of pixels that do not have
// the transparent colour, row by row from the top. Rows with the same runs are merged into one
// band, so the rectangles are sorted by top, then left, and bands never overlap.
struct MaskShape {
    int width = 0;
    int height = 0;
    std::vector<SkinRect> rects;
};

// transparent is 0x00BBGGRR. A pixel is transparent when, at 8 bits per pixel, its colour-table
// entry equals the colour; at 16 bits, its value equals the colour in 5-6-5; at 24 bits, its blue,
// green and red bytes equal the colour's; at 32 bits, its whole value equals the colour with a zero
// fourth byte. Other depths give nothing.
std::optional<MaskShape> MaskShapeFromDib(const DibImage& dib, SkinColor transparent);
