#pragma once

#include "skin/SkinControl.h"

#include <QRegion>

#include <filesystem>
#include <optional>

// The window region that a mask bitmap describes: every pixel that does not have the
// transparent colour (0x00BBGGRR) belongs to the window. Only Windows bitmap files of 8, 16, 24
// or 32 bits per pixel are accepted; anything else gives nothing.
std::optional<QRegion> RegionFromBitmap(const std::filesystem::path& path, SkinColor transparent);
