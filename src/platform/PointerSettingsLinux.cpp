#include "platform/DeferredPointerSettings.h"
#include "platform/GnomePointerSettings.h"
#include "platform/PointerSettings.h"

std::unique_ptr<PointerSettings> CreateDesktopPointerSettings()
{
    return std::make_unique<DeferredPointerSettings>([]() -> std::unique_ptr<PointerSettings> {
        return GnomePointerSettings::Create();
    });
}
