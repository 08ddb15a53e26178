#pragma once

#include "skin/SkinControl.h"

#include <QImage>

// Pixel work on 24-bit pictures (QImage::Format_BGR888: rows of blue, green, red bytes). Every
// function clips to the pictures involved, so a rectangle that reaches outside one of them only
// touches the pixels that exist.

// The colour of a pixel as 0x00BBGGRR.
SkinColor PixelColor(const QImage& image, int x, int y);
// Copies destRect's size from source at sourceTopLeft into dest at destRect; nothing when source
// is null.
void CopyPixels(QImage& dest, const SkinRect& destRect, const QImage& source, SkinPoint sourceTopLeft);
// Copies rect from source into dest at the same coordinates.
void BlitRect(QImage& dest, const QImage& source, const SkinRect& rect);
// Mixes rect of source half and half into dest at the same coordinates.
void BlendRect(QImage& dest, const QImage& source, const SkinRect& rect);
// Copies the pixels of srcRect into dest, except where the deciding pixel has the key colour.
// The deciding pixel is the mask's (at maskOrigin plus the offset in srcRect) when a mask is
// given, else the source pixel. A source of dest's size is read at the same coordinates; any
// other source is a cut-out whose top-left corner belongs to srcRect's top-left corner.
void KeyedCopy(QImage& dest, const SkinRect& destRect, const QImage& source, const SkinRect& srcRect, SkinColor key,
               const QImage* mask, SkinPoint maskOrigin);
// Replaces every pixel of rect whose three channels all exceed 224 by colour.
void RecolourNearWhite(QImage& image, const SkinRect& rect, SkinColor colour);
// The picture's width x height part at (left, top), in the picture's own format; the whole
// picture is shared rather than copied.
QImage CutOut(const QImage& image, int left, int top, int width, int height);
// Converts any loaded picture to the engine's 24-bit format; null stays null.
QImage ToSkinFormat(const QImage& image);
