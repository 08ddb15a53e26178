/*
 * Two forms of the assignment dialog, for repeated keyboard keys and mouse buttons. Each form
 * places its controls on the skin in Prepare and fills them from the dialog's working record in
 * Refresh. In Accept it writes the key or button and the typed repeat count back. The mouse form
 * keeps the chosen button in button_ from Refresh to Accept, and the dialog's choice popup can
 * change it in between.
 */
#include "dialogs/RepeatForms.h"

#include "dialogs/AssignmentDialog.h"
#include "dialogs/DialogText.h"
#include "profiles/KeyTables.h"
#include "skinnames/DialogSkins.h"

namespace {

// The speed field is offered but no field of the record keeps it, so every opening shows its
// lowest value.
constexpr const char* kSpeedOnOpening = "0";

QString MouseChoiceText(int button)
{
    // The button number is an offset from LeftButtonShort, so the short button names must follow
    // that text id in order; button 2 reads LeftButtonShort + 2.
    return DialogText(static_cast<TextId>(static_cast<int>(TextId::LeftButtonShort) + button));
}

// Each field can be typed into exactly when the skin has its place.
void PlaceRepeatFields(AssignmentDialog& dialog)
{
    NumberEdit& speed = dialog.SpeedField();
    NumberEdit& times = dialog.TimesField();
    speed.SetBounds(kSpeedBounds);
    times.SetBounds(kTimesBounds);
    // A field whose place the skin lacks is still set up but cannot be typed into.
    speed.setReadOnly(!dialog.PlaceControlOver(AssignmentControls::Speed, speed));
    times.setReadOnly(!dialog.PlaceControlOver(AssignmentControls::Times, times));
}

void ShowRepeatFields(AssignmentDialog& dialog, int times)
{
    dialog.SpeedField().setText(QString::fromLatin1(kSpeedOnOpening));
    // Only the repeat count comes from the record; the speed field always opens showing
    // kSpeedOnOpening.
    dialog.TimesField().setText(QString::number(times));
}

int TypedTimes(AssignmentDialog& dialog)
{
    return dialog.TimesField().Value(0);
}

} // namespace

void KeyboardRepeatForm::Prepare()
{
    dialog_.PlaceControlOver(KeyboardRepeatDialogSkin::Key, dialog_.KeyField());
    PlaceRepeatFields(dialog_);
}

void KeyboardRepeatForm::Refresh()
{
    const KeyboardRepeatView view = KeyboardRepeatViewOf(dialog_.Working());
    dialog_.KeyField().SetKey(view.Key, KeyIndexName(view.Key));
    ShowRepeatFields(dialog_, view.Times);
}

bool KeyboardRepeatForm::Accept()
{
    // The keyboard form passes on AcceptKeyboardRepeat's answer, so it can refuse to close, while
    // the mouse form always accepts.
    return AcceptKeyboardRepeat(dialog_.Working(), dialog_.KeyField().Key(), TypedTimes(dialog_));
}

void MouseRepeatForm::Prepare()
{
    PlaceRepeatFields(dialog_);
}

void MouseRepeatForm::Refresh()
{
    const MouseRepeatView view = MouseRepeatViewOf(dialog_.Working());
    // button_ starts from the record, so accepting without a new choice keeps the stored button.
    button_ = view.Button;
    ShowRepeatFields(dialog_, view.Times);
    dialog_.DialogSkin().SetCaption(MouseRepeatDialogSkin::Button, MouseChoiceText(button_));
}

bool MouseRepeatForm::Accept()
{
    AcceptMouseRepeat(dialog_.Working(), button_, TypedTimes(dialog_));
    return true;
}

void MouseRepeatForm::Click(SkinControl& control)
{
    // Only the button control opens the popup; other clicks do nothing here.
    if (control.Name == MouseRepeatDialogSkin::Button)
        dialog_.PopupChoice(control);
}

std::vector<ChoiceItem> MouseRepeatForm::ChoiceItems() const
{
    std::vector<ChoiceItem> items;
    // One item per button, each with its index as value, so ChoiceChosen can store the value
    // directly in button_.
    for (int button = 0; button < kMouseChoiceCount; ++button)
        items.push_back({MouseChoiceText(button), button});
    return items;
}

void MouseRepeatForm::ChoiceChosen(const ChoiceItem& item)
{
    // The choice reaches the record only through Accept; until then only the caption and the
    // picture change.
    button_ = item.value;
    dialog_.DialogSkin().SetCaption(MouseRepeatDialogSkin::Button, item.caption);
    dialog_.DialogSkin().UpdateImage(false);
}
