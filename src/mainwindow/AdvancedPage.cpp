#include "mainwindow/AdvancedPage.h"

#include "mainwindow/PageHost.h"
#include "mainwindow/SkinPreparation.h"
#include "skinnames/MainWindowSkins.h"

void AdvancedPage::Prepare(Skin& skin)
{
    using namespace AdvancedPageSkin;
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

// Not built yet: the controls do not show the profile's polling rate and pointer settings.
void AdvancedPage::Refresh()
{
}

void AdvancedPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, AdvancedPageSkin::File);
}

// Not built yet: see Refresh.
bool AdvancedPage::Click(Skin&, SkinControl&)
{
    return false;
}
