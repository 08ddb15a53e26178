#pragma once

#include <cstddef>
#include <cstdint>

// Profile files and the macro file close with the same 16-bit sum of their bytes.
inline constexpr std::uint16_t kChecksumSeed = 0x3851;

constexpr std::uint16_t AdditiveChecksum(const std::uint8_t* bytes, std::size_t size)
{
    std::uint16_t sum = kChecksumSeed;
    for (std::size_t i = 0; i < size; ++i)
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    return sum;
}
