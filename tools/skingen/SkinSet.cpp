#include "Skins.h"

namespace skingen {

bool generateAll(const QDir& dataDir)
{
    if (!dataDir.mkpath("skins/MouseImage"))
        return false;
    const QDir skinsDir(dataDir.filePath("skins"));
    const SkinSheet sheets[] = {
        frameSkin(),
        homePageSkin(),
        buttonPageSkin(),
        advancedPageSkin(),
        cpiPageSkin(),
        messageSkin(true),
        messageSkin(false),
        comboDialogSkin(),
        fireButtonDialogSkin(),
        keyboardDialogSkin(),
        macroManagerSkin(),
        selectMacroSkin(),
    };
    for (const SkinSheet& sheet : sheets)
        if (!sheet.write(skinsDir))
            return false;
    return writeMouseImages(QDir(skinsDir.filePath("MouseImage"))) && writeThumb(skinsDir)
        && writeBatteryPictures(skinsDir) && writeTrayIcons(dataDir)
        && writeThemeIcons(QDir(dataDir.filePath("icons/hicolor")));
}

} // namespace skingen
