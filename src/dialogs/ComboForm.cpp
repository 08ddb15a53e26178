#include "dialogs/ComboForm.h"

#include "dialogs/AssignmentDialog.h"
#include "profiles/KeyTables.h"
#include "skinnames/DialogSkins.h"

void ComboForm::Prepare()
{
    Skin& skin = dialog_.DialogSkin();
    skin.MakeToggle(ComboSkin::None, -1);
    skin.MakeToggleList(ComboSkin::Modifiers, -1);
    dialog_.PlaceControlOver(ComboSkin::SingleKey, dialog_.KeyField());
}

void ComboForm::Refresh()
{
    const ComboView view = ComboViewOf(dialog_.Working());
    dialog_.KeyField().SetKey(view.Key, KeyIndexName(view.Key));
    dialog_.DialogSkin().SetChecked(ComboSkin::None, view.None);
    ShowModifiers();
}

// While "None" is ticked the modifiers are off and cannot be ticked; otherwise they show the
// record's choice.
void ComboForm::ShowModifiers()
{
    Skin& skin = dialog_.DialogSkin();
    const ComboView view = ComboViewOf(dialog_.Working());
    for (std::size_t m = 0; m < ComboSkin::Modifiers.size(); ++m)
        skin.SetChecked(ComboSkin::Modifiers[m], view.Modifiers[m]);
    skin.SetEnabledList(ComboSkin::Modifiers, view.ModifiersEnabled);
}

bool ComboForm::Accept()
{
    return AcceptCombination(dialog_.Working(), dialog_.KeyField().Key());
}

void ComboForm::Click(SkinControl& control)
{
    if (control.Name == ComboSkin::None) {
        SetComboFlag(dialog_.Working(), ComboFlag::None, control.Checked);
        ShowModifiers();
    } else if (const int m = IndexOfName(control.Name, ComboSkin::Modifiers); m >= 0) {
        SetComboFlag(dialog_.Working(), static_cast<ComboFlag>(m + 1), control.Checked);
    }
}
