#include "i18n/Captions.h"

#include "i18n/FileVersion.h"
#include "i18n/LangText.h"

namespace {

constexpr CaptionBinding kMenuCaptionTable[] = {
    {"Config", TextId::ControlPanel},
    {"Exit", TextId::Exit},
    {"Macro", TextId::Macro},
    {"MacroManagement", TextId::MacroManager},
    {"MacroSelect", TextId::MacroSelect},
    {"MultiMedia", TextId::Multimedia},
    {"MediaCenter", TextId::MediaPlayer},
    {"PreviousTrack", TextId::PrevTrack},
    {"NextTrack", TextId::NextTrack},
    {"PlayPause", TextId::PlayPause},
    {"Stop", TextId::Stop},
    {"Mute", TextId::Mute},
    {"VolInc", TextId::VolumeUp},
    {"VolDec", TextId::VolumeDown},
    {"DpiCycle", TextId::CpiCycle},
    {"DpiInc", TextId::CpiUp},
    {"DpiDec", TextId::CpiDown},
    {"Editor", TextId::EditMenu},
    {"Copy", TextId::Copy},
    {"Cut", TextId::Cut},
    {"New", TextId::New},
    {"Open", TextId::Open},
    {"Paste", TextId::Paste},
    {"Print", TextId::Print},
    {"Repeat", TextId::Redo},
    {"Save", TextId::Save},
    {"SelectAll", TextId::SelectAll},
    {"Cancel", TextId::Undo},
    {"KeyCtrl", TextId::Ctrl},
    {"KeyAlt", TextId::Alt},
    {"KeyShift", TextId::Shift},
    {"WindowGUI", TextId::Win},
    {"Window", TextId::WindowsMenu},
    {"MyComputer", TextId::MyComputer},
    {"WindowMail", TextId::Mail},
    {"ACHome", TextId::Home},
    {"WindowWebSearch", TextId::WebSearch},
    {"WindowFiles", TextId::Files},
    {"CloseWindow", TextId::CloseWindow},
    {"Search", TextId::Search},
    {"Max", TextId::Maximize},
    {"Min", TextId::Minimize},
    {"Desktop", TextId::ShowDesktop},
    {"Execute", TextId::Run},
    {"MouseBtnLeft", TextId::Click},
    {"MouseBtnRight", TextId::RightClick},
    {"MouseBtnMid", TextId::MiddleButton},
    {"MouseBtnLDBClick", TextId::DoubleClick},
    {"KeyboardRepeat", TextId::KeyboardKeys},
    {"MouseBtnRepeat", TextId::MouseClick},
    {"HotKey", TextId::ComboKey},
    {"MouseBtn4B", TextId::Backward},
    {"MouseBtn5F", TextId::Forward},
    {"FireKey", TextId::FireKey},
    {"KeyDisable", TextId::Disable},
};

constexpr LanguageMenuItem kLanguageMenuItemTable[] = {
    {"LanguageEng", Language::English},
    {"LanguageChS", Language::SimplifiedChinese},
    {"LanguageChT", Language::TraditionalChinese},
    {"LanguageJapanese", Language::Japanese},
};

} // namespace

const std::span<const CaptionBinding> kMenuCaptions = kMenuCaptionTable;
const std::span<const LanguageMenuItem> kLanguageMenuItems = kLanguageMenuItemTable;

std::string ProfileCaption(int number)
{
    return std::string(LangText(TextId::ProfileWord)) + ' ' + std::to_string(number);
}

std::string VersionCaption()
{
    return std::string(LangText(TextId::VersionLabel)) + FileVersionText();
}

std::string_view LanguageName(Language language)
{
    return LanguageTableOf(language)[kLanguageNameText];
}
