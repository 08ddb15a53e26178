// A skin on a screen at 200 %: its pictures drawn at twice the size are used where the skin has
// them, while control rectangles, mouse coordinates, the window shape and the widget's size stay
// in logical pixels; a skin without them works as on an ordinary screen. This program runs with
// QT_SCALE_FACTOR=2 (set before the application is made).
#include "EdgeSharpness.h"
#include "SkinFixture.h"

#include "skin/PixelOps.h"
#include "skin/Skin.h"
#include "skin/SkinImageFile.h"
#include "skin/WindowShape.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr const char* kKeys[4] = {"Normal", "Over", "Down", "Disable"};

std::string TwoTimesName(const char* file)
{
    return ScaledPicturePath(file, 2).string();
}

// A colour for a 1x pixel that differs from its neighbours, so that its enlargement shows.
SkinColor Mark(int x, int y)
{
    return static_cast<SkinColor>((x * 37 + y * 91) & 0xFFFFFF);
}

// The application, made at 200 % before any widget of the fixture.
struct AtTwiceTheScale {
    AtTwiceTheScale()
    {
        qputenv("QT_SCALE_FACTOR", "2");
        EnsureApplication();
    }
};

class SkinScale : public ::testing::Test, AtTwiceTheScale {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the application was made before QT_SCALE_FACTOR was set";
    }

    // The four 1x state pictures, and at 2x those of twoTimes, with a skin file and a mask.
    void WriteSkin(const std::vector<FixtureState>& twoTimes, const std::vector<std::string>& controls,
                   QSize twoTimesSize = QSize(2 * kWidth, 2 * kHeight))
    {
        std::vector<std::string> screen{"Mask=mask.bmp"};
        for (FixtureState s : {NormalState, OverState, DownState, DisableState}) {
            WriteBmp24(Folder() / kStateFiles[s], StatePicture(kWidth, kHeight, s));
            screen.push_back(std::string(kKeys[s]) + "=" + kStateFiles[s]);
        }
        for (FixtureState s : twoTimes)
            WriteBmp24(Folder() / TwoTimesName(kStateFiles[s]),
                       StatePicture(twoTimesSize.width(), twoTimesSize.height(), s));
        QImage mask = SolidPicture(kWidth, kHeight, 0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6 - y; ++x)
                SetPixelColor(mask, x, y, 0xFFFFFF); // a cut corner
        WriteBmp24(Folder() / "mask.bmp", mask);
        WriteBmp24(Folder() / "mask@2x.bmp", SolidPicture(2 * kWidth, 2 * kHeight, 0));
        WriteSkinFile(Folder() / "s.ini", screen, controls);
    }
    Skin& Build()
    {
        skin_ = std::make_unique<Skin>(Folder(), "s.ini", 40, 30, &form_, &image_, nullptr);
        return *skin_;
    }
    std::filesystem::path Folder() const { return temp_.Path(); }

    TempFolder temp_;
    QWidget form_;
    PictureWidget image_{&form_};
    std::unique_ptr<Skin> skin_;
};

TEST_F(SkinScale, TwoTimesPicturesServeAndLayoutStaysInLogicalPixels)
{
    WriteSkin({NormalState, OverState, DownState, DisableState}, {"A,10,10,40,20"});
    Skin& skin = Build();
    EXPECT_EQ(skin.Scale(), 2);
    ASSERT_EQ(skin.BackBuffer().size(), QSize(2 * kWidth, 2 * kHeight));
    EXPECT_EQ(skin.BackBuffer().devicePixelRatio(), 2.0);
    EXPECT_EQ(skin.PictureSize(), QSize(kWidth, kHeight));
    EXPECT_EQ(image_.geometry(), QRect(40, 30, kWidth, kHeight));
    EXPECT_EQ(skin.FindButton("A")->MainArea.Rect, (SkinRect{10, 10, 50, 30}));
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {0, 0, 2 * kWidth, 2 * kHeight}, NormalState));

    // The control's click area is its logical rectangle; its look is the 2x Over picture's pixels.
    const struct {
        int x, y;
        bool hovers;
    } points[] = {{10, 10, true}, {49, 29, true}, {51, 29, false}, {49, 31, false}, {9, 15, false}};
    for (const auto& p : points) {
        skin.HandleMouse(p.x, p.y, true, false);
        EXPECT_EQ(skin.FindButton("A")->MainArea.Hover, p.hovers) << p.x << "," << p.y;
        EXPECT_EQ(RectIsState(skin.BackBuffer(), {20, 20, 100, 60}, OverState), p.hovers) << p.x << "," << p.y;
        EXPECT_TRUE(RectIsState(skin.BackBuffer(), {100, 0, 2 * kWidth, 2 * kHeight}, NormalState));
    }
}

TEST_F(SkinScale, WindowShapeIsTheOrdinaryMaskInLogicalPixels)
{
    WriteSkin({NormalState}, {});
    Skin& skin = Build();
    ASSERT_TRUE(skin.ApplyWindowShape(0xFFFFFF));
    const std::optional<QRegion> expected = RegionFromBitmap(Folder() / "mask.bmp", 0xFFFFFF);
    ASSERT_TRUE(expected);
    EXPECT_EQ(form_.mask(), *expected);
    EXPECT_FALSE(form_.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(form_.mask().contains(QPoint(kWidth - 1, kHeight - 1)));
}

// Without a usable 2x Normal picture the skin is what it is on an ordinary screen.
TEST_F(SkinScale, SkinsWithoutTwoTimesPicturesStayAtTheirSize)
{
    const struct {
        const char* name;
        std::vector<FixtureState> twoTimes;
        QSize size;
        // clang-format off
    } cases[] = {
        {"none", {}, {2 * kWidth, 2 * kHeight}},
        {"only Over", {OverState}, {2 * kWidth, 2 * kHeight}},
        {"Normal of a wrong size", {NormalState, OverState}, {2 * kWidth - 2, 2 * kHeight}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        WriteSkin(c.twoTimes, {"A,10,10,40,20"}, c.size);
        Skin& skin = Build();
        EXPECT_EQ(skin.Scale(), 1) << c.name;
        EXPECT_EQ(skin.BackBuffer().size(), QSize(kWidth, kHeight)) << c.name;
        EXPECT_EQ(skin.BackBuffer().devicePixelRatio(), 1.0) << c.name;
        skin.HandleMouse(20, 15, true, false);
        EXPECT_TRUE(RectIsState(skin.BackBuffer(), {10, 10, 50, 30}, OverState)) << c.name;
        EXPECT_EQ(image_.geometry(), QRect(40, 30, kWidth, kHeight)) << c.name;
    }
}

// A picture of a 2x skin without its own 2x file is its 1x picture with every pixel doubled.
TEST_F(SkinScale, PicturesWithoutTwoTimesFilesAreEnlargedPixelByPixel)
{
    WriteSkin({NormalState}, {"A,10,10,40,20"});
    QImage over(kWidth, kHeight, QImage::Format_BGR888);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            SetPixelColor(over, x, y, Mark(x, y));
    WriteBmp24(Folder() / kStateFiles[OverState], over);
    Skin& skin = Build();
    ASSERT_EQ(skin.Scale(), 2);
    skin.HandleMouse(20, 15, true, false);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            for (int d : {0, 1, 2, 3})
                ASSERT_EQ(PixelColor(skin.BackBuffer(), 2 * x + d % 2, 2 * y + d / 2), Mark(x, y)) << x << "," << y;
}

TEST_F(SkinScale, SliderThumbKeepsItsLogicalPlaceAndIsDrawnFromItsTwoTimesPicture)
{
    WriteSkin({NormalState, OverState, DownState, DisableState}, {"S,10,80,111,20"});
    constexpr SkinColor kKey = 0x00FF00;
    constexpr SkinColor kRed = 0x0000FF;
    WriteBmp24(Folder() / "scroll_arrow_down.bmp", ThumbPicture(11, 20, kKey, 0xFF0000));
    WriteBmp24(Folder() / "scroll_arrow_down@2x.bmp", ThumbPicture(22, 40, kKey, kRed));
    Skin& skin = Build();
    skin.MakeSlider("S", 0, 10, 5, false);
    skin.PaintAll();
    EXPECT_EQ(skin.FindButton("S")->ThumbArea.Rect, (SkinRect{60, 80, 71, 100}));
    const QImage& buffer = skin.BackBuffer();
    EXPECT_TRUE(RectIsState(buffer, {20, 160, 120, 200}, DownState));    // filled up to the thumb
    EXPECT_TRUE(RectIsState(buffer, {142, 160, 242, 200}, NormalState)); // the rest of the track
    EXPECT_EQ(PixelColor(buffer, 131, 180), kRed);                       // the 2x thumb
    EXPECT_EQ(StateAt(buffer, 120, 160), DownState);                     // its key-coloured corner
    EXPECT_EQ(StateAt(buffer, 141, 199), NormalState);
}

TEST_F(SkinScale, OverlaysAreCutFromTheirTwoTimesPictures)
{
    WriteSkin({NormalState, OverState, DownState, DisableState}, {"A,10,10,40,20"});
    constexpr SkinColor kOneTimes = 0x102030;
    constexpr SkinColor kTwoTimes = 0x405060;
    for (const char* file : {"n.bmp", "o.bmp", "d.bmp"}) {
        WriteBmp24(Folder() / file, SolidPicture(60, 40, kOneTimes));
        WriteBmp24(Folder() / TwoTimesName(file), SolidPicture(120, 80, kTwoTimes));
    }
    Skin& skin = Build();
    skin.SetOverlayImages("A", Folder(), "n.bmp", "o.bmp", "d.bmp", "", {100, 50, 130, 70});
    skin.PaintAll();
    for (const auto& [x, y] : {std::pair{200, 100}, std::pair{259, 139}})
        EXPECT_EQ(PixelColor(skin.BackBuffer(), x, y), kTwoTimes) << x << "," << y;
    EXPECT_TRUE(RectIsState(skin.BackBuffer(), {260, 100, 2 * kWidth, 140}, NormalState));
}

TEST_F(SkinScale, CaptionsAreDrawnAtTheScreensResolution)
{
    WriteBmp24(Folder() / "n.bmp", SolidPicture(kWidth, kHeight, 0x202020));
    WriteBmp24(Folder() / "n@2x.bmp", SolidPicture(2 * kWidth, 2 * kHeight, 0x202020));
    WriteSkinFile(Folder() / "s.ini", {"Normal=n.bmp"}, {"A,10,10,120,30"});
    Skin& skin = Build();
    ASSERT_EQ(skin.Scale(), 2);
    skin.SetText("A", QStringLiteral("Wireless Gaming"),
                 {.align = LabelAlign::Centre, .fontSize = 10, .colour = 0xFFFFFF});
    skin.PaintAll();
    // Half the picture's pixels of the caption: a caption drawn at 1x and doubled has none alike.
    const QImage high = skin.BackBuffer().convertToFormat(QImage::Format_RGB32);
    QImage low = high.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const EdgeComparison edges = CompareEdges(low, high, QRect(10, 10, 120, 30));
    EXPECT_GT(edges.edgeBlocks, 40);
    EXPECT_GT(edges.DetailedShare(), 0.5);
}

// The default frame's logo, from the skin set the build draws: the 2x picture is the same
// drawing as the 1x one, and its edges carry detail a doubled 1x picture cannot have.
TEST_F(SkinScale, DefaultFrameLogoIsDrawnAtTwoTimesNotEnlarged)
{
    const std::filesystem::path skins = std::filesystem::path(QUILBRA_GENERATED_DATA) / "skins";
    QWidget form;
    PictureWidget image(&form);
    Skin skin(skins, "skin_config.ini", 0, 0, &form, &image, nullptr);
    ASSERT_EQ(skin.Scale(), 2);
    const QImage low = LoadSkinImage(skins / "config_normal.jpg");
    ASSERT_EQ(skin.BackBuffer().size(), low.size() * 2);
    const QRect logo(26, 14, 160, 36);
    const EdgeComparison drawn = CompareEdges(low, skin.BackBuffer(), logo);
    EXPECT_GT(drawn.edgeBlocks, 100);
    EXPECT_GT(drawn.DetailedShare(), 0.3) << EdgeProfile(low, skin.BackBuffer(), logo, 32).toStdString();
    EXPECT_LT(drawn.meanDifference, 8.0);
    const QImage doubled = low.scaled(low.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(CompareEdges(low, doubled, logo).detailedBlocks, 0);
}

} // namespace
