#include "mainwindow/CpiPage.h"

#include "mainwindow/PageHost.h"
#include "mainwindow/SkinPreparation.h"
#include "skinnames/MainWindowSkins.h"

#include <array>

namespace {

// The CPI numbers a level's value index 0..5 stands for.
constexpr std::array<int, 6> CpiValueTable = {1000, 2000, 3000, 4000, 7200, 0};

// A spin's accent of this value draws no accent.
constexpr SkinColor kNoAccent = 0x1FFFFFFF;

} // namespace

void CpiPage::Prepare(Skin& skin)
{
    using namespace CpiPageSkin;
    GroupCounter groups;
    for (std::string_view check : Checks)
        skin.MakeToggle(check, -1);
    skin.MakeToggleList(Modes, groups.Next());
    for (std::size_t j = 0; j < Modes.size(); ++j) {
        skin.SetText(Modes[j], QString::number(CpiValueTable[j]),
                     {.align = static_cast<int>(LabelAlign::Centre), .fontSize = kLabelFontSize, .colour = kWhite});
    }
    MakeLabel(skin, ModeCaption, LabelAlign::Right, true);
    for (std::size_t j = 0; j < Spins.size(); ++j) {
        if (skin.FindButton(Spins[j])) {
            skin.MakeSpin(Spins[j], 0, 5, static_cast<int>(j), false, QString());
            skin.SetColors(Spins[j], kWhite, kNoAccent, false);
        }
        skin.MakeSwatch(Colors[j]);
    }
    skin.MakeToggle(BreathLightFunc, -1);
    skin.MakeSwatch(BreathLightColor);
    MakeLabel(skin, BreathLightFuncCaption, LabelAlign::Left, true);
    MakeLabel(skin, ColorCaption, LabelAlign::Right, true);
    MakeLabels(skin, ColorModeCaptions, LabelAlign::Centre, true);
    skin.MakeToggleList(LightModes, groups.Next());
    skin.MakeSlider(Light, 0, 3, 0, false);
    skin.MakeToggleList(LightLevels, groups.Next());
    MakeLabel(skin, BrightnessCaption, LabelAlign::Right, true);
    skin.MakeSlider(BreathSpeed, 0, 3, 0, false);
    skin.MakeToggleList(BreathSpeeds, groups.Next());
    MakeLabel(skin, BreathingCaption, LabelAlign::Right, true);
}

// Not built yet: the controls do not show the profile's CPI levels and lighting.
void CpiPage::Refresh()
{
}

void CpiPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, CpiPageSkin::File);
}

// Not built yet: see Refresh.
bool CpiPage::Click(Skin&, SkinControl&)
{
    return false;
}
