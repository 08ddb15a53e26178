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

int columnX(int level) { return kColumnLeft + level * (kColumnWidth + kColumnGap); }

void addLevelColumn(SkinSheet& sheet, int level)
{
    const int x = columnX(level);
    const QString n = QString::number(level + 1);
    sheet.add("DPICheck" + n, QRect(x + kColumnWidth / 2 - 13, 26, 26, 26), checkBox());
    sheet.add("Mode" + n, QRect(x, 60, kColumnWidth, 34), segment());
    sheet.add("DPI" + n, QRect(x + 4, 104, kColumnWidth - 8, 30), spin());
    sheet.add("DPIColor" + n, QRect(x + 14, 144, kColumnWidth - 28, 30), swatch());
    if (level < 5)
        sheet.add("DPIColorMode" + n, QRect(x, 178, kColumnWidth, 18));
}

void addLevels(SkinSheet& sheet)
{
    sheet.add("DPIModeCaption", QRect(28, 60, 124, 34));
    sheet.add("DPIColorCaption", QRect(28, 144, 124, 30));
    for (int level = 0; level < kLevels; ++level)
        addLevelColumn(sheet, level);
    paintDivider(sheet, 32, 724, 204);
    sheet.add("BreathLightFunc", QRect(kColumnLeft, 212, 50, 28), switchToggle());
    sheet.add("BreathLighFuncCaption", QRect(kColumnLeft + 56, 212, 260, 28));
    // The sun sits left of the swatch with room for its rays.
    const QRect swatchRect(columnX(5) + 14, 211, kColumnWidth - 28, 30);
    sheet.paint([&swatchRect](QPainter& p) {
        steadyLightIcon()(p, QRectF(swatchRect.left() - 8 - 30, swatchRect.top(), 30, 30), muted);
    });
    sheet.add("BreathLightColor", swatchRect, swatch());
}

// One lighting panel: a mode switch and a caption in its header, four level buttons and a dial.
void addLightingPanel(SkinSheet& sheet, const QRect& panel, const QString& mode, Icon modeIcon, const QString& caption,
                      const QString& dialName, const QString& levelPrefix)
{
    const int left = panel.left() + 16;
    const QRect square(panel.right() - 8 - kDialSide, panel.top() + (panel.height() - kDialSide) / 2, kDialSide, kDialSide);
    sheet.add(mode, QRect(left, panel.top() + 12, 56, 34), segment(modeIcon));
    sheet.add(caption, QRect(left + 64, panel.top() + 12, square.left() - 8 - (left + 64), 34));
    for (int i = 0; i < 4; ++i)
        sheet.add(levelPrefix + QString::number(i), QRect(left + i * 48, panel.top() + 84, 42, 36), segment(barsIcon(i + 1, 4)));
    const RingGeometry ring = dialGeometry(square, 48, 32);
    sheet.addRing(dialName, square, ring, dial(ring));
}

} // namespace

SkinSheet cpiPageSkin()
{
    SkinSheet sheet("dpi_control", layout::kPageRect.size());
    paintPageBase(sheet, { kLevelsPanel, kBrightnessPanel, kBreathingPanel });
    addLevels(sheet);
    addLightingPanel(sheet, kBrightnessPanel, "Standard Mode", steadyLightIcon(), "BrightnessCaption", "Light", "LightLv");
    addLightingPanel(sheet, kBreathingPanel, "Breath Mode", breathingIcon(), "BreathingCaption", "Breath Speed",
                     "BreathSpeed");
    return sheet;
}

} // namespace skingen
