/*
 * Builds the skinned window: one frame skin, plus one page skin per entry in `kPages`, placed
 * where a placeholder control sits in the frame. Each prepare function then turns named controls
 * of its skin into labels, toggles, radio groups, spins, sliders, swatches and overlays. Captions
 * are left empty here for the language code to fill in later. Radio groups are numbered per skin
 * by a fresh `GroupCounter`, so the order of the `MakeToggleList` calls fixes each group's number.
 * `BuildSkins` first frees the previous skins, prepares the frame last, and reports whether the
 * frame and every page were built.
 */
#include "mainwindow/MainWindow.h"

#include "mainwindow/QtText.h"
#include "profiles/AppSettings.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace {

// Text colour of every label made here.
constexpr int kWhite = 0xFFFFFF;
// Passed to `ApplyWindowShape` for the frame.
constexpr SkinColor kTransparent = 0xFFFFFF;
// Passed to `SetColors` for the CPI spins.
constexpr SkinColor kNoAccent = 0x1FFFFFFF;
// Font size of ordinary labels. The version text and the tabs use their own sizes in
// `PrepareFrame`.
constexpr int kLabelFontSize = 8;
// Alignment codes passed to `SetText`.
constexpr int kAlignLeft = -1;
constexpr int kAlignCentre = 0;
constexpr int kAlignRight = 1;
// Pixels cut from the left of a button label's rect before its text is placed.
constexpr int kButtonLabelIndent = 22;

// The CPI numbers a level's value index 0..5 stands for.
constexpr std::array<int, 6> CpiValueTable = {1000, 2000, 3000, 4000, 7200, 0};

using Names = std::span<const std::string_view>;

// Disabled on every skin that calls `SetupCommonControls`.
constexpr std::array<std::string_view, 5> kProfileNameControls = {"Profile 1 name", "Profile 2 name", "Profile 3 name",
                                                                   "Profile 4 name", "Profile 5 name"};
// Given centred labels so their captions can be set.
constexpr std::array<std::string_view, 7> kCommandControls = {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save",
                                                              "Load",      "Reset",         "Reset All"};
// Paired with `kButtonAreas` by position: `Btn3` gets the overlay area `BtnExt3`.
constexpr std::array<std::string_view, 7> kButtonLabels = {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7"};
constexpr std::array<std::string_view, 7> kButtonAreas = {"BtnExt1", "BtnExt2", "BtnExt3", "BtnExt4",
                                                          "BtnExt5", "BtnExt6", "BtnExt7"};
// Made into one radio group on the advanced page.
constexpr std::array<std::string_view, 4> kReportRates = {"125Hz", "250Hz", "500Hz", "1000Hz"};
constexpr std::array<std::string_view, 4> kAdvLeftLabels = {"ReportRateCaption", "Lower Power", "Moderate Power",
                                                            "High Power"};
// Made into one radio group on the advanced page.
constexpr std::array<std::string_view, 2> kScrollModes = {"Radio scrollspeed_ON_OFF", "Radio one page"};
// Each is made a toggle with -1 in place of a group number.
constexpr std::array<std::string_view, 6> kCpiChecks = {"DPICheck1", "DPICheck2", "DPICheck3",
                                                        "DPICheck4", "DPICheck5", "DPICheck6"};
// One radio group. Each mode is captioned with the `CpiValueTable` entry at the same position.
constexpr std::array<std::string_view, 6> kCpiModes = {"Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6"};
// Index j of this list pairs with index j of `kCpiColours`.
constexpr std::array<std::string_view, 6> kCpiSpins = {"DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6"};
constexpr std::array<std::string_view, 6> kCpiColours = {"DPIColor1", "DPIColor2", "DPIColor3",
                                                         "DPIColor4", "DPIColor5", "DPIColor6"};
// Made into inert, centred labels.
constexpr std::array<std::string_view, 5> kCpiColourModes = {"DPIColorMode1", "DPIColorMode2", "DPIColorMode3",
                                                             "DPIColorMode4", "DPIColorMode5"};
// The light-mode, light-level and breath-speed lists each form their own radio group.
constexpr std::array<std::string_view, 2> kLightModes = {"Standard Mode", "Breath Mode"};
constexpr std::array<std::string_view, 4> kLightLevels = {"LightLv0", "LightLv1", "LightLv2", "LightLv3"};
constexpr std::array<std::string_view, 4> kBreathSpeeds = {"BreathSpeed0", "BreathSpeed1", "BreathSpeed2",
                                                           "BreathSpeed3"};

// Radio-group numbers are handed out per skin, in the order its groups are made.
class GroupCounter {
public:
    // Returns 0 on the first call, then 1, 2 and so on.
    int Next() { return next_++; }

private:
    int next_ = 0;
};

// A label shows a caption; an inert one never reacts to the pointer.
void MakeLabel(Skin& skin, std::string_view name, int align, bool inert)
{
    // The caption starts empty. The text is set later with `SetText` or the captions code.
    skin.SetText(name, QString(), align, kLabelFontSize, kWhite, inert, false, SkinRect{});
}

void MakeLabels(Skin& skin, Names names, int align, bool inert)
{
    for (std::string_view name : names)
        MakeLabel(skin, name, align, inert);
}

// The profile toggles take the counter's first number, so they are group 0 on each skin that calls
// this function.
void SetupCommonControls(Skin& skin, GroupCounter& groups)
{
    skin.SetEnabledList(kProfileNameControls, false);
    skin.MakeToggleList(kProfileControls, groups.Next());
    MakeLabels(skin, kCommandControls, kAlignCentre, false);
    MakeLabels(skin, kProfileControls, kAlignCentre, false);
}

// For example, 0 gives "MouseImage0.jpg" and 3 gives "MouseImage3.jpg".
std::string MouseImageFile(int number)
{
    return "MouseImage" + std::to_string(number) + ".jpg";
}

} // namespace

// Page skins are released before the frame skin.
void MainWindow::FreeSkins()
{
    for (std::unique_ptr<Skin>& page : pageSkins_)
        page.reset();
    configSkin_.reset();
}

bool MainWindow::BuildSkins()
{
    FreeSkins();
    // The frame sits at (0, 0) of the window, and its clicks go to `ConfigSkinClick`.
    configSkin_ = std::make_unique<Skin>(skinsFolder_, kFrameSkinFile, 0, 0, this, imageConfig_,
                                          [this](Skin& skin, SkinControl& control) { ConfigSkinClick(skin, control); });
    configSkin_->ApplyWindowShape(kTransparent);
    // Page skins are made only when the frame has the placeholder control. Without it they stay
    // null, and `BuildSkins` returns false.
    if (SkinControl* origin = configSkin_->FindButton(kPagePositionControl)) {
        const SkinRect position = origin->MainArea.Rect;
        // Each click lambda captures its own `page` by value, so `PageClick` learns which page was
        // clicked.
        for (int page = 0; page < PageCount; ++page) {
            const auto i = static_cast<std::size_t>(page);
            pageSkins_[i] = std::make_unique<Skin>(
                skinsFolder_, kPages[i].skinFile, position.left, position.top, this, pageImages_[i],
                [this, page](Skin& skin, SkinControl& control) { PageClick(page, skin, control); });
        }
        // The placeholder is hidden once its rect has served as the pages' origin.
        origin->Visible = false;
    }
    // Each page is prepared only if its skin exists.
    if (pageSkins_[ButtonPage])
        PrepareButtonPage(*pageSkins_[ButtonPage]);
    if (pageSkins_[AdvPage])
        PrepareAdvPage(*pageSkins_[AdvPage]);
    if (pageSkins_[DpiPage])
        PrepareDpiPage(*pageSkins_[DpiPage]);
    // The frame is prepared last. Its preparation also hooks both menus.
    PrepareFrame(*configSkin_);
    return configSkin_ && std::ranges::all_of(pageSkins_, [](const auto& page) { return page != nullptr; });
}

// Group 0 holds the profile toggles. Each button label found in the skin gets left-aligned text
// and its overlay area, and labels the skin lacks are skipped.
void MainWindow::PrepareButtonPage(Skin& skin)
{
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    for (std::size_t n = 0; n < kButtonLabels.size(); ++n) {
        const SkinControl* label = skin.FindButton(kButtonLabels[n]);
        if (!label)
            continue;
        SkinRect textRect = label->MainArea.Rect;
        // For example, a label rect starting at left 100 places its text from 122.
        textRect.left += kButtonLabelIndent;
        skin.SetText(kButtonLabels[n], QString(), kAlignLeft, kLabelFontSize, kWhite, false, false, textRect);
        skin.AttachOverlay(kButtonLabels[n], kButtonAreas[n]);
    }
    // The "MouseImage" control is hidden, and its rect becomes the area where overlays are drawn.
    // Label n shows "MouseImage0.jpg" as its base picture and its own file for the other two
    // states: `Btn1` uses "MouseImage1.jpg".
    if (SkinControl* picture = skin.FindButton("MouseImage")) {
        picture->Visible = false;
        const SkinRect area = picture->MainArea.Rect;
        for (std::size_t n = 0; n < kButtonLabels.size(); ++n) {
            const std::string own = MouseImageFile(static_cast<int>(n) + 1);
            skin.SetOverlayImages(kButtonLabels[n], skinsFolder_ / "MouseImage", MouseImageFile(0), own, own, {},
                                  area);
        }
    }
    MakeLabel(skin, "Macro Edit", kAlignCentre, false);
    skin.MakeSwatch("BreathLightColor");
}

// Radio groups here are 0 for profiles, 1 for report rates and 2 for scroll modes. Spin and slider
// pairs share a range and start value: pointer speed -5..5 from 0, double-click speed 0..10 from
// 0, scroll speed 1..10 from 3.
void MainWindow::PrepareAdvPage(Skin& skin)
{
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    skin.MakeToggleList(kReportRates, groups.Next());
    MakeLabels(skin, kAdvLeftLabels, kAlignLeft, true);
    skin.MakeToggle("Enhance pointer precision", -1);
    skin.MakeSpin("Spin Pointer Speed", -5, 5, 0, true, QString());
    skin.MakeSlider("Slider Pointer Speed", -5, 5, 0, false);
    MakeLabel(skin, "EnhancePointCaption", kAlignLeft, true);
    MakeLabel(skin, "PointSpeedCaption", kAlignLeft, true);
    skin.MakeSpin("Spin Double Click Speed", 0, 10, 0, true, QString());
    skin.MakeSlider("Slider Double Click Speed", 0, 10, 0, true);
    MakeLabel(skin, "DoubleClickSpeedCaption", kAlignLeft, true);
    skin.MakeSpin("Spin scroll speed", 1, 10, 3, true, QString());
    skin.MakeSlider("Scroll speed", 1, 10, 3, false);
    skin.MakeToggleList(kScrollModes, groups.Next());
    MakeLabel(skin, "ScrollSpeedCaption", kAlignLeft, true);
    MakeLabel(skin, "RadioOnePageCaption", kAlignLeft, true);
    // Pointer visibility runs from 1 to 6 and starts at 6.
    skin.MakeSlider("Slider Pointer Visibility", 1, 6, 6, false);
    skin.MakeToggle("Display Pointer Trails", -1);
    MakeLabel(skin, "PointVisibilityCaption", kAlignLeft, true);
    MakeLabel(skin, "DisplayPointTrailsCaption", kAlignLeft, true);
    MakeLabel(skin, "ResetCaption", kAlignLeft, true);
    MakeLabel(skin, "ResetCaption1", kAlignRight, true);
}

// Unlike the other skins, this page does not call `SetupCommonControls`, so its first radio group,
// the CPI modes, is group 0. Light modes, light levels and breath speeds then take 1, 2 and 3.
void MainWindow::PrepareDpiPage(Skin& skin)
{
    GroupCounter groups;
    for (std::string_view check : kCpiChecks)
        skin.MakeToggle(check, -1);
    skin.MakeToggleList(kCpiModes, groups.Next());
    // Each mode shows its table value as text: `Mode1` reads "1000" and `Mode6` reads "0".
    for (std::size_t j = 0; j < kCpiModes.size(); ++j) {
        skin.SetText(kCpiModes[j], QString::number(CpiValueTable[j]), kAlignCentre, kLabelFontSize, kWhite, false,
                     false, SkinRect{});
    }
    MakeLabel(skin, "DPIModeCaption", kAlignRight, true);
    // A spin is made only when the skin has its control. Its range 0..5 matches the table's
    // indices, and it starts at its own position, so `DPI4` starts at 3. The colour swatch is made
    // either way.
    for (std::size_t j = 0; j < kCpiSpins.size(); ++j) {
        if (skin.FindButton(kCpiSpins[j])) {
            skin.MakeSpin(kCpiSpins[j], 0, 5, static_cast<int>(j), false, QString());
            skin.SetColors(kCpiSpins[j], kWhite, kNoAccent, false);
        }
        skin.MakeSwatch(kCpiColours[j]);
    }
    skin.MakeToggle("BreathLightFunc", -1);
    skin.MakeSwatch("BreathLightColor");
    MakeLabel(skin, "BreathLighFuncCaption", kAlignLeft, true);
    MakeLabel(skin, "DPIColorCaption", kAlignRight, true);
    MakeLabels(skin, kCpiColourModes, kAlignCentre, true);
    skin.MakeToggleList(kLightModes, groups.Next());
    skin.MakeSlider("Light", 0, 3, 0, false);
    skin.MakeToggleList(kLightLevels, groups.Next());
    MakeLabel(skin, "BrightnessCaption", kAlignRight, true);
    skin.MakeSlider("Breath Speed", 0, 3, 0, false);
    skin.MakeToggleList(kBreathSpeeds, groups.Next());
    MakeLabel(skin, "BreathingCaption", kAlignRight, true);
}

// Radio group 0 holds the profile toggles and group 1 the page tabs. The battery level's marks
// come from the settings, and it starts at the last stored reading.
void MainWindow::PrepareFrame(Skin& skin)
{
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    // The tab control names are copied in `kPages` order, so a tab's position equals its page
    // index.
    std::array<std::string_view, PageCount> tabs{};
    std::ranges::transform(kPages, tabs.begin(), &PageInfo::tab);
    skin.MakeToggleList(tabs, groups.Next());
    const AppSettings& settings = *services_.settings;
    skin.MakeLevel("Battery", settings.BatteryLowMark, settings.BatteryHighMark, battery_.level, 0, true, false);
    skin.MakePicture("BatteryImage");
    MakeLabel(skin, "Language", kAlignLeft, false);
    // The version caption uses font size 6 and the tabs use size 10.
    skin.SetText("Version", QString(), kAlignLeft, 6, kWhite, true, false, SkinRect{});
    for (std::string_view tab : tabs)
        skin.SetText(tab, QString(), kAlignCentre, 10, kWhite, false, false, SkinRect{});
    HookMenus();
}

// Both menus share `menuMetrics_`, which `PopupMenuAtControl` sets just before each popup.
void MainWindow::HookMenus()
{
    // The button-menu hook is read when an item is clicked, so a hook set after this call is still
    // used.
    HookMenuItems(buttonMenu_, menuMetrics_, [this](QAction& item) {
        if (hooks_.ButtonMenuItemClick)
            hooks_.ButtonMenuItemClick(item);
    });
    HookMenuItems(languageMenu_, menuMetrics_, [this](QAction& item) { LanguageMenuItemClick(item); });
}
