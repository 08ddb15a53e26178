#pragma once

#include <cstdint>

// The colours the program's own skins are drawn with, as the skin engine takes them (SkinColor):
// 0x00BBGGRR.

// Captions on the skins' dark ground.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
// Dialog titles: blue.
inline constexpr std::uint32_t kDialogTitleColour = 0xFF6400;
// The mask colour of the pixels outside a shaped window.
inline constexpr std::uint32_t kShapeTransparent = 0xFFFFFF;
