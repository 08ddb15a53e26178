/*
 * Builds each dialog skin as a SkinSheet, starting from DialogBase and then adding named controls
 * from the DialogSkins name tables at fixed rectangles in the dialog's own coordinates. DialogBase
 * paints the window and title strip, places the caption and close button, and sets the rounded
 * mask. AddConfirmRow, AddField and PaintIcon then add the button row, framed fields and
 * background icons. The two repeat dialogs share RepeatDialog, and their public builders add only
 * the first row afterwards.
 */
#include "Art.h"
#include "Skins.h"
#include "Theme.h"

#include "skinnames/DialogSkins.h"

#include <QPainter>

namespace skingen {
namespace {

using namespace theme;
using namespace AssignmentControls;

constexpr int kDialogRadius = 12;
constexpr int kTitleHeight = 56;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 36;

// A dialog's body: window surface, title strip with its caption and a close button, and the
// outline that the mask cuts.
SkinSheet DialogBase(std::string_view iniFile, QSize size)
{
    SkinSheet sheet(iniFile, size);
    sheet.Paint([&](QPainter& p) {
        const QRectF window(sheet.Rect());
        FillWindow(p, window, kDialogRadius);
        // A one-pixel rule at y = 55 marks the bottom of the 56-pixel title strip. It is inset one
        // pixel at each side so it stays inside the window edge.
        p.fillRect(QRectF(1, kTitleHeight - 1, window.width() - 2, 1), kPanelEdge);
        QLinearGradient glow(0, 0, window.width(), 0);
        glow.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 0));
        glow.setColorAt(0.5, kAccent);
        glow.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(0, kTitleHeight - 1, window.width(), 1), glow);
    });
    // The caption keeps 48 pixels clear at each side, and the right margin holds the close button.
    // At width 460 the caption spans x 48 to 412.
    sheet.Add(DialogControls::Title, QRect(48, 12, size.width() - 96, 34));
    sheet.Add(DialogControls::Exit, QRect(size.width() - 46, 12, 34, 34), IconButton(CloseIcon(), true));
    // The mask uses the same radius as the painted window, so the cut outline and the drawn
    // outline coincide.
    sheet.SetShape(RoundedRect(QRectF(sheet.Rect()), kDialogRadius));
    return sheet;
}

// OK and Cancel centred along the bottom edge; OK alone when cancel is empty.
void AddConfirmRow(SkinSheet& sheet, ControlName ok = DialogControls::Ok, ControlName cancel = DialogControls::Cancel)
{
    // Buttons sit 18 pixels above the bottom edge. For a 460 x 288 dialog, y = 288 - 36 - 18 = 234
    // and middle = 230.
    const int y = sheet.Size().height() - kButtonHeight - 18;
    const int middle = sheet.Size().width() / 2;
    // An empty cancel name gives a single OK button centred on the middle, at x = 230 - 55 = 175
    // when the width is 460.
    if (cancel.empty()) {
        sheet.Add(ok, QRect(middle - kButtonWidth / 2, y, kButtonWidth, kButtonHeight), ConfirmButton());
        return;
    }
    // With two buttons, a 12-pixel gap straddles the middle. At width 460, OK spans 114 to 224 and
    // Cancel spans 236 to 346.
    sheet.Add(ok, QRect(middle - kButtonWidth - 6, y, kButtonWidth, kButtonHeight), ConfirmButton());
    sheet.Add(cancel, QRect(middle + 6, y, kButtonWidth, kButtonHeight), PushButton());
}

// A place for an edit box with its frame drawn around it.
void AddField(SkinSheet& sheet, ControlName name, const QRect& rect)
{
    // The well frame is painted at the same rectangle the control is given, so the edit box sits
    // inside its drawn frame.
    sheet.Paint([&](QPainter& p) { DrawWellFrame(p, QRectF(rect)); });
    sheet.Add(name, rect, FieldPlace());
}

// Paints an icon in the muted colour as part of the picture. No control is added, so it is
// decoration only.
void PaintIcon(SkinSheet& sheet, const Icon& icon, const QRect& rect)
{
    sheet.Paint([&](QPainter& p) { icon(p, QRectF(rect), kMuted); });
}

// The two repeat dialogs: a first row that says what repeats, then the repeat count, the speed
// and a hint, the same in both.
SkinSheet RepeatDialog(std::string_view iniFile)
{
    // The first row, at y 72, is left empty here; FireButtonDialogSkin and KeyboardDialogSkin add
    // it after this returns.
    SkinSheet sheet = DialogBase(iniFile, QSize(460, 288));
    sheet.Add(RepeatCaption, QRect(24, 118, 120, 32));
    AddField(sheet, Times, QRect(154, 120, 80, 28));
    PaintIcon(sheet, SpeedIcon(), QRect(262, 118, 32, 32));
    AddField(sheet, Speed, QRect(300, 120, 80, 28));
    sheet.Add(RepeatHintCaption, QRect(24, 162, 412, 54));
    AddConfirmRow(sheet);
    return sheet;
}

} // namespace

SkinSheet MessageSkin(bool withCancel)
{
    using namespace MessageBoxSkin;
    SkinSheet sheet = DialogBase(withCancel ? QuestionFile : NoticeFile, QSize(580, 256));
    sheet.Paint([](QPainter& p) { DrawPanel(p, QRectF(16, 64, 548, 126), 8); });
    sheet.Add(Message, QRect(28, 68, 524, 92));
    sheet.Add(Message2, QRect(28, 162, 524, 22));
    if (withCancel)
        AddConfirmRow(sheet);
    else
        AddConfirmRow(sheet, NoticeOk, {});
    return sheet;
}

SkinSheet ComboDialogSkin()
{
    using namespace CombinationDialogSkin;
    SkinSheet sheet = DialogBase(File, QSize(460, 300));
    sheet.Add(None, QRect(28, 72, 50, 28), SwitchToggle());
    sheet.Add(SingleKeyCaption, QRect(84, 72, 340, 28));
    const char* legends[] = {"Ctrl", "Shift", "Alt", "Win"};
    // Four 96-wide segments step by 102, at x 28, 130, 232 and 334, so the last one ends at 430.
    for (int i = 0; i < 4; ++i)
        sheet.Add(Modifiers[i], QRect(28 + i * 102, 116, 96, 40), Segment(LegendIcon(legends[i], 14)));
    // The plus sign spans x 214 to 246, which centres it on x 230, the middle of the 460-wide
    // dialog.
    PaintIcon(sheet, LegendIcon("+", 18), QRect(214, 158, 32, 22));
    AddField(sheet, SingleKey, QRect(28, 184, 404, 30));
    AddConfirmRow(sheet);
    return sheet;
}

SkinSheet FireButtonDialogSkin()
{
    SkinSheet sheet = RepeatDialog(MouseRepeatDialogSkin::File);
    sheet.Add(MouseRepeatDialogSkin::ButtonCaption, QRect(24, 72, 120, 32));
    sheet.Add(MouseRepeatDialogSkin::Button, QRect(154, 72, 140, 32), DropDown());
    return sheet;
}

SkinSheet KeyboardDialogSkin()
{
    SkinSheet sheet = RepeatDialog(KeyboardRepeatDialogSkin::File);
    sheet.Add(SingleKeyCaption, QRect(24, 72, 126, 32));
    AddField(sheet, KeyboardRepeatDialogSkin::Key, QRect(154, 74, 226, 28));
    return sheet;
}

SkinSheet MacroSelectDialogSkin()
{
    using namespace MacroSelectDialogSkin;
    SkinSheet sheet = DialogBase(File, QSize(460, 300));
    sheet.Add(MacroListCaption, QRect(24, 66, 412, 20));
    sheet.Add(Macro, QRect(24, 92, 412, 34), DropDown());
    sheet.Add(RepeatCaption, QRect(24, 148, 94, 44));
    const Icon modes[] = {RepeatCountIcon(), RepeatToggleIcon(), RepeatHoldIcon()};
    // Three 98-wide segments step by 104, at x 126, 230 and 334, in the same order as the icons in
    // modes.
    for (int i = 0; i < 3; ++i)
        sheet.Add(RepeatModes[i], QRect(126 + i * 104, 148, 98, 44), Segment(modes[i]));
    AddConfirmRow(sheet);
    return sheet;
}

SkinSheet MacroManagerDialogSkin()
{
    using namespace MacroManagerDialogSkin;
    SkinSheet sheet = DialogBase(File, QSize(720, 484));
    sheet.Add(MacroListCaption, QRect(24, 66, 220, 20));
    AddField(sheet, MacroList, QRect(24, 92, 220, 272));
    sheet.Add(New, QRect(24, 374, 106, 34), PushButton());
    sheet.Add(Delete, QRect(138, 374, 106, 34), PushButton());
    sheet.Add(KeySequenceCaption, QRect(266, 66, 430, 20));
    AddField(sheet, KeySequence, QRect(266, 92, 430, 272));
    sheet.Add(Record, QRect(266, 374, 186, 34), RecordButton());
    sheet.Add(Delay, QRect(462, 374, 48, 34), Segment(StopwatchIcon()));
    sheet.Add(LoopTimes, QRect(520, 374, 48, 34), Segment(LoopIcon()));
    // The field is 28 tall at y 377 beside 34-tall buttons at y 374, so both are centred on y 391.
    AddField(sheet, LoopCount, QRect(578, 377, 118, 28));
    AddConfirmRow(sheet);
    return sheet;
}

} // namespace skingen
