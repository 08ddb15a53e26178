#pragma once

#include "skinnames/MainWindowSkins.h"

// The skin files of the assignment dialog, one per dialog kind, and the names of the controls the
// program addresses in them.

// Controls of every dialog skin.
namespace DialogControls {
inline constexpr ControlName Title = "Caption Title";
inline constexpr ControlName Ok = "BUTTON_OK";
inline constexpr ControlName Cancel = "BUTTON_CANCEL";
inline constexpr ControlName Exit = "BUTTON_EXIT";
} // namespace DialogControls

// Controls that several assignment dialogs share.
namespace AssignmentControls {
// A skin may also name its confirm and cancel controls without the prefix.
inline constexpr ControlName PlainOk = "OK";
inline constexpr ControlName PlainCancel = "Cancel";
inline constexpr ControlName PlainExit = "Exit";
inline constexpr ControlNames<2> Confirms = {PlainOk, DialogControls::Ok};
inline constexpr ControlNames<4> Cancels = {PlainCancel, DialogControls::Cancel, PlainExit, DialogControls::Exit};
inline constexpr ControlName SingleKeyCaption = "Caption Single Key";
inline constexpr ControlName MacroListCaption = "Caption Macro Select";
inline constexpr ControlName ButtonCaption = "Btn Caption";
inline constexpr ControlName RepeatCaption = "Repeat Caption";
inline constexpr ControlName RepeatHintCaption = "Repeat Hint Caption";
// Places of the speed and repeat-count fields of the two repeat dialogs.
inline constexpr ControlName Speed = "speed";
inline constexpr ControlName Times = "times";
} // namespace AssignmentControls

// The key combination.
namespace ComboSkin {
inline constexpr std::string_view File = "skin_combo.ini";
inline constexpr ControlName None = "None";
// In the order of the label bytes: Ctrl, Shift, Alt, Win.
inline constexpr ControlNames<4> Modifiers = {"Ctrl", "Shift", "Alt", "Win+"};
inline constexpr ControlName SingleKey = "Single Key"; // place of the key field
} // namespace ComboSkin

// The mouse-button repeat.
namespace MouseRepeatSkin {
inline constexpr std::string_view File = "skin_fire_button.ini";
inline constexpr ControlName Button = "btn"; // shows the chosen button and opens the choice
} // namespace MouseRepeatSkin

// The keyboard-key repeat.
namespace KeyboardRepeatSkin {
inline constexpr std::string_view File = "skin_keyboard.ini";
inline constexpr ControlName Key = "btn"; // place of the key field
} // namespace KeyboardRepeatSkin

namespace MacroManagerSkin {
inline constexpr std::string_view File = "skin_macro_manager.ini";
} // namespace MacroManagerSkin

namespace SelectMacroSkin {
inline constexpr std::string_view File = "skin_select_macro.ini";
inline constexpr ControlName Macro = "Macro"; // shows the chosen macro and opens the choice
inline constexpr ControlNames<3> RepeatModes = {"repeat1", "repeat2", "repeat3"};
} // namespace SelectMacroSkin
