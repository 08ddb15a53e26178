#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The key index: the program's own one-byte numbering of the keys and mouse buttons a button can
// send, 1..141, 0 = none. Everything stored (single keys, macro events) uses it; it becomes a
// receiver key code only when a button is written.

inline constexpr std::size_t kKeyIndexLimit = 142; // indices 0..141
// The mouse buttons' key indices.
inline constexpr std::uint8_t kLeftButtonKey = 135;
inline constexpr std::uint8_t kRightButtonKey = 136;
inline constexpr std::uint8_t kMiddleButtonKey = 137;
inline constexpr std::uint8_t kBackwardButtonKey = 138;
inline constexpr std::uint8_t kForwardButtonKey = 139;
inline constexpr std::uint8_t kFirstMouseButtonKey = kLeftButtonKey;
inline constexpr std::uint8_t kLastMouseButtonKey = kForwardButtonKey;

// One assignable key: its name, its Windows virtual key (0 = none) and its receiver code.
struct KeyRow {
    std::uint8_t KeyIndex;
    std::string_view Name;
    std::uint8_t VirtualKey;
    bool Extended; // only the extended form of VirtualKey is this key
    std::uint8_t DeviceCode;
};
extern const std::array<KeyRow, kKeyIndexLimit - 1> kKeyRows; // key indices 1..141 in order

// Key index -> receiver key code.
extern const std::array<std::uint8_t, kKeyIndexLimit> kKeyTable;

// Windows virtual key -> display name and key index (0 for keys that cannot be assigned, whose
// name is the Windows constant or the code in hexadecimal).
struct VirtualKeyRow {
    std::string_view Name;
    std::uint8_t KeyIndex;
};
extern const std::array<VirtualKeyRow, 256> kVirtualKeyTable;

VirtualKeyRow VirtualKeyToKeyName(unsigned virtualKey, bool extended);

struct VirtualKeyCode {
    std::uint8_t VirtualKey;
    bool Extended;
};
std::optional<VirtualKeyCode> KeyIndexToVirtualKey(unsigned keyIndex);

// 0 for key index 0 and for values no key has.
std::uint8_t KeyIndexToDeviceCode(unsigned keyIndex);

// What a stored key is called: the key's name, the mouse button's word ("Left".."Forward"),
// or empty for a key index without either.
std::string_view KeyIndexName(unsigned keyIndex);
