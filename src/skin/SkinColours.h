#pragma once

#include "skin/SkinControl.h"

// The colours the program's own skins are drawn with, as 0x00BBGGRR.

// Captions on the skins' dark ground.
inline constexpr SkinColor kWhite = 0xFFFFFF;
// The mask colour of the pixels outside a shaped window.
inline constexpr SkinColor kShapeTransparent = 0xFFFFFF;
