// The skin engine on a full-size window: 988 x 563 pictures and about 60 controls of every kind.
#include "SkinFixture.h"

#include "platform/InputState.h"
#include "skin/Skin.h"
#include "skin/WindowShape.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The size of the state pictures and of the mask, so that each covers the whole window.
constexpr int kWidth = 988;
constexpr int kHeight = 563;

// Fixed input for the hover benchmark: no button held, the window always in front, the cursor at
// the origin and no widget under any point.
class BenchInput final : public InputState {
public:
    bool IsPrimaryButtonDown() const override { return false; }
    bool IsForegroundWindow(const QWidget&) const override { return true; }
    std::optional<QPoint> CursorPosition() const override { return QPoint(0, 0); }
    QWidget* WidgetAt(const QPoint&) const override { return nullptr; }
};

// A state picture with texture, so that JPEG has real work to do.
QImage Artwork(int state)
{
    // Each 8 by 8 tile takes its colour from its position and the state: for state 1 the tile at x
    // 8, y 0 is red 106, green 8, blue 60, and the red differs by 50 per state, so the four
    // pictures differ everywhere.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < kHeight; y += 8) {
        for (int x = 0; x < kWidth; x += 8)
            painter.fillRect(x, y, 8, 8, QColor((x * 7 + state * 50) % 256, (y * 5 + x) % 256, (state * 60 + y) % 256));
    }
    painter.setPen(Qt::white);
    for (int i = 0; i < 40; ++i)
        painter.drawText(20 + (i % 8) * 120, 30 + (i / 8) * 100, QStringLiteral("Quilbra %1").arg(i));
    return image;
}

// Six rows of ten controls: push buttons, toggles, spins, straight sliders, levels and swatches.
std::vector<std::string> Controls()
{
    // Control C<row>_<col> sits at x 20 + 95 * col and y 40 + 85 * row with the same 85 and 30
    // after, so C2_3 is at (305, 210); the hover benchmark's points rely on this layout.
    std::vector<std::string> lines;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) {
            lines.push_back(QStringLiteral("C%1_%2,%3,%4,85,30")
                                .arg(row)
                                .arg(col)
                                .arg(20 + col * 95)
                                .arg(40 + row * 85)
                                .toStdString());
        }
    }
    // The one control outside the grid, made a slider once the skin is built.
    lines.push_back("Dial,400,520,40,40,420,540,20,10,400,540,440,540");
    return lines;
}

struct FullSkinFiles {
    // Written once per process through Files(): four JPEG state pictures at quality 95, each named
    // under the key at the same index (state0.jpg is Normal), then the skin file, an arrow bitmap
    // and the mask.
    FullSkinFiles()
    {
        EnsureApplication();
        const char* keys[4] = {"Normal", "Over", "Down", "Disable"};
        std::vector<std::string> screen;
        for (int s = 0; s < 4; ++s) {
            const std::string file = std::string("state") + std::to_string(s) + ".jpg";
            Artwork(s).save(QString::fromStdString((folder.Path() / file).string()), "JPG", 95);
            screen.push_back(std::string(keys[s]) + "=" + file);
        }
        screen.push_back("Mask=mask.bmp");
        WriteSkinFile(folder.Path() / "full.ini", screen, Controls());
        WriteBmp24(folder.Path() / "scroll_arrow_down.bmp", ThumbPicture(11, 20, 0x00FF00, 0x0000FF));
        WriteRoundedMask();
    }

    // White outside corners of radius 24, black inside.
    void WriteRoundedMask()
    {
        QImage mask(kWidth, kHeight, QImage::Format_RGB32);
        mask.fill(Qt::white);
        QPainter painter(&mask);
        // Without antialiasing the mask holds only pure white and black, so the white key in the
        // region benchmark meets the corners alone.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRect(0, 0, kWidth, kHeight), 24, 24);
        painter.end();
        WriteBmp24(folder.Path() / "mask.bmp", mask);
    }

    TempFolder folder;
};

FullSkinFiles& Files()
{
    static FullSkinFiles files;
    return files;
}

// The window as an owner builds it: kinds, captions and values set, then painted.
struct FullSkin : WithApplication {
    // form and image are declared before skin, so both exist when skin is built from them; image
    // has form as its parent.
    FullSkin() : skin(Files().folder.Path(), "full.ini", 0, 0, &form, image, [](Skin&, SkinControl&) {})
    {
        for (int col = 0; col < 10; ++col) {
            const std::string c = std::to_string(col);
            skin.SetText("C0_" + c, QStringLiteral("Button %1").arg(col),
                         {.align = LabelAlign::Centre, .fontSize = 8, .colour = 0xFFFFFF});
            skin.MakeToggle("C1_" + c, col < 5 ? 0 : -1);
            skin.SetText("C1_" + c, QStringLiteral("Choice %1").arg(col),
                         {.align = LabelAlign::Left, .fontSize = 8, .colour = 0xFFFFFF});
            skin.MakeSpin("C2_" + c, 0, 10, col, true, {});
            skin.MakeSlider("C3_" + c, 0, 10, col, col % 2 == 1);
            skin.MakeLevel("C4_" + c, 0, 100, col * 10, 20, true, false);
            skin.MakeSwatch("C5_" + c);
            skin.SetText("C5_" + c, QStringLiteral("Colour"),
                         {.align = LabelAlign::Right, .fontSize = 8, .colour = 0xFFFFFF});
        }
        skin.MakeSlider("Dial", 0, 3, 1, false);
        // Painted after every kind, caption and value is set, as an owner would do.
        skin.PaintAll();
    }

    QWidget form;
    PictureWidget* image = new PictureWidget(&form);
    Skin skin;
};

void BM_MouseMoveChangingOneHover(benchmark::State& state)
{
    BenchInput input;
    // The fixed input is installed before the skin is built and removed after the loop.
    InputState::Install(&input);
    FullSkin full;
    bool onControl = false;
    for (auto _ : state) {
        // Each move alternates between a control and the background, so every call changes the
        // hover of one control.
        onControl = !onControl;
        // Onto the first push button, then back to the background between the rows.
        full.skin.MouseEvent(60, onControl ? 55 : 90);
    }
    InputState::Install(nullptr);
}
// Five repetitions, reporting only their aggregates.
BENCHMARK(BM_MouseMoveChangingOneHover)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaintAll(benchmark::State& state)
{
    FullSkin full;
    for (auto _ : state)
        full.skin.PaintAll();
}
BENCHMARK(BM_PaintAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RegionFromRoundedMask(benchmark::State& state)
{
    // White, the corners' colour, is the key RegionFromBitmap is given.
    const std::filesystem::path mask = Files().folder.Path() / "mask.bmp";
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionFromBitmap(mask, 0xFFFFFF));
}
BENCHMARK(BM_RegionFromRoundedMask)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConstructWithFourJpegs(benchmark::State& state)
{
    // The first call writes the files, which keeps that work out of the timed loop.
    Files();
    QWidget form;
    PictureWidget image(&form);
    for (auto _ : state) {
        // Each iteration builds a whole skin, reading the four JPEG states; touching the back
        // buffer keeps the result in use.
        Skin skin(Files().folder.Path(), "full.ini", 0, 0, &form, &image, nullptr);
        benchmark::DoNotOptimize(skin.BackBuffer().constBits());
    }
}
BENCHMARK(BM_ConstructWithFourJpegs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
