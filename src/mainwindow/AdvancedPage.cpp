/*
 * Shows and edits the current profile's pointer settings and polling rate on the advanced page's
 * skin. Refresh pushes profile values into the controls. Click writes one control's change back
 * into the profile and keeps each spin and slider pair showing the same level. Pointer values
 * become the shown level through ShownLevel and go back through StoreLevel. For settings the
 * desktop cannot take, the controls get a tooltip naming the desktop and the captions are dimmed,
 * but both stay editable.
 */
#include "mainwindow/AdvancedPage.h"

#include "i18n/LangText.h"

#include "mainwindow/AdvancedPageRules.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "platform/PointerSettings.h"
#include "profiles/ProfileSet.h"
#include "skin/ControlPreparation.h"
#include "skinnames/MainWindowSkins.h"

#include <vector>

namespace {

using namespace AdvancedPageSkin;

// A spin and a slider that show one pointer setting as a level and follow each other.
struct LevelPair {
    ControlName spin;
    ControlName slider;
    const LevelMapping& mapping;
};

// Click searches this table for both spin and slider names, so each pair needs a distinct entry.
const LevelPair kLevelPairs[] = {
    {PointerSpeedSpin, PointerSpeedSlider, kPointerSpeedMapping},
    {DoubleClickSpin, DoubleClickSlider, kDoubleClickMapping},
    {ScrollSpeedSpin, ScrollSpeedSlider, kWheelLinesMapping},
};

void ShowLevel(Skin& skin, const LevelPair& pair, int level)
{
    skin.SetSpinValue(pair.spin, level, QString());
    skin.SetSliderValue(pair.slider, level);
}

// The captions and controls of each pointer setting.
struct SettingControls {
    PointerSetting setting;
    std::vector<ControlName> captions;
    std::vector<ControlName> controls;
};

// clang-format off
const SettingControls kSettingControls[] = {
    {PointerSetting::Acceleration, {EnhancePointCaption}, {EnhancePointerPrecision}},
    {PointerSetting::Speed, {PointSpeedCaption}, {PointerSpeedSpin, PointerSpeedSlider}},
    {PointerSetting::DoubleClickTime, {DoubleClickSpeedCaption}, {DoubleClickSpin, DoubleClickSlider}},
    {PointerSetting::WheelLines, {ScrollSpeedCaption, OnePageCaption},
     {ScrollSpeedSpin, ScrollSpeedSlider, ScrollModes[0], ScrollModes[1]}},
    {PointerSetting::Trails, {PointVisibilityCaption, DisplayPointTrailsCaption}, {PointerTrailSlider, PointerTrails}},
};
// clang-format on

constexpr SkinColor kDimmedText = 0x808080;

QString NotAppliedText(const std::string& desktop)
{
    // An empty desktop name is shown as the UnknownDesktop text; the name fills the
    // lowest-numbered %N marker of the NotAppliedOnDesktop text.
    const QString name =
        desktop.empty() ? ToQString(LangText(TextId::UnknownDesktop)) : QString::fromStdString(desktop);
    return ToQString(LangText(TextId::NotAppliedOnDesktop)).arg(name);
}

// The polling-rate choice on a skin that has the rate controls.
void MarkReportRate(Skin& skin, std::uint8_t reportRate)
{
    // ReportRateChoice turns the stored rate code into an index into ReportRates, the reverse of
    // the kReportRateCodes lookup in Click.
    skin.SetChecked(ReportRates[static_cast<std::size_t>(ReportRateChoice(reportRate))], true);
}

} // namespace

void AdvancedPage::Refresh()
{
    RefreshReportRate();
    RefreshAdvPage();
}

// The rate group follows the current profile, so a profile that is selected, loaded or reset
// shows its own rate. The button page shows it too when its skin has the rate controls.
void AdvancedPage::RefreshReportRate()
{
    const std::uint8_t rate = host_.Profiles().Current().ReportRate;
    // Each page skin that has been built gets the rate; a page not yet built is skipped.
    for (PageIndex page : {PageIndex::Advanced, PageIndex::Buttons}) {
        if (Skin* skin = host_.BuiltPageSkin(page))
            MarkReportRate(*skin, rate);
    }
}

void AdvancedPage::RefreshAdvPage()
{
    Skin* skin = host_.BuiltPageSkin(PageIndex::Advanced);
    // Nothing is shown until the advanced page's skin exists.
    if (!skin)
        return;
    const ProfileRecord& profile = host_.Profiles().Current();
    skin->SetChecked(EnhancePointerPrecision, profile.EnhancePointerPrecision != 0);
    for (const LevelPair& pair : kLevelPairs)
        ShowLevel(*skin, pair, ShownLevel(profile, pair.mapping));
    // ScrollModes are two radio buttons: index 1 is one page at a time, index 0 is lines.
    skin->SetChecked(ScrollModes[profile.ScrollOnePage != 0 ? 1 : 0], true);
    skin->SetChecked(PointerTrails, profile.PointerTrails != 0);
    skin->SetSliderValue(PointerTrailSlider, profile.PointerTrailLength.Get());
    // Desktop marks are redone on every refresh, so they follow the current desktop pointer
    // settings.
    MarkDesktopSettings(*skin);
}

// The controls stay editable: the profile keeps what the desktop cannot take, for desktops
// that can.
void AdvancedPage::MarkDesktopSettings(Skin& skin)
{
    PointerSettings& desktop = host_.DesktopPointer();
    const QString notApplied = NotAppliedText(desktop.DesktopName());
    for (const SettingControls& group : kSettingControls) {
        const bool taken = desktop.Takes(group.setting);
        // An empty tip clears the tooltip of a setting the desktop takes.
        const QString tip = taken ? QString() : notApplied;
        for (ControlName caption : group.captions) {
            // Only captions change colour; controls get only the tooltip.
            skin.SetTextColor(caption, taken ? kWhite : kDimmedText);
            skin.SetToolTip(caption, tip);
        }
        for (ControlName control : group.controls)
            skin.SetToolTip(control, tip);
    }
}

void AdvancedPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, File);
    // Runs after the table captions, so the not-applied tooltip is rebuilt from the current
    // language's texts.
    MarkDesktopSettings(skin);
}

bool AdvancedPage::Click(Skin& skin, SkinControl& control)
{
    // Current() is a mutable reference, so each branch writes straight into the profile.
    ProfileRecord& profile = host_.Profiles().Current();
    const std::string& name = control.Name;
    if (const int choice = IndexOfName(name, ReportRates); choice >= 0) {
        // The choice index picks the code from kReportRateCodes, which must line up with
        // ReportRates.
        profile.ReportRate = kReportRateCodes[static_cast<std::size_t>(choice)];
    } else if (name == EnhancePointerPrecision) {
        profile.EnhancePointerPrecision = control.Checked ? 1 : 0;
    } else if (IndexOfName(name, ScrollModes) >= 0) {
        // Either radio's click lands here, so the skin's state of ScrollModes[1] decides rather
        // than this control's Checked.
        profile.ScrollOnePage = skin.IsChecked(ScrollModes[1]) ? 1 : 0;
    } else if (name == PointerTrailSlider) {
        profile.PointerTrailLength.Set(control.SliderValue);
    } else if (name == PointerTrails) {
        profile.PointerTrails = control.Checked ? 1 : 0;
    } else {
        for (const LevelPair& pair : kLevelPairs) {
            if (name == pair.spin) {
                StoreLevel(profile, pair.mapping, control.SpinValue);
                // The other control of the pair is moved to the same level so both show it.
                skin.SetSliderValue(pair.slider, control.SpinValue);
                return true;
            }
            if (name == pair.slider) {
                StoreLevel(profile, pair.mapping, control.SliderValue);
                skin.SetSpinValue(pair.spin, control.SliderValue, QString());
                return true;
            }
        }
        // false tells the caller this page does not handle the control.
        return false;
    }
    // Every branch above handled the control.
    return true;
}
