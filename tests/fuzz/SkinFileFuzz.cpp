// A skin file of any text, built into a skin over small state pictures: every control is given
// a kind (push button, toggle, swatch, spin, straight or ring slider, level bar) by its name,
// painted, and pressed, dragged and released at the points its geometry names (corners, centre,
// ring centre, arc ends, the thumb on its arc). The numbers of the file, the ring and arc
// geometry and the painting that follows from them must stay defined and inside the pictures.
#include "FuzzSupport.h"

#include "skin/Skin.h"
#include "skin/SkinGeometry.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr std::size_t kMaxControls = 24; // enough for every kind; more only costs time

void WritePictures(const std::filesystem::path& folder)
{
    const char* const files[] = {"normal.bmp", "over.bmp", "down.bmp", "disable.bmp"};
    for (int state = 0; state < 4; ++state) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB888);
        picture.fill(QColor(40 * state, 255 - 40 * state, 90));
        for (int y = 20; y < 40; ++y)
            for (int x = 30; x < 60; ++x)
                picture.setPixelColor(x, y, Qt::white); // near-white: swatches recolour it
        picture.save(QString::fromStdString((folder / files[state]).string()), "BMP");
    }
    QImage thumb(9, 9, QImage::Format_RGB888);
    thumb.fill(Qt::magenta);
    thumb.setPixelColor(4, 4, Qt::black);
    thumb.save(QString::fromStdString((folder / "scroll_arrow_down.bmp").string()), "BMP");
}

void GiveKind(Skin& skin, const SkinControl& control)
{
    const std::size_t h = std::hash<std::string>{}(control.Name);
    const int range = static_cast<int>(h >> 8 & 0x3F);
    const int value = static_cast<int>(h >> 16 & 0x7F) - 16;
    switch (h % 7) {
    case 0:
        break;
    case 1:
        skin.MakeToggle(control.Name, static_cast<int>(h >> 4 & 3) - 1);
        break;
    case 2:
        skin.MakeSwatch(control.Name);
        skin.SetSwatchColor(control.Name, static_cast<SkinColor>(h & 0xFFFFFF));
        break;
    case 3:
        skin.MakeSpin(control.Name, -range, range, value, h & 0x400, QStringLiteral("spin"));
        break;
    case 4:
    case 5:
        skin.MakeSlider(control.Name, -range / 2, range, value, h & 0x400);
        break;
    case 6:
        skin.MakeLevel(control.Name, -range, range, value, range / 3, h & 0x400, h & 0x800);
        break;
    }
    if (h & 0x1000)
        skin.SetText(control.Name, QStringLiteral("Caption text"),
                     {.align = static_cast<LabelAlign>(static_cast<int>(h >> 13 & 3) - 1),
                      .fontSize = static_cast<int>(h >> 15 & 15),
                      .disable = (h & 0x80000) != 0,
                      .wordWrap = (h & 0x100000) != 0});
}

std::vector<SkinPoint> PointsOf(const SkinControl& control)
{
    const SkinArea& m = control.MainArea;
    const SkinRect& r = m.Rect;
    std::vector<SkinPoint> points = {{r.left, r.top}, {r.right, r.bottom}, r.CenterPoint(),
                                     m.Center,        m.ArcStart,          m.ArcEnd};
    if (m.IsArc) {
        for (double offset : {0.0, m.Sweep / 2, m.Sweep, m.Sweep + 1})
            points.push_back(ArcPoint(m.StartAngle, m.MidRadius, offset, m.Center));
    }
    points.push_back(control.ThumbArea.Rect.CenterPoint());
    return points;
}

// Press at the first point, drag through the others, release at the last.
void Drive(Skin& skin, const std::vector<SkinPoint>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        skin.HandleMouse(points[i].x, points[i].y, true, i + 1 < points.size());
    skin.HandleMouse(points.back().x, points.back().y, true, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_skin_file";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    WritePictures(ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(ScratchFolder() / "fuzz.ini", {data, size});
    const SkinImageCache pictures;
    Skin skin(ScratchFolder(), "fuzz.ini", 0, 0, nullptr, nullptr, nullptr);
    const std::size_t count = std::min(skin.Buttons().size(), kMaxControls);
    for (std::size_t i = 0; i < count; ++i)
        GiveKind(skin, *skin.Buttons()[i]);
    skin.PaintAll();
    for (std::size_t i = 0; i < count; ++i)
        Drive(skin, PointsOf(*skin.Buttons()[i]));
    skin.PaintAll();
    FUZZ_CHECK(skin.BackBuffer().size() == skin.NormalImage().size());
    return 0;
}
