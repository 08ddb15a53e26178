/*
 * Turns a mask bitmap into a QRegion: the file is read as a DIB, MaskShapeFromDib reduces it to
 * rectangles, and a failure at either step gives no region.
 */
#include "skin/WindowShape.h"

#include "skin/DibFile.h"
#include "skin/MaskRegion.h"

#include <vector>

std::optional<QRegion> RegionFromBitmap(const std::filesystem::path& path, SkinColor transparent)
{
    const std::optional<DibImage> dib = ReadDibFile(path);
    return dib ? RegionFromDib(*dib, transparent) : std::nullopt;
}

std::optional<QRegion> RegionFromDib(const DibImage& dib, SkinColor transparent)
{
    const std::optional<MaskShape> shape = MaskShapeFromDib(dib, transparent);
    if (!shape)
        return std::nullopt;
    std::vector<QRect> rects;
    rects.reserve(shape->rects.size());
    for (const SkinRect& r : shape->rects)
        rects.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    QRegion region;
    // The bands are already sorted and disjoint, which is what setRects expects.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
