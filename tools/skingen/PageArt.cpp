/*
 * Draws the pieces that every page skin shares onto a SkinSheet. Each helper hands its drawing to
 * SkinSheet::Paint, so the same art lands on every state picture at every scale. AddSectionCaption
 * also registers its rectangle as a control, in the order of the calls.
 */
#include "PageArt.h"

#include "Art.h"
#include "Layout.h"
#include "Theme.h"

#include <QPainter>

namespace skingen {

void PaintPageBase(SkinSheet& sheet, std::initializer_list<QRect> panels)
{
    sheet.Paint([&](QPainter& p) {
        p.save();
        // Moving the origin back by the page's offset lets the whole window's background be drawn
        // in window coordinates, so the part under the page lines up with the frame around it.
        p.translate(-layout::kPageRect.topLeft());
        FillWindow(p, QRectF(QPointF(0, 0), QSizeF(layout::kWindowSize)), layout::kWindowRadius);
        p.restore();
        DrawPanel(p, QRectF(sheet.Rect()));
        // The section panels (radius 8) are drawn after the page's own panel, so they sit on top
        // of it.
        for (const QRect& panel : panels)
            DrawPanel(p, QRectF(panel), 8);
    });
}

void AddSectionCaption(SkinSheet& sheet, std::string_view name, const QRect& rect)
{
    // The mark is inset 4 px from the caption's left edge.
    sheet.Paint([&](QPainter& p) { DrawSectionMark(p, QRectF(rect).adjusted(4, 0, 0, 0)); });
    sheet.Add(name, rect);
}

void PaintSliderTicks(SkinSheet& sheet, const QRect& slider, int values)
{
    sheet.Paint([&](QPainter& p) {
        const qreal thumb = layout::kThumbSize.width();
        const qreal span = slider.width() - thumb;
        for (int i = 0; i < values; ++i) {
            // Thumb centre stops spread evenly over the travel: slider width 200, thumb 20, values
            // 4 gives span 180 and x = left + 10, 70, 130, 190.
            const qreal x = slider.left() + thumb / 2 + span * i / (values - 1);
            const bool end = i == 0 || i == values - 1;
            // End ticks are 6 px and soft, inner ticks 4 px and muted, all starting 5 px below the
            // slider.
            p.fillRect(QRectF(x - 0.5, slider.bottom() + 5, 1, end ? 6 : 4), end ? theme::kSoft : theme::kMuted);
        }
    });
}

void PaintDivider(SkinSheet& sheet, int left, int right, int y)
{
    sheet.Paint([&](QPainter& p) { p.fillRect(QRectF(left, y, right - left, 1), theme::kPanelEdge); });
}

} // namespace skingen
