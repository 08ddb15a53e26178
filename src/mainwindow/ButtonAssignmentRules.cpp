/*
 * Holds the button page's rules as plain functions over profile records. They keep at least one
 * left click per profile and decide which menu items each button sees. They map menu items to
 * dialogs and build the record a dialog starts from. When a macro is edited, they copy the new
 * macro into every button of all profiles that holds it.
 */
#include "mainwindow/ButtonAssignmentRules.h"

#include "dialogs/MacroCopies.h"
#include "skinnames/MenuItemNames.h"

#include <array>

namespace {

constexpr int kCpiIncButton = 6;
constexpr int kCpiDecButton = 5;

struct MenuDialog {
    MenuItemName item;
    DialogKind kind;
};
constexpr std::array<MenuDialog, 5> kMenuDialogs = {{
    {FunctionMenuItems::HotKey, DialogKind::Combination},
    {FunctionMenuItems::MouseBtnRepeat, DialogKind::MouseRepeat},
    {FunctionMenuItems::KeyboardRepeat, DialogKind::KeyboardRepeat},
    {FunctionMenuItems::MacroManagement, DialogKind::MacroManager},
    {FunctionMenuItems::MacroSelect, DialogKind::MacroSelect},
}};

} // namespace

bool OtherButtonIsClick(const ProfileRecord& profile, int button)
{
    // Every button except the asked one is checked, so the result tells whether button could give
    // up its left click.
    for (int j = 0; j < static_cast<int>(kButtonCount); ++j)
        if (j != button && profile.ButtonSlots[j].Action.FunctionId == kClickFunctionId)
            return true;
    return false;
}

bool LabelOpensMenu(const ProfileRecord& profile, int button)
{
    // The menu opens for any button that does not hold the click, and also for the click holder
    // whenever another button holds a click too.
    return profile.ButtonSlots[button].Action.FunctionId != kClickFunctionId || OtherButtonIsClick(profile, button);
}

bool ButtonMenuShows(std::string_view item, int button)
{
    // Button indices are counted from 0, so index 6 is the seventh button and index 5 the sixth.
    if (item == FunctionMenuItems::DpiInc)
        return button == kCpiIncButton;
    if (item == FunctionMenuItems::DpiDec)
        return button == kCpiDecButton;
    // Every other item, submenu names included, is shown for every button.
    return item != FunctionMenuItems::DpiCycle && item != FunctionMenuItems::FireKey
           && item != FunctionMenuItems::Macro;
}

std::optional<DialogKind> DialogOfMenuItem(std::string_view item)
{
    // A linear search that returns the first entry matching the item; items not in the table
    // complete at once, without a dialog.
    for (const MenuDialog& entry : kMenuDialogs)
        if (entry.item == item)
            return entry.kind;
    return std::nullopt;
}

bool BreaksClickRule(const ProfileRecord& profile, int button, const ButtonAction& function)
{
    // A choice is refused when it is not the left click and no other button holds one. In a
    // profile with no click at all, only the click itself can therefore be chosen.
    return function.FunctionId != kClickFunctionId && !OtherButtonIsClick(profile, button);
}

ButtonRecord DialogStartRecord(const ButtonRecord& button, const ButtonAction& function)
{
    ButtonRecord working = button;
    // When the function is the same, the button's current action and its parameters are kept, so
    // the dialog edits what is already assigned.
    if (working.Action.FunctionId != function.FunctionId)
        working.Action = function;
    return working;
}

void AssignFunction(ButtonRecord& button, const ButtonAction& function)
{
    button.Action = function;
}

std::vector<ButtonPlace> ButtonsHoldingMacro(const ProfileSet& profiles, std::u16string_view name)
{
    std::vector<ButtonPlace> places;
    // Places are collected profile by profile and, within each profile, button by button.
    for (std::size_t p = 0; p < kProfileCount; ++p) {
        for (std::size_t b = 0; b < kButtonCount; ++b) {
            if (HoldsMacro(profiles.Profiles[p].ButtonSlots[b], name))
                places.push_back({static_cast<int>(p), static_cast<int>(b)});
        }
    }
    return places;
}

std::vector<ButtonPlace> RenewMacroCopies(ProfileSet& profiles, const ButtonRecord& macro)
{
    std::vector<ButtonPlace> renewed;
    for (const ButtonPlace& place : ButtonsHoldingMacro(profiles, MacroName(macro))) {
        ButtonRecord& button = profiles.Profiles[place.Profile].ButtonSlots[place.Button];
        // Buttons that SamePlayback reports as already matching are left alone and are not listed
        // as renewed.
        if (SamePlayback(button, macro))
            continue;
        // The whole macro record replaces the button's record, and then the button's three repeat
        // modes are written back over the copy.
        ButtonRecord copy = macro;
        copy.RepeatMode1 = button.RepeatMode1;
        copy.RepeatMode2 = button.RepeatMode2;
        copy.RepeatMode3 = button.RepeatMode3;
        button = copy;
        renewed.push_back(place);
    }
    return renewed;
}
