#include "mainwindow/SkinPreparation.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "skinnames/ControlTable.h"
#include "skinnames/MainWindowSkins.h"

void ApplyTableCaptions(Skin& skin, std::string_view skinFile)
{
    for (const ControlSpec& control : ControlsOfSkin(skinFile)) {
        if (control.caption)
            skin.SetCaption(control.name, ToQString(LangText(*control.caption)));
    }
    for (std::size_t i = 0; i < CommonControls::Profiles.size(); ++i)
        skin.SetCaption(CommonControls::Profiles[i], ToQString(ProfileCaption(static_cast<int>(i) + 1)));
}
