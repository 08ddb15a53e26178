// Building a skin from its file: pictures, controls, sampled colours, the thumb, and what a
// missing piece takes away.
#include "SkinFixture.h"

#include "skin/Skin.h"
#include "skin/SkinImageFile.h"

#include <gtest/gtest.h>

namespace {

class SkinLoad : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    std::filesystem::path Folder() const { return temp_.Path(); }

    TempFolder temp_;
};

TEST_F(SkinLoad, ImageTakesTheNormalPictureAtItsPosition)
{
    WriteStateSkin(Folder(), "s.ini", 300, 200, {"A,10,10,20,20"});
    QWidget form;
    PictureWidget image(&form);
    Skin skin(Folder(), "s.ini", 40, 30, &form, &image, nullptr);
    EXPECT_EQ(image.geometry(), QRect(40, 30, 300, 200));
    ASSERT_EQ(skin.BackBuffer().size(), QSize(300, 200));
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 300, 200}, kNormal));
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
    EXPECT_EQ(skin.FindButton("twin"), nullptr);
    EXPECT_EQ(skin.FindButton("Light")->MainArea.Rect, (SkinRect{10, 20, 40, 60}));
}

TEST_F(SkinLoad, ColoursAreSampledAtTheControlCentre)
{
    QImage normal = StatePicture(100, 100, kNormal);
    SetPixelColor(normal, 25, 25, 0xFFFFFF);
    WriteBmp24(Folder() / "n.bmp", normal);
    WriteSkinFile(Folder() / "s.ini", {"Normal=n.bmp"}, {"White,20,20,10,11", "Other,60,40,10,10"});
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.FindButton("White")->AccentColor, 0xFFFFFFu);
    EXPECT_EQ(skin.FindButton("White")->TextColor, 0u);
    const SkinColor other = static_cast<SkinColor>(kStateBlue[kNormal]) << 16 | 65 << 8 | 45;
    EXPECT_EQ(skin.FindButton("Other")->AccentColor, other);
    EXPECT_EQ(skin.FindButton("Other")->TextColor, other ^ 0xFFFFFF);
}

TEST_F(SkinLoad, MissingFileGivesAnEmptyUsableSkin)
{
    QWidget form;
    PictureWidget image(&form);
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
    EXPECT_EQ(skin.Buttons()[0]->AccentColor, 0xFFFFFFu);
    EXPECT_EQ(skin.Buttons()[0]->TextColor, 0u);
    skin.PaintAll();
    EXPECT_TRUE(skin.BackBuffer().isNull());
}

TEST_F(SkinLoad, StartPositionThumbAndMaskPath)
{
    WriteStateSkin(Folder(), "base.ini", 50, 50, {});
    WriteSkinFile(Folder() / "s.ini", {"Normal=normal.bmp", "StartPosi=12,-1", "Mask=mask.bmp"}, {});
    WriteBmp24(Folder() / "scroll_arrow_down.bmp", ThumbPicture(10, 12, 0x00FF00, 0x0000FF));
    Skin skin(Folder(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(skin.StartPosition(), (SkinPoint{12, -1}));
    EXPECT_EQ(skin.MaskPath(), Folder() / "mask.bmp");
    EXPECT_EQ(skin.ThumbImage().size(), QSize(10, 12));
    EXPECT_EQ(skin.ThumbKeyColor(), 0x00FF00u);
}

TEST_F(SkinLoad, NamesLeavingTheSkinsFolderCountAsMissing)
{
    const std::filesystem::path skins = Folder() / "skins";
    std::filesystem::create_directories(skins);
    WriteBmp24(Folder() / "outside.bmp", StatePicture(40, 40, kOver));
    WriteBmp24(skins / "inside.bmp", StatePicture(40, 40, kNormal));
    const std::string absolute = (Folder() / "outside.bmp").string();
    WriteSkinFile(skins / "s.ini", {"Normal=inside.bmp", "Over=../outside.bmp", "Down=" + absolute, "Mask=../m.bmp"},
                  {"A,0,0,40,40"});
    Skin skin(skins, "s.ini", 0, 0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(skin.MaskPath().empty());
    skin.HandleMouse(5, 5, false, false);
    SkinControl* a = skin.FindButton("A");
    a->MainArea.Hover = true;
    skin.PaintButton(a);
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 40, 40}, kNormal));  // no Over picture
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
    for (const char* name : {"photo.jpeg", "photo.jpg"}) {
        const QImage loaded = LoadSkinImage(Folder() / name);
        ASSERT_EQ(loaded.size(), QSize(32, 16)) << name;
        ASSERT_EQ(loaded.format(), QImage::Format_BGR888);
        const uchar* p = loaded.constScanLine(8) + 3 * 16;
        EXPECT_NEAR(p[0], 0x30, 3);  // blue
        EXPECT_NEAR(p[1], 0x60, 3);
        EXPECT_NEAR(p[2], 0xC0, 3);
    }
    EXPECT_TRUE(LoadSkinImage(Folder() / "photo.JPG").isNull());
    EXPECT_TRUE(LoadSkinImage(Folder() / "bitmap.bmp").isNull());
    EXPECT_TRUE(LoadSkinImage(Folder()).isNull());
    WriteSkinFile(Folder() / "broken.jpg", {}, {});
    EXPECT_TRUE(LoadSkinImage(Folder() / "broken.jpg").isNull());
}

TEST_F(SkinLoad, BitmapsOfOtherDepthsBecomeTwentyFourBits)
{
    RawDib palette{2, 1, 8, {1, 0}, {0x112233, 0xA0B0C0}, false};
    WriteDib(Folder() / "p.bmp", palette);
    const QImage loaded = LoadSkinImage(Folder() / "p.bmp");
    ASSERT_EQ(loaded.format(), QImage::Format_BGR888);
    EXPECT_EQ(loaded.constScanLine(0)[0], 0xC0);  // blue of 0xA0B0C0
    EXPECT_EQ(loaded.constScanLine(0)[5], 0x11);  // red of 0x112233
    EXPECT_TRUE(LoadImagePart(Folder() / "p.bmp", 1, 0, 2, 1).size() == QSize(1, 1));
    EXPECT_TRUE(LoadImagePart(Folder() / "p.bmp", 1, 0, 1, 1).isNull());
}

} // namespace
