#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Byte-image field types: every member is a byte array, so records built from them have no
// padding, alignment 1, and the same bytes on any host.

struct U16Le {
    std::uint8_t bytes[2];

    std::uint16_t Get() const { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }
    void Set(std::uint16_t value)
    {
        bytes[0] = static_cast<std::uint8_t>(value);
        bytes[1] = static_cast<std::uint8_t>(value >> 8);
    }
};

struct S32Le {
    std::uint8_t bytes[4];

    std::int32_t Get() const
    {
        const std::uint32_t u = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8)
                                | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
        return static_cast<std::int32_t>(u);
    }
    void Set(std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
};

// Zero-terminated UTF-16LE text of Units code units; the last unit is always written as 0.
template <std::size_t Units>
struct Utf16Text {
    std::uint8_t bytes[Units * 2];

    std::u16string Get() const
    {
        std::u16string text;
        for (std::size_t i = 0; i < Units; ++i) {
            const auto unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (unit == 0)
                break;
            text.push_back(unit);
        }
        return text;
    }
    // Longer texts are cut to Units - 1 code units; the rest of the field is zeroed.
    void Set(std::u16string_view text)
    {
        for (std::size_t i = 0; i < Units; ++i) {
            const char16_t unit = i + 1 < Units && i < text.size() ? text[i] : u'\0';
            bytes[2 * i] = static_cast<std::uint8_t>(unit);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
        }
    }
};
