#include "platform/GnomePointerSettings.h"
#include "platform/PointerSettings.h"

std::unique_ptr<PointerSettings> CreateDesktopPointerSettings()
{
    if (auto gnome = GnomePointerSettings::Create())
        return gnome;
    return std::make_unique<NullPointerSettings>();
}
