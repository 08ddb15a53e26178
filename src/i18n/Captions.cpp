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

constexpr CaptionBinding kCommonCaptionTable[] = {
    {"BUTTON_OK", 85}, {"BUTTON_CANCEL", 86}, {"BUTTON_APPLY", 87}, {"Save", 81},
    {"Load", 82},      {"Reset", 83},         {"Reset All", 84},
};

constexpr CaptionBinding kConfigSkinCaptionTable[] = {
    {"Language", kLanguageNameText}, {"Home Page", 113}, {"Button Page", 114},
    {"ADV Page", 115},               {"DPI Page", 79},
};

constexpr CaptionBinding kButtonPageCaptionTable[] = {
    {"Macro Edit", 116},
};

constexpr CaptionBinding kAdvPageCaptionTable[] = {
    {"ReportRateCaption", 92},       {"ScrollSpeedCaption", 90},
    {"RadioOnePageCaption", 120},    {"DoubleClickSpeedCaption", 88},
    {"EnhancePointCaption", 91},     {"PointSpeedCaption", 89},
    {"Lower Power", 110},            {"Moderate Power", 111},
    {"High Power", 112},             {"ResetCaption", 118},
    {"ResetCaption1", 119},          {"PointVisibilityCaption", 121},
    {"DisplayPointTrailsCaption", 122},
};

constexpr CaptionBinding kDpiPageCaptionTable[] = {
    {"DPIModeCaption", 93},
    {"BrightnessCaption", 96},
    {"BreathingCaption", 97},
    {"BreathLighFuncCaption", 98},
};

constexpr std::string_view kProfileButtonTable[] = {
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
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
const std::span<const CaptionBinding> kCommonCaptions = kCommonCaptionTable;
const std::span<const CaptionBinding> kConfigSkinCaptions = kConfigSkinCaptionTable;
const std::span<const CaptionBinding> kButtonPageCaptions = kButtonPageCaptionTable;
const std::span<const CaptionBinding> kAdvPageCaptions = kAdvPageCaptionTable;
const std::span<const CaptionBinding> kDpiPageCaptions = kDpiPageCaptionTable;
const std::span<const std::string_view> kProfileButtons = kProfileButtonTable;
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
