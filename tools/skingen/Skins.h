#pragma once

#include "SkinSheet.h"

#include <QDir>

// Builders of the default skin set. Each returns the finished sheet, which writes itself; the
// pictures loaded by name are written by the functions below.
namespace skingen {

SkinSheet frameSkin();
SkinSheet homePageSkin();
SkinSheet buttonPageSkin();
SkinSheet advancedPageSkin();
SkinSheet cpiPageSkin();
SkinSheet messageSkin(bool withCancel);
SkinSheet comboDialogSkin();
SkinSheet fireButtonDialogSkin();
SkinSheet keyboardDialogSkin();
SkinSheet macroManagerSkin();
SkinSheet selectMacroSkin();

// The mouse pictures of the button page: MouseImage0.jpg (no button lit) to MouseImage7.jpg.
bool writeMouseImages(const QDir& mouseImageDir);

// Pictures loaded by name and the tray icons.
bool writeThumb(const QDir& skinsDir);
bool writeBatteryPictures(const QDir& skinsDir);
bool writeTrayIcons(const QDir& dataDir);
// The program's icon for a desktop icon theme: <side>x<side>/apps/quilbra-mouse.png and
// scalable/apps/quilbra-mouse.svg under themeDir.
bool writeThemeIcons(const QDir& themeDir);

// Everything: skins/ with all its files, and the icons into dataDir (the theme icons in
// dataDir/icons/hicolor).
bool generateAll(const QDir& dataDir);

} // namespace skingen
