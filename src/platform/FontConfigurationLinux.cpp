#include "platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

// fontconfig sets up its configuration once per process, safely from any thread; Qt's font
// database later finds it there.
FontConfigurationPreload::FontConfigurationPreload() : worker_([] { FcInit(); }) {}

FontConfigurationPreload::~FontConfigurationPreload()
{
    worker_.join();
}
