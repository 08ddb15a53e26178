#include "mainwindow/SkinPreparation.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "skinnames/ControlTable.h"
#include "skinnames/MainWindowSkins.h"

void MakeLabel(Skin& skin, std::string_view name, LabelAlign align, bool inert)
{
    skin.SetText(name, QString(),
                 {.align = align, .fontSize = kLabelFontSize, .colour = kWhite, .disable = inert});
}

void MakeLabels(Skin& skin, std::span<const std::string_view> names, LabelAlign align, bool inert)
{
    for (std::string_view name : names)
        MakeLabel(skin, name, align, inert);
}

void SetupCommonControls(Skin& skin, GroupCounter& groups)
{
    skin.SetEnabledList(CommonControls::ProfileNames, false);
    skin.MakeToggleList(CommonControls::Profiles, groups.Next());
    MakeLabels(skin, CommonControls::Commands, LabelAlign::Centre, false);
    MakeLabels(skin, CommonControls::Profiles, LabelAlign::Centre, false);
}

void ApplyTableCaptions(Skin& skin, std::string_view skinFile)
{
    for (const ControlSpec& control : ControlsOfSkin(skinFile)) {
        if (control.caption)
            skin.SetCaption(control.name, ToQString(LangText(*control.caption)));
    }
    for (std::size_t i = 0; i < CommonControls::Profiles.size(); ++i)
        skin.SetCaption(CommonControls::Profiles[i], ToQString(ProfileCaption(static_cast<int>(i) + 1)));
}
