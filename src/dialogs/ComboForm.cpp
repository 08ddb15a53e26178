/*
 * Binds the key-combination kind of the assignment dialog to the skin. Prepare lays the key field
 * over the skin's single-key place. Refresh reads the working record through ComboViewOf into the
 * key field, the None toggle and the modifier toggles. Clicks write each toggle back into the
 * working record as a flag. Accept passes the working record and the field's key index to
 * AcceptCombination.
 */
#include "dialogs/ComboForm.h"

#include "dialogs/AssignmentDialog.h"
#include "profiles/KeyTables.h"
#include "skinnames/DialogSkins.h"

void ComboForm::Prepare()
{
    dialog_.PlaceControlOver(CombinationDialogSkin::SingleKey, dialog_.KeyField());
}

void ComboForm::Refresh()
{
    const ComboView view = ComboViewOf(dialog_.Working());
    dialog_.KeyField().SetKey(view.Key, KeyIndexName(view.Key));
    dialog_.DialogSkin().SetChecked(CombinationDialogSkin::None, view.None);
    ShowModifiers();
}

// While "None" is ticked the modifiers are off and cannot be ticked; otherwise they show the
// record's choice.
void ComboForm::ShowModifiers()
{
    Skin& skin = dialog_.DialogSkin();
    const ComboView view = ComboViewOf(dialog_.Working());
    for (std::size_t m = 0; m < CombinationDialogSkin::Modifiers.size(); ++m)
        skin.SetChecked(CombinationDialogSkin::Modifiers[m], view.Modifiers[m]);
    skin.SetEnabledList(CombinationDialogSkin::Modifiers, view.ModifiersEnabled);
}

bool ComboForm::Accept()
{
    return AcceptCombination(dialog_.Working(), dialog_.KeyField().Key());
}

void ComboForm::Click(SkinControl& control)
{
    if (control.Name == CombinationDialogSkin::None) {
        SetComboFlag(dialog_.Working(), ComboFlag::None, control.Checked);
        // Redrawn after the flag changes, because ticking None changes both what the modifiers
        // show and whether they can be ticked.
        ShowModifiers();
    } else if (const int m = IndexOfName(control.Name, CombinationDialogSkin::Modifiers); m >= 0) {
        // The modifier at index m sets the flag whose value is m + 1, so the first modifier in
        // CombinationDialogSkin::Modifiers sets flag value 1.
        SetComboFlag(dialog_.Working(), static_cast<ComboFlag>(m + 1), control.Checked);
    }
}
