#pragma once

#include <cstdint>

// Flags of a captured key, as the Windows keyboard hook gives them.
inline constexpr std::uint8_t kKeyExtendedFlag = 0x01;
inline constexpr std::uint8_t kKeyReleaseFlag = 0x80;

// A key as the Windows keyboard hook reports it: the virtual key and whether it came with the
// extended flag (the grey navigation block, right Ctrl and Alt, the Win and menu keys, keypad
// Enter and /, NumLock, PrintScreen, the media keys).
struct WindowsKey {
    std::uint8_t VirtualKey; // 0 for a key without one
    bool Extended;
    bool operator==(const WindowsKey&) const = default;
};

// A key of X11 or Wayland: its XKB keycode (the evdev code + 8), which tells the position, and the
// keysym the layout produced, which decides the letter keys. The keypad follows NumLock as on
// Windows: digits with it on, the navigation codes without the extended flag with it off.
WindowsKey NativeKeyToWindowsKey(std::uint32_t keycode, std::uint32_t keysym);
