#include "i18n/Captions.h"

#include "i18n/FileVersion.h"
#include "i18n/LangText.h"

namespace {

constexpr CaptionBinding kMenuCaptionTable[] = {
    {"Config", 5},           {"Exit", 6},              {"Macro", 7},
    {"MacroManagement", 54}, {"MacroSelect", 55},      {"MultiMedia", 8},
    {"MediaCenter", 22},     {"PreviousTrack", 23},    {"NextTrack", 24},
    {"PlayPause", 25},       {"Stop", 26},             {"Mute", 27},
    {"VolInc", 28},          {"VolDec", 29},           {"DpiCycle", 30},
    {"DpiInc", 31},          {"DpiDec", 32},           {"Editor", 11},
    {"Copy", 36},            {"Cut", 37},              {"New", 38},
    {"Open", 39},            {"Paste", 40},            {"Print", 41},
    {"Repeat", 42},          {"Save", 43},             {"SelectAll", 44},
    {"Cancel", 45},          {"KeyCtrl", 62},          {"KeyAlt", 63},
    {"KeyShift", 64},        {"WindowGUI", 57},        {"Window", 12},
    {"MyComputer", 46},      {"WindowMail", 58},       {"ACHome", 47},
    {"WindowWebSearch", 59}, {"WindowFiles", 60},      {"CloseWindow", 48},
    {"Search", 49},          {"Max", 50},              {"Min", 51},
    {"Desktop", 52},         {"Execute", 53},          {"MouseBtnLeft", 13},
    {"MouseBtnRight", 14},   {"MouseBtnMid", 15},      {"MouseBtnLDBClick", 16},
    {"KeyboardRepeat", 17},  {"MouseBtnRepeat", 18},   {"HotKey", 19},
    {"MouseBtn4B", 20},      {"MouseBtn5F", 21},       {"FireKey", 4},
    {"KeyDisable", 56},
};

constexpr LanguageMenuItem kLanguageMenuItemTable[] = {
    {"LanguageEng", Language::English},
    {"LanguageChS", Language::SimplifiedChinese},
    {"LanguageChT", Language::TraditionalChinese},
    {"LanguageJapanese", Language::Japanese},
};

constexpr int kProfileWordText = 80;
constexpr int kVersionLabelText = 117;

} // namespace

const std::span<const CaptionBinding> kMenuCaptions = kMenuCaptionTable;
const std::span<const LanguageMenuItem> kLanguageMenuItems = kLanguageMenuItemTable;

std::string ProfileCaption(int number)
{
    return std::string(LangText(kProfileWordText)) + ' ' + std::to_string(number);
}

std::string VersionCaption()
{
    return std::string(LangText(kVersionLabelText)) + FileVersionText();
}

std::string_view LanguageName(Language language)
{
    return LanguageTableOf(language)[kLanguageNameText];
}
