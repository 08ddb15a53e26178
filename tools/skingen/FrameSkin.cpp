/*
 * Builds the main window's frame skin in FrameSkin, which calls the painting and layout helpers in
 * a fixed order. PaintBackground draws the window, title bar, wordmark, sidebar and page panels.
 * AddTitleBar, AddSidebar and AddActionBar then place the tabs, profile list and bottom buttons at
 * fixed coordinates, and AddTheme sets the colour table for menus and dialogs. Shared geometry
 * comes from layout, so the page panel drawn here matches the PagePosition control.
 */
#include "Art.h"
#include "Layout.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/MainWindowSkins.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;
using namespace ::FrameSkin;
using namespace CommonControls;

constexpr int kTabLeft = 200;
constexpr int kTabTop = 12;
constexpr int kTabHeight = 48;
constexpr int kTabGap = 4;
constexpr int kSidebarLeft = 12;
constexpr int kSidebarWidth = 196;
constexpr int kProfileTop = 138;
// Profile rows are 40 tall and start every 44 pixels from y 138, leaving a 4-pixel gap between
// rows.
constexpr int kProfileStep = 44;

Icon LinkIcon()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        QPen pen(c, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF o = r.center();
        // An open box whose top-right corner is left open, with a diagonal arrow leaving through
        // the gap toward the top right.
        p.drawPolyline(QPolygonF(
            {o + QPointF(-1, -7), o + QPointF(-7, -7), o + QPointF(-7, 7), o + QPointF(7, 7), o + QPointF(7, 1)}));
        p.drawLine(o + QPointF(-1, 1), o + QPointF(8, -8));
        p.drawPolyline(QPolygonF({o + QPointF(2, -8), o + QPointF(8, -8), o + QPointF(8, -2)}));
    };
}

// The dots beside a profile button tell its number without text.
Look ProfileDots(int number)
{
    return [number](QPainter& p, const QRectF& r, State) {
        p.setPen(Qt::NoPen);
        const qreal step = 6;
        // Centres the column of 4-pixel dots on the rect. For number 3 the span is 3 * 6 - 2 = 16,
        // so the dots start at cy - 8, cy - 2 and cy + 4, and the last ends at cy + 8.
        const qreal top = r.center().y() - (number * step - 2) / 2;
        for (int i = 0; i < number; ++i) {
            p.setBrush(kAccentDeep.lighter(170));
            p.drawEllipse(QRectF(r.center().x() - 2, top + i * step, 4, 4));
        }
    };
}

void PaintBackground(SkinSheet& sheet)
{
    sheet.Paint([&](QPainter& p) {
        const QRectF window = QRectF(sheet.Rect());
        FillWindow(p, window, layout::kWindowRadius);
        // Title bar with the product name.
        QLinearGradient bar(0, 0, 0, 64);
        bar.setColorAt(0, QColor(0x16, 0x1a, 0x22));
        bar.setColorAt(1, QColor(0x10, 0x13, 0x19));
        p.save();
        // Clipping to the rounded window keeps the square 64-pixel bar from covering the rounded
        // top corners.
        p.setClipPath(RoundedRect(window, layout::kWindowRadius));
        p.fillRect(QRectF(0, 0, window.width(), 64), bar);
        p.restore();
        p.fillRect(QRectF(1, 63, window.width() - 2, 1), kPanelEdge);
        QLinearGradient glow(0, 0, window.width(), 0);
        glow.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 0));
        // This glow peaks at a fifth of the width and fades out by 60 percent, so it lights the
        // rule under the wordmark and tab area.
        glow.setColorAt(0.2, kAccent);
        glow.setColorAt(0.6, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(0, 63, window.width(), 1), glow);
        DrawWordmark(p, QRectF(26, 14, 160, 36), 25);
        // The sidebar panel runs from the page top at y 72 down 479 pixels, to y 551.
        DrawPanel(p, QRectF(kSidebarLeft, layout::kPageRect.top(), kSidebarWidth, 479));
        DrawPanel(p, QRectF(layout::kPageRect));
        // Sidebar headings are pictures, not words: a battery and a stack of profile slots.
        p.fillRect(QRectF(24, 126, 172, 1), kPanelEdge);
        p.fillRect(QRectF(24, 359, 172, 1), kPanelEdge);
        // The globe sits just left of the language drop-down at x 708.
        GlobeIcon()(p, QRectF(682, 20, 24, 32), kMuted);
    });
}

void AddTitleBar(SkinSheet& sheet)
{
    // Each tab is as wide as its longest caption needs, the Japanese "CPI / ライティング" above all.
    constexpr int kTabWidths[] = {100, 118, 106, 136};
    // Tabs start at x 200 with 4-pixel gaps, so with the widths above they sit at 200, 304, 426
    // and 536 and end at 672.
    int left = kTabLeft;
    for (std::size_t i = 0; i < PageTabs.size(); ++i) {
        // Each tab takes the width at its own index in kTabWidths, so PageTabs and kTabWidths must
        // line up entry for entry.
        sheet.Add(PageTabs[i], QRect(left, kTabTop, kTabWidths[i], kTabHeight), PageTab());
        left += kTabWidths[i] + kTabGap;
    }
    sheet.Add(Language, QRect(708, 20, 110, 32), DropDown());
    sheet.Add(Www, QRect(830, 18, 34, 34), IconButton(LinkIcon()));
    sheet.Add(Help, QRect(866, 18, 34, 34), IconButton(HelpIcon()));
    sheet.Add(Minimise, QRect(910, 18, 34, 34), IconButton(MinimiseIcon()));
    sheet.Add(Close, QRect(946, 18, 34, 34), IconButton(CloseIcon(), true));
}

void AddSidebar(SkinSheet& sheet)
{
    sheet.Paint([](QPainter& p) { DrawWellFrame(p, QRectF(layout::kBatteryImageRect)); });
    sheet.Add(BatteryImage, layout::kBatteryImageRect, FieldPlace());
    // The battery level bar sits beside the battery picture, from x 84 to 196, within the sidebar.
    sheet.Add(Battery, QRect(84, 90, 112, 16), LevelBar());
    for (int i = 0; i < int(Profiles.size()); ++i) {
        const int top = kProfileTop + i * kProfileStep;
        // Each row shows i + 1 dots, so the first profile has one dot, the second two, and so on.
        sheet.Add(ProfileNames[i], QRect(20, top, 12, 40), ProfileDots(i + 1));
        sheet.Add(Profiles[i], QRect(36, top, 160, 40), ProfileItem());
        // The game mark is 16 tall at top + 12, which centres it in the 40-pixel row.
        sheet.Add(ProfileGameMarks[i], QRect(198, top + 12, 18, 16));
    }
    const ControlName actions[] = {Save, Load, Reset, ResetAll};
    // The four actions stack every 36 pixels from y 370, the last ending at y 510, below the
    // separator at y 359.
    for (int i = 0; i < 4; ++i)
        sheet.Add(actions[i], QRect(24, 370 + i * 36, 172, 32), PushButton());
    sheet.Add(Version, QRect(24, 526, 172, 16));
}

void AddActionBar(SkinSheet& sheet)
{
    sheet.Add(Status, QRect(232, 521, 408, 18));
    // OK, Cancel and Apply are 104 wide with 6-pixel gaps, ending at x 976, the page panel's right
    // edge.
    sheet.Add(Ok, QRect(652, 513, 104, 34), ConfirmButton());
    sheet.Add(Cancel, QRect(762, 513, 104, 34), PushButton());
    sheet.Add(Apply, QRect(872, 513, 104, 34), ConfirmButton());
}

// Menus and dialogs in the colours of the window rather than the desktop's.
void AddTheme(SkinSheet& sheet)
{
    // clang-format off
    sheet.SetTheme({
        { "Window", kPanel },          { "WindowText", kText },      { "Base", kWell },
        { "AlternateBase", kRaised },  { "Text", kText },            { "PlaceholderText", kMuted },
        { "Button", kRaised },         { "ButtonText", kText },      { "Highlight", kAccent },
        { "HighlightedText", kSwatchWhite }, { "ToolTipBase", kRaised }, { "ToolTipText", kText },
        { "Light", kLineHover },       { "Midlight", kLine },        { "Mid", kPanelEdge },
        { "Dark", kWell },             { "Shadow", Qt::black },     { "Link", kAccentBright },
        { "Disabled", kMuted },
    });
    // clang-format on
}

} // namespace

SkinSheet FrameSkin()
{
    SkinSheet sheet(File, layout::kWindowSize);
    PaintBackground(sheet);
    // The page position uses the same rectangle as the page panel painted in PaintBackground.
    sheet.Add(PagePosition, layout::kPageRect);
    AddTitleBar(sheet);
    AddSidebar(sheet);
    AddActionBar(sheet);
    AddTheme(sheet);
    // The mask uses the window radius that FillWindow and the title bar clip use, so every outline
    // meets.
    sheet.SetShape(RoundedRect(QRectF(sheet.Rect()), layout::kWindowRadius));
    sheet.SetStartPosition(QPoint(-1, -1));
    return sheet;
}

} // namespace skingen
