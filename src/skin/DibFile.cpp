/*
 * Parses a BMP file into a DibImage that keeps the file's bytes and records where the pixels
 * start. ParseDib checks the "BM" signature and reads either the 12-byte core header or an info
 * header of 40 bytes or more. It accepts only uncompressed or bit-field pixels, reads the colour
 * table, and checks that every pixel row fits in the file; anything else gives nullopt.
 */
#include "skin/DibFile.h"

#include "skin/FileBytes.h"
#include "skin/PictureSize.h"

#include <limits>
#include <utility>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint32_t U16(const std::vector<unsigned char>& b, std::size_t at)
{
    // Little-endian reads; the caller must already have checked that the bytes exist.
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int32_t S32(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::int32_t>(U32(b, at));
}

bool IsKnownDepth(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

} // namespace

std::optional<DibImage> ReadDibFile(const std::filesystem::path& path)
{
    return ParseDib(ReadFileBytes(path));
}

std::optional<DibImage> ParseDib(std::vector<unsigned char> fileBytes)
{
    DibImage dib;
    dib.fileBytes = std::move(fileBytes);
    const std::vector<unsigned char>& b = dib.fileBytes;
    if (b.size() < kFileHeaderSize + kCoreHeaderSize || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    // The header size at offset 14 chooses the layout: 12 means the core header, with 16-bit sizes
    // and 3-byte table entries.
    const std::size_t headerSize = U32(b, kFileHeaderSize);
    const std::size_t at = kFileHeaderSize;
    std::uint32_t compression = kBiRgb;
    std::size_t tableEntries = 0;
    std::size_t tableEntrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        dib.width = static_cast<int>(U16(b, at + 4));
        dib.height = static_cast<int>(U16(b, at + 6));
        dib.bitCount = static_cast<int>(U16(b, at + 10));
        tableEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize && b.size() >= at + headerSize) {
        dib.width = S32(b, at + 4);
        const std::int32_t height = S32(b, at + 8);
        // The lowest int32 value cannot be negated, so such a height is rejected.
        if (height == std::numeric_limits<std::int32_t>::min())
            return std::nullopt;
        // A negative height means the rows are stored top-down; the height itself is kept
        // positive.
        dib.topDown = height < 0;
        dib.height = height < 0 ? -height : height;
        dib.bitCount = static_cast<int>(U16(b, at + 14));
        compression = U32(b, at + 16);
        tableEntries = U32(b, at + 32);
    } else {
        return std::nullopt;
    }
    if (!PictureSizeAllowed(dib.width, dib.height) || !IsKnownDepth(dib.bitCount))
        return std::nullopt;
    const bool bitfields = compression == kBiBitfields && (dib.bitCount == 16 || dib.bitCount == 32);
    if (compression != kBiRgb && !bitfields)
        return std::nullopt;
    // An indexed picture with a count of 0, or more than its depth allows, gets the full table: 8
    // bits gives 256 entries.
    if (dib.bitCount <= 8 && (tableEntries == 0 || tableEntries > (1u << dib.bitCount)))
        tableEntries = std::size_t{1} << dib.bitCount;
    if (dib.bitCount > 8)
        tableEntries = 0;

    std::size_t tableStart = at + headerSize;
    // With bit fields and a 40-byte header, three 4-byte masks follow the header, so the table
    // starts 12 bytes later; larger headers hold the masks inside them.
    if (bitfields && headerSize == kInfoHeaderSize)
        tableStart += 12; // the three masks follow a plain info header
    if (b.size() < tableStart + tableEntries * tableEntrySize)
        return std::nullopt;
    for (std::size_t i = 0; i < tableEntries; ++i) {
        const std::size_t e = tableStart + i * tableEntrySize;
        const std::uint32_t rgb = b[e] | b[e + 1] << 8 | b[e + 2] << 16;
        // Bytes are packed low to high in file order; 4-byte entries keep their fourth byte in the
        // top byte.
        dib.colorTable.push_back(tableEntrySize == 4 ? rgb | static_cast<std::uint32_t>(b[e + 3]) << 24 : rgb);
    }

    // Each row is padded to a multiple of 4 bytes: width 10 at 24 bits is 240 bits, and (240 + 31)
    // / 32 * 4 gives 32 bytes.
    dib.stride = (static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.bitCount) + 31) / 32 * 4;
    dib.pixelOffset = U32(b, 10);
    // Dividing the bytes after pixelOffset by the stride avoids the overflow that multiplying
    // stride by height could cause.
    if (dib.pixelOffset > b.size() || (b.size() - dib.pixelOffset) / dib.stride < static_cast<std::size_t>(dib.height))
        return std::nullopt;
    return dib;
}
