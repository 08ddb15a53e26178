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
SkinSheet dialogBase(const QString& stem, QSize size)
{
    SkinSheet sheet(stem, size);
    sheet.paint([&](QPainter& p) {
        const QRectF window(sheet.rect());
        fillWindow(p, window, kDialogRadius);
        p.fillRect(QRectF(1, kTitleHeight - 1, window.width() - 2, 1), panelEdge);
        QLinearGradient glow(0, 0, window.width(), 0);
        glow.setColorAt(0, QColor(0x2f, 0x8c, 0xff, 0));
        glow.setColorAt(0.5, accent);
        glow.setColorAt(1, QColor(0x2f, 0x8c, 0xff, 0));
        p.fillRect(QRectF(0, kTitleHeight - 1, window.width(), 1), glow);
    });
    sheet.add("Caption Title", QRect(48, 12, size.width() - 96, 34));
    sheet.add("BUTTON_EXIT", QRect(size.width() - 46, 12, 34, 34), iconButton(closeIcon(), true));
    sheet.setShape(roundedRect(QRectF(sheet.rect()), kDialogRadius));
    return sheet;
}

// OK and Cancel centred along the bottom edge.
void addConfirmRow(SkinSheet& sheet, const QString& ok, const QString& cancel)
{
    const int y = sheet.size().height() - kButtonHeight - 18;
    const int middle = sheet.size().width() / 2;
    if (cancel.isEmpty()) {
        sheet.add(ok, QRect(middle - kButtonWidth / 2, y, kButtonWidth, kButtonHeight), confirmButton());
        return;
    }
    sheet.add(ok, QRect(middle - kButtonWidth - 6, y, kButtonWidth, kButtonHeight), confirmButton());
    sheet.add(cancel, QRect(middle + 6, y, kButtonWidth, kButtonHeight), pushButton());
}

// A place for an edit box with its frame drawn around it.
void addField(SkinSheet& sheet, const QString& name, const QRect& rect)
{
    sheet.paint([&](QPainter& p) { drawWellFrame(p, QRectF(rect)); });
    sheet.add(name, rect, fieldPlace());
}

void paintIcon(SkinSheet& sheet, const Icon& icon, const QRect& rect)
{
    sheet.paint([&](QPainter& p) { icon(p, QRectF(rect), muted); });
}

// The two repeat dialogs: a first row that says what repeats, then the repeat count, the speed
// and a hint, the same in both.
SkinSheet repeatDialog(const QString& stem)
{
    SkinSheet sheet = dialogBase(stem, QSize(460, 288));
    sheet.add("Repeat Caption", QRect(24, 118, 120, 32));
    addField(sheet, "times", QRect(154, 120, 80, 28));
    paintIcon(sheet, speedIcon(), QRect(262, 118, 32, 32));
    addField(sheet, "speed", QRect(300, 120, 80, 28));
    sheet.add("Repeat Hint Caption", QRect(24, 162, 412, 54));
    addConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

} // namespace

SkinSheet messageSkin(bool withCancel)
{
    SkinSheet sheet = dialogBase(withCancel ? "message" : "message_hint", QSize(580, 256));
    sheet.paint([](QPainter& p) { drawPanel(p, QRectF(16, 64, 548, 126), 8); });
    sheet.add("Caption Message", QRect(28, 68, 524, 92));
    sheet.add("Caption Message1", QRect(28, 162, 524, 22));
    addConfirmRow(sheet, withCancel ? "BUTTON_OK" : "BUTTON_OK1", withCancel ? "BUTTON_CANCEL" : QString());
    return sheet;
}

SkinSheet comboDialogSkin()
{
    SkinSheet sheet = dialogBase("combo", QSize(460, 300));
    sheet.add("None", QRect(28, 72, 50, 28), switchToggle());
    sheet.add("Caption Single Key", QRect(84, 72, 340, 28));
    const char* modifiers[] = { "Ctrl", "Shift", "Alt", "Win+" };
    const char* legends[] = { "Ctrl", "Shift", "Alt", "Win" };
    for (int i = 0; i < 4; ++i)
        sheet.add(modifiers[i], QRect(28 + i * 102, 116, 96, 40), segment(legendIcon(legends[i], 14)));
    paintIcon(sheet, legendIcon("+", 18), QRect(214, 158, 32, 22));
    addField(sheet, "Single Key", QRect(28, 184, 404, 30));
    addConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

SkinSheet fireButtonDialogSkin()
{
    SkinSheet sheet = repeatDialog("fire_button");
    sheet.add("Btn Caption", QRect(24, 72, 120, 32));
    sheet.add("btn", QRect(154, 72, 140, 32), dropDown());
    return sheet;
}

SkinSheet keyboardDialogSkin()
{
    SkinSheet sheet = repeatDialog("keyboard");
    sheet.add("Caption Single Key", QRect(24, 72, 126, 32));
    addField(sheet, "btn", QRect(154, 74, 226, 28));
    return sheet;
}

SkinSheet selectMacroSkin()
{
    SkinSheet sheet = dialogBase("select_macro", QSize(460, 300));
    sheet.add("Caption Macro Select", QRect(24, 66, 412, 20));
    sheet.add("Macro", QRect(24, 92, 412, 34), dropDown());
    sheet.add("Repeat Caption", QRect(24, 148, 94, 44));
    const Icon modes[] = { repeatCountIcon(), repeatToggleIcon(), repeatHoldIcon() };
    for (int i = 0; i < 3; ++i)
        sheet.add(QString("repeat%1").arg(i + 1), QRect(126 + i * 104, 148, 98, 44), segment(modes[i]));
    addConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

SkinSheet macroManagerSkin()
{
    SkinSheet sheet = dialogBase("macro_manager", QSize(720, 484));
    sheet.add("Caption Macro Select", QRect(24, 66, 220, 20));
    addField(sheet, "BUTTON_List_MacroName", QRect(24, 92, 220, 272));
    sheet.add("BUTTON_New", QRect(24, 374, 106, 34), pushButton());
    sheet.add("BUTTON_Delete", QRect(138, 374, 106, 34), pushButton());
    sheet.add("Caption Key Sequence", QRect(266, 66, 430, 20));
    addField(sheet, "BUTTON_List_key_sequence", QRect(266, 92, 430, 272));
    sheet.add("BUTTON_Start_Record", QRect(266, 374, 186, 34), recordButton());
    sheet.add("BUTTON_Delay_ON_OFF", QRect(462, 374, 48, 34), segment(stopwatchIcon()));
    sheet.add("BUTTON_LoopTimes_ON_OFF", QRect(520, 374, 48, 34), segment(loopIcon()));
    addField(sheet, "Edit_Times", QRect(578, 377, 118, 28));
    addConfirmRow(sheet, "BUTTON_OK", "BUTTON_CANCEL");
    return sheet;
}

} // namespace skingen
