/*
 * Moves values between a ButtonRecord and what each assignment dialog shows or stores. A
 * combination keeps its None switch and modifier ticks in label bytes 0 to 4. Its keystrokes are
 * stored as events: modifier presses, then the key's press and release, then modifier releases in
 * reverse. A repeat stores either a single key, when times is 0, or times press-and-release pairs
 * along with RepeatCount. A macro keeps only the events the key-sequence view has a row for. The
 * ViewOf functions read these layouts back, and DescribeAssignment and ButtonCaption turn them
 * into one-line captions.
 */
#include "dialogs/AssignmentEncoding.h"

#include "dialogs/KeySequence.h"

#include "i18n/LangText.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/KeyTables.h"
#include "profiles/Utf8Text.h"
#include "skinnames/DialogSkins.h"

#include <algorithm>

namespace {

// Indexed by the DialogKind value, so the order must follow the enum; both macro dialogs edit
// Macro actions.
constexpr std::array<DialogKindInfo, 5> kDialogKinds = {{
    {CombinationDialogSkin::File, TextId::ComboKey, FunctionKind::ComboKey},
    {MouseRepeatDialogSkin::File, TextId::MouseClick, FunctionKind::MouseRepeat},
    {KeyboardRepeatDialogSkin::File, TextId::KeyboardKeys, FunctionKind::KeyboardRepeat},
    {MacroManagerDialogSkin::File, TextId::MacroManager, FunctionKind::Macro},
    {MacroSelectDialogSkin::File, TextId::MacroSelect, FunctionKind::Macro},
}};

// Same order as ComboFlag Ctrl to Win and as kComboModifierKeys.
constexpr std::array<std::string_view, kComboModifierCount> kModifierWords = {"Ctrl", "Shift", "Alt", "Win"};

// Mouse codes and texts of the repeat dialog's choices LB, RB, MB.
constexpr std::array<std::uint8_t, kMouseChoiceCount> kMouseChoiceCodes = {kLeftButtonKey, kRightButtonKey,
                                                                           kMiddleButtonKey};
constexpr std::array<TextId, kMouseChoiceCount> kMouseChoiceTexts = {TextId::LeftButtonShort, TextId::RightButtonShort,
                                                                     TextId::MiddleButtonShort};

constexpr std::size_t kMacroNameUnits = 15;

// The key a stored code stands for in a key field: only codes with a virtual key count.
std::uint8_t ShownKey(std::uint8_t code)
{
    return KeyIndexToVirtualKey(code) ? code : 0;
}

std::uint8_t& LabelByte(ButtonRecord& record, ComboFlag flag)
{
    return record.Label.bytes[static_cast<int>(flag)];
}

std::uint8_t LabelByte(const ButtonRecord& record, ComboFlag flag)
{
    return record.Label.bytes[static_cast<int>(flag)];
}

ComboFlag ModifierFlag(int modifier)
{
    // Label byte 0 is None, so modifier m is byte m+1: Alt, m=2, gives ComboFlag::Alt, 3.
    return static_cast<ComboFlag>(modifier + 1);
}

// times presses and releases of code, or code as a single key press when times is 0.
void StoreRepeat(ButtonRecord& record, std::uint8_t code, int times)
{
    // Kept to 0..20: 25 is stored as 20 and -3 as 0.
    times = std::clamp(times, 0, kMaxRepeatTimes);
    record.RepeatCount = static_cast<std::uint8_t>(times);
    ButtonAction& action = record.Action;
    if (times == 0) {
        // With times 0 only SingleKey is set; the event list is left as it was.
        action.SingleKey = code;
        return;
    }
    action.SingleKey = 0;
    ClearEvents(action);
    // times 3 with key K gives six events: K down, K up, three times over.
    for (int i = 0; i < times; ++i) {
        AppendEvent(action, code, true);
        AppendEvent(action, code, false);
    }
}

int MouseChoiceOf(std::uint8_t code)
{
    // The search starts after the left-button code, so both that code and any unlisted code give
    // choice 0, LB; the right-button code gives 1.
    const auto* found = std::find(kMouseChoiceCodes.begin() + 1, kMouseChoiceCodes.end(), code);
    return found == kMouseChoiceCodes.end() ? 0 : static_cast<int>(found - kMouseChoiceCodes.begin());
}

std::string JoinedCombination(const ButtonRecord& record)
{
    const ComboView view = ComboViewOf(record);
    std::string text;
    auto add = [&text](std::string_view part) {
        if (!text.empty())
            text += '+';
        text += part;
    };
    // With None ticked no modifier words are added; Ctrl and Alt ticked with Delete give
    // "Ctrl+Alt+Delete".
    if (LabelByte(record, ComboFlag::None) == 0) {
        for (int m = 0; m < kComboModifierCount; ++m)
            if (LabelByte(record, ModifierFlag(m)) != 0)
                add(kModifierWords[m]);
    }
    if (view.Key != 0)
        add(KeyIndexName(view.Key));
    return text;
}

} // namespace

const DialogKindInfo& InfoOf(DialogKind kind)
{
    return kDialogKinds[static_cast<int>(kind)];
}

std::optional<DialogKind> DescribingDialog(std::uint8_t actionKind)
{
    switch (FunctionKindOf(actionKind)) {
    case FunctionKind::ComboKey:
        return DialogKind::Combination;
    case FunctionKind::KeyboardRepeat:
        return DialogKind::KeyboardRepeat;
    case FunctionKind::Macro:
        return DialogKind::MacroSelect;
    case FunctionKind::MouseRepeat:
        return DialogKind::MouseRepeat;
    default:
        return std::nullopt;
    }
}

ComboView ComboViewOf(const ButtonRecord& record)
{
    ComboView view{};
    const ButtonAction& action = record.Action;
    view.None = LabelByte(record, ComboFlag::None) != 0;
    view.ModifiersEnabled = !view.None;
    int ticked = 0;
    for (int m = 0; m < kComboModifierCount; ++m) {
        const bool on = LabelByte(record, ModifierFlag(m)) != 0;
        view.Modifiers[m] = on && !view.None;
        ticked += on ? 1 : 0;
    }
    if (action.EventCount > 0) {
        // The key follows the modifier presses; a combination of modifiers alone has none.
        int position = view.None ? 0 : ticked;
        // Modifiers alone give exactly twice ticked events, four for Ctrl+Shift; the position then
        // moves past them, so a modifier release is not taken for the key.
        if (2 * position == action.EventCount)
            position = action.EventCount;
        // Keeps the read inside the Events array.
        if (position < static_cast<int>(kMaxEventCount))
            view.Key = ShownKey(action.Events[position]);
    }
    return view;
}

void SetComboFlag(ButtonRecord& record, ComboFlag flag, bool on)
{
    LabelByte(record, flag) = on ? 1 : 0;
}

bool AcceptCombination(ButtonRecord& record, std::uint8_t key)
{
    std::array<std::uint8_t, kComboModifierCount> modifiers{};
    int taken = 0;
    if (LabelByte(record, ComboFlag::None) == 0) {
        for (int m = 0; m < kComboModifierCount; ++m) {
            const bool on = LabelByte(record, ModifierFlag(m)) != 0;
            // Rewrites each modifier byte as 0 or 1, so any nonzero value is stored as 1.
            SetComboFlag(record, ModifierFlag(m), on);
            if (on)
                modifiers[taken++] = kComboModifierKeys[m];
        }
    }
    // Nothing to press, including None ticked with no key: the events stay as they were.
    if (key == 0 && taken == 0)
        return false;
    ButtonAction& action = record.Action;
    ClearEvents(action);
    for (int i = 0; i < taken; ++i)
        AppendEvent(action, modifiers[i], true);
    if (key != 0) {
        AppendEvent(action, key, true);
        AppendEvent(action, key, false);
    }
    for (int i = taken - 1; i >= 0; --i)
        AppendEvent(action, modifiers[i], false);
    return true;
}

KeyboardRepeatView KeyboardRepeatViewOf(const ButtonRecord& record)
{
    const ButtonAction& action = record.Action;
    // A single key shows Times 0, the form StoreRepeat gives to a repeat count of 0.
    if (action.SingleKey != 0)
        return {ShownKey(action.SingleKey), 0};
    return {action.EventCount > 0 ? ShownKey(action.Events[0]) : std::uint8_t{0}, record.RepeatCount};
}

bool AcceptKeyboardRepeat(ButtonRecord& record, std::uint8_t key, int times)
{
    if (key == 0)
        return false;
    StoreRepeat(record, key, times);
    return true;
}

MouseRepeatView MouseRepeatViewOf(const ButtonRecord& record)
{
    const ButtonAction& action = record.Action;
    // Events are read first; SingleKey is used only when there are none.
    if (action.EventCount > 0)
        return {MouseChoiceOf(action.Events[0]), record.RepeatCount};
    return {MouseChoiceOf(action.SingleKey), 0};
}

void AcceptMouseRepeat(ButtonRecord& record, int button, int times)
{
    const bool chosen = button >= 0 && button < kMouseChoiceCount;
    // A button outside 0..2 falls back to choice 0, the left button.
    StoreRepeat(record, kMouseChoiceCodes[chosen ? button : 0], times);
}

void KeepSequenceEvents(ButtonAction& action)
{
    KeySequence rows;
    // The round trip through the rows drops every event without a row.
    rows.Load(action);
    rows.StoreInto(action);
}

std::string DescribeAssignment(DialogKind kind, const ButtonRecord& record)
{
    switch (kind) {
    case DialogKind::Combination:
        return JoinedCombination(record);
    case DialogKind::KeyboardRepeat:
        return std::string(KeyIndexName(KeyboardRepeatViewOf(record).Key));
    case DialogKind::MouseRepeat: {
        // The suffix is added only when the language has a text for the choice.
        std::string text(LangText(kMouseChoiceTexts[MouseRepeatViewOf(record).Button]));
        if (!text.empty())
            text += LangText(TextId::ClickSuffix);
        return text;
    }
    case DialogKind::MacroManager:
    case DialogKind::MacroSelect:
        // A macro's caption is the first 15 units of its label, converted to UTF-8.
        return ToUtf8(record.Label.Get().substr(0, kMacroNameUnits));
    }
    return {};
}

std::string ButtonCaption(const ButtonRecord& record)
{
    // Kinds with a dialog are described by it; any other kind falls back to its function's text.
    if (const std::optional<DialogKind> kind = DescribingDialog(record.Action.Kind))
        return DescribeAssignment(*kind, record);
    // A function's caption is the text at its FunctionId.
    return std::string(LangText(static_cast<TextId>(record.Action.FunctionId)));
}
