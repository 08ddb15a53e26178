/*
 * Draws skin controls into the back buffer and records which areas changed. PaintButton is the
 * entry point: it picks the Normal, Over, Down or Disable picture for the control's state through
 * PictureFor, copies the control's rectangle from it, then draws the caption, swatch tint and
 * overlay on top and sets dirty_. Sliders and level bars have their own painters: straight sliders
 * copy Down up to the thumb, arc sliders fill quadrant by quadrant and add a needle. Coordinates
 * arrive in logical pixels and are multiplied by scale_ through Device before pixels are touched,
 * while MarkChanged takes them unscaled.
 */
#include "skin/Skin.h"

#include "skin/PixelOps.h"
#include "skin/SkinValues.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

constexpr SkinColor kOverlayMaskKey = 0xFFFFFF;
constexpr int kAlignInset = 4;

// Red sits in the low byte, green in the next and blue in bits 16 to 23: 0x0000FF is pure red.
QColor ToQColor(SkinColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF));
}

QRect ToQRect(const SkinRect& r)
{
    return QRect(QPoint(r.left, r.top), QSize(r.Width(), r.Height()));
}

// Caption sizes are points on a 96 dpi screen, as skins were drawn for.
QFont CaptionFont(int points, bool bold)
{
    QFont font = QGuiApplication::font();
    // Rounded to the nearest pixel: 8 points give (768 + 36) / 72 = 11 pixels; zero or negative
    // sizes become 1.
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    font.setBold(bold);
    return font;
}

// Without overlap the result has right left of left or bottom above top, which IsEmpty treats as
// empty.
SkinRect Clipped(const SkinRect& r, const SkinRect& clip)
{
    return {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
            std::min(r.bottom, clip.bottom)};
}

SkinRect Offset(const SkinRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

enum class Edge { Left, Top, Right, Bottom };

// One quadrant of an arc's fill: which half of the track's box it takes, and which edge moves to
// the thumb's centre when the arc ends in its first or its second half.
struct ArcQuadrant {
    bool left;
    bool top;
    Edge firstCut;
    Edge secondCut;
};

// Clockwise from the positive x axis; the last row serves angles past a full turn.
// clang-format off
constexpr ArcQuadrant kArcQuadrants[] = {
    {false, false, Edge::Bottom, Edge::Left}, {true, false, Edge::Left, Edge::Top},
    {true, true, Edge::Top, Edge::Right},     {false, true, Edge::Right, Edge::Bottom},
    {false, false, Edge::Bottom, Edge::Left},
};
// clang-format on
constexpr int kLastQuadrant = 4;

// Moves one edge of the quadrant to the thumb centre's x or y; the others stay on the box or the
// ring centre.
void CutAt(SkinRect& r, Edge edge, SkinPoint p)
{
    switch (edge) {
    case Edge::Left:
        r.left = p.x;
        break;
    case Edge::Top:
        r.top = p.y;
        break;
    case Edge::Right:
        r.right = p.x;
        break;
    case Edge::Bottom:
        r.bottom = p.y;
        break;
    }
}

SkinColor HalvedChannels(SkinColor c)
{
    // Each channel is halved on its own so no bit crosses into the next: 0xFF80FF becomes
    // 0x7F407F.
    return (c >> 16 & 0xFF) / 2 << 16 | (c >> 8 & 0xFF) / 2 << 8 | (c & 0xFF) / 2;
}

// Draws one caption and reports the pixels it may have touched; text is never clipped and has
// no background.
class CaptionPainter {
public:
    // The metrics use the same font as the painter, so elision and measuring match what is drawn.
    CaptionPainter(QImage& target, int points, bool bold) : painter_(&target), metrics_(CaptionFont(points, bold))
    {
        painter_.setFont(CaptionFont(points, bold));
    }

    // One line, cut with an ellipsis when wider than the rectangle.
    QRect SingleLine(const SkinRect& r, Qt::Alignment align, const QString& text, SkinColor colour)
    {
        // A negative width is treated as zero.
        const QString shown = metrics_.elidedText(text, Qt::ElideRight, std::max(0, r.Width()));
        return Draw(ToQRect(r), static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown, colour);
    }

    // Wrapped on words; the block is centred vertically by moving the rectangle's top down.
    QRect Wrapped(SkinRect r, Qt::Alignment align, const QString& text, SkinColor colour)
    {
        const int flags = static_cast<int>(align) | Qt::TextWordWrap;
        const QRect measured = painter_.boundingRect(ToQRect(r), flags, text);
        // A 40-high rectangle with a 24-high block moves the top down 8; a block taller than the
        // rectangle moves it up.
        r.top += (r.Height() - measured.height()) / 2;
        // AlignTop keeps Qt from centring again inside the already shifted rectangle.
        return Draw(ToQRect(r), flags | Qt::AlignTop, text, colour);
    }

    // Unaligned single line at the rectangle's top-left.
    QRect AtTopLeft(const SkinRect& r, const QString& text, SkinColor colour)
    {
        return Draw(ToQRect(r), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text, colour);
    }

    QSize Measure(const QString& text) const { return {metrics_.horizontalAdvance(text), metrics_.height()}; }

private:
    QRect Draw(const QRect& r, int flags, const QString& text, SkinColor colour)
    {
        painter_.setPen(ToQColor(colour));
        QRect drawn;
        painter_.drawText(r, flags | Qt::TextDontClip, text, &drawn);
        // The reported box grows by a pixel each way before it is marked as changed.
        return drawn.adjusted(-1, -1, 1, 1);
    }

    QPainter painter_;
    QFontMetrics metrics_;
};

} // namespace

const QImage& Skin::PictureFor(const SkinControl& b, const SkinArea& area) const
{
    // Checked comes first, so a ticked control shows Down even when disabled or hovered.
    if (b.Checked)
        return down_.Get();
    // Without a Disable picture a disabled control looks Normal.
    if (!b.Enabled)
        return disable_.Get().isNull() ? normal_ : disable_.Get();
    if (!area.Hover)
        return normal_;
    // Pressed counts only while the pointer is over the area.
    return area.Pressed ? down_.Get() : over_.Get();
}

void Skin::MarkChanged(const QRect& rect)
{
    changed_ += rect;
}

SkinRect Skin::Device(const SkinRect& r) const
{
    // At scale 2, {1, 2, 3, 4} becomes {2, 4, 6, 8}.
    return {r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
}

void Skin::BlitArea(const QImage& source, const SkinRect& rect)
{
    if (source.isNull() || rect.IsEmpty())
        return;
    // Pixels are copied in device coordinates while the changed area is kept in logical ones.
    BlitRect(backBuffer_, source, Device(rect));
    MarkChanged(ToQRect(rect));
}

void Skin::KeyedCopyArea(const SkinRect& destRect, const QImage& source, const SkinRect& srcRect, SkinColor key,
                         const QImage* mask)
{
    if (source.isNull() || destRect.IsEmpty() || srcRect.IsEmpty())
        return;
    KeyedCopy(backBuffer_, Device(destRect), source, Device(srcRect), key, mask, {0, 0});
    MarkChanged(ToQRect(srcRect));
}

void Skin::PaintButton(SkinControl* button)
{
    // Released pictures are read again, and every control painted, before the skin is shown.
    if (!button || !button->Visible || picturesReleased_)
        return;
    SkinControl& b = *button;
    switch (b.Kind) {
    case ButtonKind::Spin:
        // The text area is always drawn from Normal; only the up and down halves react to the
        // pointer.
        BlitArea(normal_, b.SpinTextArea.Rect);
        BlitArea(PictureFor(b, b.SpinUpArea), b.SpinUpArea.Rect);
        BlitArea(PictureFor(b, b.SpinDownArea), b.SpinDownArea.Rect);
        break;
    case ButtonKind::Slider:
        PaintSlider(b);
        break;
    case ButtonKind::Level:
        PaintLevelBar(b);
        break;
    default:
        BlitArea(PictureFor(b, b.MainArea), b.MainArea.Rect);
        // Ticked and fixed: the Down picture alone would look as if a click could clear it.
        if (b.Checked && !b.Enabled && !disable_.Get().isNull())
            BlendRect(backBuffer_, disable_.Get(), Device(b.MainArea.Rect));
        break;
    }
    // The caption comes after the background, so it sits on top.
    if (b.Kind == ButtonKind::Level)
        PaintLevelCaption(b);
    else
        PaintCaption(b);
    // Tinted after the caption, so the caption's pixels are part of what RecolourNearWhite works
    // on.
    if (b.Kind == ButtonKind::Swatch) {
        RecolourNearWhite(backBuffer_, Device(b.MainArea.Rect), b.SwatchColor);
        MarkChanged(ToQRect(b.MainArea.Rect));
    }
    // The overlay is drawn last and covers caption and tint.
    if (!b.OverlayRect.IsEmpty())
        PaintOverlay(b);
    dirty_ = true;
}

void Skin::PaintCaption(const SkinControl& b)
{
    if (b.Caption.isEmpty() || backBuffer_.isNull())
        return;
    CaptionPainter text(backBuffer_, b.FontSize, false);
    QRect drawn;
    // Spins and sliders always centre a single line and ignore TextAlign and WordWrap.
    if (b.Kind == ButtonKind::Spin) {
        drawn = text.SingleLine(b.SpinTextArea.Rect, Qt::AlignHCenter, b.Caption, b.TextColor);
    } else if (b.Kind == ButtonKind::Slider) {
        drawn = text.SingleLine(b.TextRect, Qt::AlignHCenter, b.Caption, b.TextColor);
    } else {
        SkinRect r = b.TextRect;
        Qt::Alignment align = Qt::AlignHCenter;
        // Negative TextAlign aligns left, positive right, zero centres; the aligned side is inset
        // 4 pixels.
        if (b.TextAlign < 0) {
            align = Qt::AlignLeft;
            r.left += kAlignInset;
        } else if (b.TextAlign > 0) {
            align = Qt::AlignRight;
            r.right -= kAlignInset;
        }
        drawn = b.WordWrap ? text.Wrapped(r, align, b.Caption, b.TextColor)
                           : text.SingleLine(r, align, b.Caption, b.TextColor);
    }
    MarkChanged(drawn);
}

// Bold, centred in the bar, with a one-pixel halo in the complementary colour.
void Skin::PaintLevelCaption(const SkinControl& b)
{
    if (b.Caption.isEmpty() || backBuffer_.isNull())
        return;
    CaptionPainter text(backBuffer_, 8, true);
    const SkinRect& m = b.MainArea.Rect;
    const QSize size = text.Measure(b.Caption);
    // The text box starts at the bar's top-left, clipped to the bar.
    SkinRect r = Clipped({m.left, m.top, m.left + size.width(), m.top + size.height()}, m);
    // Centres the box: a 100-wide bar at left 0 with 30-wide text gives (100 + 0 - 0 - 30) / 2 =
    // 35, so the text spans 35 to 65.
    r = Offset(r, (m.right + r.left - m.left - r.right) / 2, (m.bottom + r.top - m.top - r.bottom) / 2);
    // XOR with 0xFFFFFF inverts every channel, giving the complementary colour.
    const SkinColor halo = b.TextColor ^ 0xFFFFFF;
    // Four diagonal copies, each clipped to the bar, go down before the main text, which then lies
    // on top of them.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, 1}, std::pair{1, -1}})
        MarkChanged(text.AtTopLeft(Clipped(Offset(r, dx, dy), m), b.Caption, halo));
    MarkChanged(text.AtTopLeft(r, b.Caption, b.TextColor));
}

void Skin::PaintSlider(SkinControl& b)
{
    // While an area is captured the thumb keeps the place the pointer gave it.
    if (!b.CapturedArea)
        PlaceThumb(b);
    const SkinRect& thumb = b.ThumbArea.Rect;
    const SkinPoint p = thumb.CenterPoint();
    if (!normal_.isNull())
        BlitArea(normal_, b.TrackArea.Rect);
    if (!normal_.isNull() && !down_.Get().isNull() && !thumb.IsEmpty()) {
        if (!b.MainArea.IsArc) {
            SkinRect fill = b.TrackArea.Rect;
            // A straight track is filled from its left edge to the thumb's centre.
            fill.right = p.x;
            BlitArea(down_.Get(), fill);
        } else {
            PaintArcFill(b, p);
        }
    }
    if (!thumb_.isNull() && !thumb.IsEmpty())
        KeyedCopyArea(b.TrackArea.Rect, thumb_, thumb, thumbKeyColor_, nullptr);
    if (b.MainArea.IsArc)
        PaintNeedle(b, p);
}

// The Down picture shows the arc filled up to the thumb, one quadrant of the track's box around
// the centre at a time; the quadrant where the arc ends is cut at the thumb's centre.
void Skin::PaintArcFill(const SkinControl& b, SkinPoint p)
{
    const SkinRect& t = b.TrackArea.Rect;
    const SkinPoint c = b.MainArea.Center;
    // e is the arc's end angle and may pass 360.
    const double e = b.MainArea.StartAngle + b.CurrentAngle;
    double a = b.MainArea.StartAngle;
    while (a < e) {
        // Angles from 360 on use the extra row, which repeats the first quadrant.
        const int index = a < 360 ? static_cast<int>(a / 90) : kLastQuadrant;
        const ArcQuadrant& q = kArcQuadrants[index];
        const double first = index * 90.0;
        SkinRect piece{q.left ? t.left : c.x, q.top ? t.top : c.y, q.left ? c.x : t.right, q.top ? c.y : t.bottom};
        // Start 135 and current 100 give e 235. At a = 135 the bottom-left quadrant is copied
        // whole, as 235 is past 180; at a = 180 the top-left one is cut, as 235 lies in its second
        // half, its right edge moving to the thumb's x; a = 270 ends the loop.
        if (e < first + 45)
            CutAt(piece, q.firstCut, p);
        else if (e < first + 90)
            CutAt(piece, q.secondCut, p);
        BlitArea(down_.Get(), piece);
        // After the extra row the loop stops, so at most one piece is drawn past a full turn.
        a = index == kLastQuadrant ? e : first + 90;
    }
}

void Skin::PaintNeedle(const SkinControl& b, SkinPoint p)
{
    if (backBuffer_.isNull())
        return;
    const SkinPoint c = b.MainArea.Center;
    // The needle stops 2 pixels short of the inner radius.
    const SkinPoint q = PointTowards(p, b.MainArea.InnerRadius - 2, c);
    QPainter painter(&backBuffer_);
    // A 4-pixel stroke at half brightness goes under a 2-pixel accent stroke, leaving a darker
    // outline.
    painter.setPen(QPen(ToQColor(HalvedChannels(b.AccentColor)), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c.x, c.y, q.x, q.y);
    painter.setPen(QPen(ToQColor(b.AccentColor), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c.x, c.y, q.x, q.y);
    // The line's box grows by 3 pixels each way to cover the round caps of the wider stroke.
    MarkChanged(QRect(QPoint(std::min(c.x, q.x), std::min(c.y, q.y)), QPoint(std::max(c.x, q.x), std::max(c.y, q.y)))
                    .adjusted(-3, -3, 3, 3));
}

void Skin::PaintLevelBar(const SkinControl& b)
{
    const int p = LevelBarPercent(b);
    const SkinRect& m = b.MainArea.Rect;
    SkinRect fill = m;
    // A bar taller than it is wide fills vertically.
    if (m.Height() > m.Width()) {
        // cut is the unfilled share: height 50 at 30 percent gives 35, so the fill keeps its
        // bottom 15 pixels, or its top 15 when reversed.
        const int cut = (100 - p) * m.Height() / 100;
        if (b.LevelReversed)
            fill.bottom -= cut;
        else
            fill.top += cut;
    } else {
        // Horizontal bars fill from the left, or from the right when reversed.
        const int cut = (100 - p) * m.Width() / 100;
        if (b.LevelReversed)
            fill.left += cut;
        else
            fill.right -= cut;
    }
    BlitArea(normal_, m);
    // Above the threshold the fill comes from Over, at or below it from Down.
    BlitArea(p > b.LevelThreshold ? over_.Get() : down_.Get(), fill);
}

void Skin::PaintOverlay(const SkinControl& b)
{
    const QImage* overlay = nullptr;
    const QImage* fallback = nullptr;
    // The same precedence as PictureFor, except that a disabled, unticked control uses the normal
    // overlay.
    if (b.Checked) {
        overlay = &b.OverlayDown.Get();
        fallback = &down_.Get();
    } else if (!b.Enabled || !b.MainArea.Hover) {
        overlay = &b.OverlayNormal;
        fallback = &normal_;
    } else if (b.MainArea.Pressed) {
        overlay = &b.OverlayDown.Get();
        fallback = &down_.Get();
    } else {
        overlay = &b.OverlayOver.Get();
        fallback = &over_.Get();
    }
    const SkinRect& r = b.OverlayRect;
    // A missing state overlay falls back to the skin's own picture for that state.
    const QImage& source = overlay->isNull() ? *fallback : *overlay;
    // With a mask, the copy is keyed on white through the mask.
    if (!b.OverlayMask.isNull()) {
        KeyedCopyArea(r, source, r, kOverlayMaskKey, &b.OverlayMask);
    } else if (!overlay->isNull()) {
        // The overlay picture is copied from its own origin into the rectangle, not from the
        // rectangle's place in the skin.
        CopyPixels(backBuffer_, Device(r), source, {0, 0});
        MarkChanged(ToQRect(r));
    } else {
        // The skin picture is copied from the same place it appears.
        BlitArea(source, r);
    }
}
