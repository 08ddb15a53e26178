#pragma once

#include "skinnames/ControlName.h"

// The skin files of the message box and the assignment dialogs and the names of the controls the
// program addresses in them.

// Each namespace below is a vocabulary, read like an enumeration (FrameSkin::Close, TrayMenuItems::Exit), so its
// names are PascalCase like enumerators, not kConstants.
// NOLINTBEGIN(readability-identifier-naming)

// Controls of every dialog skin.
namespace DialogControls {
inline constexpr ControlName Title = "Caption Title";
inline constexpr ControlName Ok = "BUTTON_OK";
inline constexpr ControlName Cancel = "BUTTON_CANCEL";
inline constexpr ControlName Exit = "BUTTON_EXIT";
} // namespace DialogControls

// The message box: one file asks (OK and Cancel), the other tells (OK alone). The box answers to
// any of its buttons in either file.
namespace MessageBoxSkin {
inline constexpr std::string_view QuestionFile = "skin_message.ini";
inline constexpr std::string_view NoticeFile = "skin_message_hint.ini";
inline constexpr ControlName Message = "Caption Message";
inline constexpr ControlName Message2 = "Caption Message1";
inline constexpr ControlName NoticeOk = "BUTTON_OK1";
// In the order of the answers: the first two confirm, the others cancel.
inline constexpr ControlNames<4> Answers = {NoticeOk, DialogControls::Ok, DialogControls::Cancel, DialogControls::Exit};
} // namespace MessageBoxSkin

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
inline constexpr ControlName RepeatCaption = "Repeat Caption";
inline constexpr ControlName RepeatHintCaption = "Repeat Hint Caption";
// Places of the speed and repeat-count fields of the two repeat dialogs.
inline constexpr ControlName Speed = "speed";
inline constexpr ControlName Times = "times";
} // namespace AssignmentControls

// The key combination.
namespace CombinationDialogSkin {
inline constexpr std::string_view File = "skin_combo.ini";
inline constexpr ControlName None = "None";
// In the order of the label bytes: Ctrl, Shift, Alt, Win.
inline constexpr ControlNames<4> Modifiers = {"Ctrl", "Shift", "Alt", "Win+"};
inline constexpr ControlName SingleKey = "Single Key"; // place of the key field
} // namespace CombinationDialogSkin

// The mouse-button repeat.
namespace MouseRepeatDialogSkin {
inline constexpr std::string_view File = "skin_fire_button.ini";
inline constexpr ControlName Button = "btn"; // shows the chosen button and opens the choice
inline constexpr ControlName ButtonCaption = "Btn Caption";
} // namespace MouseRepeatDialogSkin

// The keyboard-key repeat.
namespace KeyboardRepeatDialogSkin {
inline constexpr std::string_view File = "skin_keyboard.ini";
inline constexpr ControlName Key = "btn"; // place of the key field
} // namespace KeyboardRepeatDialogSkin

// The macro manager.
namespace MacroManagerDialogSkin {
inline constexpr std::string_view File = "skin_macro_manager.ini";
inline constexpr ControlName MacroList = "BUTTON_List_MacroName";
inline constexpr ControlName KeySequence = "BUTTON_List_key_sequence";
inline constexpr ControlName LoopCount = "Edit_Times";
inline constexpr ControlName New = "BUTTON_New";
inline constexpr ControlName Delete = "BUTTON_Delete";
inline constexpr ControlName Record = "BUTTON_Start_Record";
inline constexpr ControlName Delay = "BUTTON_Delay_ON_OFF";
inline constexpr ControlName LoopTimes = "BUTTON_LoopTimes_ON_OFF";
inline constexpr ControlName KeySequenceCaption = "Caption Key Sequence";
} // namespace MacroManagerDialogSkin

// The macro selection.
namespace MacroSelectDialogSkin {
inline constexpr std::string_view File = "skin_select_macro.ini";
inline constexpr ControlName Macro = "Macro"; // shows the chosen macro and opens the choice
inline constexpr ControlNames<3> RepeatModes = {"repeat1", "repeat2", "repeat3"};
} // namespace MacroSelectDialogSkin
// NOLINTEND(readability-identifier-naming)
