#pragma once

#include "dialogs/AssignmentEncoding.h"
#include "i18n/TextId.h"
#include "profiles/ProfileRecord.h"
#include "profiles/ProfileSet.h"

#include <optional>
#include <string_view>
#include <vector>

// The button page's rules, apart from its widgets.

// FunctionId of the left click (its caption's text); one button must always keep it.
inline constexpr std::uint8_t kClickFunctionId = static_cast<std::uint8_t>(TextId::Click);
// The warning when the rule would break.
inline constexpr TextId kClickRuleText = TextId::AtLeastOneClick;

// Whether a button other than button (0..6) holds the left click.
bool OtherButtonIsClick(const ProfileRecord& profile, int button);

// Whether clicking the label of button opens the menu; false only for the one button that holds
// the left click. A profile without any left click (a hand-made file) opens the menu, so that the
// left click can be given back.
bool LabelOpensMenu(const ProfileRecord& profile, int button);

// Whether the button-function menu opened for button (0..6) shows the item or submenu of that
// name: "CPI +" only for button 7, "CPI -" only for button 6, never "CPI cycle", "Fire Key" or
// the macro-selection submenu.
bool ButtonMenuShows(std::string_view item, int button);

// Menu items that complete their function in a dialog.
std::optional<DialogKind> DialogOfMenuItem(std::string_view item);

// Choosing a function other than the left click for the only button that holds it is refused.
bool BreaksClickRule(const ProfileRecord& profile, int button, const ButtonAction& function);

// The record a dialog opens on: the button's own when it already holds that function, else the
// button's record with the function's template as its action.
ButtonRecord DialogStartRecord(const ButtonRecord& button, const ButtonAction& function);

// A function without a dialog replaces the action; the display bytes before it stay.
void AssignFunction(ButtonRecord& button, const ButtonAction& function);

// One button of one profile, both counted from 0.
struct ButtonPlace {
    int Profile;
    int Button;
    bool operator==(const ButtonPlace&) const = default;
};

// The buttons of the five profiles that hold the macro named name, in profile and button order.
std::vector<ButtonPlace> ButtonsHoldingMacro(const ProfileSet& profiles, std::u16string_view name);

// Every button that holds macro (by its name) but plays it differently takes its keys, loop count
// and delay; the button's repeat modes stay. Returns the buttons that changed.
std::vector<ButtonPlace> RenewMacroCopies(ProfileSet& profiles, const ButtonRecord& macro);
