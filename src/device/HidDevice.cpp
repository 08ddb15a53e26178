/*
 * Emits Unplugged once per device; later calls do nothing.
 */
#include "device/HidDevice.h"

void HidDevice::MarkUnplugged()
{
    if (!pluggedIn_)
        return;
    pluggedIn_ = false;
    emit Unplugged();
}
