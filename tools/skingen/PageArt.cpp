#include "PageArt.h"

#include "Art.h"
#include "Layout.h"
#include "Theme.h"

#include <QPainter>

namespace skingen {

void paintPageBase(SkinSheet& sheet, std::initializer_list<QRect> panels)
{
    sheet.paint([&](QPainter& p) {
        p.save();
        p.translate(-layout::kPageRect.topLeft());
        fillWindow(p, QRectF(QPointF(0, 0), QSizeF(layout::kWindowSize)), layout::kWindowRadius);
        p.restore();
        drawPanel(p, QRectF(sheet.rect()));
        for (const QRect& panel : panels)
            drawPanel(p, QRectF(panel), 8);
    });
}

void addSectionCaption(SkinSheet& sheet, const QString& name, const QRect& rect)
{
    sheet.paint([&](QPainter& p) { drawSectionMark(p, QRectF(rect).adjusted(4, 0, 0, 0)); });
    sheet.add(name, rect);
}

void paintSliderTicks(SkinSheet& sheet, const QRect& slider, int values)
{
    sheet.paint([&](QPainter& p) {
        const qreal thumb = layout::kThumbSize.width();
        const qreal span = slider.width() - thumb;
        for (int i = 0; i < values; ++i) {
            const qreal x = slider.left() + thumb / 2 + span * i / (values - 1);
            const bool end = i == 0 || i == values - 1;
            p.fillRect(QRectF(x - 0.5, slider.bottom() + 5, 1, end ? 6 : 4), end ? theme::soft : theme::muted);
        }
    });
}

void paintDivider(SkinSheet& sheet, int left, int right, int y)
{
    sheet.paint([&](QPainter& p) { p.fillRect(QRectF(left, y, right - left, 1), theme::panelEdge); });
}

} // namespace skingen
