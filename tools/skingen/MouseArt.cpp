/*
 * Draws the mouse, either as a full shaded model with a highlightable button and optional callout
 * lines, or as a flat silhouette. All shapes are defined in a 160 x 300 design box. DesignToArea
 * or DrawMouseSilhouette's own transform maps that box into the caller's rectangle. Button numbers
 * 1 to 7 select both a shape in ButtonShape and an anchor in Anchor. DrawMouse paints the callouts
 * before the shell so they pass under it. It then paints the shell and buttons, and finally
 * redraws the lit anchor on top.
 */
#include "MouseArt.h"

#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace skingen {
namespace {

using namespace theme;

// The mouse is designed in a 160 x 300 box and scaled into the area.
constexpr qreal kDesignWidth = 160;
constexpr qreal kDesignHeight = 300;
constexpr qreal kCentre = 80;
// The split between the main buttons and the palm. The curve through it dips to y 130 at the
// centre.
constexpr qreal kSplitY = 128;

QPainterPath BodyPath()
{
    // Only the right half is traced from top to bottom; its reverse is joined to the left half to
    // close the outline.
    QPainterPath right;
    right.moveTo(kCentre, 4);
    right.cubicTo(kCentre + 46, 4, 152, 26, 152, 96);
    right.cubicTo(152, 150, 142, 170, 144, 204);
    right.cubicTo(146, 262, 122, 296, kCentre, 296);
    QPainterPath body;
    body.moveTo(kCentre, 4);
    body.cubicTo(kCentre - 46, 4, 8, 26, 8, 96);
    body.cubicTo(8, 150, 18, 170, 16, 204);
    body.cubicTo(14, 262, 38, 296, kCentre, 296);
    // Reversed, the right half starts at (80, 296), where the left half ends, so the outline runs
    // down the left side and back up the right.
    body.connectPath(right.toReversed());
    body.closeSubpath();
    return body;
}

QPainterPath SplitLine()
{
    QPainterPath split;
    split.moveTo(0, kSplitY - 14);
    // The region above the split curve, which runs from y 114 at both edges to y 130 at the
    // centre, is closed along the top of the box.
    split.quadTo(kCentre, kSplitY + 18, kDesignWidth, kSplitY - 14);
    split.lineTo(kDesignWidth, 0);
    split.lineTo(0, 0);
    split.closeSubpath();
    return split;
}

QPainterPath MainButton(bool left)
{
    QPainterPath half;
    const qreal gap = 2.5;
    // Each half stops 2.5 units short of the centre line, leaving a 5-unit seam between the main
    // buttons.
    half.addRect(left ? QRectF(0, 0, kCentre - gap, kDesignHeight) : QRectF(kCentre + gap, 0, kCentre, kDesignHeight));
    return BodyPath().intersected(SplitLine()).intersected(half);
}

QRectF WheelRect()
{
    return QRectF(kCentre - 8, 30, 16, 46);
}
QRectF CpiRect(bool up)
{
    return up ? QRectF(kCentre - 6, 86, 12, 15) : QRectF(kCentre - 6, 105, 12, 15);
}

QPainterPath SideButton(bool forward)
{
    const qreal top = forward ? 138 : 182;
    QPainterPath path;
    path.addRoundedRect(QRectF(4, top, 14, 38), 6, 6);
    return path;
}

QPainterPath ButtonShape(int n)
{
    // Numbers outside 1 to 7 fall through and return an empty path, so nothing is drawn for them.
    QPainterPath path;
    switch (n) {
    case 1:
        return MainButton(true);
    case 2:
        return MainButton(false);
    case 3:
        path.addRoundedRect(WheelRect(), 7, 7);
        return path;
    case 4:
        return SideButton(false);
    case 5:
        return SideButton(true);
    case 6:
        path.addRoundedRect(CpiRect(false), 3, 3);
        return path;
    case 7:
        path.addRoundedRect(CpiRect(true), 3, 3);
        return path;
    }
    return path;
}

// The point on each button where its callout starts, in design coordinates.
QPointF Anchor(int n)
{
    // Each anchor is the centre of its button. For example, back is (4 + 7, 182 + 19) = (11, 201),
    // and the wheel is (80, 30 + 23).
    static const std::array<QPointF, kMouseButtons> kPoints{
        QPointF(44, 62),  QPointF(116, 62),      QPointF(kCentre, 53), QPointF(11, 201),
        QPointF(11, 157), QPointF(kCentre, 112), QPointF(kCentre, 93),
    };
    // n must be from 1 to the array size; it is used as a one-based index.
    return kPoints[std::size_t(n - 1)];
}

QTransform DesignToArea(const QRectF& area)
{
    // The design box is fitted to the area and then shrunk to 92 percent. For a 300 x 380 stage,
    // scale = min(1.875, 1.267) * 0.92 ≈ 1.165.
    const qreal scale = std::min(area.width() / kDesignWidth, area.height() / kDesignHeight) * 0.92;
    QTransform t;
    // The translation centres the scaled box. Because scale is applied after translate, design
    // points are scaled first and then moved.
    t.translate(area.center().x() - kDesignWidth * scale / 2, area.center().y() - kDesignHeight * scale / 2);
    t.scale(scale, scale);
    return t;
}

void DrawShell(QPainter& p)
{
    const QPainterPath body = BodyPath();
    // The drop shadow is the body outline moved 6 units down, filled in translucent black under
    // the shell.
    p.fillPath(body.translated(0, 6), QColor(0, 0, 0, 120));
    QLinearGradient shell(0, 0, kDesignWidth, kDesignHeight);
    shell.setColorAt(0, QColor(0x2a, 0x30, 0x3b));
    shell.setColorAt(0.6, QColor(0x17, 0x1a, 0x21));
    shell.setColorAt(1, QColor(0x10, 0x12, 0x17));
    p.fillPath(body, shell);
    // Palm rest sheen and the accent light strip along the rear.
    QRadialGradient sheen(QPointF(58, 200), 70);
    sheen.setColorAt(0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(body, sheen);
    QPainterPath strip;
    strip.moveTo(40, 262);
    strip.quadTo(kCentre, 284, 120, 262);
    QPen light(kAccent, 3);
    light.setCapStyle(Qt::RoundCap);
    p.setPen(light);
    p.setBrush(Qt::NoBrush);
    p.drawPath(strip);
    p.setPen(QPen(QColor(0x3a, 0x42, 0x50), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

void DrawButton(QPainter& p, int n, bool lit)
{
    const QPainterPath shape = ButtonShape(n);
    if (lit) {
        p.save();
        // The wide translucent stroke is drawn before the fill, so the fill covers its inner half
        // and only the outer glow shows.
        p.setPen(QPen(QColor(0x2f, 0x8c, 0xff, 90), 8));
        p.drawPath(shape);
        p.restore();
        QLinearGradient g(shape.boundingRect().topLeft(), shape.boundingRect().bottomRight());
        g.setColorAt(0, kAccentBright);
        g.setColorAt(1, kAccentDeep);
        p.fillPath(shape, g);
    } else {
        QLinearGradient g(shape.boundingRect().topLeft(), shape.boundingRect().bottomLeft());
        g.setColorAt(0, QColor(0x2c, 0x32, 0x3e));
        g.setColorAt(1, QColor(0x1a, 0x1e, 0x26));
        p.fillPath(shape, g);
    }
    p.setPen(QPen(lit ? kAccentBright : QColor(0x46, 0x4f, 0x5e), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    if (n == 3) {
        p.setPen(QPen(lit ? Qt::white : QColor(0x55, 0x5e, 0x6e), 1.2));
        // The ridges run from y 38 while y < 70, every 6 units, giving six lines at 38, 44, 50,
        // 56, 62 and 68.
        for (qreal y = WheelRect().top() + 8; y < WheelRect().bottom() - 6; y += 6)
            p.drawLine(QPointF(kCentre - 4, y), QPointF(kCentre + 4, y));
    }
}

void DrawCallout(QPainter& p, const QTransform& t, int n, QPointF end, bool lit)
{
    const QPointF start = t.map(Anchor(n));
    // The elbow sits 16 units outside the mouse on the side of the end point, or farther out if
    // the anchor already lies beyond that edge.
    const qreal elbowX = end.x() < start.x() ? std::min(start.x(), t.map(QPointF(0, 0)).x()) - 16
                                             : std::max(start.x(), t.map(QPointF(kDesignWidth, 0)).x()) + 16;
    QPen pen(lit ? kAccentBright : QColor(0x4a, 0x53, 0x63), lit ? 1.6 : 1.1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The line runs from the anchor to the elbow at the end's height, then level to the end.
    p.drawPolyline(QPolygonF({start, QPointF(elbowX, end.y()), end}));
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? kAccentBright : QColor(0x6e, 0x77, 0x87));
    p.drawEllipse(start, 2.6, 2.6);
}

} // namespace

void DrawMouse(QPainter& p, const QRectF& area, int highlight, const CalloutEnds* callouts)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform t = DesignToArea(area);
    // Callouts are drawn in area coordinates before the design transform is applied, so the shell
    // later paints over them.
    if (callouts)
        for (int n = 1; n <= kMouseButtons; ++n)
            DrawCallout(p, t, n, (*callouts)[std::size_t(n - 1)], n == highlight);
    // Combining with the current transform keeps any transform the caller set on the painter.
    p.setTransform(t, true);
    DrawShell(p);
    for (int n = 1; n <= kMouseButtons; ++n)
        DrawButton(p, n, n == highlight);
    p.restore();
    // A highlight of 0 lights no button, and the anchor redraw is skipped.
    if (callouts && highlight > 0) {
        // The lit callout is drawn again on top so that it crosses the shell visibly.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentBright);
        // Only the lit anchor's dot is redrawn, now above the shell, at radius 3.2 instead of 2.6.
        p.drawEllipse(t.map(Anchor(highlight)), 3.2, 3.2);
        p.restore();
    }
}

void DrawMouseSilhouette(QPainter& p, const QRectF& area, const QColor& body, const QColor& edge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Unlike DesignToArea, there is no 92 percent margin, so the silhouette fills the smaller side
    // of the area.
    const qreal scale = std::min(area.width() / kDesignWidth, area.height() / kDesignHeight);
    p.translate(area.center().x() - kDesignWidth * scale / 2, area.center().y() - kDesignHeight * scale / 2);
    p.scale(scale, scale);
    p.fillPath(BodyPath(), body);
    // The width is divided by scale because the pen is scaled with the painter, so the outline
    // stays about 1.8 device pixels at any size.
    QPen pen(edge, 1.5 / scale * 1.2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(BodyPath());
    QPainterPath seam;
    seam.moveTo(kCentre, 4);
    seam.lineTo(kCentre, kSplitY + 2);
    // The seam follows a flatter split than the buttons, from (10, 116) to (150, 116) through the
    // same control point.
    seam.moveTo(10, kSplitY - 12);
    seam.quadTo(kCentre, kSplitY + 18, 150, kSplitY - 12);
    p.drawPath(seam);
    p.restore();
}

} // namespace skingen
