#pragma once

#include "i18n/TextId.h"
#include "profiles/ProfileRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the assignment dialogs show for a button's record and what they store back into it.
// The dialogs only move values between these and their controls.

enum class DialogKind : std::uint8_t {
    Combination = 0,
    MouseRepeat = 1,
    KeyboardRepeat = 2,
    MacroManager = 3,
    MacroSelect = 4,
};

struct DialogKindInfo {
    std::string_view SkinFile;
    TextId Title;            // of "Caption Title"
    FunctionKind ActionKind; // of the ButtonAction the dialog edits
};
const DialogKindInfo& InfoOf(DialogKind kind);

// The dialog that describes an action of this Kind, if any (2, 3, 7 and 9 have one).
std::optional<DialogKind> DescribingDialog(std::uint8_t actionKind);

inline constexpr int kMaxRepeatTimes = 20;

// Label bytes of a key combination: the "None" switch, then Ctrl, Shift, Alt and Win.
enum class ComboFlag : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 3, Win = 4 };
inline constexpr int kComboModifierCount = 4;

// The key indices the modifiers of a combination press: the left-hand keys.
inline constexpr std::array<std::uint8_t, kComboModifierCount> kComboModifierKeys = {127, 129, 131, 133};

struct ComboView {
    bool None;
    std::array<bool, kComboModifierCount> Modifiers; // Ctrl, Shift, Alt, Win
    bool ModifiersEnabled;                           // false while "None" is ticked
    std::uint8_t Key;                                // key index, 0 = none
};
ComboView ComboViewOf(const ButtonRecord& record);

// A click on "None" or a modifier stores its new state in the record at once.
void SetComboFlag(ButtonRecord& record, ComboFlag flag, bool on);

// Ticked modifiers pressed in order, the key pressed and released, the modifiers released in
// reverse order. False, and the events untouched, with neither a key nor a modifier.
bool AcceptCombination(ButtonRecord& record, std::uint8_t key);

struct KeyboardRepeatView {
    std::uint8_t Key; // key index, 0 = none
    int Times;
};
KeyboardRepeatView KeyboardRepeatViewOf(const ButtonRecord& record);
// False without a key. times above 20 are taken as 20; 0 makes the key a single key press.
bool AcceptKeyboardRepeat(ButtonRecord& record, std::uint8_t key, int times);

// The choice of the mouse-button repeat dialog: 0 "LB", 1 "RB", 2 "MB" (also their language texts).
inline constexpr int kMouseChoiceCount = 3;
struct MouseRepeatView {
    int Button;
    int Times;
};
MouseRepeatView MouseRepeatViewOf(const ButtonRecord& record);
void AcceptMouseRepeat(ButtonRecord& record, int button, int times);

// A macro keeps the events the key-sequence view shows a row for: keys with a virtual key and the
// five mouse buttons. Confirming a macro dialog stores the rows, so any other code is dropped.
void KeepSequenceEvents(ButtonAction& action);

// The one-line caption of an assignment: "Ctrl+Alt+Delete", "RB Click", a key's name, a macro's
// name. Texts are UTF-8 in the current language.
std::string DescribeAssignment(DialogKind kind, const ButtonRecord& record);

// What a button's label shows: the description of its dialog, or the caption of its function.
std::string ButtonCaption(const ButtonRecord& record);
