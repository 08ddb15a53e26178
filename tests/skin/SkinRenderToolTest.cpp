// quilbra-skin-render end to end: OPs in order, the notification lines, the PNGs, bad OPs.
#include "SkinFixture.h"

#include "skin/PixelOps.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Written as the near-white square inside the swatch and as the see-through left half of the
// overlay mask.
constexpr SkinColor kWhite = 0xFFFFFF;

// The result of one run of the tool: its exit code, and its standard output and standard error as
// text.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class RenderTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // A 200 x 120 skin with nine controls; Slider is 111 wide so that, less the 11-pixel
        // thumb, its track is 100 pixels.
        WriteStateSkin(temp_.Path(), "s.ini", 200, 120,
                       {"Push,10,10,30,20", "Radio1,10,40,20,20", "Radio2,40,40,20,20", "Spin,100,10,60,20",
                        "Slider,10,80,111,20", "Level,130,40,60,10", "Check,70,40,20,20", "Swatch,160,55,30,20",
                        "Area,130,100,60,15"});
        // The slider thumb. With value 5 of 0..10 it sits at x 60..70, so the slider case finds
        // its 0x0000FF at (65, 90), while its key-coloured corner at (60, 80) shows the Down
        // picture beneath.
        WriteBmp24(temp_.Path() / "scroll_arrow_down.bmp", ThumbPicture(11, 20, 0x00FF00, 0x0000FF));
        // A near-white square in the swatch's Normal look, and overlay pictures with a mask that
        // is white on its left half.
        QImage normal = StatePicture(200, 120, NormalState);
        // The square covers x 165..184 and y 60..69, inside Swatch (x 160..189, y 55..74), so the
        // probe at (170, 65) is recoloured and the one at (162, 57) keeps the Normal pixel.
        for (int y = 60; y < 70; ++y) {
            for (int x = 165; x < 185; ++x)
                SetPixelColor(normal, x, y, kWhite);
        }
        // This Normal picture, with its white square, is the one the tool reads for every render
        // in this fixture.
        WriteBmp24(temp_.Path() / kStateFiles[NormalState], normal);
        // One solid picture per overlay look. The cases expect ov0 at rest, ov1 while Push is
        // hovered and ov2 while it is pressed.
        const SkinColor overlays[3] = {0x111111, 0x222222, 0x333333};
        for (int i = 0; i < 3; ++i)
            WriteBmp24(temp_.Path() / ("ov" + std::to_string(i) + ".bmp"), SolidPicture(20, 20, overlays[i]));
        // The white left half lets the skin through. With the overlay at 150..170, (155, 90) shows
        // the Normal picture and (165, 90) shows the overlay colour.
        QImage mask = SolidPicture(20, 20, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 10; ++x)
                SetPixelColor(mask, x, y, kWhite);
        }
        WriteBmp24(temp_.Path() / "ovm.bmp", mask);
    }

    // Each call starts a new process on the files in the temp folder, so every OP list starts from
    // a fresh skin. Options go first, then extra, then the OPs in the order given. Every run
    // writes to the same out.png.
    ToolRun Render(QStringList ops, QStringList extra = {})
    {
        QProcess process;
        QStringList args{"--skins", QString::fromStdString(temp_.Path().string()), "--skin", "s.ini", "--out", Out()};
        process.start(QStringLiteral(QUILBRA_SKIN_RENDER), args + extra + ops);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    QString Out() const { return QString::fromStdString((temp_.Path() / "out.png").string()); }
    // Reads the PNG written by the last Render and converts it to 24-bit BGR before its pixels are
    // compared.
    QImage Output() const { return QImage(Out()).convertToFormat(QImage::Format_BGR888); }

    TempFolder temp_;
};

TEST_F(RenderTool, PrintsEveryNotificationAndWritesTheBackBuffer)
{
    const ToolRun run = Render({"toggle:Radio1:0",
                                "toggle:Radio2:0",
                                "spin:Spin:0:3:1:1",
                                "slider:Slider:0:10:0:0",
                                "level:Level:0:100:50:20:0:0",
                                "paintall",
                                "move:20:50",
                                "down:20:50",
                                "up:20:50",
                                "down:20:50",
                                "up:20:50",
                                "down:155:12",
                                "up:155:12",
                                "down:155:12",
                                "move:50:20",
                                "up:50:20",
                                "down:15:90",
                                "move:35:90",
                                "move:48:90",
                                "up:48:90",
                                "down:20:20",
                                "up:20:20",
                                "check:Radio2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Radio1 is pressed twice but printed once. The spin's upper half at (155, 12) takes 1 to 2.
    // The second spin press is released at (50, 20), outside, and prints nothing. Dragging the
    // slider from x 15 to 35 and then to 48 moves it 20 and 33 pixels, at 10 pixels per unit,
    // giving 2 and then 3.
    EXPECT_EQ(run.out, "click Radio1\nclick Spin value=2\nclick Slider value=2\nclick Slider value=3\nclick Push\n");
    const QImage out = Output();
    ASSERT_EQ(out.size(), QSize(200, 120));
    EXPECT_TRUE(RectIsState(out, {40, 40, 60, 60}, DownState));   // Radio2 checked by the last OP
    EXPECT_TRUE(RectIsState(out, {10, 40, 30, 60}, NormalState)); // Radio1 unchecked by it
    EXPECT_TRUE(RectIsState(out, {10, 10, 40, 30}, NormalState)); // Push after the reset
    EXPECT_TRUE(RectIsState(out, {130, 40, 160, 50}, OverState)); // level 50 % above its threshold
    // The level is 60 pixels wide, and 50 of 0..100 fills only its left 30, so the right half
    // stays Normal.
    EXPECT_TRUE(RectIsState(out, {160, 40, 190, 50}, NormalState));
    EXPECT_TRUE(RectIsState(out, {10, 80, 40, 100}, DownState)); // slider filled up to value 3
}

// One pixel of the output: the state picture it must come from (at its own position), or, for
// state -1, its colour.
struct Probe {
    int x, y;
    int state;
    SkinColor colour = 0;
};

TEST_F(RenderTool, ReproducesThePictureRules)
{
    // Three pictures and a mask, placed over 150,80 to 170,100, the 20 x 20 size of the pictures.
    const char* overlay = "overlay:Push:ov0.bmp:ov1.bmp:ov2.bmp:ovm.bmp:150:80:170:100";
    const struct {
        const char* what;
        QStringList ops;
        std::vector<Probe> probes;
        // clang-format off
    } cases[] = {
        {"hover", {"paintall", "move:20:20"}, {{20, 20, OverState}}},
        {"press", {"paintall", "down:20:20"}, {{20, 20, DownState}}},
        {"pressed, then left", {"paintall", "down:20:20", "move:190:115"}, {{20, 20, NormalState}}},
        {"checked under the pointer", {"toggle:Check:-1", "check:Check", "paintall", "move:80:50"}, {{80, 50, DownState}}},
        {"disabled under the pointer", {"disable:Push", "paintall", "down:20:20"}, {{20, 20, DisableState}}},
        {"disabled and checked: half Down, half Disable", {"toggle:Check:-1", "check:Check", "disable:Check", "paintall"},
         {{80, 50, -1, 0xB85032}}},
        {"spin halves", {"spin:Spin:0:9:4:0", "paintall", "down:155:12"}, {{155, 12, DownState}, {155, 28, NormalState}}},
        {"level at its threshold", {"level:Level:0:100:20:20:0:0", "paintall"}, {{135, 45, DownState}, {145, 45, NormalState}}},
        {"level above its threshold", {"level:Level:0:100:21:20:0:0", "paintall"}, {{142, 45, OverState}}},
        {"level reversed", {"level:Level:0:100:50:20:0:1", "paintall"}, {{185, 45, OverState}, {135, 45, NormalState}}},
        {"swatch", {"swatch:Swatch", "swatchcolor:Swatch:0x0000FF", "paintall"}, {{170, 65, -1, 0x0000FF}, {162, 57, NormalState}}},
        {"overlay with mask", {overlay, "paintall"}, {{155, 90, NormalState}, {165, 90, -1, 0x111111}}},
        {"overlay hovered", {overlay, "paintall", "move:20:20"}, {{155, 90, NormalState}, {165, 90, -1, 0x222222}}},
        {"overlay pressed", {overlay, "paintall", "down:20:20"}, {{165, 90, -1, 0x333333}}},
        {"attached area", {"attach:Push:Area", "paintall", "move:20:20"}, {{140, 105, OverState}}},
        {"slider", {"slider:Slider:0:10:5:0", "paintall"},
         {{40, 85, DownState}, {100, 85, NormalState}, {65, 90, -1, 0x0000FF}, {60, 80, DownState}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case gets its own process, so no case depends on the state that an earlier case
        // left behind.
        const ToolRun run = Render(c.ops);
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
        const QImage out = Output();
        for (const Probe& p : c.probes) {
            // A state of -1 selects an exact colour check. Any other state is checked against the
            // state picture at the same position.
            if (p.state >= 0)
                EXPECT_EQ(StateAt(out, p.x, p.y), p.state) << c.what << " at " << p.x << "," << p.y;
            else
                EXPECT_EQ(PixelColor(out, p.x, p.y), p.colour) << c.what << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(RenderTool, PictureOperationsReachTheOutput)
{
    // 0x0000FF is red in the 0x00BBGGRR layout, which is why the probes below expect qRgb(255, 0,
    // 0).
    WriteBmp24(temp_.Path() / "red.bmp", SolidPicture(60, 60, 0x0000FF));
    const ToolRun run = Render({"picture:Level", "show:Level:red.bmp", "swatch:Push", "swatchcolor:Push:0x00FF00",
                                "overlay:Radio1:red.bmp:red.bmp:red.bmp::150:80:170:100", "disable:Radio2", "paintall",
                                "hide:Spin", "text:Spin:1:8:0xFFFFFF:0:0=ignored"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QImage out = Output();
    EXPECT_EQ(out.pixel(140, 45), qRgb(255, 0, 0));
    // The overlay with an empty mask field covers its whole rectangle, so (160, 90) has the
    // picture's colour.
    EXPECT_EQ(out.pixel(160, 90), qRgb(255, 0, 0));
    EXPECT_TRUE(RectIsState(out, {40, 40, 60, 60}, DisableState));
    EXPECT_TRUE(RectIsState(out, {10, 10, 40, 30}, NormalState)); // no near-white pixels to recolour
    // Spin is hidden and given a caption only after paintall, and its area still has the Normal
    // pixels.
    EXPECT_TRUE(RectIsState(out, {100, 10, 160, 30}, NormalState));
}

TEST_F(RenderTool, RegionOfTheMask)
{
    // Row 0 is white, black, black, white; row 1 is all black; row 2 is all white. The non-white
    // pixels form two rectangles, x 1..2 in row 0 and x 0..3 in row 1, giving a bounding box 4
    // wide and 2 high. In region.png they are white and the rest is black.
    RawDib mask{4, 3, 24, {0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {}, false};
    WriteDib(temp_.Path() / "mask.bmp", mask);
    WriteSkinFile(temp_.Path() / "s.ini", {"Normal=normal.bmp", "Mask=mask.bmp"}, {});
    const QString regionPng = QString::fromStdString((temp_.Path() / "region.png").string());
    const ToolRun run = Render({}, {"--region-out", regionPng});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "region rects=2 bbox=0,0,4,2\n");
    const QImage region(regionPng);
    ASSERT_EQ(region.size(), QSize(4, 3));
    EXPECT_EQ(region.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(region.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(region.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(region.pixel(3, 2), qRgb(0, 0, 0));

    // Without a Mask line the tool prints "region none", but it still writes a region picture at
    // the 200 x 120 size of the skin.
    WriteSkinFile(temp_.Path() / "s.ini", {"Normal=normal.bmp"}, {});
    const ToolRun unshaped = Render({}, {"--region-out", regionPng});
    EXPECT_EQ(unshaped.exitCode, 0);
    EXPECT_EQ(unshaped.out, "region none\n");
    EXPECT_EQ(QImage(regionPng).size(), QSize(200, 120));
}

TEST_F(RenderTool, MalformedOpsExitWithTwo)
{
    // Wrong field counts, non-numeric or out-of-range fields, a colour above 0xFFFFFF, an unknown
    // verb, an empty name and an argument to paintall.
    for (const char* op : {"toggle:Push", "toggle:Push:x", "spin:Spin:0:3:1:2", "swatchcolor:Push:red",
                           "swatchcolor:Push:0x1000000", "bogus", "caption:Push", "text:Push:0:8:0xFFFFFF:0:0",
                           "check:", "move:1", "paintall:1", "overlay:Push:a:b:c:d:1:2:3"}) {
        const ToolRun run = Render({op});
        EXPECT_EQ(run.exitCode, 2) << op;
        // Each bad OP must appear word for word in the error text, and nothing may reach standard
        // output.
        EXPECT_NE(run.err.find(op), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << op;
    }
}

} // namespace
