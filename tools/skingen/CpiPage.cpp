/*
 * Lays out the CPI page skin sheet named dpi_control. A top panel holds six level columns, each
 * with a check box, a mode segment, a spin box and a colour swatch, plus a breathing-light switch
 * row under a divider. Two lower panels go through one routine that places a mode segment, a
 * caption, four bar-level buttons and a ring dial. Control names are built as strings from
 * prefixes and 1-based level numbers.
 */
#include "Art.h"
#include "Layout.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;

constexpr QRect kLevelsPanel { 16, 16, 724, 236 };
constexpr QRect kBrightnessPanel { 16, 264, 356, 150 };
constexpr QRect kBreathingPanel { 384, 264, 356, 150 };
constexpr int kLevels = 6;
constexpr int kColumnLeft = 160;
constexpr int kColumnWidth = 88;
constexpr int kColumnGap = 6;
constexpr int kDialSide = 108;

// Level 0 starts at 160 and each further level 94 px right, so level 5 spans 630 to 718, inside
// the panel.
int columnX(int level) { return kColumnLeft + level * (kColumnWidth + kColumnGap); }

void AddLevelColumn(SkinSheet& sheet, int level)
{
    const int x = columnX(level);
    const QString n = QString::number(level + 1);
    // Centres the 26 px box in the 88 px column; names run DPICheck1 to DPICheck6 since n is level
    // + 1.
    sheet.Add("DPICheck" + n, QRect(x + kColumnWidth / 2 - 13, 26, 26, 26), CheckBox());
    sheet.Add("Mode" + n, QRect(x, 60, kColumnWidth, 34), Segment());
    sheet.Add("DPI" + n, QRect(x + 4, 104, kColumnWidth - 8, 30), Spin());
    sheet.Add("DPIColor" + n, QRect(x + 14, 144, kColumnWidth - 28, 30), Swatch());
    // Only the first five columns get a colour-mode caption.
    if (level < 5)
        sheet.Add("DPIColorMode" + n, QRect(x, 178, kColumnWidth, 18));
}

void AddLevels(SkinSheet& sheet)
{
    sheet.Add("DPIModeCaption", QRect(28, 60, 124, 34));
    sheet.Add("DPIColorCaption", QRect(28, 144, 124, 30));
    for (int level = 0; level < kLevels; ++level)
        AddLevelColumn(sheet, level);
    PaintDivider(sheet, 32, 724, 204);
    sheet.Add("BreathLightFunc", QRect(kColumnLeft, 212, 50, 28), SwitchToggle());
    sheet.Add("BreathLighFuncCaption", QRect(kColumnLeft + 56, 212, 260, 28));
    sheet.Paint([](QPainter& p) { SteadyLightIcon()(p, QRectF(622, 211, 30, 30), muted); });
    // Lines up with the sixth column's colour swatch above, at x 644.
    sheet.Add("BreathLightColor", QRect(columnX(5) + 14, 211, kColumnWidth - 28, 30), Swatch());
}

// One lighting panel: a mode switch and a caption in its header, four level buttons and a dial.
void AddLightingPanel(SkinSheet& sheet, const QRect& panel, const QString& mode, Icon modeIcon, const QString& caption,
                      const QString& dialName, const QString& levelPrefix)
{
    const int left = panel.left() + 16;
    // A 108 px dial square, 8 px in from the panel's right edge and vertically centred: for the
    // brightness panel right() is 371, giving left 255 and top 264 + 21 = 285.
    const QRect square(panel.right() - 8 - kDialSide, panel.top() + (panel.height() - kDialSide) / 2, kDialSide, kDialSide);
    sheet.Add(mode, QRect(left, panel.top() + 12, 56, 34), Segment(modeIcon));
    // The caption spans from after the mode segment to 8 px before the dial: 255 - 8 - 96 = 151 px
    // wide in the brightness panel.
    sheet.Add(caption, QRect(left + 64, panel.top() + 12, square.left() - 8 - (left + 64), 34));
    for (int i = 0; i < 4; ++i)
        sheet.Add(levelPrefix + QString::number(i), QRect(left + i * 48, panel.top() + 84, 42, 36), Segment(BarsIcon(i + 1, 4)));
    // Outer radius 48 and inner 32; a 108 px side leaves a 6 px margin, since 2 * 48 + 2 * 6 =
    // 108.
    const RingGeometry ring = DialGeometry(square, 48, 32);
    sheet.AddRing(dialName, square, ring, Dial(ring));
}

} // namespace

SkinSheet CpiPageSkin()
{
    SkinSheet sheet("dpi_control", layout::kPageRect.size());
    PaintPageBase(sheet, { kLevelsPanel, kBrightnessPanel, kBreathingPanel });
    AddLevels(sheet);
    AddLightingPanel(sheet, kBrightnessPanel, "Standard Mode", SteadyLightIcon(), "BrightnessCaption", "Light", "LightLv");
    AddLightingPanel(sheet, kBreathingPanel, "Breath Mode", BreathingIcon(), "BreathingCaption", "Breath Speed",
                     "BreathSpeed");
    return sheet;
}

} // namespace skingen
