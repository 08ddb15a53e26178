/*
 * Compares copies of macros. A button is matched to a macro by its action's kind group and by the
 * name cut to kMaxMacroNameUnits units. Two copies play the same when loop count, delay switch,
 * kind, single key and each counted event with its press flag all agree.
 */
#include "dialogs/MacroCopies.h"

#include "dialogs/MacroStore.h"

std::u16string MacroName(const ButtonRecord& macro)
{
    return macro.Label.Get().substr(0, kMaxMacroNameUnits);
}

bool HoldsMacro(const ButtonRecord& button, std::u16string_view name)
{
    return button.Action.KindGroup() == FunctionKind::Macro && MacroName(button) == name;
}

bool SamePlayback(const ButtonRecord& a, const ButtonRecord& b)
{
    const ButtonAction& x = a.Action;
    const ButtonAction& y = b.Action;
    if (a.RepeatCount != b.RepeatCount || a.DelayOn != b.DelayOn || x.Kind != y.Kind || x.SingleKey != y.SingleKey
        || x.EventCount != y.EventCount)
        return false;
    for (std::size_t i = 0; i < x.EventCount && i < kMaxEventCount; ++i) {
        if (x.Events[i] != y.Events[i] || x.IsPress(i) != y.IsPress(i))
            return false;
    }
    return true;
}
