#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Replaces the file at path with bytes, or leaves it untouched: the bytes go to a temporary file
// in the same folder, reach the disk, and only then take the old file's name. The folder is not
// created. False when anything failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The result of reading a file that must have one exact size.
struct FixedSizeRead {
    enum Status { Good, Unreadable, WrongSize };
    Status status = Unreadable;
    std::uintmax_t size = 0; // the file's length as found
    std::vector<std::uint8_t> bytes;
};

// Reads the file when it is exactly size bytes long; never reads more than one byte beyond.
FixedSizeRead ReadFixedSizeFile(const std::filesystem::path& path, std::size_t size);
