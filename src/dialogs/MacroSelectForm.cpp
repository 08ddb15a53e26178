/*
 * Connects the macro-select dialog's skin controls to a MacroSelection over the dialog's macro
 * store. Prepare loads the file and shows the named macro. Clicking the macro control opens a
 * popup listing the store's macros. The chosen item, or a repeat-mode click, is passed to the
 * selection.
 */
#include "dialogs/MacroSelectForm.h"

#include "dialogs/AssignmentDialog.h"
#include "skinnames/DialogSkins.h"

namespace {

QString MacroCaption(const MacroStore& store, int index)
{
    // Index -1, meaning no macro, gives an empty caption.
    return index < 0 ? QString() : QString::fromStdU16String(store.Label(index));
}

} // namespace

MacroSelectForm::MacroSelectForm(AssignmentDialog& dialog) : dialog_(dialog), selection_(dialog.Macros()) {}

void MacroSelectForm::Prepare()
{
    // A file problem is reported only when the load returned one; the caption is set either way.
    if (const std::optional<FileProblem> problem = selection_.Open())
        dialog_.ReportFileProblem(*problem);
    const QString macro = MacroCaption(dialog_.Macros(), selection_.Selected());
    dialog_.DialogSkin().SetCaption(MacroSelectDialogSkin::Macro, macro);
}

void MacroSelectForm::Refresh()
{
    const ButtonRecord& working = dialog_.Working();
    const std::uint8_t modes[] = {working.RepeatMode1, working.RepeatMode2, working.RepeatMode3};
    // Ticks each repeat-mode control whose field is nonzero. modes has three entries, so
    // RepeatModes may name at most three controls.
    for (std::size_t mode = 0; mode < MacroSelectDialogSkin::RepeatModes.size(); ++mode) {
        if (modes[mode] != 0)
            dialog_.DialogSkin().SetChecked(MacroSelectDialogSkin::RepeatModes[mode], true);
    }
}

bool MacroSelectForm::Accept()
{
    return selection_.Accept();
}

void MacroSelectForm::Click(SkinControl& control)
{
    if (control.Name == MacroSelectDialogSkin::Macro)
        dialog_.PopupChoice(control);
    else if (const int mode = IndexOfName(control.Name, MacroSelectDialogSkin::RepeatModes); mode >= 0)
        selection_.SetRepeatMode(mode);
}

std::vector<ChoiceItem> MacroSelectForm::ChoiceItems() const
{
    std::vector<ChoiceItem> items;
    for (int index = 0; index < dialog_.Macros().Count(); ++index)
        items.push_back({MacroCaption(dialog_.Macros(), index), index});
    return items;
}

void MacroSelectForm::ChoiceChosen(const ChoiceItem& item)
{
    dialog_.DialogSkin().SetCaption(MacroSelectDialogSkin::Macro, item.caption);
    dialog_.DialogSkin().UpdateImage(false);
    selection_.Select(item.value);
    // Refresh ticks the repeat modes kept in the working record.
    Refresh();
}
