// Building a skin from its file: pictures, controls, sampled colours, the thumb, and what a
// missing piece takes away.
#include "SkinFixture.h"

#include "skin/Skin.h"
#include "skin/SkinImageFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <cstdint>
#include <span>

namespace {

// A JPEG of width x height pixels of noise (noise keeps the data from compressing to nothing).
QByteArray NoiseJpeg(int width, int height)
{
    // Three bytes per pixel, so each row takes width * 3 bytes. Each byte is the top 8 bits of the
    // next seed.
    QImage picture(width, height, QImage::Format_RGB888);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            picture.scanLine(y)[x] = static_cast<uchar>((seed = seed * 1103515245 + 12345) >> 24);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG is saved at quality 90.
    picture.save(&buffer, "JPG", 90);
    return bytes;
}

// The same bytes with the frame header claiming another size: its data ends long before the
// picture it declares.
QByteArray DeclaringSize(QByteArray jpeg, int width, int height)
{
    // In the baseline frame header, the marker is followed by a two-byte length and a one-byte
    // precision. The big-endian height then sits at offsets 5–6 and the width at 7–8.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

std::span<const unsigned char> Bytes(const QByteArray& data)
{
    // The span points into the array's own bytes, so it is usable only while data lives and is
    // left unchanged.
    return {reinterpret_cast<const unsigned char*>(data.constData()), static_cast<std::size_t>(data.size())};
}

class SkinLoad : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder and runs with the application set up first.
    void SetUp() override { EnsureApplication(); }
    std::filesystem::path Folder() const { return temp_.Path(); }

    TempFolder temp_;
};

TEST_F(SkinLoad, ImageTakesTheNormalPictureAtItsPosition)
{
    WriteStateSkin(Folder(), "s.ini", 300, 200, {"A,10,10,20,20"});
    QWidget form;
    PictureWidget image(&form);
    // The picture widget is placed at the given origin (40, 30) and sized to the 300 x 200 normal
    // picture.
    Skin skin(Folder(), "s.ini", 40, 30, &form, &image, nullptr);
    EXPECT_EQ(image.geometry(), QRect(40, 30, 300, 200));
    ASSERT_EQ(skin.BackBuffer().size(), QSize(300, 200));
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 300, 200}, NormalState));
    EXPECT_EQ(image.Picture().pixel(15, 15), skin.BackBuffer().pixel(15, 15));
}

TEST_F(SkinLoad, ControlsKeepFileOrderAndTheFirstOfANameWins)
{
    WriteStateSkin(Folder(), "s.ini", 100, 100,
                   {"Light,10,20,30,40", "Bad,1,1,0,5", ",1,1,5,5", "Twin,0,0,5,5", "Twin,50,50,5,5"});
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(skin.Buttons().size(), 3u);
    EXPECT_EQ(skin.Buttons()[0]->Name, "Light");
    EXPECT_EQ(skin.FindButton("Twin"), skin.Buttons()[1].get());
    // Name lookup is case-sensitive.
    EXPECT_EQ(skin.FindButton("twin"), nullptr);
    EXPECT_EQ(skin.FindButton("Light")->MainArea.Rect, (SkinRect{10, 20, 40, 60}));
}

TEST_F(SkinLoad, ColoursAreSampledAtTheControlCentre)
{
    QImage normal = StatePicture(100, 100, NormalState);
    // White's rectangle is {20, 20, 30, 31}, so its centre (25, 25) lands on the white pixel.
    SetPixelColor(normal, 25, 25, 0xFFFFFF);
    WriteBmp24(Folder() / "n.bmp", normal);
    WriteSkinFile(Folder() / "s.ini", {"Normal=n.bmp"}, {"White,20,20,10,11", "Other,60,40,10,10"});
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.FindButton("White")->AccentColor, 0xFFFFFFu);
    // The text colour is the accent colour with all 24 bits flipped, so white gives black.
    EXPECT_EQ(skin.FindButton("White")->TextColor, 0u);
    // Other spans {60, 40, 70, 50}, with centre (65, 45). The expected colour carries the state's
    // blue byte on top, then 65, then 45.
    const SkinColor other = static_cast<SkinColor>(kStateBlue[NormalState]) << 16 | 65 << 8 | 45;
    EXPECT_EQ(skin.FindButton("Other")->AccentColor, other);
    EXPECT_EQ(skin.FindButton("Other")->TextColor, other ^ 0xFFFFFF);
}

TEST_F(SkinLoad, MissingFileGivesAnEmptyUsableSkin)
{
    QWidget form;
    PictureWidget image(&form);
    // With no skin file, the skin has no controls, no back buffer and a start position of (-1,
    // -1). The calls that follow must still run on it.
    Skin skin(Folder(), "none.ini", 0, 0, &form, &image, nullptr);
    EXPECT_TRUE(skin.Buttons().empty());
    EXPECT_TRUE(skin.BackBuffer().isNull());
    EXPECT_EQ(skin.StartPosition(), (SkinPoint{-1, -1}));
    skin.SetCaption("X", QStringLiteral("y"));
    skin.PaintAll();
    skin.HandleMouse(1, 1, true, true);
    EXPECT_FALSE(skin.IsChecked("X"));
}

TEST_F(SkinLoad, MissingNormalKeepsDefaultColours)
{
    WriteSkinFile(Folder() / "s.ini", {"Normal=absent.bmp"}, {"A,0,0,10,10"});
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(skin.Buttons().size(), 1u);
    // With no normal picture to sample, every control keeps white accent and black text, and
    // painting leaves the back buffer null.
    EXPECT_EQ(skin.Buttons()[0]->AccentColor, 0xFFFFFFu);
    EXPECT_EQ(skin.Buttons()[0]->TextColor, 0u);
    skin.PaintAll();
    EXPECT_TRUE(skin.BackBuffer().isNull());
}

// On a screen at 100 % a skin's 2x pictures are neither read nor listed for reading.
TEST_F(SkinLoad, OrdinaryScaleLeavesTwoTimesPicturesAlone)
{
    WriteStateSkin(Folder(), "s.ini", 100, 60, {"A,10,10,20,20"});
    // The 2x pictures are drawn in the Over state, so any use of them would show up in the back
    // buffer.
    WriteBmp24(Folder() / "normal@2x.bmp", StatePicture(200, 120, OverState));
    WriteBmp24(Folder() / "down@2x.bmp", StatePicture(200, 120, OverState));
    QWidget form;
    PictureWidget image(&form);
    Skin skin(Folder(), "s.ini", 0, 0, &form, &image, nullptr);
    EXPECT_EQ(skin.Scale(), 1);
    ASSERT_EQ(skin.BackBuffer().size(), QSize(100, 60));
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 100, 60}, NormalState));
    // Checking a toggle makes its down picture needed. After the release, only the 1x file names
    // normal.bmp and down.bmp are listed, in that order.
    skin.MakeToggle("A", -1);
    skin.SetChecked("A", true);
    skin.ReleasePictures();
    std::vector<std::string> listed;
    for (const std::filesystem::path& path : skin.PicturesToRestore())
        listed.push_back(path.filename().string());
    EXPECT_EQ(listed, (std::vector<std::string>{"normal.bmp", "down.bmp"}));
}

TEST_F(SkinLoad, StartPositionThumbAndMaskPath)
{
    // This writes the state pictures, so normal.bmp, which s.ini names, exists.
    WriteStateSkin(Folder(), "base.ini", 50, 50, {});
    WriteSkinFile(Folder() / "s.ini", {"Normal=normal.bmp", "StartPosi=12,-1", "Mask=mask.bmp"}, {});
    WriteBmp24(Folder() / "scroll_arrow_down.bmp", ThumbPicture(10, 12, 0x00FF00, 0x0000FF));
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.StartPosition(), (SkinPoint{12, -1}));
    EXPECT_EQ(skin.MaskPath(), Folder() / "mask.bmp");
    EXPECT_EQ(skin.ThumbImage().size(), QSize(10, 12));
    // The thumb comes from scroll_arrow_down.bmp. Its key colour is the first colour handed to
    // ThumbPicture.
    EXPECT_EQ(skin.ThumbKeyColor(), 0x00FF00u);
}

TEST_F(SkinLoad, NamesLeavingTheSkinsFolderCountAsMissing)
{
    const std::filesystem::path skins = Folder() / "skins";
    std::filesystem::create_directories(skins);
    WriteBmp24(Folder() / "outside.bmp", StatePicture(40, 40, OverState));
    WriteBmp24(skins / "inside.bmp", StatePicture(40, 40, NormalState));
    const std::string absolute = (Folder() / "outside.bmp").string();
    // Over climbs out of the folder, Down is an absolute path and Mask climbs out, so all three
    // count as missing.
    WriteSkinFile(skins / "s.ini", {"Normal=inside.bmp", "Over=../outside.bmp", "Down=" + absolute, "Mask=../m.bmp"},
                  {"A,0,0,40,40"});
    Skin skin(skins, "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(skin.MaskPath().empty());
    skin.HandleMouse(5, 5, false, false);
    SkinControl* a = skin.FindButton("A");
    // Hover is set by hand. With no Over picture, painting the hovered control falls back to the
    // normal picture.
    a->MainArea.Hover = true;
    skin.PaintButton(a);
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 40, 40}, NormalState)); // no Over picture
    // The skin file's own name follows the same rule: "skins/../skins" stays inside Folder(),
    // while "../skins" leaves skins and loads nothing.
    EXPECT_TRUE(Skin(Folder(), "skins/../skins/s.ini", 0, 0, nullptr, nullptr, nullptr).Buttons().size() == 1);
    EXPECT_TRUE(Skin(skins, "../skins/s.ini", 0, 0, nullptr, nullptr, nullptr).Buttons().empty());
}

TEST_F(SkinLoad, JpegByLowerCaseExtensionOnly)
{
    const QImage picture = SolidPicture(32, 16, 0x3060C0);
    ASSERT_TRUE(picture.save(QString::fromStdString((Folder() / "photo.jpeg").string()), "JPG", 100));
    std::filesystem::copy_file(Folder() / "photo.jpeg", Folder() / "photo.jpg");
    std::filesystem::copy_file(Folder() / "photo.jpeg", Folder() / "photo.JPG");
    std::filesystem::copy_file(Folder() / "photo.jpeg", Folder() / "bitmap.bmp");
    // Only ".jpeg" and ".jpg" in lower case are read as JPEG. The loaded picture stores blue,
    // green, red in that byte order.
    for (const char* name : {"photo.jpeg", "photo.jpg"}) {
        const QImage loaded = LoadSkinImage(Folder() / name);
        ASSERT_EQ(loaded.size(), QSize(32, 16)) << name;
        ASSERT_EQ(loaded.format(), QImage::Format_BGR888);
        const uchar* p = loaded.constScanLine(8) + 3 * 16;
        // Pixel (16, 8), 3 bytes per pixel. The tolerance of 3 allows for JPEG loss.
        EXPECT_NEAR(p[0], 0x30, 3); // blue
        EXPECT_NEAR(p[1], 0x60, 3);
        EXPECT_NEAR(p[2], 0xC0, 3);
    }
    // An upper-case ".JPG", JPEG bytes named ".bmp", a folder, and text named ".jpg" all give a
    // null picture.
    EXPECT_TRUE(LoadSkinImage(Folder() / "photo.JPG").isNull());
    EXPECT_TRUE(LoadSkinImage(Folder() / "bitmap.bmp").isNull());
    EXPECT_TRUE(LoadSkinImage(Folder()).isNull());
    WriteSkinFile(Folder() / "broken.jpg", {}, {});
    EXPECT_TRUE(LoadSkinImage(Folder() / "broken.jpg").isNull());
}

// Before, the loader allocated whatever the header said (12.9 GB for 65500 x 65500) and decoded
// missing data to the end (seconds for 16000 x 16000). Such pictures count as missing.
TEST_F(SkinLoad, HugeOrTruncatedJpegsCountAsMissing)
{
    // The small noise picture lends real data to the forged sizes. Each case claims more than 8192
    // pixels on a side or holds far less data than it declares.
    const QByteArray small = NoiseJpeg(64, 64);
    const QByteArray whole = NoiseJpeg(256, 128);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"16000 x 16000", DeclaringSize(small, 16000, 16000)},
        {"65500 x 65500", DeclaringSize(small, 65500, 65500)},
        {"8193 x 64", DeclaringSize(small, 8193, 64)},
        {"8192 x 8192 truncated", DeclaringSize(small, 8192, 8192)},
        {"cut in half", whole.left(whole.size() / 2)},
        {"header only", whole.left(whole.indexOf(QByteArray("\xFF\xDA", 2)) + 2)},
    };
    for (const auto& c : cases) {
        // Both the in-memory decoder and the file loader must refuse each case.
        EXPECT_TRUE(DecodeSkinJpeg(Bytes(c.bytes)).isNull()) << c.name;
        QFile file(QString::fromStdString((Folder() / "p.jpg").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_TRUE(LoadSkinImage(Folder() / "p.jpg").isNull()) << c.name;
    }
    // The untouched picture decodes, so the refusals above come from the forged size or the
    // missing data.
    EXPECT_EQ(DecodeSkinJpeg(Bytes(whole)).size(), QSize(256, 128));
    // p.jpg last held the header-only case.
    EXPECT_FALSE(SkinImageReadable(Folder() / "p.jpg"));
}

TEST_F(SkinLoad, BitmapsLargerThanAnySkinCountAsMissing)
{
    // Bitmaps share the 8192-pixel bound: one more column makes the file count as missing and not
    // readable.
    WriteBmp24(Folder() / "wide.bmp", SolidPicture(8192, 1, 0x102030));
    WriteBmp24(Folder() / "wider.bmp", SolidPicture(8193, 1, 0x102030));
    EXPECT_EQ(LoadSkinImage(Folder() / "wide.bmp").size(), QSize(8192, 1));
    EXPECT_TRUE(SkinImageReadable(Folder() / "wide.bmp"));
    EXPECT_TRUE(LoadSkinImage(Folder() / "wider.bmp").isNull());
    EXPECT_FALSE(SkinImageReadable(Folder() / "wider.bmp"));
}

TEST_F(SkinLoad, BitmapsOfOtherDepthsBecomeTwentyFourBits)
{
    // Two 8-bit pixels with palette indexes 1 and 0.
    RawDib palette{2, 1, 8, {1, 0}, {0x112233, 0xA0B0C0}, false};
    WriteDib(Folder() / "p.bmp", palette);
    const QImage loaded = LoadSkinImage(Folder() / "p.bmp");
    ASSERT_EQ(loaded.format(), QImage::Format_BGR888);
    // The first pixel takes entry 1, 0xA0B0C0, whose blue byte comes first. The second pixel's red
    // byte sits at 3 + 2 = 5.
    EXPECT_EQ(loaded.constScanLine(0)[0], 0xC0); // blue of 0xA0B0C0
    EXPECT_EQ(loaded.constScanLine(0)[5], 0x11); // red of 0x112233
    // Reading a part of the picture gives a 1 x 1 picture here. Changing only the third number
    // from 2 to 1 gives a null picture.
    EXPECT_TRUE(LoadImagePart(Folder() / "p.bmp", 1, 0, 2, 1).size() == QSize(1, 1));
    EXPECT_TRUE(LoadImagePart(Folder() / "p.bmp", 1, 0, 1, 1).isNull());
}

} // namespace
