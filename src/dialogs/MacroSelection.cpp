/*
 * Keeps the macro-select dialog's choice in the store's WorkingRecord. Open and Select copy a
 * stored macro in while keeping the repeat modes, and Accept stores it back in memory.
 */
#include "dialogs/MacroSelection.h"

#include "dialogs/AssignmentEncoding.h"

std::optional<FileProblem> MacroSelection::Open()
{
    std::optional<FileProblem> loaded = store_.LoadMacros(true);
    // The label is read from the working record as the dialog left it, and matched on at most
    // kMaxMacroNameUnits units.
    const std::u16string label = store_.WorkingRecord.Label.Get();
    Select(store_.FindMacroByName(std::u16string_view(label).substr(0, kMaxMacroNameUnits)));
    return loaded;
}

void MacroSelection::Select(int index)
{
    selected_ = index >= 0 && index < store_.Count() ? index : -1;
    ButtonRecord& working = store_.WorkingRecord;
    if (selected_ < 0) {
        store_.ResetWorkingMacro();
        return;
    }
    const ButtonRecord kept = working;
    working = store_.Macro(selected_);
    working.RepeatMode1 = kept.RepeatMode1;
    working.RepeatMode2 = kept.RepeatMode2;
    working.RepeatMode3 = kept.RepeatMode3;
}

void MacroSelection::SetRepeatMode(int mode)
{
    ButtonRecord& working = store_.WorkingRecord;
    // For modes 0..2 exactly one field is 1; for example, mode 1 gives 0, 1, 0. Any other value
    // clears all three.
    working.RepeatMode1 = mode == 0 ? 1 : 0;
    working.RepeatMode2 = mode == 1 ? 1 : 0;
    working.RepeatMode3 = mode == 2 ? 1 : 0;
}

bool MacroSelection::Accept()
{
    if (selected_ < 0)
        return false;
    // Events that have no key-sequence row are dropped before storing.
    KeepSequenceEvents(store_.WorkingRecord.Action);
    return store_.StoreMacro(selected_);
}
