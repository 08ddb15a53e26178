/*
 * Lays out the dialog skins with control names written as string literals, and the file stem
 * chosen per dialog. DialogBase supplies the window, title strip, caption, close button and
 * rounded mask. AddConfirmRow, AddField and PaintIcon add the bottom buttons, framed edit places
 * and painted icons. RepeatDialog holds the shared lower rows of the fire-button and keyboard
 * dialogs, which then add their own first row.
 */
#include "Art.h"
#include "Skins.h"
#include "Theme.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;

constexpr int kDialogRadius = 12;
constexpr int kTitleHeight = 56;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 36;

// A dialog's body: window surface, title strip with its caption and a close button, and the
// outline that the mask cuts.
SkinSheet DialogBase(const QString& stem, QSize size)
{
    SkinSheet sheet(stem, size);
    sheet.Paint([&](QPainter& p) {
        const QRectF window(sheet.Rect());
        FillWindow(p, window, kDialogRadius);
        // The rule sits on the last row of the 56-pixel title strip and stops one pixel short of
        // each side.
        p.fillRect(QRectF(1, kTitleHeight - 1, window.width() - 2, 1), panelEdge);
        QLinearGradient glow(0, 0, window.width(), 0);
        glow.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 0));
        glow.setColorAt(0.5, accent);
        glow.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        // The glow is transparent at both ends and accent-coloured at the centre, so the rule
        // brightens only in the middle.
        p.fillRect(QRectF(0, kTitleHeight - 1, window.width(), 1), glow);
    });
    sheet.Add("Caption Title", QRect(48, 12, size.width() - 96, 34));
    // At width 460 the close button spans x 414 to 448, leaving 12 pixels to the right edge, like
    // the 12 above it.
    sheet.Add("BUTTON_EXIT", QRect(size.width() - 46, 12, 34, 34), IconButton(CloseIcon(), true));
    sheet.SetShape(RoundedRect(QRectF(sheet.Rect()), kDialogRadius));
    return sheet;
}

// OK and Cancel centred along the bottom edge.
void AddConfirmRow(SkinSheet& sheet, const QString& ok, const QString& cancel)
{
    // The row's top is 54 above the bottom edge. For 580 x 256 this gives y = 202, with the middle
    // at 290.
    const int y = sheet.Size().height() - kButtonHeight - 18;
    const int middle = sheet.Size().width() / 2;
    // A null or empty cancel name leaves one button centred on the middle. At width 580 it spans x
    // 235 to 345.
    if (cancel.isEmpty()) {
        sheet.Add(ok, QRect(middle - kButtonWidth / 2, y, kButtonWidth, kButtonHeight), ConfirmButton());
        return;
    }
    sheet.Add(ok, QRect(middle - kButtonWidth - 6, y, kButtonWidth, kButtonHeight), ConfirmButton());
    sheet.Add(cancel, QRect(middle + 6, y, kButtonWidth, kButtonHeight), PushButton());
}

// A place for an edit box with its frame drawn around it.
void AddField(SkinSheet& sheet, const QString& name, const QRect& rect)
{
    // The frame and the control share one rectangle, so the edit box lies inside the painted well.
    sheet.Paint([&](QPainter& p) { DrawWellFrame(p, QRectF(rect)); });
    sheet.Add(name, rect, FieldPlace());
}

void PaintIcon(SkinSheet& sheet, const Icon& icon, const QRect& rect)
{
    sheet.Paint([&](QPainter& p) { icon(p, QRectF(rect), muted); });
}

// The two repeat dialogs: a first row that says what repeats, then the repeat count, the speed
// and a hint, the same in both.
SkinSheet RepeatDialog(const QString& stem)
{
    // The first row at y 72 stays empty for the caller. The rows here start at y 118 and the hint
    // at y 162.
    SkinSheet sheet = DialogBase(stem, QSize(460, 288));
    sheet.Add("Repeat Caption", QRect(24, 118, 120, 32));
    AddField(sheet, "times", QRect(154, 120, 80, 28));
    PaintIcon(sheet, SpeedIcon(), QRect(262, 118, 32, 32));
    AddField(sheet, "speed", QRect(300, 120, 80, 28));
    sheet.Add("Repeat Hint Caption", QRect(24, 162, 412, 54));
    AddConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

} // namespace

SkinSheet MessageSkin(bool withCancel)
{
    // The two message skins differ only in stem and buttons; the size and the two captions are the
    // same.
    SkinSheet sheet = DialogBase(withCancel ? "message" : "message_hint", QSize(580, 256));
    sheet.Paint([](QPainter& p) { DrawPanel(p, QRectF(16, 64, 548, 126), 8); });
    sheet.Add("Caption Message", QRect(28, 68, 524, 92));
    sheet.Add("Caption Message1", QRect(28, 162, 524, 22));
    // Without cancel, the single button is named BUTTON_OK1 and the null QString makes
    // AddConfirmRow centre it.
    AddConfirmRow(sheet, withCancel ? "BUTTON_OK" : "BUTTON_OK1", withCancel ? "BUTTON_CANCEL" : QString());
    return sheet;
}

SkinSheet ComboDialogSkin()
{
    SkinSheet sheet = DialogBase("combo", QSize(460, 300));
    sheet.Add("None", QRect(28, 72, 50, 28), SwitchToggle());
    sheet.Add("Caption Single Key", QRect(84, 72, 340, 28));
    // Control names and drawn legends differ only in the last entry: the control is named Win+
    // while its segment shows Win.
    const char* modifiers[] = { "Ctrl", "Shift", "Alt", "Win+" };
    const char* legends[] = { "Ctrl", "Shift", "Alt", "Win" };
    for (int i = 0; i < 4; ++i)
        sheet.Add(modifiers[i], QRect(28 + i * 102, 116, 96, 40), Segment(LegendIcon(legends[i], 14)));
    // The plus icon spans x 214 to 246, centred on the dialog's middle at 230.
    PaintIcon(sheet, LegendIcon("+", 18), QRect(214, 158, 32, 22));
    AddField(sheet, "Single Key", QRect(28, 184, 404, 30));
    AddConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

SkinSheet FireButtonDialogSkin()
{
    SkinSheet sheet = RepeatDialog("fire_button");
    sheet.Add("Btn Caption", QRect(24, 72, 120, 32));
    sheet.Add("btn", QRect(154, 72, 140, 32), DropDown());
    return sheet;
}

SkinSheet KeyboardDialogSkin()
{
    SkinSheet sheet = RepeatDialog("keyboard");
    sheet.Add("Caption Single Key", QRect(24, 72, 126, 32));
    // The key field is 28 tall at y 74, so it is centred on the 32-tall caption row at y 72.
    AddField(sheet, "btn", QRect(154, 74, 226, 28));
    return sheet;
}

SkinSheet SelectMacroSkin()
{
    SkinSheet sheet = DialogBase("select_macro", QSize(460, 300));
    sheet.Add("Caption Macro Select", QRect(24, 66, 412, 20));
    sheet.Add("Macro", QRect(24, 92, 412, 34), DropDown());
    sheet.Add("Repeat Caption", QRect(24, 148, 94, 44));
    const Icon modes[] = { RepeatCountIcon(), RepeatToggleIcon(), RepeatHoldIcon() };
    for (int i = 0; i < 3; ++i)
        sheet.Add(QString("repeat%1").arg(i + 1), QRect(126 + i * 104, 148, 98, 44), Segment(modes[i]));
    AddConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

SkinSheet MacroManagerSkin()
{
    SkinSheet sheet = DialogBase("macro_manager", QSize(720, 484));
    sheet.Add("Caption Macro Select", QRect(24, 66, 220, 20));
    // Both lists are framed fields 272 tall, from y 92 to 364. The buttons below start 10 pixels
    // later, at y 374.
    AddField(sheet, "BUTTON_List_MacroName", QRect(24, 92, 220, 272));
    sheet.Add("BUTTON_New", QRect(24, 374, 106, 34), PushButton());
    sheet.Add("BUTTON_Delete", QRect(138, 374, 106, 34), PushButton());
    sheet.Add("Caption Key Sequence", QRect(266, 66, 430, 20));
    AddField(sheet, "BUTTON_List_key_sequence", QRect(266, 92, 430, 272));
    sheet.Add("BUTTON_Start_Record", QRect(266, 374, 186, 34), RecordButton());
    sheet.Add("BUTTON_Delay_ON_OFF", QRect(462, 374, 48, 34), Segment(StopwatchIcon()));
    sheet.Add("BUTTON_LoopTimes_ON_OFF", QRect(520, 374, 48, 34), Segment(LoopIcon()));
    // The loop count field, 28 tall at y 377, shares its centre y 391 with the 34-tall buttons at
    // y 374.
    AddField(sheet, "Edit_Times", QRect(578, 377, 118, 28));
    AddConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

} // namespace skingen
