#pragma once

#include <cstdint>

// Larger than any sensible skin picture or mask. A file that declares more is taken as damaged
// before anything is allocated for it, so no header can make the loaders ask for gigabytes.
inline constexpr std::int64_t kMaxPictureSide = 8192;

constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}
