#include "Theme.h"

namespace skingen {

QFont theme::LegendFont(int pixelSize, bool bold)
{
    // A named face keeps the baked legends the same on every build machine that has it.
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace skingen
