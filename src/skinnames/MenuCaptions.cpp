/*
 * Pairs each tray-menu and button-function-menu item name with the text it shows, and each
 * language-menu item with its language. Both tables are constant arrays private to this file. The
 * header exposes them only as the spans kMenuCaptions and kLanguageMenuItems, so callers can read
 * the tables but cannot name or change the arrays.
 */
#include "skinnames/MenuCaptions.h"

namespace {

// Holds the two TrayMenuItems entries, then all 53 FunctionMenuItems names, each exactly once,
// submenus included. The text id, not the item name, decides the words shown: Repeat shows Redo,
// Cancel shows Undo and DpiCycle shows the CPI text.
constexpr CaptionBinding kMenuCaptionTable[] = {
    {TrayMenuItems::Config, TextId::ControlPanel},
    {TrayMenuItems::Exit, TextId::Exit},
    {FunctionMenuItems::Macro, TextId::Macro},
    {FunctionMenuItems::MacroManagement, TextId::MacroManager},
    {FunctionMenuItems::MacroSelect, TextId::MacroSelect},
    {FunctionMenuItems::MultiMedia, TextId::Multimedia},
    {FunctionMenuItems::MediaCenter, TextId::MediaPlayer},
    {FunctionMenuItems::PreviousTrack, TextId::PrevTrack},
    {FunctionMenuItems::NextTrack, TextId::NextTrack},
    {FunctionMenuItems::PlayPause, TextId::PlayPause},
    {FunctionMenuItems::Stop, TextId::Stop},
    {FunctionMenuItems::Mute, TextId::Mute},
    {FunctionMenuItems::VolInc, TextId::VolumeUp},
    {FunctionMenuItems::VolDec, TextId::VolumeDown},
    {FunctionMenuItems::DpiCycle, TextId::CpiCycle},
    {FunctionMenuItems::DpiInc, TextId::CpiUp},
    {FunctionMenuItems::DpiDec, TextId::CpiDown},
    {FunctionMenuItems::Editor, TextId::EditMenu},
    {FunctionMenuItems::Copy, TextId::Copy},
    {FunctionMenuItems::Cut, TextId::Cut},
    {FunctionMenuItems::New, TextId::New},
    {FunctionMenuItems::Open, TextId::Open},
    {FunctionMenuItems::Paste, TextId::Paste},
    {FunctionMenuItems::Print, TextId::Print},
    {FunctionMenuItems::Repeat, TextId::Redo},
    {FunctionMenuItems::Save, TextId::Save},
    {FunctionMenuItems::SelectAll, TextId::SelectAll},
    {FunctionMenuItems::Cancel, TextId::Undo},
    {FunctionMenuItems::KeyCtrl, TextId::Ctrl},
    {FunctionMenuItems::KeyAlt, TextId::Alt},
    {FunctionMenuItems::KeyShift, TextId::Shift},
    {FunctionMenuItems::WindowGUI, TextId::Win},
    {FunctionMenuItems::Window, TextId::WindowsMenu},
    {FunctionMenuItems::MyComputer, TextId::MyComputer},
    {FunctionMenuItems::WindowMail, TextId::Mail},
    {FunctionMenuItems::ACHome, TextId::Home},
    {FunctionMenuItems::WindowWebSearch, TextId::WebSearch},
    {FunctionMenuItems::WindowFiles, TextId::Files},
    {FunctionMenuItems::CloseWindow, TextId::CloseWindow},
    {FunctionMenuItems::Search, TextId::Search},
    {FunctionMenuItems::Max, TextId::Maximize},
    {FunctionMenuItems::Min, TextId::Minimize},
    {FunctionMenuItems::Desktop, TextId::ShowDesktop},
    {FunctionMenuItems::Execute, TextId::Run},
    {FunctionMenuItems::MouseBtnLeft, TextId::Click},
    {FunctionMenuItems::MouseBtnRight, TextId::RightClick},
    {FunctionMenuItems::MouseBtnMid, TextId::MiddleButton},
    {FunctionMenuItems::MouseBtnLDBClick, TextId::DoubleClick},
    {FunctionMenuItems::KeyboardRepeat, TextId::KeyboardKeys},
    {FunctionMenuItems::MouseBtnRepeat, TextId::MouseClick},
    {FunctionMenuItems::HotKey, TextId::ComboKey},
    {FunctionMenuItems::MouseBtn4B, TextId::Backward},
    {FunctionMenuItems::MouseBtn5F, TextId::Forward},
    {FunctionMenuItems::FireKey, TextId::FireKey},
    {FunctionMenuItems::KeyDisable, TextId::Disable},
};

// One entry for each of the four LanguageMenuItems names, in that namespace's order.
constexpr LanguageMenuItem kLanguageMenuItemTable[] = {
    {LanguageMenuItems::English, Language::English},
    {LanguageMenuItems::SimplifiedChinese, Language::SimplifiedChinese},
    {LanguageMenuItems::TraditionalChinese, Language::TraditionalChinese},
    {LanguageMenuItems::Japanese, Language::Japanese},
};

} // namespace

// These const globals get external linkage from the extern declarations in the included header.
// Without those declarations, a namespace-scope const would be internal to this file, and the
// names the header declares would stay undefined. Each span covers its whole array, and the array
// lives as long as the program.
const std::span<const CaptionBinding> kMenuCaptions = kMenuCaptionTable;
const std::span<const LanguageMenuItem> kLanguageMenuItems = kLanguageMenuItemTable;
