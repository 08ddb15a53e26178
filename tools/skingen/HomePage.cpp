/*
 * Paints the home page skin as a picture only, with no controls: the page base, a blue halo, ring
 * shadows under the mouse, the mouse with no button lit (highlight 0), and the wordmark with a
 * fading rule.
 */
#include "Art.h"
#include "Layout.h"
#include "MouseArt.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QPainter>

namespace skingen {

// The home page has no controls: the product name and the mouse, lit in the accent colour.
SkinSheet HomePageSkin()
{
    SkinSheet sheet(::HomePageSkin::File, layout::kPageRect.size());
    PaintPageBase(sheet, {});
    sheet.Paint([](QPainter& p) {
        const QRectF stage(430, 24, 300, 380);
        // The halo is centred 30 pixels below the stage centre, at (580, 244), and reaches 230
        // pixels out.
        QRadialGradient halo(stage.center() + QPointF(0, 30), 230);
        halo.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 70));
        halo.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(300, 0, 456, 428), halo);
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(QColor(0x2f, 0x8c, 0xff, 36 - i * 6), 1));
            p.setBrush(Qt::NoBrush);
            // Five rings widen by 34 by 5 each and fade in alpha from 36 to 12, all centred on y
            // 384.
            p.drawEllipse(QPointF(stage.center().x(), 384), 120 + i * 34, 16 + i * 5);
        }
        DrawMouse(p, stage, 0);
        DrawWordmark(p, QRectF(48, 150, 340, 70), 58);
        QLinearGradient rule(48, 0, 360, 0);
        rule.setColorAt(0, theme::accent);
        rule.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(52, 232, 300, 3), rule);
    });
    return sheet;
}

} // namespace skingen
