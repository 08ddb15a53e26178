/*
 * Drives the CPI page over the current profile's CPI levels, LED colours and lighting steps. Click
 * works through the control-name groups in a fixed order: the first group that matches stores the
 * change and refreshes the parts it affects. Refresh methods copy the profile and the application
 * settings into the skin, and most return early while the page skin is unbuilt. RefreshLightColor
 * also keeps the button page's LED swatch up to date. Colours are chosen through chooseColor_,
 * which defaults to a QColorDialog.
 */
#include "mainwindow/CpiPage.h"

#include "mainwindow/PageHost.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileLimits.h"
#include "profiles/ProfileSet.h"
#include "skin/ControlPreparation.h"
#include "skinnames/MainWindowSkins.h"

#include <QColor>
#include <QColorDialog>

#include <span>

namespace {

using namespace CpiPageSkin;

// A spin's accent of this value draws no accent.
constexpr SkinColor kNoAccent = 0x1FFFFFFF;

// A lighting step 0..3 shown by a slider and a row of radio buttons.
struct StepSetting {
    // The slider that shows the step.
    ControlName slider;
    // The radio buttons, indexed by step value.
    std::span<const ControlName> choices;
    // The profile byte that stores the step.
    std::uint8_t ProfileRecord::*field;
};

// Both Click and RefreshLighting go through this table, so a new step setting needs only a new
// entry here.
const StepSetting kStepSettings[] = {
    {Light, LightLevels, &ProfileRecord::Brightness},
    {BreathSpeed, BreathSpeeds, &ProfileRecord::BreathSpeed},
};

// ShowBrightness and ShowBreathSpeed.
void ShowStep(Skin& skin, const StepSetting& setting, int value)
{
    skin.SetSliderValue(setting.slider, value);
    // The slider is always set. The radios are only set for a value inside their range, and other
    // values leave them as they were.
    if (value >= 0 && value < static_cast<int>(setting.choices.size()))
        skin.SetChecked(setting.choices[static_cast<std::size_t>(value)], true);
}

std::optional<ScreenColor> ChooseColorWithDialog(QWidget* parent, ScreenColor initial)
{
    // ScreenColor holds red in the lowest byte, then green, then blue: 0x0000FF is pure red.
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>(initial >> 8 & 0xFF),
                       static_cast<int>(initial >> 16 & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, parent);
    // A cancelled dialog returns an invalid colour, which becomes no choice.
    if (!chosen.isValid())
        return std::nullopt;
    // The colour is packed back in the same byte order, and alpha is dropped.
    return static_cast<ScreenColor>(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
}

} // namespace

// Color choice defaults to the Qt colour dialog.
CpiPage::CpiPage(PageHost& host) : host_(host), chooseColor_(ChooseColorWithDialog) {}

Skin* CpiPage::OwnSkin() const
{
    return host_.BuiltPageSkin(PageIndex::Cpi);
}

ProfileRecord& CpiPage::Profile() const
{
    return host_.Profiles().Current();
}

CpiIndicator CpiPage::ColorMode() const
{
    return host_.Settings().CpiIndicatorMode;
}

// The spins write the CPI of their step in their own colours.
void CpiPage::Prepare(Skin& skin)
{
    // White text with no accent for every spin.
    for (ControlName spin : Spins)
        skin.SetColors(spin, kWhite, kNoAccent, false);
}

void CpiPage::Refresh()
{
    Skin* skin = OwnSkin();
    if (!skin) {
        // Not made yet; the button page shows the LED colour all the same.
        RefreshLightColor();
        return;
    }
    RefreshCpiValues();
    ShowCpiLevelStates(*skin);
    RefreshLighting();
}

void CpiPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, File);
    RefreshColorCaptions(skin);
}

bool CpiPage::Click(Skin& skin, SkinControl& control)
{
    ProfileRecord& profile = Profile();
    const std::string& name = control.Name;
    if (const int j = IndexOfName(name, Modes); j >= 0) {
        // A mode button makes level j the current CPI level.
        profile.CurrentCpiLevel = static_cast<std::uint8_t>(j);
        RefreshCpiLevels();
    } else if (const int j = IndexOfName(name, Checks); j >= 0) {
        // control.Checked already holds the check box's new state.
        SetCpiLevelEnabled(profile, j, control.Checked);
        RefreshCpiLevels();
    } else if (const int j = IndexOfName(name, Spins); j >= 0) {
        // The spin's value is an index into kCpiValueTable. Values are redrawn before level
        // states, because the mode captions show the CPI.
        SetCpiStep(profile, j, control.SpinValue);
        RefreshCpiValues();
        RefreshCpiLevels();
    } else if (const int j = IndexOfName(name, Colors); j >= 0) {
        ChooseLedColor(ColorSwatch::Number(j));
    } else if (name == BreathLightFunc) {
        // The indicator mode lives in the application settings, not in the profile, so it holds
        // across profiles.
        host_.Settings().CpiIndicatorMode = control.Checked ? CpiIndicator::LevelColors : CpiIndicator::ProfileColor;
        RefreshColors();
    } else if (name == BreathLightColor) {
        ChooseLedColor(ColorSwatch::Led());
    } else if (const int j = IndexOfName(name, LightModes); j >= 0) {
        // The radio group shows the choice; nothing else changes.
        profile.LightMode = static_cast<std::uint8_t>(j);
    } else {
        // A radio choice stores its own index, and the slider stores its value; for example,
        // clicking the third breath-speed radio stores 2 and moves the slider to 2.
        for (const StepSetting& setting : kStepSettings) {
            const int choice = IndexOfName(name, setting.choices);
            if (name != setting.slider && choice < 0)
                continue;
            const int value = choice >= 0 ? choice : control.SliderValue;
            profile.*setting.field = static_cast<std::uint8_t>(value);
            ShowStep(skin, setting, value);
            return true;
        }
        // Controls this page does not know are left to the caller.
        return false;
    }
    return true;
}

void CpiPage::RefreshCpiValues()
{
    Skin* skin = OwnSkin();
    if (!skin)
        return;
    const ProfileRecord& profile = Profile();
    for (std::size_t j = 0; j < Spins.size(); ++j) {
        const int index = profile.CpiLevels[j].CpiIndex;
        const QString cpi = QString::number(kCpiValueTable[static_cast<std::size_t>(index)]);
        // The spin takes the index as its value and the CPI number as its text.
        skin->SetSpinValue(Spins[j], index, cpi);
        // The level's button names the CPI the level uses, not the one it had at start.
        skin->SetCaption(Modes[j], cpi);
    }
}

void CpiPage::RefreshCpiLevels()
{
    if (Skin* skin = OwnSkin()) {
        ShowCpiLevelStates(*skin);
        RefreshColors();
    }
}

void CpiPage::ShowCpiLevelStates(Skin& skin)
{
    const auto states = CpiLevelStates(Profile());
    for (std::size_t j = 0; j < states.size(); ++j) {
        skin.SetEnabled(Modes[j], states[j].ModeEnabled);
        // Only the current level is checked here.
        if (states[j].Current)
            skin.SetChecked(Modes[j], true);
        skin.SetChecked(Checks[j], states[j].CheckChecked);
        skin.SetEnabled(Checks[j], states[j].CheckEnabled);
    }
}

void CpiPage::RefreshColors()
{
    if (Skin* skin = OwnSkin()) {
        const ProfileSet& profiles = host_.Profiles();
        const CpiIndicator mode = ColorMode();
        // Only as many swatches as the mode has are coloured; the rest keep their colours.
        for (int j = 0; j < SwatchCount(mode); ++j) {
            skin->SetSwatchColor(Colors[static_cast<std::size_t>(j)],
                                 ShownColor(profiles, LedColorTarget(profiles, mode, ColorSwatch::Number(j))));
        }
        RefreshColorCaptions(*skin);
    }
    RefreshLightColor();
}

void CpiPage::RefreshColorCaptions(Skin& skin)
{
    const CpiIndicator mode = ColorMode();
    // The section caption and the swatch captions depend on the indicator mode, and swatch
    // captions are numbered from 1.
    skin.SetCaption(ColorCaption, ToQString(ColorSectionCaption(mode)));
    for (std::size_t n = 0; n < ColorModeCaptions.size(); ++n)
        skin.SetCaption(ColorModeCaptions[n], ToQString(ColorSwatchCaption(mode, static_cast<int>(n) + 1)));
}

void CpiPage::RefreshLightColor()
{
    const ProfileSet& profiles = host_.Profiles();
    // The LED colour is pushed to the button page too, even while this page is unbuilt.
    const ScreenColor led = ShownColor(profiles, LedColorTarget(profiles, ColorMode(), ColorSwatch::Led()));
    if (Skin* buttons = host_.BuiltPageSkin(PageIndex::Buttons))
        buttons->SetSwatchColor(ButtonPageSkin::BreathLightColor, led);
    if (Skin* skin = OwnSkin())
        skin->SetSwatchColor(BreathLightColor, led);
}

void CpiPage::RefreshLighting()
{
    Skin* skin = OwnSkin();
    if (!skin)
        return;
    const ProfileRecord& profile = Profile();
    RefreshColors();
    // Any nonzero LightMode selects the second radio.
    skin->SetChecked(LightModes[profile.LightMode != 0 ? 1 : 0], true);
    skin->SetChecked(BreathLightFunc, ShowsCpiColors(ColorMode()));
    for (const StepSetting& setting : kStepSettings)
        ShowStep(*skin, setting, profile.*setting.field);
}

bool CpiPage::ChooseLedColor(ColorSwatch swatch)
{
    ProfileSet& profiles = host_.Profiles();
    const ColorTarget target = LedColorTarget(profiles, ColorMode(), swatch);
    // The dialog starts at the colour the swatch shows.
    const std::optional<ScreenColor> chosen = chooseColor_(host_.Window(), ShownColor(profiles, target));
    if (!chosen)
        return false;
    StoreShownColor(profiles, target, *chosen);
    // RefreshColors redraws the swatches on this page and the LED swatch on the button page.
    RefreshColors();
    host_.ResetSkinsMouse();
    return true;
}
