/*
 * Lays out the two-panel page sheet named "adv_control" at fixed coordinates. The left column
 * holds four rate segments over a grey-to-accent rule with three power captions, then two sliders
 * each paired with a spin, and a switch with its caption. The right column holds two radio buttons
 * around a scroll slider and spin, a six-value slider, a switch and the reset captions. Dividers
 * at y 140 and 278 split each column into three sections. The page base and both panels are
 * painted first, so the controls added afterwards sit on top of them.
 */
#include "Art.h"
#include "Layout.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace skingen {
namespace {

using namespace theme;

// The column edges are the panels' inner edges less 20 pixels: kLeft = 16 + 20 and kRight = 16 +
// 420 - 20, while kColumn2 = 444 + 20 and kColumn2Right = 444 + 296 - 20.
constexpr QRect kLeftPanel { 16, 16, 420, 396 };
constexpr QRect kRightPanel { 444, 16, 296, 396 };
constexpr int kLeft = 36;
constexpr int kRight = 416;
constexpr int kColumn2 = 464;
constexpr int kColumn2Right = 720;

// A slider, its tick marks and the spin that mirrors it.
void addSliderWithSpin(SkinSheet& sheet, const QString& slider, const QString& spinName, int y, int values)
{
    // The track is as tall as the thumb and ends at 36 + 290 = 326. The spin starts 14 pixels
    // later at 340 and, being 76 wide, ends at 416, which is kRight. It is 30 tall and starts 5
    // pixels above the track.
    const QRect track(kLeft, y, 290, layout::kThumbSize.height());
    sheet.add(slider, track, sliderGroove());
    paintSliderTicks(sheet, track, values);
    sheet.add(spinName, QRect(340, y - 5, 76, 30), spin());
}

void addPollingRate(SkinSheet& sheet)
{
    addSectionCaption(sheet, "ReportRateCaption", QRect(kLeft, 28, 380, 20));
    const char* rates[] = { "125", "250", "500", "1000" };
    // Segments are 89 wide on a 97-pixel pitch, so the last one ends at 36 + 3 * 97 + 89 = 416,
    // which is kRight. Each control is named by its rate plus 'Hz', such as '125Hz', and shows the
    // rate with a space.
    for (int i = 0; i < 4; ++i)
        sheet.add(QString("%1Hz").arg(rates[i]), QRect(kLeft + i * 97, 56, 89, 36), segment(legendIcon(QString("%1 Hz").arg(rates[i]), 13)));
    // Power draw grows with the rate: a rule from grey to the accent under the three labels.
    sheet.paint([](QPainter& p) {
        QLinearGradient g(kLeft, 0, kRight, 0);
        g.setColorAt(0, muted);
        g.setColorAt(1, accent);
        p.fillRect(QRectF(kLeft, 100, kRight - kLeft, 2), g);
    });
    // The three captions start under the first, second and fourth segments (offsets 0, 97 and 291
    // from kLeft), and their widths end them at 166, 323 and 416.
    sheet.add("Lower Power", QRect(kLeft, 106, 130, 18));
    sheet.add("Moderate Power", QRect(kLeft + 97, 106, 190, 18));
    sheet.add("High Power", QRect(kLeft + 291, 106, 89, 18));
}

void addLeftColumn(SkinSheet& sheet)
{
    addPollingRate(sheet);
    paintDivider(sheet, kLeft, kRight, 140);
    addSectionCaption(sheet, "PointSpeedCaption", QRect(kLeft, 152, 380, 20));
    addSliderWithSpin(sheet, "Slider Pointer Speed", "Spin Pointer Speed", 188, 11);
    sheet.add("Enhance pointer precision", QRect(kLeft, 234, 50, 28), switchToggle());
    sheet.add("EnhancePointCaption", QRect(kLeft + 56, 234, 324, 28));
    paintDivider(sheet, kLeft, kRight, 278);
    addSectionCaption(sheet, "DoubleClickSpeedCaption", QRect(kLeft, 290, 380, 20));
    addSliderWithSpin(sheet, "Slider Double Click Speed", "Spin Double Click Speed", 326, 11);
}

void addRightColumn(SkinSheet& sheet)
{
    addSectionCaption(sheet, "ScrollSpeedCaption", QRect(kColumn2, 28, 256, 20));
    sheet.add("Radio scrollspeed_ON_OFF", QRect(kColumn2, 56, 28, 28), radioButton());
    // The slider starts 36 pixels right of the radio and ends at 646, leaving 10 pixels before the
    // 64-wide spin, which ends at kColumn2Right.
    const QRect scroll(kColumn2 + 36, 60, 146, layout::kThumbSize.height());
    sheet.add("Scroll speed", scroll, sliderGroove());
    paintSliderTicks(sheet, scroll, 10);
    sheet.add("Spin scroll speed", QRect(kColumn2Right - 64, 55, 64, 30), spin());
    sheet.add("Radio one page", QRect(kColumn2, 98, 28, 28), radioButton());
    sheet.add("RadioOnePageCaption", QRect(kColumn2 + 32, 98, 224, 28));
    paintDivider(sheet, kColumn2, kColumn2Right, 140);
    addSectionCaption(sheet, "PointVisibilityCaption", QRect(kColumn2, 152, 256, 20));
    const QRect trail(kColumn2, 188, 256, layout::kThumbSize.height());
    sheet.add("Slider Pointer Visibility", trail, sliderGroove());
    paintSliderTicks(sheet, trail, 6);
    sheet.add("Display Pointer Trails", QRect(kColumn2, 234, 50, 28), switchToggle());
    sheet.add("DisplayPointTrailsCaption", QRect(kColumn2 + 56, 234, 200, 28));
    paintDivider(sheet, kColumn2, kColumn2Right, 278);
    addSectionCaption(sheet, "ResetCaption", QRect(kColumn2, 290, 256, 20));
    sheet.add("ResetCaption1", QRect(kColumn2, 318, 256, 20));
}

} // namespace

SkinSheet advancedPageSkin()
{
    SkinSheet sheet("adv_control", layout::kPageRect.size());
    // The panels must be painted before the columns are added, so that the controls draw over
    // them.
    paintPageBase(sheet, { kLeftPanel, kRightPanel });
    addLeftColumn(sheet);
    addRightColumn(sheet);
    return sheet;
}

} // namespace skingen
