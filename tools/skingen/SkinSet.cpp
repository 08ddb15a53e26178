/*
 * Builds every skin sheet and writes it into skins/, then writes the pictures loaded by name and
 * the icons. It stops at the first write that fails and returns false.
 */
#include "Skins.h"

namespace skingen {

bool GenerateAll(const QDir& dataDir)
{
    // One mkpath creates both skins and skins/MouseImage, so both directories used below exist.
    if (!dataDir.mkpath("skins/MouseImage"))
        return false;
    const QDir skinsDir(dataDir.filePath("skins"));
    const SkinSheet sheets[] = {
        FrameSkin(),
        HomePageSkin(),
        ButtonPageSkin(),
        AdvancedPageSkin(),
        CpiPageSkin(),
        MessageSkin(true),
        MessageSkin(false),
        ComboDialogSkin(),
        FireButtonDialogSkin(),
        KeyboardDialogSkin(),
        MacroManagerDialogSkin(),
        MacroSelectDialogSkin(),
    };
    for (const SkinSheet& sheet : sheets)
        if (!sheet.Write(skinsDir))
            return false;
    // The && chain stops at the first writer that fails.
    return WriteMouseImages(QDir(skinsDir.filePath("MouseImage"))) && WriteThumb(skinsDir)
           && WriteBatteryPictures(skinsDir) && WriteTrayIcons(dataDir)
           && WriteThemeIcons(QDir(dataDir.filePath("icons/hicolor")));
}

} // namespace skingen
