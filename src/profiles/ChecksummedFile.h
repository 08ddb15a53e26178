#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// What reading a fixed-size file closed by its 16-bit additive checksum found.
struct ChecksummedFileCheck {
    enum Status { Good, Missing, Unreadable, NotRegular, WrongSize, BadChecksum };
    Status status = Unreadable;
    int error = 0;           // errno of an Unreadable file
    bool link = false;       // the path is a symbolic link
    std::uintmax_t size = 0; // the file's length as found
    std::size_t expectedSize = 0;
    std::uint16_t storedChecksum = 0;
    std::uint16_t computedChecksum = 0;

    // Why the file is not good, in a few words.
    std::string Describe() const;
};

// Reads a file of exactly image.size() bytes whose last two bytes hold, little-endian, the
// checksum of all before them. image receives the bytes only when the file is good.
ChecksummedFileCheck ReadChecksummedFile(const std::filesystem::path& path, std::span<std::uint8_t> image);
