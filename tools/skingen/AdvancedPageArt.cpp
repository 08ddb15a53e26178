/*
 * Builds the two-panel page sheet for the file named by File, placing every control at fixed
 * coordinates under the control names from AdvancedPageSkin. The left column holds four rate
 * segments above a grey-to-accent rule with three power captions, then two sliders each paired
 * with a spin, and a switch with its caption. The right column holds the two scroll-mode radios
 * around a scroll slider and spin, a six-value trail slider, a switch and the reset captions.
 * Dividers at y 140 and 278 split both columns into three sections. The page base is painted
 * first, so the controls added later lie on top of it.
 */
#include "Art.h"
#include "Layout.h"
#include "PageArt.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QLinearGradient>
#include <QPainter>

namespace skingen {
namespace {

using namespace theme;
using namespace ::AdvancedPageSkin;

// The column edges are the panels' inner edges less 20 pixels: kLeft = 16 + 20 and kRight = 16 +
// 420 - 20, while kColumn2 = 444 + 20 and kColumn2Right = 444 + 296 - 20.
constexpr QRect kLeftPanel{16, 16, 420, 396};
constexpr QRect kRightPanel{444, 16, 296, 396};
constexpr int kLeft = 36;
constexpr int kRight = 416;
constexpr int kColumn2 = 464;
constexpr int kColumn2Right = 720;

// A slider, its tick marks and the spin that mirrors it.
void AddSliderWithSpin(SkinSheet& sheet, ControlName slider, ControlName spinName, int y, int values)
{
    // The track is as tall as the thumb and ends at 326. The 76-wide spin starts at 340 and ends
    // at 416, which is kRight. It sits 5 pixels higher because it is 30 tall.
    const QRect track(kLeft, y, 290, layout::kThumbSize.height());
    sheet.Add(slider, track, SliderGroove());
    PaintSliderTicks(sheet, track, values);
    sheet.Add(spinName, QRect(340, y - 5, 76, 30), Spin());
}

void AddPollingRate(SkinSheet& sheet)
{
    AddSectionCaption(sheet, ReportRateCaption, QRect(kLeft, 28, 380, 20));
    const char* legends[] = {"125 Hz", "250 Hz", "500 Hz", "1000 Hz"};
    for (int i = 0; i < 4; ++i)
        sheet.Add(ReportRates[i], QRect(kLeft + i * 97, 56, 89, 36), Segment(LegendIcon(legends[i], 13)));
    // Power draw grows with the rate: a rule from grey to the accent under the three labels.
    sheet.Paint([](QPainter& p) {
        QLinearGradient g(kLeft, 0, kRight, 0);
        g.setColorAt(0, kMuted);
        g.setColorAt(1, kAccent);
        p.fillRect(QRectF(kLeft, 100, kRight - kLeft, 2), g);
    });
    // The captions start under the first, second and fourth segments (offsets 0, 97 and 291), so
    // each PowerCaptions entry lines up with its group of rates.
    sheet.Add(PowerCaptions[0], QRect(kLeft, 106, 130, 18));
    sheet.Add(PowerCaptions[1], QRect(kLeft + 97, 106, 190, 18));
    sheet.Add(PowerCaptions[2], QRect(kLeft + 291, 106, 89, 18));
}

void AddLeftColumn(SkinSheet& sheet)
{
    AddPollingRate(sheet);
    PaintDivider(sheet, kLeft, kRight, 140);
    AddSectionCaption(sheet, PointSpeedCaption, QRect(kLeft, 152, 380, 20));
    AddSliderWithSpin(sheet, PointerSpeedSlider, PointerSpeedSpin, 188, 11);
    sheet.Add(EnhancePointerPrecision, QRect(kLeft, 234, 50, 28), SwitchToggle());
    sheet.Add(EnhancePointCaption, QRect(kLeft + 56, 234, 324, 28));
    PaintDivider(sheet, kLeft, kRight, 278);
    AddSectionCaption(sheet, DoubleClickSpeedCaption, QRect(kLeft, 290, 380, 20));
    AddSliderWithSpin(sheet, DoubleClickSlider, DoubleClickSpin, 326, 11);
}

void AddRightColumn(SkinSheet& sheet)
{
    AddSectionCaption(sheet, ScrollSpeedCaption, QRect(kColumn2, 28, 256, 20));
    // ScrollModes[0] sits beside the slider row and ScrollModes[1] beside the caption row below
    // it.
    sheet.Add(ScrollModes[0], QRect(kColumn2, 56, 28, 28), RadioButton());
    // The slider begins 36 pixels right of the radio and ends at 646, leaving 10 pixels before the
    // 64-wide spin that ends at kColumn2Right.
    const QRect scroll(kColumn2 + 36, 60, 146, layout::kThumbSize.height());
    sheet.Add(ScrollSpeedSlider, scroll, SliderGroove());
    PaintSliderTicks(sheet, scroll, 10);
    sheet.Add(ScrollSpeedSpin, QRect(kColumn2Right - 64, 55, 64, 30), Spin());
    sheet.Add(ScrollModes[1], QRect(kColumn2, 98, 28, 28), RadioButton());
    sheet.Add(OnePageCaption, QRect(kColumn2 + 32, 98, 224, 28));
    PaintDivider(sheet, kColumn2, kColumn2Right, 140);
    AddSectionCaption(sheet, PointVisibilityCaption, QRect(kColumn2, 152, 256, 20));
    const QRect trail(kColumn2, 188, 256, layout::kThumbSize.height());
    sheet.Add(PointerTrailSlider, trail, SliderGroove());
    PaintSliderTicks(sheet, trail, 6);
    sheet.Add(PointerTrails, QRect(kColumn2, 234, 50, 28), SwitchToggle());
    sheet.Add(DisplayPointTrailsCaption, QRect(kColumn2 + 56, 234, 200, 28));
    PaintDivider(sheet, kColumn2, kColumn2Right, 278);
    AddSectionCaption(sheet, ResetCaption, QRect(kColumn2, 290, 256, 20));
    sheet.Add(ResetCaption1, QRect(kColumn2, 318, 256, 20));
}

} // namespace

SkinSheet AdvancedPageSkin()
{
    SkinSheet sheet(File, layout::kPageRect.size());
    // The panels are painted before the columns so that the controls draw over them.
    PaintPageBase(sheet, {kLeftPanel, kRightPanel});
    AddLeftColumn(sheet);
    AddRightColumn(sheet);
    return sheet;
}

} // namespace skingen
