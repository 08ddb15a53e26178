// Window regions from mask bitmaps of every bit depth, and shaping the owner form.
#include "SkinFixture.h"

#include "skin/Skin.h"
#include "skin/WindowShape.h"

#include <gtest/gtest.h>

namespace {

constexpr SkinColor kWhite = 0xFFFFFF;

// A 6 x 4 mask: columns 0 and 5 transparent, row 2 transparent, an opaque pixel at (5, 3).
// transparent and opaque are raw pixel values at the mask's depth.
RawDib Mask(int bitCount, std::uint32_t transparent, std::uint32_t opaque)
{
    // Pixels are listed row by row from the top of the image. The same list gives the same region
    // when the file is written bottom-up or top-down.
    RawDib dib{6, 4, bitCount, {}, {}, false};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Column 5 is clear except in row 3, which leaves (5, 3) opaque.
            const bool clear = x == 0 || (x == 5 && y != 3) || y == 2;
            dib.pixels.push_back(clear ? transparent : opaque);
        }
    }
    return dib;
}

// Rows 0 and 1 keep x 1..4, row 2 keeps nothing and row 3 keeps x 1..5, so the bounding box is 1,0
// with size 5 x 4.
QRegion ExpectedRegion()
{
    QRegion r;
    r += QRect(1, 0, 4, 2);
    r += QRect(1, 3, 5, 1);
    return r;
}

class WindowShape : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    // Returns the path so that callers can pass it straight to RegionFromBitmap. A later write
    // with the same name replaces the file.
    std::filesystem::path Write(const RawDib& dib, const char* name = "mask.bmp")
    {
        WriteDib(temp_.Path() / name, dib);
        return temp_.Path() / name;
    }
    TempFolder temp_;
};

TEST_F(WindowShape, EveryBitDepthCutsTheSamePixels)
{
    // At 8 bits, index 1 is transparent because table entry 1 is white, and index 0 is black.
    RawDib eight = Mask(8, 1, 0);
    eight.colorTable = {0x000000, 0xFFFFFF};
    RawDib eightTopDown = eight;
    eightTopDown.topDown = true;
    const struct {
        const char* what;
        RawDib dib;
    } cases[] = {
        {"8 bits", eight},
        {"8 bits top-down", eightTopDown},
        {"16 bits 5-6-5", Mask(16, 0xFFFF, 0x0000)},
        {"24 bits", Mask(24, 0xFFFFFF, 0x000000)},
        {"32 bits", Mask(32, 0x00FFFFFF, 0x00000000)},
    };
    // The same pixels cut at every depth: white is 0xFFFF in 5-6-5 and 0x00FFFFFF at 32 bits.
    for (const auto& c : cases) {
        const auto region = RegionFromBitmap(Write(c.dib), kWhite);
        ASSERT_TRUE(region) << c.what;
        EXPECT_EQ(*region, ExpectedRegion()) << c.what;
        EXPECT_EQ(region->boundingRect(), QRect(1, 0, 5, 4)) << c.what;
    }
}

TEST_F(WindowShape, KeyColourIsComparedInThePixelLayout)
{
    // 0x0000FF is red in 0x00BBGGRR: red is the top byte of a 24-bit pixel value 0x00RRGGBB.
    const auto red = RegionFromBitmap(Write(Mask(24, 0xFF0000, 0x0000FF)), 0x0000FF);
    ASSERT_TRUE(red);
    EXPECT_EQ(*red, ExpectedRegion());
    // 0xF800 holds only the five red bits of a 5-6-5 pixel.
    const auto red565 = RegionFromBitmap(Write(Mask(16, 0xF800, 0x001F)), 0x0000FF);
    ASSERT_TRUE(red565);
    EXPECT_EQ(*red565, ExpectedRegion());
    // A palette entry with another colour never matches, whatever its index.
    RawDib eight = Mask(8, 1, 0);
    // 0xFEFFFF differs from white in a single bit, so no pixel is cut and the whole 6 x 4 area
    // remains.
    eight.colorTable = {0x000000, 0xFEFFFF};
    const auto none = RegionFromBitmap(Write(eight), kWhite);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, QRegion(0, 0, 6, 4));
}

TEST_F(WindowShape, FourthByteMustBeZeroForThirtyTwoBits)
{
    // With 0xFF in the top byte, even the white pixels fail to match, so nothing is cut.
    const auto region = RegionFromBitmap(Write(Mask(32, 0xFFFFFFFF, 0xFF000000)), kWhite);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, QRegion(0, 0, 6, 4));
}

TEST_F(WindowShape, RowsOfEqualRunsShareOneBand)
{
    // Columns 0 and 4 are white in every row. That leaves runs at x 1..3 and x 5..7, and the five
    // identical rows merge into exactly two rectangles.
    RawDib dib{8, 5, 24, std::vector<std::uint32_t>(40, 0), {}, false};
    for (int y = 0; y < 5; ++y) {
        dib.pixels[y * 8 + 0] = 0xFFFFFF;
        dib.pixels[y * 8 + 4] = 0xFFFFFF;
    }
    const auto region = RegionFromBitmap(Write(dib), kWhite);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rectCount(), 2);
    QRegion expected;
    expected += QRect(1, 0, 3, 5);
    expected += QRect(5, 0, 3, 5);
    EXPECT_EQ(*region, expected);
}

TEST_F(WindowShape, WhatGivesNoRegion)
{
    // A missing file and an empty path both give no region. So do a 4-bit bitmap and a JPEG.
    EXPECT_FALSE(RegionFromBitmap(temp_.Path() / "missing.bmp", kWhite));
    EXPECT_FALSE(RegionFromBitmap({}, kWhite));
    RawDib four = Mask(24, 0, 0);
    four.bitCount = 4;
    four.colorTable = std::vector<std::uint32_t>(16, 0);
    four.pixels.assign(24, 0);
    WriteDib(temp_.Path() / "four.bmp", four);
    EXPECT_FALSE(RegionFromBitmap(temp_.Path() / "four.bmp", kWhite));
    ASSERT_TRUE(SolidPicture(6, 4, kWhite).save(QString::fromStdString((temp_.Path() / "m.jpg").string()), "JPG"));
    EXPECT_FALSE(RegionFromBitmap(temp_.Path() / "m.jpg", kWhite));
}

TEST_F(WindowShape, ApplyingTheShapeSetsAndClearsTheFormMask)
{
    Write(Mask(24, 0xFFFFFF, 0));
    // The 6 x 4 state skin, written beside two skin files that give only Normal and Mask.
    WriteStateSkin(temp_.Path(), "plain.ini", 6, 4, {});
    WriteSkinFile(temp_.Path() / "shaped.ini", {"Normal=normal.bmp", "Mask=mask.bmp"}, {});
    WriteSkinFile(temp_.Path() / "nomask.ini", {"Normal=normal.bmp", "Mask=absent.bmp"}, {});
    QWidget form;
    Skin shaped(temp_.Path(), "shaped.ini", 0, 0, &form, nullptr, nullptr);
    EXPECT_TRUE(shaped.ApplyWindowShape(kWhite));
    EXPECT_EQ(form.mask(), ExpectedRegion());
    // The same form is used again. A Mask file that does not exist still counts as success and
    // clears the mask that the first skin set.
    Skin unshaped(temp_.Path(), "nomask.ini", 0, 0, &form, nullptr, nullptr);
    EXPECT_TRUE(unshaped.ApplyWindowShape(kWhite));
    EXPECT_TRUE(form.mask().isEmpty());
    // With no owner form there is nothing to shape, and ApplyWindowShape returns false.
    Skin ownerless(temp_.Path(), "shaped.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_FALSE(ownerless.ApplyWindowShape(kWhite));
}

} // namespace
