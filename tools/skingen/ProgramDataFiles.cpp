#include "Art.h"
#include "ImageFiles.h"
#include "Layout.h"
#include "MouseArt.h"
#include "Skins.h"
#include "Theme.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace skingen {
namespace {

using namespace theme;

// The colour around the thumb that the engine leaves out when it draws the thumb.
const QColor kThumbKey(0xff, 0x00, 0xff);

constexpr int kBatterySegments = 6;

// The pixel sizes of the icon files, as desktops' icon themes ask for them.
constexpr int kIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The tray and window icons also carry every side doubled (up to the largest), for screens at 200 %.
constexpr int kDoubledIconSides[] = {16, 22, 24, 32, 44, 48, 64, 96, 128, 256};

QImage BatteryPicture(int filled, bool known, int scale)
{
    const QSize size = layout::kBatteryImageRect.size();
    QImage image = BlankPicture(size, scale, kWell);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shell(4.5, 4.5, size.width() - 13, size.height() - 9);
    p.setPen(QPen(known ? kSoft : kMuted, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedRect(shell, 3));
    p.fillRect(QRectF(shell.right() + 1.5, shell.center().y() - 3, 3, 6), known ? kSoft : kMuted);
    if (!known) {
        // No reading: a dash where the charge would be.
        p.fillRect(QRectF(shell.center().x() - 6, shell.center().y() - 1, 12, 2), kMuted);
        return image;
    }
    const QColor fill = filled <= 1 ? kDanger : kAccent;
    const qreal step = (shell.width() - 4) / kBatterySegments;
    for (int i = 0; i < filled; ++i)
        p.fillRect(QRectF(shell.left() + 2.5 + i * step, shell.top() + 2.5, step - 1.5, shell.height() - 5), fill);
    return image;
}

// The program's icon: the mouse with a lit wheel when connected, crossed out when not. Drawn in
// paths only, so the same drawing serves every pixel size and the scalable icon.
void PaintProgramIcon(QPainter& p, qreal side, bool connected)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(side * 0.12, side * 0.02, side * 0.76, side * 0.96);
    if (connected) {
        QLinearGradient g(area.topLeft(), area.bottomRight());
        g.setColorAt(0, kAccentBright);
        g.setColorAt(1, kAccentDeep);
        DrawMouseSilhouette(p, area, QColor(0x1a, 0x1e, 0x26), kAccentBright);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(side * 0.5, side * 0.72), side * 0.1, side * 0.1);
        return;
    }
    DrawMouseSilhouette(p, area, QColor(0x30, 0x33, 0x3a), QColor(0x7a, 0x80, 0x8c));
    QPen slash(kDanger, std::max(1.5, side * 0.09));
    slash.setCapStyle(Qt::RoundCap);
    p.setPen(slash);
    p.drawLine(QPointF(side * 0.18, side * 0.86), QPointF(side * 0.82, side * 0.14));
}

QImage ProgramIcon(int side, bool connected)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintProgramIcon(p, side, connected);
    return image;
}

bool WriteScalableIcon(const QString& path)
{
    constexpr int kSide = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kSide, kSide));
    svg.setViewBox(QRect(0, 0, kSide, kSide));
    svg.setTitle(QStringLiteral("quilbra-mouse"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    PaintProgramIcon(p, kSide, true);
    return p.end();
}

// Drawn antialiased on transparency, then flattened: a pixel is thumb when it is mostly covered,
// key colour otherwise, so no key-coloured fringe survives the keyed copy.
QImage ThumbPicture(int scale)
{
    QImage shape = BlankPicture(layout::kThumbSize, scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(layout::kThumbSize.width() / 2.0, layout::kThumbSize.height() / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(kWell);
        p.drawEllipse(c, 8.6, 8.6);
        QRadialGradient face(c - QPointF(2, 2), 8);
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, QColor(0xc8, 0xd0, 0xdc));
        p.setBrush(face);
        p.drawEllipse(c, 6.4, 6.4);
        p.setBrush(kAccent);
        p.drawEllipse(c, 2.6, 2.6);
    }
    QImage thumb(shape.size(), QImage::Format_RGB32);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const QColor pixel = shape.pixelColor(x, y);
            thumb.setPixelColor(x, y, pixel.alpha() >= 128 ? QColor(pixel.rgb()) : kThumbKey);
        }
    return thumb;
}

} // namespace

bool WriteThumb(const QDir& skinsDir)
{
    for (int scale : kScales)
        if (!WriteBmp24(ThumbPicture(scale), skinsDir.filePath(ScaledFileName("scroll_arrow_down.bmp", scale))))
            return false;
    return true;
}

bool WriteBatteryPictures(const QDir& skinsDir)
{
    const auto write = [&](int filled, bool known, const QString& name) {
        for (int scale : kScales)
            if (!WriteBmp24(BatteryPicture(filled, known, scale), skinsDir.filePath(ScaledFileName(name, scale))))
                return false;
        return true;
    };
    if (!write(0, false, "BatteryStateNone.bmp"))
        return false;
    for (int n = 0; n <= kBatterySegments; ++n)
        if (!write(n, true, QString("BatteryState%1.bmp").arg(n)))
            return false;
    return true;
}

bool WriteTrayIcons(const QDir& dataDir)
{
    for (bool connected : {true, false}) {
        QList<QImage> images;
        for (int side : kDoubledIconSides)
            images.append(ProgramIcon(side, connected));
        if (!WriteIco(images, dataDir.filePath(connected ? "Icon.ico" : "IconUnplug.ico")))
            return false;
    }
    return true;
}

bool WriteThemeIcons(const QDir& themeDir)
{
    for (int side : kIconSides) {
        const QString folder = QString("%1x%1/apps").arg(side);
        if (!themeDir.mkpath(folder)
            || !ProgramIcon(side, true)
                    .save(themeDir.filePath(folder + "/io.github.quilbra_mouse.QuilbraMouse.png"), "PNG"))
            return false;
        // The theme's folders for screens at 200 %: the same icon with twice the pixels.
        const QString doubled = QString("%1x%1@2/apps").arg(side);
        if (!themeDir.mkpath(doubled)
            || !ProgramIcon(side * 2, true)
                    .save(themeDir.filePath(doubled + "/io.github.quilbra_mouse.QuilbraMouse.png"), "PNG"))
            return false;
    }
    return themeDir.mkpath("scalable/apps")
           && WriteScalableIcon(themeDir.filePath("scalable/apps/io.github.quilbra_mouse.QuilbraMouse.svg"));
}

} // namespace skingen
