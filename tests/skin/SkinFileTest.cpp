// Skin file grammar, the skins-folder rule for file names, and the bitmap reader.
#include "SkinFixture.h"

#include "skin/DibFile.h"
#include "skin/SkinFile.h"
#include "skin/SkinPath.h"

#include <gtest/gtest.h>

namespace {

// A control line is a name followed by x, y, width and height, and the rectangle is built as right
// = x + width and bottom = y + height, so "Light,10,20,30,40" becomes {10, 20, 40, 60}. Up to
// eight ring numbers may follow.
TEST(ControlLine, NameGeometryAndOptionalRingFields)
{
    const auto light = ParseControlLine("Light,10,20,30,40");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->name, "Light");
    EXPECT_EQ(light->rect, (SkinRect{10, 20, 40, 60}));
    // With no ring numbers after the geometry, every one of the eight ring fields reads -1.
    for (int v : {light->ring.cx, light->ring.cy, light->ring.outer, light->ring.inner, light->ring.sx, light->ring.sy,
                  light->ring.ex, light->ring.ey})
        EXPECT_EQ(v, -1);

    const auto dial = ParseControlLine("Dial,0,0,100,100,50,50,40,20,50,90,90,50");
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->ring.inner, 20);
    EXPECT_EQ(dial->ring.ey, 50);

    // The name may hold a space, and a space before a number is accepted. A fifth number fills
    // only cx, and the ring fields after it stay -1.
    const auto spaced = ParseControlLine("Caption Title, 1,2,3,4,5");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->name, "Caption Title");
    EXPECT_EQ(spaced->rect, (SkinRect{1, 2, 4, 6}));
    EXPECT_EQ(spaced->ring.cx, 5);
    EXPECT_EQ(spaced->ring.cy, -1);

    // Ring numbers are taken only up to the first one that does not read: "x" stops the reading,
    // so the 9 after it is lost and cy and outer stay -1.
    const auto partial = ParseControlLine("P,1,2,3,4,7,x,9");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->ring.cx, 7);
    EXPECT_EQ(partial->ring.cy, -1);
    EXPECT_EQ(partial->ring.outer, -1);
}

TEST(ControlLine, LinesThatMakeNoControl)
{
    // Each of these fails: an empty name, fewer than four geometry numbers, a zero width, a
    // negative height, a letter in the geometry, or a space after a number.
    for (const char* value :
         {",1,2,3,4", "Name", "Name,1,2,3", "Name,1,2,0,4", "Name,1,2,3,-4", "Name,1,2,a,4", "Name,1 ,2,3,4"})
        EXPECT_FALSE(ParseControlLine(value)) << value;
}

// Numbers beyond +-1,000,000 are held there, so that x + w, outer + inner and differences of
// points never leave int (they did with the first and the ring radii near 2^31).
TEST(ControlLine, NumbersAreHeldToAMillion)
{
    const auto exit = ParseControlLine("BUTTON_EXIT,534,12,34,5111111111");
    ASSERT_TRUE(exit);
    // The height 5111111111 is held to 1,000,000, so bottom = 12 + 1,000,000 = 1,000,012.
    EXPECT_EQ(exit->rect, (SkinRect{534, 12, 568, 1'000'012}));

    const auto ring = ParseControlLine("R,2147483647,-2147483648,99999999999999999999,1,2147483647,2147483647,"
                                       "2147483647,2147483646,-9999999,0,1000001,-1000000");
    ASSERT_TRUE(ring);
    // x 2147483647 becomes 1,000,000 and y becomes -1,000,000. The oversized width is held to
    // 1,000,000, giving right 2,000,000, and a height of 1 gives bottom -999,999.
    EXPECT_EQ(ring->rect, (SkinRect{1'000'000, -1'000'000, 2'000'000, -999'999}));
    EXPECT_EQ(ring->ring.outer, 1'000'000);
    EXPECT_EQ(ring->ring.inner, 1'000'000);
    EXPECT_EQ(ring->ring.sx, -1'000'000);
    EXPECT_EQ(ring->ring.ex, 1'000'000);
    EXPECT_EQ(ring->ring.ey, -1'000'000);
    // The start position is held to the same bounds on both sides.
    EXPECT_EQ(ParseStartPosition("-2147483649,2147483648"), (SkinPoint{-1'000'000, 1'000'000}));
}

TEST(SkinFileReader, SectionsAndKeysIgnoreCaseValuesAreTrimmed)
{
    // The input has a byte-order mark, a comment line, CRLF and LF endings, padded and quoted
    // values, a lower-case section name, and a Normal key in an unrelated section that must not
    // reach the screen values.
    const SkinFile file = ParseSkinFile("\xEF\xBB\xBF; comment\r\n[screen]\r\n  NORMAL =  a.bmp  \r\nOver=\"b.bmp\"\r\n"
                                        "[Other]\nNormal=wrong.bmp\n[ButtonPos]\nz=Z,1,1,1,1\na=A,2,2,2,2\n"
                                        "[theme]\nWindow = #12151B\n");
    EXPECT_EQ(file.ScreenValue("Normal"), "a.bmp");
    EXPECT_EQ(file.ScreenValue("over"), "b.bmp");
    // A key that is absent from the section gives an empty string.
    EXPECT_EQ(file.ScreenValue("Down"), "");
    // ButtonPos entries keep their file order (z before a) and are not sorted by key.
    ASSERT_EQ(file.buttonPos.size(), 2u);
    EXPECT_EQ(file.buttonPos[0].second, "Z,1,1,1,1");
    EXPECT_EQ(file.buttonPos[1].second, "A,2,2,2,2");
    EXPECT_EQ(file.theme, (SkinFileSection{{"Window", "#12151B"}}));
}

TEST(SkinFileReader, StartPositionReadsLikeScanf)
{
    EXPECT_EQ(ParseStartPosition("12,34"), (SkinPoint{12, 34}));
    EXPECT_EQ(ParseStartPosition("-1,80"), (SkinPoint{-1, 80}));
    // A lone number gives y = -1. A first value that does not read leaves both coordinates at -1.
    EXPECT_EQ(ParseStartPosition("15"), (SkinPoint{15, -1}));
    EXPECT_EQ(ParseStartPosition("x,3"), (SkinPoint{-1, -1}));
}

TEST(SkinFilePath, NamesStayInsideTheSkinsFolder)
{
    // Backslashes are read as folder separators. A ".." that stays inside the folder is kept as
    // written. A name that climbs out, starts at a root, or carries a drive letter gives an empty
    // path.
    const std::filesystem::path folder = "/opt/q/skins";
    const struct {
        const char* name;
        const char* path;
        // clang-format off
    } cases[] = {
        {"normal.bmp", "/opt/q/skins/normal.bmp"},
        {"MouseImage\\MouseImage0.jpg", "/opt/q/skins/MouseImage/MouseImage0.jpg"},
        {"a/../b.bmp", "/opt/q/skins/a/../b.bmp"},
        {"../secret.bmp", ""},
        {"a/../../secret.bmp", ""},
        {"..\\..\\etc\\passwd", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"C:\\Windows\\x.bmp", ""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(SkinFilePath(folder, c.name), std::filesystem::path(c.path)) << c.name;
}

TEST(DibReader, ReadsRowsFromTheTopWhateverTheStoredOrder)
{
    TempFolder temp;
    for (bool topDown : {false, true}) {
        // 3 x 2 pixels at 24 bits, written once bottom-up and once top-down.
        RawDib raw{3, 2, 24, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}, {}, topDown};
        WriteDib(temp.Path() / "m.bmp", raw);
        const auto dib = ReadDibFile(temp.Path() / "m.bmp");
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->width, 3);
        EXPECT_EQ(dib->height, 2);
        // Each row of 3 pixels is 9 bytes, padded to the next multiple of 4, which is 12.
        EXPECT_EQ(dib->stride, 12u);
        EXPECT_EQ(dib->Row(0)[0], 0x03); // blue byte of the top-left pixel
        // Row 1 is the bottom row. Its last pixel, 0x101112, starts at byte 2 * 3 = 6, so its
        // third byte, at 8, is 0x10.
        EXPECT_EQ(dib->Row(1)[8], 0x10); // red byte of the bottom-right pixel
    }
}

TEST(DibReader, RejectsWhatIsNotAnUncompressedBitmap)
{
    TempFolder temp;
    // A missing file, a folder, a text file and a bitmap cut to 60 bytes all give no result.
    EXPECT_FALSE(ReadDibFile(temp.Path() / "missing.bmp"));
    EXPECT_FALSE(ReadDibFile(temp.Path()));
    WriteSkinFile(temp.Path() / "text.bmp", {}, {});
    EXPECT_FALSE(ReadDibFile(temp.Path() / "text.bmp"));
    WriteDib(temp.Path() / "whole.bmp", RawDib{4, 4, 24, std::vector<std::uint32_t>(16, 0), {}, false});
    std::filesystem::resize_file(temp.Path() / "whole.bmp", 60);
    EXPECT_FALSE(ReadDibFile(temp.Path() / "whole.bmp"));
}

TEST(DibReader, PicturesLargerThanAnySkinAreRefused)
{
    TempFolder temp;
    const struct {
        int width, height;
        // 8192 pixels is accepted along either side; one more on either side is refused.
        bool read;
    } cases[] = {{8192, 1, true}, {1, 8192, true}, {8193, 1, false}, {1, 8193, false}};
    for (const auto& c : cases) {
        // Each picture is 8 bits deep with a one-entry palette, so only the size decides the
        // outcome.
        WriteDib(temp.Path() / "m.bmp",
                 RawDib{c.width,
                        c.height,
                        8,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(c.width * c.height), 0),
                        {0},
                        false});
        EXPECT_EQ(ReadDibFile(temp.Path() / "m.bmp").has_value(), c.read) << c.width << " x " << c.height;
    }
}

} // namespace
