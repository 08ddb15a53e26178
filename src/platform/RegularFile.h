#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// What reading a file found. Only a regular file is read: a FIFO, device or folder put where a
// file belongs is reported as such, and opening it never waits (a FIFO without a writer would
// hold an ordinary open forever).
struct RegularFileRead {
    enum Status { Read, Missing, Unreadable, NotRegular };
    Status status = Unreadable;
    int error = 0;                   // errno of an Unreadable file
    bool link = false;               // the path itself is a symbolic link (whatever it points to)
    std::uintmax_t size = 0;         // the file's length when it was opened
    std::vector<std::uint8_t> bytes; // its first bytes, at most as many as asked for
};

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The owner of what path names, links followed; false when it cannot be told.
bool IsOwnedByUser(const std::filesystem::path& path);
