#pragma once

#include "profiles/FileProblem.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a write did: nothing to report, or why it failed (a NotSaved problem).
struct FileWriteResult {
    std::optional<FileProblem> problem;
    explicit operator bool() const { return !problem; }
};

// Replaces the file at path with bytes, or leaves it untouched: the bytes go to a temporary file
// in the same folder, reach the disk, and only then take the old file's name. Only a regular file
// (or nothing) is replaced; a FIFO, device or folder in its place stays. A symbolic link stays a
// link: the write goes to its target when that is the user's own regular file, and is refused
// otherwise. Temporary files that an earlier process left in that folder for files of the same
// extension (it was killed during a write) are removed first. The folder is not created.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Nothing, or a regular file (links followed), is at path: WriteFileAtomically may replace it.
bool MayReplaceFile(const std::filesystem::path& path);

// "PATH is not a regular file; it was left as it is": what the user is told when MayReplaceFile
// says no.
std::string NotRegularFileMessage(const std::filesystem::path& path);

// The name of a temporary file beside path for one write: ".<name>.tmp<number>".
bool IsTemporaryNameFor(const std::filesystem::path& path, const std::filesystem::path& candidate);

// Whether candidate is a temporary file that a write of a file with path's extension (the very
// name when it has none) would make in path's folder.
bool IsTemporaryOfKind(const std::filesystem::path& path, const std::filesystem::path& candidate);

// The result of reading a file that must have one exact size.
struct FixedSizeRead {
    enum Status { Good, Missing, Unreadable, NotRegular, WrongSize };
    Status status = Unreadable;
    int error = 0;           // errno of an Unreadable file
    bool link = false;       // the path is a symbolic link
    std::uintmax_t size = 0; // the file's length as found
    std::vector<std::uint8_t> bytes;
};

// Reads the file when it is a regular file of exactly size bytes; never reads more than one byte
// beyond, and never waits on a FIFO or device.
FixedSizeRead ReadFixedSizeFile(const std::filesystem::path& path, std::size_t size);
