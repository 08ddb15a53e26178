#include "Art.h"
#include "Layout.h"
#include "MouseArt.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QPainter>

namespace skingen {

namespace {

using namespace ::HomePageSkin;

// Under the product name: the program tied to the current profile, and the ways to choose it.
void AddGamePanel(SkinSheet& sheet)
{
    sheet.Paint([](QPainter& p) { DrawPanel(p, QRectF(36, 258, 368, 156)); });
    AddSectionCaption(sheet, GameCaption, QRect(52, 270, 336, 20));
    sheet.Paint([](QPainter& p) { DrawWellFrame(p, QRectF(52, 298, 36, 36)); });
    sheet.Add(GameIcon, QRect(54, 300, 32, 32));
    sheet.Add(GameName, QRect(98, 298, 290, 36));
    sheet.Add(ChooseRunning, QRect(52, 342, 336, 30), PushButton());
    sheet.Add(ChooseFile, QRect(52, 378, 212, 30), PushButton());
    sheet.Add(ClearGame, QRect(272, 378, 116, 30), PushButton());
}

} // namespace

// The product name and the mouse, lit in the accent colour, and the program tied to the profile.
SkinSheet HomePageSkin()
{
    SkinSheet sheet(::HomePageSkin::File, layout::kPageRect.size());
    PaintPageBase(sheet, {});
    sheet.Paint([](QPainter& p) {
        const QRectF stage(430, 24, 300, 380);
        QRadialGradient halo(stage.center() + QPointF(0, 30), 230);
        halo.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 70));
        halo.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(300, 0, 456, 428), halo);
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(QColor(0x2f, 0x8c, 0xff, 36 - i * 6), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(stage.center().x(), 384), 120 + i * 34, 16 + i * 5);
        }
        DrawMouse(p, stage, 0);
        DrawWordmark(p, QRectF(48, 130, 340, 70), 58);
        QLinearGradient rule(48, 0, 360, 0);
        rule.setColorAt(0, theme::kAccent);
        rule.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(52, 212, 300, 3), rule);
    });
    AddGamePanel(sheet);
    return sheet;
}

} // namespace skingen
