/*
 * Turns a mask bitmap into rectangles covering its non-transparent pixels. MaskShapeFromDib picks
 * a per-depth test that compares raw stored pixel values with the key colour, after converting the
 * key to the file's own byte order. BuildShape walks the rows top to bottom through DibImage::Row
 * and hands each row's test to one BandBuilder. The builder appends that row's runs to the shape's
 * rectangles and merges a row identical to the band above into that band.
 */
#include "skin/MaskRegion.h"

#include <cstdint>

namespace {

// Appends the runs of one row; a row equal to the band above only makes that band taller.
class BandBuilder {
public:
    explicit BandBuilder(std::vector<SkinRect>& rects) : rects_(rects) {}

    template <typename IsTransparent>
    void AddRow(int y, int width, IsTransparent isTransparent)
    {
        // Scans alternating transparent and opaque stretches, so each pushed run is maximal and
        // left-to-right; for example, a row of width 6 with pixels 1 to 2 and 4 opaque gives runs
        // [1,3) and [4,5).
        row_.clear();
        int x = 0;
        while (x < width) {
            while (x < width && isTransparent(x))
                ++x;
            const int start = x;
            while (x < width && !isTransparent(x))
                ++x;
            if (x > start)
                row_.push_back({start, y, x, y + 1});
        }
        // When the row matches the newest band, no new rectangles are added; every rectangle of
        // that band grows down by one row.
        if (ContinuesBand(y)) {
            for (std::size_t i = bandStart_; i < rects_.size(); ++i)
                rects_[i].bottom = y + 1;
            return;
        }
        // bandStart_ marks the first rectangle of the newest band. An all-transparent row adds
        // nothing and leaves that band's bottom at y, so the next row cannot continue it.
        bandStart_ = rects_.size();
        rects_.insert(rects_.end(), row_.begin(), row_.end());
    }

private:
    bool ContinuesBand(int y) const
    {
        // A match needs the newest band to end exactly at y, the same number of runs, and each run
        // with the same left and right edges. An empty row never matches.
        if (row_.empty() || rects_.size() - bandStart_ != row_.size() || rects_.back().bottom != y)
            return false;
        for (std::size_t i = 0; i < row_.size(); ++i) {
            const SkinRect& above = rects_[bandStart_ + i];
            if (above.left != row_[i].left || above.right != row_[i].right)
                return false;
        }
        return true;
    }

    std::vector<SkinRect>& rects_;
    std::vector<SkinRect> row_;
    std::size_t bandStart_ = 0;
};

// Swaps the outer bytes, 0x00BBGGRR to the colour table's 0x00RRGGBB; for example, 0x00332211
// gives 0x00112233.
std::uint32_t ToRgb(SkinColor bgr)
{
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

// Keeps the top 5, 6 and 5 bits of red, green and blue; pure red 0x0000FF gives (255>>3)<<11 =
// 0xF800.
std::uint32_t To565(SkinColor bgr)
{
    const std::uint32_t red = bgr & 0xFF;
    const std::uint32_t green = bgr >> 8 & 0xFF;
    const std::uint32_t blue = bgr >> 16 & 0xFF;
    return (red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3);
}

template <typename IsTransparent>
MaskShape BuildShape(const DibImage& dib, IsTransparent isTransparent)
{
    MaskShape shape{dib.width, dib.height, {}};
    // One rectangle per row is only a starting reservation; rows with several runs grow the vector
    // further.
    shape.rects.reserve(static_cast<std::size_t>(dib.height));
    BandBuilder bands(shape.rects);
    for (int y = 0; y < dib.height; ++y) {
        const unsigned char* row = dib.Row(y);
        bands.AddRow(y, dib.width, [&](int x) { return isTransparent(row, x); });
    }
    return shape;
}

} // namespace

std::optional<MaskShape> MaskShapeFromDib(const DibImage& dib, SkinColor transparent)
{
    const std::uint32_t rgb = ToRgb(transparent & 0xFFFFFF);
    switch (dib.bitCount) {
    case 8:
        return BuildShape(dib, [&](const unsigned char* row, int x) {
            // An index beyond the colour table counts as opaque.
            return row[x] < dib.colorTable.size() && dib.colorTable[row[x]] == rgb;
        });
    case 16: {
        const std::uint32_t key = To565(transparent);
        return BuildShape(dib, [key](const unsigned char* row, int x) {
            // The two bytes form a little-endian 16-bit value.
            return static_cast<std::uint32_t>(row[2 * x] | row[2 * x + 1] << 8) == key;
        });
    }
    case 24: {
        // rgb is 0x00RRGGBB, so blue is its low byte, matching the blue, green, red order of a
        // 24-bit row.
        const unsigned char blue = rgb & 0xFF, green = rgb >> 8 & 0xFF, red = rgb >> 16 & 0xFF;
        return BuildShape(dib, [=](const unsigned char* row, int x) {
            const unsigned char* p = row + 3 * x;
            return p[0] == blue && p[1] == green && p[2] == red;
        });
    }
    case 32:
        return BuildShape(dib, [rgb](const unsigned char* row, int x) {
            const unsigned char* p = row + 4 * x;
            // The four bytes are read as a little-endian value, so any nonzero fourth byte makes
            // the pixel opaque.
            return (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24) == rgb;
        });
    default:
        return std::nullopt;
    }
}
