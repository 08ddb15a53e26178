/*
 * Builds the CPI page skin sheet, taking the file name and every control name from the CpiPageSkin
 * name tables. A top panel holds six level columns that index the Checks, Modes, Spins and Colors
 * tables by level, plus a breathing-light row under a divider, with its sun placed relative to its
 * swatch. Both lower lighting panels go through one routine fed with a mode name, a symbol, a
 * caption, a dial name and a four-entry level-name table.
 */
#include "Art.h"
#include "Layout.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;
using namespace ::CpiPageSkin;

constexpr QRect kLevelsPanel{16, 16, 724, 236};
constexpr QRect kBrightnessPanel{16, 264, 356, 150};
constexpr QRect kBreathingPanel{384, 264, 356, 150};
constexpr int kLevels = 6;
constexpr int kColumnLeft = 160;
constexpr int kColumnWidth = 88;
constexpr int kColumnGap = 6;
constexpr int kDialSide = 108;

int ColumnX(int level)
{
    // Level 0 at 160, each next level 94 px further right; level 5 spans 630 to 718.
    return kColumnLeft + level * (kColumnWidth + kColumnGap);
}

void AddLevelColumn(SkinSheet& sheet, int level)
{
    const int x = ColumnX(level);
    // Tables are indexed by the 0-based level, so each needs at least kLevels entries.
    sheet.Add(Checks[level], QRect(x + kColumnWidth / 2 - 13, 26, 26, 26), CheckBox());
    sheet.Add(Modes[level], QRect(x, 60, kColumnWidth, 34), Segment());
    sheet.Add(Spins[level], QRect(x + 4, 104, kColumnWidth - 8, 30), Spin());
    sheet.Add(Colors[level], QRect(x + 14, 144, kColumnWidth - 28, 30), Swatch());
    // The length of ColorModeCaptions decides how many columns get a caption row.
    if (level < int(ColorModeCaptions.size()))
        sheet.Add(ColorModeCaptions[level], QRect(x, 178, kColumnWidth, 18));
}

void AddLevels(SkinSheet& sheet)
{
    sheet.Add(ModeCaption, QRect(28, 60, 124, 34));
    sheet.Add(ColorCaption, QRect(28, 144, 124, 30));
    for (int level = 0; level < kLevels; ++level)
        AddLevelColumn(sheet, level);
    PaintDivider(sheet, 32, 724, 204);
    sheet.Add(BreathLightFunc, QRect(kColumnLeft, 212, 50, 28), SwitchToggle());
    sheet.Add(BreathLightFuncCaption, QRect(kColumnLeft + 56, 212, 260, 28));
    // The sun sits left of the swatch with room for its rays.
    const QRect swatchRect(ColumnX(5) + 14, 211, kColumnWidth - 28, 30);
    // With the swatch at x 644 the sun's 30 px box runs from 606 to 636, 8 px short of it, tops
    // aligned at 211.
    sheet.Paint([&swatchRect](QPainter& p) {
        SteadyLightIcon()(p, QRectF(swatchRect.left() - 8 - 30, swatchRect.top(), 30, 30), kMuted);
    });
    sheet.Add(BreathLightColor, swatchRect, Swatch());
}

// One lighting panel: a mode switch and a caption in its header, four level buttons and a dial.
void AddLightingPanel(SkinSheet& sheet, const QRect& panel, ControlName mode, Icon modeIcon, ControlName caption,
                      ControlName dialName, const ControlNames<4>& levels)
{
    const int left = panel.left() + 16;
    // For the breathing panel right() is 739, so the square's left is 739 - 8 - 108 = 623 and its
    // top 264 + (150 - 108) / 2 = 285.
    const QRect square(panel.right() - 8 - kDialSide, panel.top() + (panel.height() - kDialSide) / 2, kDialSide,
                       kDialSide);
    sheet.Add(mode, QRect(left, panel.top() + 12, 56, 34), Segment(modeIcon));
    sheet.Add(caption, QRect(left + 64, panel.top() + 12, square.left() - 8 - (left + 64), 34));
    for (int i = 0; i < 4; ++i)
        sheet.Add(levels[i], QRect(left + i * 48, panel.top() + 84, 42, 36), Segment(BarsIcon(i + 1, 4)));
    const RingGeometry ring = DialGeometry(square, 48, 32);
    // The ring geometry is computed once and handed both to the sheet region and to the Dial look,
    // so both use the same arc.
    sheet.AddRing(dialName, square, ring, Dial(ring));
}

} // namespace

SkinSheet CpiPageSkin()
{
    SkinSheet sheet(File, layout::kPageRect.size());
    PaintPageBase(sheet, {kLevelsPanel, kBrightnessPanel, kBreathingPanel});
    AddLevels(sheet);
    // LightModes[0] names the brightness panel's mode switch and LightModes[1] the breathing
    // panel's.
    AddLightingPanel(sheet, kBrightnessPanel, LightModes[0], SteadyLightIcon(), BrightnessCaption, Light, LightLevels);
    AddLightingPanel(sheet, kBreathingPanel, LightModes[1], BreathingIcon(), BreathingCaption, BreathSpeed,
                     BreathSpeeds);
    return sheet;
}

} // namespace skingen
