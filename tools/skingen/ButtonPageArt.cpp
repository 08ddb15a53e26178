/*
 * Builds the skin sheet of the mouse-button page and the mouse pictures shown on it. One table
 * places seven function-row labels in two columns beside a mouse picture. That same table drives
 * the callout lines painted on the background, the callout end points given to DrawMouse, and the
 * controls the sheet records. ButtonPageSkin paints the background and an unlit mouse, then adds
 * each row's button with a narrow area at its left edge, the mouse region, the light swatch and
 * the macro button. WriteMouseImages repaints background and mouse once per highlight and saves
 * just the mouse rectangle at each scale.
 */
#include "Art.h"
#include "ImageFiles.h"
#include "Layout.h"
#include "MouseArt.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;
using namespace ::ButtonPageSkin;

// Left 252, top 14, 252 wide and 400 high, so right() is 503; the mouse lies between the left
// column's end at 240 and the right column's start at 516, leaving 12 px for each callout line.
constexpr QRect kMouseRect{252, 14, 252, 400};
constexpr int kRowWidth = 224;
constexpr int kRowHeight = 36;
constexpr int kLeftColumn = 16;
// 740 - 224 = 516, so a row in the right column ends at 740.
constexpr int kRightColumn = 740 - kRowWidth;

// button is the 1-based mouse button number; minus one it indexes the Buttons, ButtonAreas and
// callout-end tables.
struct FunctionRowPlace {
    int button; // 1..7
    bool left;
    int y;
};

// Labels sit beside the part of the mouse they configure.
constexpr std::array<FunctionRowPlace, kMouseButtons> kRows{{
    {1, true, 44},
    {2, false, 44},
    {3, false, 100},
    {4, true, 232},
    {5, true, 176},
    {6, false, 212},
    {7, false, 156},
}};

QRect RowRect(const FunctionRowPlace& row)
{
    return QRect(row.left ? kLeftColumn : kRightColumn, row.y, kRowWidth, kRowHeight);
}

// Callouts leave the mouse picture at the height of their label, on the label's side.
CalloutEnds CalloutEndsOf()
{
    // Each of buttons 1 to 7 appears once in kRows, so every end gets set. Points are in the mouse
    // picture's own coordinates: button 1 at y 44 gives 44 + 18 - 14 = 48 on the left edge, x 0.
    CalloutEnds ends{};
    for (const FunctionRowPlace& row : kRows) {
        const qreal y = row.y + kRowHeight / 2.0 - kMouseRect.top();
        ends[std::size_t(row.button - 1)] = QPointF(row.left ? 0 : kMouseRect.width(), y);
    }
    return ends;
}

void PaintBackground(SkinSheet& sheet)
{
    PaintPageBase(sheet, {});
    sheet.Paint([](QPainter& p) {
        // Glow centred 40 px below the mouse's centre with a 210 px radius, fading from alpha 40
        // to fully transparent, painted over the whole page.
        QRadialGradient floor(QPointF(kMouseRect.center()) + QPointF(0, 40), 210);
        floor.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 40));
        floor.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(layout::kPageRect.size())), floor);
        // Callout lines continue from the picture's edge to their labels.
        p.setPen(QPen(QColor(0x4a, 0x53, 0x63), 1.1));
        for (const FunctionRowPlace& row : kRows) {
            const qreal y = row.y + kRowHeight / 2.0;
            // Left rows run from their label's right end (240) to the mouse's left (252); right
            // rows run from just past the mouse (504) to their label (516).
            const qreal from = row.left ? kLeftColumn + kRowWidth : kMouseRect.right() + 1;
            const qreal to = row.left ? kMouseRect.left() : kRightColumn;
            p.drawLine(QPointF(from, y), QPointF(to, y));
        }
    });
}

// The mouse over the page's background, cut to its rectangle; highlight as DrawMouse takes it.
void PaintMouse(QPainter& p, int highlight)
{
    // Clipping and translating let DrawMouse work in 0..252 by 0..400 coordinates, the same ones
    // CalloutEndsOf uses; restore undoes both for later painting.
    p.save();
    p.setClipRect(kMouseRect);
    p.translate(kMouseRect.topLeft());
    const CalloutEnds ends = CalloutEndsOf();
    DrawMouse(p, QRectF(QPointF(0, 0), QSizeF(kMouseRect.size())), highlight, &ends);
    p.restore();
}

// The mouse picture of the button page with highlight lit, at scale.
QImage MousePicture(const SkinSheet& lit, int scale)
{
    // The sheet picture is scale times larger, so the cut rectangle is scaled too: at scale 2 it
    // is 504, 28, 504 by 800. Setting the pixel ratio keeps its logical size at 252 by 400.
    QImage picture =
        lit.Picture(State::Normal, scale).copy(QRect(kMouseRect.topLeft() * scale, kMouseRect.size() * scale));
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

SkinSheet ButtonPageSkin()
{
    SkinSheet sheet(File, layout::kPageRect.size());
    PaintBackground(sheet);
    // Highlight 0 paints the mouse with no button lit into the sheet's own background.
    sheet.Paint([](QPainter& p) { PaintMouse(p, 0); });
    for (int n = 1; n <= kMouseButtons; ++n) {
        // Looks up the row by button number, not by table position; the dereference relies on
        // kRows holding every button from 1 to kMouseButtons.
        const FunctionRowPlace& row =
            *std::find_if(kRows.begin(), kRows.end(), [n](const auto& r) { return r.button == n; });
        const QRect label = RowRect(row);
        sheet.Add(Buttons[n - 1], label, FunctionRow());
        // A 22 px strip at the label's left edge, full label height, added with no look.
        sheet.Add(ButtonAreas[n - 1], QRect(label.left(), label.top(), 22, label.height()));
    }
    sheet.Add(MouseImage, kMouseRect);
    sheet.Paint([](QPainter& p) { SteadyLightIcon()(p, QRectF(kLeftColumn, 366, 30, 36), kMuted); });
    sheet.Add(BreathLightColor, QRect(kLeftColumn + 36, 368, 64, 32), Swatch());
    sheet.Add(MacroEdit, QRect(kRightColumn, 366, kRowWidth, kRowHeight), PushButton());
    return sheet;
}

bool WriteMouseImages(const QDir& mouseImageDir)
{
    // n runs to kMouseButtons inclusive: picture 0 has no button lit and 1 to 7 each light one,
    // giving MouseImage0 to MouseImage7.
    for (int n = 0; n <= kMouseButtons; ++n) {
        // A fresh sheet each pass, so an earlier highlight is never painted under the new one.
        SkinSheet lit(File, layout::kPageRect.size());
        PaintBackground(lit);
        lit.Paint([n](QPainter& p) { PaintMouse(p, n); });
        // Stops at the first failed write and returns false; files already written stay in place.
        for (int scale : kScales)
            if (!WriteJpeg(MousePicture(lit, scale),
                           mouseImageDir.filePath(ScaledFileName(QString("MouseImage%1.jpg").arg(n), scale))))
                return false;
    }
    return true;
}

} // namespace skingen
