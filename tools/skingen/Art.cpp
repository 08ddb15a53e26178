/*
 * Supplies the drawing primitives for generated skin art. A Look is a closure that paints one
 * control into a rectangle for a State (Normal, Over, Down or Disable), and an Icon paints a glyph
 * into a rectangle in a given ink. Many raised controls go through FillRaised, which takes its
 * colours from RaisedPalette, so a change there restyles push buttons, drop-downs, segments and
 * the rest together. Segment and DropDown pass the palette's ink to their glyphs so that icons
 * follow the control's state. Other functions paint page parts such as the window, panels, section
 * marks and the wordmark, and DialGeometry computes the ring points that Dial later paints.
 */
#include "Art.h"

#include "Theme.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace skingen {

namespace {

using namespace theme;

// Gradient top and bottom, the edge stroke, and the ink for glyphs drawn on the control.
struct Palette {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor ink;
};

// The colours of a raised control in each state.
Palette RaisedPalette(State state)
{
    switch (state) {
    case State::Normal:
        return {kRaised.lighter(118), kRaised, kLine, kSoft};
    case State::Over:
        return {kRaisedHover.lighter(125), kRaisedHover, kAccent, Qt::white};
    case State::Down:
        return {kAccent.darker(135), kAccentDeep, kAccentBright, Qt::white};
    case State::Disable:
        return {kDisabledFill, kDisabledFill, kDisabledLine, kDisabledMark};
    }
    // Reached only for a State outside the four cases; it returns default-constructed colours.
    return {};
}

// Shrinks a rectangle by d on every side. The 0.5 insets used below put one-pixel strokes on pixel
// centres.
QRectF Inset(const QRectF& r, qreal d)
{
    return r.adjusted(d, d, -d, -d);
}

// Thin diagonal stripes: the sign of a control that cannot be used.
void Hatch(QPainter& p, const QPainterPath& area)
{
    // Saved and restored so that the clip and pen do not leak into the caller's later painting.
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    p.setPen(QPen(QColor(0x1e, 0x21, 0x27), 1.0));
    const QRectF b = area.boundingRect();
    // Each line runs up-right at 45 degrees across the full height, and lines are spaced 6 pixels
    // apart horizontally. Starting one height left of the box lets the first lines cover its
    // bottom-left corner.
    for (qreal x = b.left() - b.height(); x < b.right(); x += 6)
        p.drawLine(QPointF(x, b.bottom()), QPointF(x + b.height(), b.top()));
    p.restore();
}

void FillRaised(QPainter& p, const QRectF& rect, qreal radius, State state)
{
    const Palette c = RaisedPalette(state);
    // The fill is inset half a pixel so that the one-pixel edge drawn last is centred on the same
    // path.
    const QPainterPath body = RoundedRect(Inset(rect, 0.5), radius);
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, c.top);
    g.setColorAt(1, c.bottom);
    p.fillPath(body, g);
    // Hatching goes after the fill and before the edge, so the edge stays on top of the stripes.
    if (state == State::Disable)
        Hatch(p, body);
    if (state == State::Over) {
        // A soft inner glow under the accent edge.
        p.setPen(QPen(kAccentGlow, 3));
        // The inset of 2 and the radius shrunk by 1.5 keep the three-pixel glow inside the body's
        // curve.
        p.drawPath(RoundedRect(Inset(rect, 2), radius - 1.5));
    }
    // The brush is cleared so that drawPath strokes the edge without refilling the body.
    p.setPen(QPen(c.edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

// Round-capped pen with no brush for line icons. Callers that want a filled shape set a brush
// afterwards, as SteadyLightIcon does.
void StrokeIcon(QPainter& p, const QColor& colour, qreal width = 1.6)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

QRectF CentredSquare(const QRectF& r, qreal side)
{
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

void DrawChevron(QPainter& p, QPointF centre, const QColor& colour)
{
    StrokeIcon(p, colour, 1.8);
    // A downward-pointing V, 8 pixels wide and 4 tall, centred on centre.
    p.drawPolyline(QPolygonF({centre + QPointF(-4, -2), centre + QPointF(0, 2), centre + QPointF(4, -2)}));
}

void DrawArrow(QPainter& p, QPointF tip, bool up, const QColor& colour)
{
    // d flips the base: for an up arrow the base is 4 pixels below the tip, for a down arrow 4
    // above, and the triangle is 8 wide.
    const qreal d = up ? 1 : -1;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(tip + QPointF(-4, 4 * d));
    path.lineTo(tip + QPointF(4, 4 * d));
    path.closeSubpath();
    p.fillPath(path, colour);
}

} // namespace

QPainterPath RoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void FillWindow(QPainter& p, const QRectF& rect, qreal radius)
{
    // The gradient runs diagonally from a fixed dark colour to kWindow. The fill uses the full
    // rectangle, while the outline is inset half a pixel.
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, QColor(0x10, 0x13, 0x19));
    g.setColorAt(1, kWindow);
    const QPainterPath body = RoundedRect(rect, radius);
    p.fillPath(body, g);
    p.setPen(QPen(kPanelEdge, 1));
    p.drawPath(RoundedRect(Inset(rect, 0.5), radius));
}

void DrawPanel(QPainter& p, const QRectF& rect, qreal radius)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    // The top of the gradient is kPanel made 12 percent lighter.
    g.setColorAt(0, kPanel.lighter(112));
    g.setColorAt(1, kPanel);
    const QPainterPath body = RoundedRect(Inset(rect, 0.5), radius);
    p.fillPath(body, g);
    p.setPen(QPen(kPanelEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

void DrawWellFrame(QPainter& p, const QRectF& wellRect)
{
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::NoBrush);
    // The frame lies 2.5 pixels outside the well on every side, so its stroke does not overlap the
    // well's content.
    p.drawPath(RoundedRect(wellRect.adjusted(-2.5, -2.5, 2.5, 2.5), 4));
}

void DrawSectionMark(QPainter& p, const QRectF& captionRect)
{
    // A 3 by 14 accent bar ending 5 pixels before the caption's left edge and centred on its
    // height.
    const QRectF bar(captionRect.left() - 8, captionRect.center().y() - 7, 3, 14);
    p.fillPath(RoundedRect(bar, 1.5), kAccent);
}

void DrawLegend(QPainter& p, const QRectF& rect, const QString& text, const QColor& colour, int pixelSize,
                Qt::Alignment align)
{
    // Saved and restored so that the font and pen do not leak to the caller.
    p.save();
    p.setFont(LegendFont(pixelSize));
    p.setPen(colour);
    p.drawText(rect, align, text);
    p.restore();
}

void DrawWordmark(QPainter& p, const QRectF& rect, int pixelSize)
{
    QFont font = LegendFont(pixelSize);
    font.setItalic(true);
    // The spacing grows with the size, at 18 percent of the pixel size: 2.52 pixels at size 14.
    font.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize * 0.18);
    QPainterPath text;
    text.addText(0, 0, font, "QUILBRA");
    const QRectF b = text.boundingRect();
    // addText puts the baseline at y 0, so the path is moved by its own bounding box. Its left
    // edge lands on rect's left and its centre on rect's vertical centre.
    text.translate(rect.left() - b.left(), rect.center().y() - b.center().y());
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kAccentBright);
    p.fillPath(text, g);
}

RingGeometry DialGeometry(const QRect& square, int outer, int inner)
{
    // Integer halves: a 101-pixel square starting at (0, 0) gives the centre (50, 50).
    const QPoint c(square.left() + square.width() / 2, square.top() + square.height() / 2);
    // d is the per-axis offset of the 45-degree points on the mid radius. Outer 60 and inner 40
    // give (60 + 40) / 2 = 50, and 50 / 1.414 truncates to 35. The two points lie at lower left
    // and lower right, where Dial's arc begins and ends.
    const int d = int((outer + inner) / 2 / std::sqrt(2.0));
    return {c, outer, inner, c + QPoint(-d, d), c + QPoint(d, d)};
}

Look PushButton()
{
    return [](QPainter& p, const QRectF& r, State s) { FillRaised(p, r, 6, s); };
}

Look ConfirmButton()
{
    return [](QPainter& p, const QRectF& r, State s) {
        FillRaised(p, r, 6, s);
        if (s == State::Normal) {
            // Confirming buttons carry a thin accent line so they stand out from the rest.
            p.setPen(QPen(kAccent, 2));
            // Drawn only in Normal, inset 10 pixels from each end and 2 above the bottom; hover
            // and press show the plain raised states.
            p.drawLine(QPointF(r.left() + 10, r.bottom() - 2), QPointF(r.right() - 10, r.bottom() - 2));
        }
    };
}

Look IconButton(Icon icon, bool closes)
{
    // icon and closes are captured by value, so the Look can outlive this call. Normal and Disable
    // draw no face, only the glyph, and closes switches hover and press to the danger colours.
    return [icon, closes](QPainter& p, const QRectF& r, State s) {
        const QRectF face = Inset(r, 1);
        QColor ink = kSoft;
        if (s == State::Over) {
            p.fillPath(RoundedRect(face, 6), closes ? kDangerDeep : kRaisedHover);
            ink = Qt::white;
        } else if (s == State::Down) {
            p.fillPath(RoundedRect(face, 6), closes ? kDanger : kAccentDeep);
            ink = Qt::white;
        } else if (s == State::Disable) {
            ink = kDisabledMark;
        }
        // The glyph gets the whole rectangle rather than the inset face, so it centres on r.
        icon(p, r, ink);
    };
}

Look DropDown()
{
    return [](QPainter& p, const QRectF& r, State s) {
        FillRaised(p, r, 5, s);
        // The chevron's centre sits 12 pixels in from the right edge. It uses the palette ink, so
        // it changes with the state.
        DrawChevron(p, QPointF(r.right() - 12, r.center().y()), RaisedPalette(s).ink);
    };
}

Look FunctionRow()
{
    return [](QPainter& p, const QRectF& r, State s) {
        FillRaised(p, r, 5, s);
        // The 22 pixels before the caption hold a marker that lights up with the button.
        const QRectF marker(r.left() + 8, r.center().y() - 4, 8, 8);
        // Normal shows a dim marker and Disable the disabled mark; Over and Down both light it
        // with the bright accent.
        const QColor ink =
            s == State::Normal ? kAccentDeep.lighter(150) : (s == State::Disable ? kDisabledMark : kAccentBright);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(marker);
    };
}

Look RecordButton()
{
    return [](QPainter& p, const QRectF& r, State s) {
        if (s == State::Down) {
            // Recording: a light face so the program's dark red caption reads clearly.
            const QPainterPath body = RoundedRect(Inset(r, 0.5), 6);
            p.fillPath(body, QColor(0xff, 0xe3, 0xe3));
            p.setPen(QPen(kDanger, 2));
            p.drawPath(RoundedRect(Inset(r, 1.5), 5));
        } else {
            FillRaised(p, r, 6, s);
        }
        // The dot is drawn in every state, 16 pixels in from the left with a radius of 5, after
        // the face so it stays visible.
        const QColor dot = s == State::Disable ? kDisabledMark : kDanger;
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(r.left() + 16, r.center().y()), 5, 5);
    };
}

Look PageTab()
{
    return [](QPainter& p, const QRectF& r, State s) {
        // Normal and Disable paint nothing, leaving the tab transparent. The face starts 4 pixels
        // down, and both the Over line and the 4-pixel Down bar sit along the bottom edge.
        const QRectF face = r.adjusted(1, 4, -1, 0);
        if (s == State::Over) {
            p.fillPath(RoundedRect(face, 6), kRaisedHover);
            p.fillRect(QRectF(face.left() + 12, r.bottom() - 3, face.width() - 24, 2), kLineHover);
        } else if (s == State::Down) {
            QLinearGradient g(face.topLeft(), face.bottomLeft());
            g.setColorAt(0, QColor(0x1b, 0x2e, 0x4b));
            g.setColorAt(1, QColor(0x14, 0x1f, 0x31));
            p.fillPath(RoundedRect(face, 6), g);
            p.fillRect(QRectF(face.left() + 6, r.bottom() - 4, face.width() - 12, 4), kAccent);
        }
    };
}

Look ProfileItem()
{
    return [](QPainter& p, const QRectF& r, State s) {
        // Down is first painted as Normal and then covered by a left-to-right accent gradient and
        // an accent edge, instead of the pressed raised palette.
        FillRaised(p, r, 6, s == State::Down ? State::Normal : s);
        if (s == State::Down) {
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, kAccentDeep);
            g.setColorAt(1, kRaised);
            p.fillPath(RoundedRect(Inset(r, 1), 5), g);
            p.setPen(QPen(kAccent, 1));
            p.drawPath(RoundedRect(Inset(r, 0.5), 6));
        }
        const QColor bar = s == State::Down ? kAccentBright : (s == State::Over ? kAccent : kLine);
        // A 3-pixel bar 5 pixels in from the left and 8 from the top and bottom, coloured by
        // selection, hover or rest.
        p.fillPath(RoundedRect(QRectF(r.left() + 5, r.top() + 8, 3, r.height() - 16), 1.5), bar);
    };
}

Look SwitchToggle()
{
    return [](QPainter& p, const QRectF& r, State s) {
        // The track is at most 20 high and 1.9 times as wide. A 50 by 28 rect gives h = 20 and a
        // 38 by 20 track centred in it.
        const qreal h = std::min<qreal>(r.height() - 2, 20);
        const QRectF track(r.center().x() - h * 0.95, r.center().y() - h / 2, h * 1.9, h);
        const QPainterPath body = RoundedRect(track, h / 2);
        // Down is shown as the on position: an accent fill with the knob against the right end.
        const bool on = s == State::Down;
        p.fillPath(body, on ? kAccent : (s == State::Disable ? kDisabledFill : kWell));
        p.setPen(QPen(
            on ? kAccentBright : (s == State::Over ? kAccent : (s == State::Disable ? kDisabledLine : kLineHover)), 1));
        p.drawPath(body);
        // The knob sits 3 pixels inside the track on each side, so its diameter is h - 6, which is
        // 14 when h is 20.
        const qreal knob = h - 6;
        const qreal x = on ? track.right() - 3 - knob : track.left() + 3;
        const QColor knobColour =
            on ? Qt::white : (s == State::Over ? kSoft : (s == State::Disable ? kDisabledMark : kMuted));
        p.setPen(Qt::NoPen);
        p.setBrush(knobColour);
        p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    };
}

Look CheckBox()
{
    return [](QPainter& p, const QRectF& r, State s) {
        // The box side is the smaller of the rect's sides less 2, capped at 18.
        const QRectF box = CentredSquare(r, std::min<qreal>(std::min(r.width(), r.height()) - 2, 18));
        const QPainterPath body = RoundedRect(box, 4);
        // The checked state returns early, so it gets neither hatching nor the outline drawn
        // below.
        if (s == State::Down) {
            p.fillPath(body, kAccent);
            StrokeIcon(p, Qt::white, 2.2);
            const QRectF m = Inset(box, box.width() * 0.24);
            // The tick runs from the left middle of a box inset by 24 percent, down to the bottom
            // at 38 percent across, then up to the top right.
            p.drawPolyline(QPolygonF({QPointF(m.left(), m.center().y()),
                                      QPointF(m.left() + m.width() * 0.38, m.bottom()), QPointF(m.right(), m.top())}));
            return;
        }
        p.fillPath(body, s == State::Disable ? kDisabledFill : kWell);
        if (s == State::Disable)
            Hatch(p, body);
        p.setPen(QPen(s == State::Over ? kAccent : (s == State::Disable ? kDisabledLine : kLineHover), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    };
}

Look RadioButton()
{
    return [](QPainter& p, const QRectF& r, State s) {
        const QRectF dot = CentredSquare(r, std::min<qreal>(std::min(r.width(), r.height()) - 2, 18));
        p.setBrush(s == State::Disable ? kDisabledFill : kWell);
        // Down gets a 2-pixel accent ring and an inner dot inset 28 percent on each side; the
        // other states use a 1.2-pixel ring.
        p.setPen(QPen(s == State::Down
                          ? kAccent
                          : (s == State::Over ? kAccent : (s == State::Disable ? kDisabledLine : kLineHover)),
                      s == State::Down ? 2 : 1.2));
        p.drawEllipse(Inset(dot, 0.5));
        if (s == State::Down) {
            p.setPen(Qt::NoPen);
            p.setBrush(kAccentBright);
            p.drawEllipse(Inset(dot, dot.width() * 0.28));
        }
    };
}

Look Segment(Icon icon)
{
    return [icon](QPainter& p, const QRectF& r, State s) {
        FillRaised(p, r, 6, s);
        // A null icon leaves a plain raised segment.
        if (icon)
            icon(p, r, RaisedPalette(s).ink);
    };
}

Look Swatch()
{
    return [](QPainter& p, const QRectF& r, State s) {
        const QColor ring =
            s == State::Over ? kAccent
                             : (s == State::Down ? kAccentBright : (s == State::Disable ? kDisabledLine : kLineHover));
        p.fillPath(RoundedRect(Inset(r, 0.5), 6), s == State::Down ? kAccentDeep : kWell);
        // The ring is 2 pixels wide only in Over and Down.
        p.setPen(QPen(ring, s == State::Normal || s == State::Disable ? 1 : 2));
        p.drawPath(RoundedRect(Inset(r, 1), 5.5));
        // The near-white face takes the swatch colour; drawn without antialiasing so that no
        // grey fringe is left around it.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        // toRect rounds the 4-pixel inset to whole pixels, so the face's edges fall on pixel
        // boundaries.
        p.fillRect(Inset(r, 4).toRect(), kSwatchWhite);
        p.restore();
    };
}

Look Spin()
{
    return [](QPainter& p, const QRectF& r, State s) {
        const QPainterPath body = RoundedRect(Inset(r, 0.5), 5);
        p.fillPath(body, kWell);
        // The arrow column takes the rightmost 16 pixels inside the one-pixel border and is split
        // into equal up and down halves.
        const QRectF column(r.right() - 16, r.top() + 1, 15, r.height() - 2);
        const QRectF up(column.left(), column.top(), column.width(), column.height() / 2);
        const QRectF down(column.left(), up.bottom(), column.width(), column.height() / 2);
        QColor face = kRaised;
        QColor ink = kSoft;
        if (s == State::Over) {
            face = kRaisedHover.lighter(130);
            ink = Qt::white;
        } else if (s == State::Down) {
            face = kAccentDeep;
            ink = Qt::white;
        } else if (s == State::Disable) {
            face = kDisabledFill;
            ink = kDisabledMark;
        }
        p.save();
        // Clipping to the rounded body keeps the square column from poking out past the right-hand
        // corners.
        p.setClipPath(body);
        p.fillRect(column, face);
        p.restore();
        p.setPen(QPen(kLine, 1));
        p.drawLine(QPointF(column.left(), up.bottom()), QPointF(column.right(), up.bottom()));
        p.drawLine(QPointF(column.left() - 0.5, column.top()), QPointF(column.left() - 0.5, column.bottom()));
        // Each tip is moved 2 pixels away from its half's centre, so the 4-pixel-tall arrow is
        // centred in the half.
        DrawArrow(p, QPointF(up.center().x(), up.center().y() - 2), true, ink);
        DrawArrow(p, QPointF(down.center().x(), down.center().y() + 2), false, ink);
        // The border is drawn last so that it covers the column's outer edges.
        p.setPen(QPen(s == State::Disable ? kDisabledLine : kLine, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    };
}

Look SliderGroove()
{
    return [](QPainter& p, const QRectF& r, State s) {
        // A 6-pixel groove centred vertically, 1 pixel in from each end; the rect's height only
        // positions it.
        const QRectF groove(r.left() + 1, r.center().y() - 3, r.width() - 2, 6);
        const QPainterPath body = RoundedRect(groove, 3);
        // Down draws a glow 1 pixel longer at each end and 2 taller on each side, then a
        // left-to-right accent fill, and returns without a border.
        if (s == State::Down) {
            QLinearGradient g(groove.topLeft(), groove.topRight());
            g.setColorAt(0, kAccentDeep.lighter(140));
            g.setColorAt(1, kAccentBright);
            p.fillPath(RoundedRect(groove.adjusted(-1, -2, 1, 2), 5), kAccentGlow);
            p.fillPath(body, g);
            return;
        }
        p.fillPath(body, kWell);
        p.setPen(QPen(s == State::Disable ? kDisabledLine : kLine, 1));
        p.drawPath(body);
    };
}

Look Dial(const RingGeometry& ring)
{
    // The rect argument is ignored. Painting follows the geometry captured when the Look was made,
    // so that geometry alone decides where the dial appears.
    return [ring](QPainter& p, const QRectF&, State s) {
        // The half-pixel offset centres the circles on the centre pixel.
        const QPointF c = QPointF(ring.centre) + QPointF(0.5, 0.5);
        const qreal mid = (ring.outer + ring.inner) / 2.0;
        // The groove is stroked along the mid radius with a pen as wide as the band, so it fills
        // exactly from inner to outer. Outer 60 and inner 40 give mid 50 and width 20.
        const qreal band = ring.outer - ring.inner;
        const QRectF arcBox(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
        // Qt counts angles counter-clockwise; the dial runs clockwise from 135 to 45 degrees.
        QPen groove(kWell, band);
        groove.setCapStyle(Qt::FlatCap);
        p.setPen(groove);
        // Qt angles are in sixteenths of a degree: the arc starts at -135 degrees and sweeps 270
        // degrees clockwise.
        p.drawArc(arcBox, -135 * 16, -270 * 16);
        if (s == State::Down) {
            QConicalGradient g(c, -135);
            g.setColorAt(0, kAccentBright);
            g.setColorAt(0.75, kAccentDeep.lighter(130));
            g.setColorAt(1, kAccentBright);
            // The fill is 4 pixels narrower than the groove, leaving 2 pixels of groove showing on
            // each side.
            QPen fill(QBrush(g), band - 4);
            fill.setCapStyle(Qt::FlatCap);
            p.setPen(fill);
            p.drawArc(arcBox, -135 * 16, -270 * 16);
        }
        p.setPen(QPen(kLine, 1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - ring.outer, c.y() - ring.outer, 2 * ring.outer, 2 * ring.outer), -135 * 16, -270 * 16);
        p.drawArc(QRectF(c.x() - ring.inner, c.y() - ring.inner, 2 * ring.inner, 2 * ring.inner), -135 * 16, -270 * 16);
        // Hub: its centre pixel is the accent, which the engine takes as the needle colour.
        const qreal hub = ring.inner - 8;
        // The hub's radius is 8 less than the inner ring. The gradient's centre is moved up and
        // left by a third of that radius, so it is brightest there.
        QRadialGradient hubFill(c - QPointF(hub / 3, hub / 3), hub * 1.4);
        hubFill.setColorAt(0, kRaisedHover.lighter(140));
        hubFill.setColorAt(1, kRaised);
        p.setPen(QPen(kLine, 1));
        p.setBrush(hubFill);
        p.drawEllipse(c, hub, hub);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(c, 4, 4);
    };
}

Look LevelBar()
{
    return [](QPainter& p, const QRectF& r, State s) {
        const QPainterPath body = RoundedRect(Inset(r, 0.5), 4);
        p.fillPath(body, kWell);
        // Over fills with an accent gradient and Down with a danger gradient, both left to right;
        // Normal and Disable show only the empty well.
        if (s == State::Over || s == State::Down) {
            const QColor from = s == State::Over ? kAccentDeep.lighter(130) : kDangerDeep;
            const QColor to = s == State::Over ? kAccent : kDanger;
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, from);
            g.setColorAt(1, to);
            p.fillPath(RoundedRect(Inset(r, 2.5), 2.5), g);
        }
        p.setPen(QPen(kLine, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    };
}

Look FieldPlace()
{
    // The same flat well fill in every state.
    return [](QPainter& p, const QRectF& r, State) { p.fillRect(r, kWell); };
}

Icon MinimiseIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 2);
        p.drawLine(r.center() + QPointF(-6, 4), r.center() + QPointF(6, 4));
    };
}

Icon CloseIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 2);
        // Two 10-pixel diagonals crossing at the centre.
        p.drawLine(r.center() + QPointF(-5, -5), r.center() + QPointF(5, 5));
        p.drawLine(r.center() + QPointF(5, -5), r.center() + QPointF(-5, 5));
    };
}

Icon GlobeIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.4);
        const QRectF g = CentredSquare(r, 16);
        p.drawEllipse(g);
        // A 16-pixel circle with an ellipse narrowed by 4.5 on each side, plus a horizontal and a
        // vertical diameter.
        p.drawEllipse(g.adjusted(4.5, 0, -4.5, 0));
        p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
        p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    };
}

Icon HelpIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.4);
        p.drawEllipse(CentredSquare(r, 17));
        // The '?' is moved half a pixel down inside the 17-pixel ring.
        DrawLegend(p, r.translated(0, 0.5), "?", c, 12);
    };
}

Icon SteadyLightIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.8);
        const QPointF o = r.center();
        p.setBrush(c);
        p.drawEllipse(o, 4.5, 4.5);
        // Eight rays at 45-degree steps from radius 8 to 11 around a filled dot of radius 4.5.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(o + QPointF(std::cos(a) * 8, std::sin(a) * 8), o + QPointF(std::cos(a) * 11, std::sin(a) * 11));
        }
    };
}

Icon BreathingIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 2);
        QPainterPath wave;
        const QPointF o = r.center();
        wave.moveTo(o + QPointF(-14, 0));
        // sin(x * pi / 7) repeats every 14 pixels, so x from -14 to 14 draws two full periods 6
        // pixels high; the minus sign makes positive values rise, since y grows downward.
        for (int x = -14; x <= 14; ++x)
            wave.lineTo(o + QPointF(x, -6 * std::sin(x * M_PI / 7)));
        p.drawPath(wave);
    };
}

Icon BarsIcon(int filled, int total)
{
    return [filled, total](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal w = 4;
        const qreal gap = 3;
        // Centres the group of bars: 4 bars of width 4 with 3-pixel gaps take 16 + 9 = 25 pixels.
        // Bars grow 3 pixels per step from 5, share a baseline 7 pixels below the centre, and
        // those at index filled or above drop to alpha 60.
        const qreal left = r.center().x() - (total * w + (total - 1) * gap) / 2;
        for (int i = 0; i < total; ++i) {
            const qreal h = 5 + i * 3;
            const QRectF bar(left + i * (w + gap), r.center().y() + 7 - h, w, h);
            QColor ink = c;
            if (i >= filled)
                ink.setAlpha(60);
            p.fillPath(RoundedRect(bar, 1), ink);
        }
    };
}

Icon StopwatchIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.6);
        // The body circle has a radius of 7.5 and is moved 1.5 down to make room for the stem and
        // crossbar above it; the hand points up and right.
        const QPointF o = r.center() + QPointF(0, 1.5);
        p.drawEllipse(o, 7.5, 7.5);
        p.drawLine(o + QPointF(0, -10.5), o + QPointF(0, -8));
        p.drawLine(o + QPointF(-2.5, -10.5), o + QPointF(2.5, -10.5));
        p.drawLine(o, o + QPointF(3.5, -3.5));
    };
}

Icon LoopIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.8);
        const QRectF box = CentredSquare(r, 16);
        // The 300-degree arc starts at 30 degrees and leaves a 60-degree gap around 3 o'clock. The
        // tip is the point at 30 degrees on the 8-pixel radius, where the arrowhead goes.
        p.drawArc(box, 30 * 16, 300 * 16);
        const QPointF tip(box.center().x() + 8 * std::cos(M_PI / 6), box.center().y() - 8 * std::sin(M_PI / 6));
        p.drawLine(tip, tip + QPointF(-4.5, -1));
        p.drawLine(tip, tip + QPointF(0.5, -4.5));
    };
}

Icon LegendIcon(const QString& text, int pixelSize)
{
    return [text, pixelSize](QPainter& p, const QRectF& r, const QColor& c) { DrawLegend(p, r, text, c, pixelSize); };
}

Icon RepeatCountIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // The loop is moved 10 pixels left to make room for the three dots, which are drawn 6, 12
        // and 18 pixels right of the centre with a radius of 2.
        LoopIcon()(p, r.translated(-10, 0), c);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(r.center().x() + 6 + i * 6, r.center().y()), 2, 2);
    };
}

Icon RepeatToggleIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        LoopIcon()(p, r.translated(-10, 0), c);
        StrokeIcon(p, c, 1.8);
        // The three vertical marks are drawn 12 pixels right of the centre, beside the shifted
        // loop.
        const QPointF o = r.center() + QPointF(12, 0);
        p.drawLine(o + QPointF(-5, -5), o + QPointF(-5, 5));
        p.drawLine(o + QPointF(1, -5), o + QPointF(1, 5));
        p.drawLine(o + QPointF(6, -5), o + QPointF(6, 5));
    };
}

Icon RepeatHoldIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        LoopIcon()(p, r.translated(-10, 0), c);
        StrokeIcon(p, c, 1.8);
        const QPointF o = r.center() + QPointF(12, 0);
        // A downward arrow onto a bar, drawn 12 pixels right of the centre beside the shifted
        // loop.
        p.drawLine(o + QPointF(0, -6), o + QPointF(0, 6));
        p.drawLine(o + QPointF(-4, 2), o + QPointF(0, 6));
        p.drawLine(o + QPointF(4, 2), o + QPointF(0, 6));
        p.drawLine(o + QPointF(-6, 7.5), o + QPointF(6, 7.5));
    };
}

Icon SpeedIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        StrokeIcon(p, c, 1.6);
        // The gauge's centre is 4 pixels below the rectangle's centre, so the upper half-circle of
        // radius 9 sits roughly centred; the needle points up and right from a filled hub.
        const QPointF o = r.center() + QPointF(0, 4);
        p.drawArc(QRectF(o.x() - 9, o.y() - 9, 18, 18), 0, 180 * 16);
        p.drawLine(o, o + QPointF(5, -6));
        p.setBrush(c);
        p.drawEllipse(o, 1.8, 1.8);
    };
}

} // namespace skingen
