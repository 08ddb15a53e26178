/*
 * Decides what a key captured by the hook does in the dialogs. Both functions turn the virtual key
 * into a key row, honouring the extended-key flag. Key index 0 counts as a key that cannot be
 * assigned.
 */
#include "dialogs/KeyFieldCapture.h"

#include "platform/NativeKeys.h"

namespace {

VirtualKeyRow KeyOf(unsigned virtualKey, std::uint8_t flags)
{
    return VirtualKeyToKeyName(virtualKey, (flags & kKeyExtendedFlag) != 0);
}

} // namespace

std::optional<VirtualKeyRow> KeyForField(unsigned virtualKey, std::uint8_t flags, bool repeat)
{
    const VirtualKeyRow key = KeyOf(virtualKey, flags);
    if (repeat || (flags & kKeyReleaseFlag) != 0 || key.KeyIndex == 0)
        return std::nullopt;
    return key;
}

bool SwallowsKey(unsigned virtualKey, std::uint8_t flags, bool dialogActive, bool keyFieldFocused, bool recording)
{
    return dialogActive && (keyFieldFocused || recording) && KeyOf(virtualKey, flags).KeyIndex != 0;
}
