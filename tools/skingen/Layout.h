#pragma once

#include <QRect>
#include <QSize>

// Geometry shared by the frame and the page skins.
namespace skingen::layout {

inline constexpr QSize kWindowSize{988, 563};
inline constexpr int kWindowRadius = 14;
// Where the four page skins sit inside the frame ("Page position").
inline constexpr QRect kPageRect{220, 72, 756, 428};
// The battery picture control; the battery state pictures have exactly its size.
inline constexpr QRect kBatteryImageRect{26, 86, 48, 24};
// The slider thumb picture.
inline constexpr QSize kThumbSize{20, 20};

} // namespace skingen::layout
