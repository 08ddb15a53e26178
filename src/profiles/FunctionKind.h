#pragma once

#include <cstdint>

// What a button does, by group: the low four bits of ButtonAction::Kind.
enum class FunctionKind : std::uint8_t {
    MouseButton = 0,
    ComboKey = 2,
    KeyboardRepeat = 3,
    Multimedia = 4,
    Editing = 5,
    Windows = 6,
    Macro = 7,
    Cpi = 8,
    MouseRepeat = 9,
};

// The function kind a Kind byte holds.
constexpr FunctionKind FunctionKindOf(std::uint8_t kindByte)
{
    return static_cast<FunctionKind>(kindByte & 0x0F);
}
