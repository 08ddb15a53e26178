#include "profiles/FunctionTemplates.h"

namespace {

struct KeyEvent {
    std::uint8_t key;
    bool press;
};

constexpr KeyEvent P(std::uint8_t key) { return {key, true}; }
constexpr KeyEvent R(std::uint8_t key) { return {key, false}; }

constexpr FunctionTemplate Row(std::string_view menuItem, std::string_view caption, std::uint8_t kind,
                               std::uint8_t functionId, std::uint8_t singleKey,
                               std::initializer_list<KeyEvent> events = {})
{
    ButtonAction action{};
    action.Kind = kind;
    action.FunctionId = functionId;
    action.SingleKey = singleKey;
    std::size_t i = 0;
    for (const KeyEvent& event : events) {
        action.Events[i] = event.key;
        action.SetPress(i, event.press);
        ++i;
    }
    action.EventCount = static_cast<std::uint8_t>(i);
    action.CheckByte = CheckByteFor(action.EventCount);
    return {menuItem, caption, action};
}

} // namespace

const std::array<FunctionTemplate, FunctionTemplateCount> FunctionTemplates = {{
    Row("MacroManagement", "Macro", 7, 7, 0),
    Row("KeyboardRepeat", "Keyboard keys", 3, 17, 0),
    Row("MouseBtnRepeat", "Mouse click", 9, 18, 0),
    Row("HotKey", "Combo Key", 2, 19, 0),
    Row("MouseBtnLeft", "Click", 0, 13, 135),
    Row("MouseBtnRight", "Right Click", 0, 14, 136),
    Row("MouseBtnMid", "Middle Button", 0, 15, 137),
    Row("MouseBtn4B", "Backward", 0, 20, 138),
    Row("MouseBtn5F", "Forward", 0, 21, 139),
    Row("MouseBtnLDBClick", "Double Click", 0, 16, 0, {P(135), R(135), P(135), R(135)}),
    Row("MediaCenter", "Media player", 4, 22, 124),
    Row("PreviousTrack", "Prev Track", 4, 23, 122),
    Row("NextTrack", "Next Track", 4, 24, 123),
    Row("PlayPause", "Play / Pause", 4, 25, 120),
    Row("Stop", "Stop", 4, 26, 121),
    Row("Mute", "Mute", 4, 27, 117),
    Row("VolInc", "Volume +", 4, 28, 119),
    Row("VolDec", "Volume -", 4, 29, 118),
    Row("Copy", "Copy", 5, 36, 0, {P(127), P(3), R(3), R(127)}),
    Row("Cut", "Cut", 5, 37, 0, {P(127), P(24), R(24), R(127)}),
    Row("New", "New", 5, 38, 0, {P(127), P(14), R(14), R(127)}),
    Row("Open", "Open", 5, 39, 0, {P(127), P(15), R(15), R(127)}),
    Row("Paste", "Paste", 5, 40, 0, {P(127), P(22), R(22), R(127)}),
    Row("Print", "Print", 5, 41, 0, {P(127), P(16), R(16), R(127)}),
    Row("Repeat", "Redo", 5, 42, 0, {P(127), P(25), R(25), R(127)}),
    Row("Save", "Save", 5, 43, 0, {P(127), P(19), R(19), R(127)}),
    Row("SelectAll", "Select All", 5, 44, 0, {P(127), P(1), R(1), R(127)}),
    Row("Cancel", "Undo", 5, 45, 0, {P(127), P(26), R(26), R(127)}),
    Row("MyComputer", "My computer", 6, 46, 125),
    Row("ACHome", "HOME", 6, 47, 115),
    Row("CloseWindow", "Close windows", 6, 48, 0, {P(131), P(72), R(72), R(131)}),
    Row("Search", "Search", 6, 49, 0, {P(127), P(6), R(6), R(127)}),
    Row("Max", "Maximized", 6, 50, 0, {P(131), P(57), R(57), R(131), P(24), R(24)}),
    Row("Min", "Minimized", 6, 51, 0, {P(131), P(57), R(57), R(131), P(14), R(14)}),
    Row("Desktop", "Show Desktop", 6, 52, 0, {P(133), P(4), R(4), R(133)}),
    Row("Execute", "Run", 6, 53, 0, {P(133), P(18), R(18), R(133)}),
    Row("WindowMail", "Mail", 6, 58, 116),
    Row("WindowWebSearch", "WWW Search", 6, 59, 113),
    Row("WindowFiles", "File", 6, 60, 0, {P(131), P(6), R(6), R(131)}),
    Row("KeyCtrl", "CTRL", 5, 62, 127),
    Row("KeyAlt", "ALT", 5, 63, 131),
    Row("KeyShift", "SHIFT", 5, 64, 129),
    Row("WindowGUI", "WIN", 5, 57, 133),
    Row("DpiInc", "CPI +", 8, 31, 0),
    Row("DpiDec", "CPI -", 8, 32, 0),
    Row("DpiCycle", "CPI cycle", 8, 30, 0),
    Row("FireKey", "Fire Key", 8, 4, 0),
    Row("KeyDisable", "Disable", 8, 56, 0, {R(0)}),
}};

std::string_view FunctionCaption(std::uint8_t functionId)
{
    for (const FunctionTemplate& row : FunctionTemplates)
        if (row.Action.FunctionId == functionId)
            return row.Caption;
    return {};
}
