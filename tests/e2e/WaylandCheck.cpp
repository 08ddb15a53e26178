// Checks a Wayland run of quilbra-mouse against the main window's mask:
//   quilbra-e2e-wayland-check SCREENSHOT.png MASK.bmp PROTOCOL.log
//   quilbra-e2e-wayland-check --window SCREENSHOT.png   prints where the window is: X Y
// - the last input region the program gave a surface of the mask's size covers exactly the
//   mask's opaque pixels (clicks on the cut-out parts reach the window underneath);
// - the screenshot shows one window of the mask's size on the plain desktop, the desktop showing
//   through where the mask is white, and a rendered picture where it is not.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr QRgb kMaskTransparent = 0xffffffff;

// The rectangles of the region last set as a surface's input region, from WAYLAND_DEBUG=client.
std::optional<QImage> LastInputRegion(const QString& logPath, QSize size)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QRegularExpression add(QStringLiteral(R"(wl_region@(\d+)\.add\((-?\d+), (-?\d+), (\d+), (\d+)\))"));
    const QRegularExpression create(QStringLiteral(R"(create_region\(new id wl_region@(\d+)\))"));
    const QRegularExpression set(QStringLiteral(R"(set_input_region\(wl_region@(\d+)\))"));
    QMap<QString, QList<QRect>> regions;
    std::optional<QImage> last;
    QTextStream lines(&log);
    for (QString line; lines.readLineInto(&line);) {
        if (const auto m = create.match(line); m.hasMatch()) {
            regions[m.captured(1)].clear();
        } else if (const auto m = add.match(line); m.hasMatch()) {
            regions[m.captured(1)].append(
                QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()));
        } else if (const auto m = set.match(line); m.hasMatch()) {
            QImage covered(size, QImage::Format_Mono);
            covered.fill(0);
            QRect bounds;
            for (const QRect& r : regions.value(m.captured(1))) {
                bounds |= r;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (covered.rect().contains(x, y))
                            covered.setPixel(x, y, 1);
            }
            if (bounds == covered.rect())
                last = covered;
        }
    }
    return last;
}

// The plain desktop's colour: the most common one on the screen's edges, which the window never
// reaches.
QRgb DesktopColour(const QImage& screen)
{
    QHash<QRgb, int> counts;
    for (int x = 0; x < screen.width(); ++x) {
        ++counts[screen.pixel(x, 0)];
        ++counts[screen.pixel(x, screen.height() - 1)];
    }
    for (int y = 0; y < screen.height(); ++y) {
        ++counts[screen.pixel(0, y)];
        ++counts[screen.pixel(screen.width() - 1, y)];
    }
    return std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The bounds of what differs from the desktop. Rows and columns with only a few such pixels are
// the pointer's picture, not the window.
QRect DrawnArea(const QImage& screen)
{
    constexpr int kPointerSize = 40;
    const QRgb desktop = DesktopColour(screen);
    QList<int> rows(screen.height());
    QList<int> columns(screen.width());
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != desktop) {
                ++rows[y];
                ++columns[x];
            }
    const auto wide = [](int count) { return count > kPointerSize; };
    const auto top = std::find_if(rows.begin(), rows.end(), wide);
    const auto left = std::find_if(columns.begin(), columns.end(), wide);
    if (top == rows.end() || left == columns.end())
        return {};
    const auto bottom = std::find_if(rows.rbegin(), rows.rend(), wide);
    const auto right = std::find_if(columns.rbegin(), columns.rend(), wide);
    return QRect(QPoint(int(left - columns.begin()), int(top - rows.begin())),
                 QPoint(int(columns.rend() - right) - 1, int(rows.rend() - bottom) - 1));
}

int Fail(const char* what)
{
    std::printf("wayland check: FAILED: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--window") {
        const QRect drawn = DrawnArea(QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32));
        if (drawn.isEmpty())
            return Fail("nothing is drawn on the desktop");
        std::printf("%d %d\n", drawn.x(), drawn.y());
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png MASK.bmp PROTOCOL.log | --window SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage mask = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || mask.isNull())
        return Fail("cannot read the screenshot or the mask");

    const std::optional<QImage> input = LastInputRegion(QString::fromLocal8Bit(argv[3]), mask.size());
    if (!input)
        return Fail("no surface got an input region of the mask's size");
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if ((input->pixelIndex(x, y) == 1) != (mask.pixel(x, y) != kMaskTransparent)) {
                std::printf("wayland check: input region and mask differ at (%d, %d)\n", x, y);
                return Fail("the input region is not the mask");
            }

    const QRgb desktop = DesktopColour(screen);
    const QRect window = DrawnArea(screen);
    if (window.size() != mask.size()) {
        std::printf("wayland check: drawn area %dx%d at (%d, %d), mask %dx%d\n", window.width(), window.height(),
                    window.x(), window.y(), mask.width(), mask.height());
        return Fail("the window is not shown at the size of its mask");
    }
    QSet<QRgb> colours;
    int opaque = 0;
    int desktopInside = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb shown = screen.pixel(window.x() + x, window.y() + y);
            if (mask.pixel(x, y) == kMaskTransparent) {
                if (shown != desktop)
                    return Fail("the picture is drawn where the mask cuts the window out");
                continue;
            }
            ++opaque;
            desktopInside += shown == desktop;
            colours.insert(shown);
        }
    if (desktopInside > opaque / 100)
        return Fail("the desktop shows through the window's picture");
    if (colours.size() < 100)
        return Fail("the window's picture is nearly blank");
    std::printf("wayland check: window %dx%d at (%d, %d), %lld colours, input region = mask\n", window.width(),
                window.height(), window.x(), window.y(), static_cast<long long>(colours.size()));
    return 0;
}
