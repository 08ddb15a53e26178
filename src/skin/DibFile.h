#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A Windows bitmap file read at its own bit depth: the pixel rows as the file stores them (only
// uncompressed files, or 16 and 32 bits with bit fields) and the colour table. Window shapes need
// the raw pixel values, which a conversion to 24 bits would lose.
struct DibImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<std::uint32_t> colorTable; // entries as the file stores them: 0xXXRRGGBB
    std::vector<unsigned char> fileBytes;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0; // bytes per row, a multiple of 4
    bool topDown = false;

    // Row y counted from the top of the picture.
    const unsigned char* Row(int y) const
    {
        const int stored = topDown ? y : height - 1 - y;
        return fileBytes.data() + pixelOffset + static_cast<std::size_t>(stored) * stride;
    }
};

// Reads the file; nothing when it is missing, not a bitmap, compressed, larger than any skin
// picture (PictureSize.h), or shorter than its headers say.
std::optional<DibImage> ReadDibFile(const std::filesystem::path& path);
// The same on the file's bytes.
std::optional<DibImage> ParseDib(std::vector<unsigned char> fileBytes);
