#pragma once

#include "SkinSheet.h"

#include <QDir>

// Builders of the default skin set. Each returns the finished sheet, which writes itself; the
// pictures loaded by name are written by the functions below.
namespace skingen {

SkinSheet FrameSkin();
SkinSheet HomePageSkin();
SkinSheet ButtonPageSkin();
SkinSheet AdvancedPageSkin();
SkinSheet CpiPageSkin();
SkinSheet MessageSkin(bool withCancel);
SkinSheet ComboDialogSkin();
SkinSheet FireButtonDialogSkin();
SkinSheet KeyboardDialogSkin();
SkinSheet MacroManagerDialogSkin();
SkinSheet MacroSelectDialogSkin();

// The mouse pictures of the button page: MouseImage0.jpg (no button lit) to MouseImage7.jpg.
bool WriteMouseImages(const QDir& mouseImageDir);

// Pictures loaded by name and the tray icons.
bool WriteThumb(const QDir& skinsDir);
bool WriteBatteryPictures(const QDir& skinsDir);
bool WriteTrayIcons(const QDir& dataDir);
// The program's icon for a desktop icon theme: <side>x<side>/apps/io.github.quilbra_mouse.QuilbraMouse.png and
// scalable/apps/io.github.quilbra_mouse.QuilbraMouse.svg under themeDir.
bool WriteThemeIcons(const QDir& themeDir);

// Everything: skins/ with all its files, and the icons into dataDir (the theme icons in
// dataDir/icons/hicolor).
bool GenerateAll(const QDir& dataDir);

} // namespace skingen
