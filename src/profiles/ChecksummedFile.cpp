/*
 * Checks a fixed-size file that ends in a 16-bit additive checksum: ReadFixedSizeFile enforces the
 * size and the file type, then the stored and computed sums are compared, and Describe turns the
 * resulting ChecksummedFileCheck into a short message.
 */
#include "profiles/ChecksummedFile.h"

#include "profiles/AdditiveChecksum.h"
#include "profiles/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string ChecksummedFileCheck::Describe() const
{
    switch (status) {
    case Good:
        return "good";
    case Missing:
        return "missing";
    case Unreadable:
        return std::string("unreadable: ") + std::strerror(error);
    case NotRegular:
        return "not a regular file";
    case WrongSize:
        return "size is " + std::to_string(size) + " bytes, not " + std::to_string(expectedSize);
    case BadChecksum: {
        char text[64];
        // %04X prints four upper-case hex digits, so the message fits the 64-byte buffer.
        std::snprintf(text, sizeof text, "checksum mismatch (stored 0x%04X, computed 0x%04X)", storedChecksum,
                      computedChecksum);
        return text;
    }
    }
    // Reached only for a status outside the enum.
    return {};
}

ChecksummedFileCheck ReadChecksummedFile(const std::filesystem::path& path, std::span<std::uint8_t> image)
{
    const FixedSizeRead read = ReadFixedSizeFile(path, image.size());
    ChecksummedFileCheck check;
    check.size = read.size;
    check.expectedSize = image.size();
    check.error = read.error;
    check.link = read.link;
    // The statuses of a read are the first of a check's, in the same order.
    static_assert(int(ChecksummedFileCheck::Missing) == int(FixedSizeRead::Missing)
                  && int(ChecksummedFileCheck::Unreadable) == int(FixedSizeRead::Unreadable)
                  && int(ChecksummedFileCheck::NotRegular) == int(FixedSizeRead::NotRegular)
                  && int(ChecksummedFileCheck::WrongSize) == int(FixedSizeRead::WrongSize));
    if (read.status != FixedSizeRead::Good) {
        check.status = static_cast<ChecksummedFileCheck::Status>(read.status);
        return check;
    }
    const std::size_t span = image.size() - 2;
    // Little-endian: bytes 0x34 then 0x12 give 0x1234.
    check.storedChecksum = static_cast<std::uint16_t>(read.bytes[span] | (read.bytes[span + 1] << 8));
    // The sum covers only the bytes before the two checksum bytes.
    check.computedChecksum = AdditiveChecksum(read.bytes.data(), span);
    check.status =
        check.storedChecksum == check.computedChecksum ? ChecksummedFileCheck::Good : ChecksummedFileCheck::BadChecksum;
    // The whole file, checksum included, is copied; on any other status image keeps what it held.
    if (check.status == ChecksummedFileCheck::Good)
        std::copy(read.bytes.begin(), read.bytes.end(), image.begin());
    return check;
}
