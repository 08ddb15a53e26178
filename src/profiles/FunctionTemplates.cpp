/*
 * Builds the table of ready-made button functions that the function menu offers. Row packs each
 * item's kind, caption text id, single key and optional press and release sequence into a
 * ButtonAction, counts the events and sets CheckByte from that count. Other code refers to rows by
 * position (the named template rows and kDefaultButtonTemplateRows), so inserting, removing or
 * reordering rows changes what those positions mean. FunctionCaption searches the finished table
 * by FunctionId.
 */
#include "profiles/FunctionTemplates.h"

#include "i18n/TextId.h"
#include "profiles/KeyTables.h"
#include "skinnames/MenuItemNames.h"

namespace {

// One step of a sequence: a key code and whether it is pressed or released.
struct KeyEvent {
    std::uint8_t key;
    bool press;
};

// P presses a key and R releases it, which keeps the rows short.
constexpr KeyEvent P(std::uint8_t key)
{
    return {key, true};
}
constexpr KeyEvent R(std::uint8_t key)
{
    return {key, false};
}

using Kind = FunctionKind;
using Text = TextId;

// functionId is the text of the function's caption.
constexpr FunctionTemplate Row(std::string_view menuItem, std::string_view caption, FunctionKind kind,
                               TextId functionId, std::uint8_t singleKey, std::initializer_list<KeyEvent> events = {})
{
    // Value-initialised, so unused events, press flags and every other field start at zero.
    ButtonAction action{};
    action.Kind = static_cast<std::uint8_t>(kind);
    // The caption's TextId is stored as one byte, which is what FunctionCaption later searches
    // for.
    action.FunctionId = static_cast<std::uint8_t>(functionId);
    action.SingleKey = singleKey;
    // Events are stored in the order given; the double-click sequence yields EventCount 4 with
    // presses at 0 and 2.
    std::size_t i = 0;
    for (const KeyEvent& event : events) {
        action.Events[i] = event.key;
        action.SetPress(i, event.press);
        ++i;
    }
    action.EventCount = static_cast<std::uint8_t>(i);
    // CheckByte depends on the event count, so it is set only after the loop.
    action.CheckByte = CheckByteFor(action.EventCount);
    return {menuItem, caption, action};
}

} // namespace

// Holds exactly kFunctionTemplateCount rows; rows 0..3 are the ones the named constants point at,
// rows 4..8 are the first five factory buttons, and rows 44 ("CPI -") and 43 ("CPI +") are the
// last two. Most Editing and Windows sequences hold one key, tap another and release the first,
// e.g. P(127), P(3), R(3), R(127); 127, 131 and 133 are the single keys of the CTRL, ALT and WIN
// rows. Disable carries a single release of key 0.
const std::array<FunctionTemplate, kFunctionTemplateCount> kFunctionTemplates = {{
    Row(FunctionMenuItems::MacroManagement, "Macro", Kind::Macro, Text::Macro, 0),
    Row(FunctionMenuItems::KeyboardRepeat, "Keyboard keys", Kind::KeyboardRepeat, Text::KeyboardKeys, 0),
    Row(FunctionMenuItems::MouseBtnRepeat, "Mouse click", Kind::MouseRepeat, Text::MouseClick, 0),
    Row(FunctionMenuItems::HotKey, "Combo Key", Kind::ComboKey, Text::ComboKey, 0),
    Row(FunctionMenuItems::MouseBtnLeft, "Click", Kind::MouseButton, Text::Click, kLeftButtonKey),
    Row(FunctionMenuItems::MouseBtnRight, "Right Click", Kind::MouseButton, Text::RightClick, kRightButtonKey),
    Row(FunctionMenuItems::MouseBtnMid, "Middle Button", Kind::MouseButton, Text::MiddleButton, kMiddleButtonKey),
    Row(FunctionMenuItems::MouseBtn4B, "Backward", Kind::MouseButton, Text::Backward, kBackwardButtonKey),
    Row(FunctionMenuItems::MouseBtn5F, "Forward", Kind::MouseButton, Text::Forward, kForwardButtonKey),
    Row(FunctionMenuItems::MouseBtnLDBClick, "Double Click", Kind::MouseButton, Text::DoubleClick, 0,
        {P(kLeftButtonKey), R(kLeftButtonKey), P(kLeftButtonKey), R(kLeftButtonKey)}),
    Row(FunctionMenuItems::MediaCenter, "Media player", Kind::Multimedia, Text::MediaPlayer, 124),
    Row(FunctionMenuItems::PreviousTrack, "Prev Track", Kind::Multimedia, Text::PrevTrack, 122),
    Row(FunctionMenuItems::NextTrack, "Next Track", Kind::Multimedia, Text::NextTrack, 123),
    Row(FunctionMenuItems::PlayPause, "Play / Pause", Kind::Multimedia, Text::PlayPause, 120),
    Row(FunctionMenuItems::Stop, "Stop", Kind::Multimedia, Text::Stop, 121),
    Row(FunctionMenuItems::Mute, "Mute", Kind::Multimedia, Text::Mute, 117),
    Row(FunctionMenuItems::VolInc, "Volume +", Kind::Multimedia, Text::VolumeUp, 119),
    Row(FunctionMenuItems::VolDec, "Volume -", Kind::Multimedia, Text::VolumeDown, 118),
    Row(FunctionMenuItems::Copy, "Copy", Kind::Editing, Text::Copy, 0, {P(127), P(3), R(3), R(127)}),
    Row(FunctionMenuItems::Cut, "Cut", Kind::Editing, Text::Cut, 0, {P(127), P(24), R(24), R(127)}),
    Row(FunctionMenuItems::New, "New", Kind::Editing, Text::New, 0, {P(127), P(14), R(14), R(127)}),
    Row(FunctionMenuItems::Open, "Open", Kind::Editing, Text::Open, 0, {P(127), P(15), R(15), R(127)}),
    Row(FunctionMenuItems::Paste, "Paste", Kind::Editing, Text::Paste, 0, {P(127), P(22), R(22), R(127)}),
    Row(FunctionMenuItems::Print, "Print", Kind::Editing, Text::Print, 0, {P(127), P(16), R(16), R(127)}),
    Row(FunctionMenuItems::Repeat, "Redo", Kind::Editing, Text::Redo, 0, {P(127), P(25), R(25), R(127)}),
    Row(FunctionMenuItems::Save, "Save", Kind::Editing, Text::Save, 0, {P(127), P(19), R(19), R(127)}),
    Row(FunctionMenuItems::SelectAll, "Select All", Kind::Editing, Text::SelectAll, 0, {P(127), P(1), R(1), R(127)}),
    Row(FunctionMenuItems::Cancel, "Undo", Kind::Editing, Text::Undo, 0, {P(127), P(26), R(26), R(127)}),
    Row(FunctionMenuItems::MyComputer, "My computer", Kind::Windows, Text::MyComputer, 125),
    Row(FunctionMenuItems::ACHome, "HOME", Kind::Windows, Text::Home, 115),
    Row(FunctionMenuItems::CloseWindow, "Close windows", Kind::Windows, Text::CloseWindow, 0,
        {P(131), P(72), R(72), R(131)}),
    Row(FunctionMenuItems::Search, "Search", Kind::Windows, Text::Search, 0, {P(127), P(6), R(6), R(127)}),
    Row(FunctionMenuItems::Max, "Maximized", Kind::Windows, Text::Maximize, 0,
        {P(131), P(57), R(57), R(131), P(24), R(24)}),
    Row(FunctionMenuItems::Min, "Minimized", Kind::Windows, Text::Minimize, 0,
        {P(131), P(57), R(57), R(131), P(14), R(14)}),
    Row(FunctionMenuItems::Desktop, "Show Desktop", Kind::Windows, Text::ShowDesktop, 0, {P(133), P(4), R(4), R(133)}),
    Row(FunctionMenuItems::Execute, "Run", Kind::Windows, Text::Run, 0, {P(133), P(18), R(18), R(133)}),
    Row(FunctionMenuItems::WindowMail, "Mail", Kind::Windows, Text::Mail, 116),
    Row(FunctionMenuItems::WindowWebSearch, "WWW Search", Kind::Windows, Text::WebSearch, 113),
    Row(FunctionMenuItems::WindowFiles, "File", Kind::Windows, Text::Files, 0, {P(131), P(6), R(6), R(131)}),
    Row(FunctionMenuItems::KeyCtrl, "CTRL", Kind::Editing, Text::Ctrl, 127),
    Row(FunctionMenuItems::KeyAlt, "ALT", Kind::Editing, Text::Alt, 131),
    Row(FunctionMenuItems::KeyShift, "SHIFT", Kind::Editing, Text::Shift, 129),
    Row(FunctionMenuItems::WindowGUI, "WIN", Kind::Editing, Text::Win, 133),
    Row(FunctionMenuItems::DpiInc, "CPI +", Kind::Cpi, Text::CpiUp, 0),
    Row(FunctionMenuItems::DpiDec, "CPI -", Kind::Cpi, Text::CpiDown, 0),
    Row(FunctionMenuItems::DpiCycle, "CPI cycle", Kind::Cpi, Text::CpiCycle, 0),
    Row(FunctionMenuItems::FireKey, "Fire Key", Kind::Cpi, Text::FireKey, 0),
    Row(FunctionMenuItems::KeyDisable, "Disable", Kind::Cpi, Text::Disable, 0, {R(0)}),
}};

// Linear search; the first row carrying the id wins.
std::string_view FunctionCaption(std::uint8_t functionId)
{
    for (const FunctionTemplate& row : kFunctionTemplates)
        if (row.Action.FunctionId == functionId)
            return row.Caption;
    return {};
}
