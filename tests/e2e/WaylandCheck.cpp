// Checks a Wayland run of quilbra-mouse against the main window's mask:
//   quilbra-e2e-wayland-check SCREENSHOT.png MASK.bmp PROTOCOL.log
// - the last input region the program gave a surface of the mask's size covers exactly the
//   mask's opaque pixels (clicks on the cut-out parts reach the window underneath);
// - the screenshot shows one window of the mask's size on the plain desktop, the desktop showing
//   through where the mask is white, and a rendered picture where it is not.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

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
            regions[m.captured(1)].append(QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                                m.captured(5).toInt()));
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

int Fail(const char* what)
{
    std::printf("wayland check: FAILED: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png MASK.bmp PROTOCOL.log\n", argv[0]);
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

    // The desktop is one colour; whatever differs from it is the window.
    const QRgb desktop = screen.pixel(0, 0);
    QRect window;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != desktop)
                window |= QRect(x, y, 1, 1);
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
