#pragma once

#include <QImage>

#include <filesystem>

// Loads a skin picture as a 24-bit picture (QImage::Format_BGR888). Names ending in ".jpg" or
// ".jpeg" (exactly so, lower case) are decoded as JPEG at best quality; anything else is read as a
// Windows bitmap. A missing file, a folder, an undecodable file or an empty picture gives a null
// image.
QImage LoadSkinImage(const std::filesystem::path& path);

// The (right - left) x (bottom - top) part of a skin picture whose top-left is (left, top); null
// when the picture does not load or the part is empty.
QImage LoadImagePart(const std::filesystem::path& path, int left, int top, int right, int bottom);
