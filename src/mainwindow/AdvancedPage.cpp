#include "mainwindow/AdvancedPage.h"

#include "mainwindow/AdvancedPageRules.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/SkinPreparation.h"
#include "profiles/ProfileSet.h"
#include "skinnames/MainWindowSkins.h"

namespace {

using namespace AdvancedPageSkin;

// A spin and a slider that show one pointer setting as a level and follow each other.
struct LevelPair {
    ControlName spin;
    ControlName slider;
    const LevelMapping& mapping;
};

const LevelPair kLevelPairs[] = {
    {PointerSpeedSpin, PointerSpeedSlider, PointerSpeedMapping},
    {DoubleClickSpin, DoubleClickSlider, DoubleClickMapping},
    {ScrollSpeedSpin, ScrollSpeedSlider, WheelLinesMapping},
};

void ShowLevel(Skin& skin, const LevelPair& pair, int level)
{
    skin.SetSpinValue(pair.spin, level, QString());
    skin.SetSliderValue(pair.slider, level);
}

// The polling-rate choice on a skin that has the rate controls.
void MarkReportRate(Skin& skin, std::uint8_t reportRate)
{
    skin.SetChecked(ReportRates[static_cast<std::size_t>(ReportRateChoice(reportRate))], true);
}

} // namespace

void AdvancedPage::Prepare(Skin& skin)
{
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    skin.MakeToggleList(ReportRates, groups.Next());
    MakeLabel(skin, ReportRateCaption, LabelAlign::Left, true);
    MakeLabels(skin, PowerCaptions, LabelAlign::Left, true);
    skin.MakeToggle(EnhancePointerPrecision, -1);
    skin.MakeSpin(PointerSpeedSpin, -5, 5, 0, true, QString());
    skin.MakeSlider(PointerSpeedSlider, -5, 5, 0, false);
    MakeLabel(skin, EnhancePointCaption, LabelAlign::Left, true);
    MakeLabel(skin, PointSpeedCaption, LabelAlign::Left, true);
    skin.MakeSpin(DoubleClickSpin, 0, 10, 0, true, QString());
    skin.MakeSlider(DoubleClickSlider, 0, 10, 0, true);
    MakeLabel(skin, DoubleClickSpeedCaption, LabelAlign::Left, true);
    skin.MakeSpin(ScrollSpeedSpin, 1, 10, 3, true, QString());
    skin.MakeSlider(ScrollSpeedSlider, 1, 10, 3, false);
    skin.MakeToggleList(ScrollModes, groups.Next());
    MakeLabel(skin, ScrollSpeedCaption, LabelAlign::Left, true);
    MakeLabel(skin, OnePageCaption, LabelAlign::Left, true);
    skin.MakeSlider(PointerTrailSlider, 1, 6, 6, false);
    skin.MakeToggle(PointerTrails, -1);
    MakeLabel(skin, PointVisibilityCaption, LabelAlign::Left, true);
    MakeLabel(skin, DisplayPointTrailsCaption, LabelAlign::Left, true);
    MakeLabel(skin, ResetCaption, LabelAlign::Left, true);
    MakeLabel(skin, ResetCaption1, LabelAlign::Right, true);
}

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
    for (PageIndex page : {PageIndex::Advanced, PageIndex::Buttons}) {
        if (Skin* skin = host_.BuiltPageSkin(page))
            MarkReportRate(*skin, rate);
    }
}

void AdvancedPage::RefreshAdvPage()
{
    Skin* skin = host_.BuiltPageSkin(PageIndex::Advanced);
    if (!skin)
        return;
    const ProfileRecord& profile = host_.Profiles().Current();
    skin->SetChecked(EnhancePointerPrecision, profile.EnhancePointerPrecision != 0);
    for (const LevelPair& pair : kLevelPairs)
        ShowLevel(*skin, pair, ShownLevel(profile, pair.mapping));
    skin->SetChecked(ScrollModes[profile.ScrollOnePage != 0 ? 1 : 0], true);
    skin->SetChecked(PointerTrails, profile.PointerTrails != 0);
    skin->SetSliderValue(PointerTrailSlider, profile.PointerTrailLength.Get());
}

void AdvancedPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, File);
}

bool AdvancedPage::Click(Skin& skin, SkinControl& control)
{
    ProfileRecord& profile = host_.Profiles().Current();
    const std::string& name = control.Name;
    if (const int choice = IndexOfName(name, ReportRates); choice >= 0) {
        profile.ReportRate = ReportRateCodes[static_cast<std::size_t>(choice)];
    } else if (name == EnhancePointerPrecision) {
        profile.EnhancePointerPrecision = control.Checked ? 1 : 0;
    } else if (IndexOfName(name, ScrollModes) >= 0) {
        profile.ScrollOnePage = skin.IsChecked(ScrollModes[1]) ? 1 : 0;
    } else if (name == PointerTrailSlider) {
        profile.PointerTrailLength.Set(control.SliderValue);
    } else if (name == PointerTrails) {
        profile.PointerTrails = control.Checked ? 1 : 0;
    } else {
        for (const LevelPair& pair : kLevelPairs) {
            if (name == pair.spin) {
                StoreLevel(profile, pair.mapping, control.SpinValue);
                skin.SetSliderValue(pair.slider, control.SpinValue);
                return true;
            }
            if (name == pair.slider) {
                StoreLevel(profile, pair.mapping, control.SliderValue);
                skin.SetSpinValue(pair.spin, control.SliderValue, QString());
                return true;
            }
        }
        return false;
    }
    return true;
}
