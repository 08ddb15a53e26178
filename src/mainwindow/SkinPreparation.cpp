/*
 * Sets a skin's fixed captions from the control table and numbers its profile buttons from 1.
 */
#include "mainwindow/SkinPreparation.h"

#include "i18n/Captions.h"
#include "mainwindow/QtText.h"
#include "skin/ControlPreparation.h"
#include "skinnames/ControlTable.h"
#include "skinnames/MainWindowSkins.h"

void ApplyTableCaptions(Skin& skin, std::string_view skinFile)
{
    ApplyFixedCaptions(skin, ControlsOfSkin(skinFile));
    // Index i gets caption number i + 1, so the first profile control shows profile 1.
    for (std::size_t i = 0; i < CommonControls::Profiles.size(); ++i)
        skin.SetCaption(CommonControls::Profiles[i], ToQString(ProfileCaption(static_cast<int>(i) + 1)));
}
