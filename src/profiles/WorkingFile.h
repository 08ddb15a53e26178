#pragma once

#include "profiles/ChecksummedFile.h"
#include "profiles/FileProblem.h"

#include <cstddef>
#include <filesystem>
#include <optional>

// Damaged copies kept beside a working file; older ones are removed.
inline constexpr std::size_t kKeptDamagedCopies = 3;

// Renames a damaged file to "NAME.damaged-YYYYMMDD-HHMMSS" (local time) beside it and removes the
// oldest such copies beyond kKeptDamagedCopies. A SetAside problem naming the new path, or a Kept
// one with the errno when the file could not be moved.
FileProblem SetAsideDamagedFile(const std::filesystem::path& path);

// What becomes of a working file (a profile or the macro file) that was read.
struct WorkingFileLoad {
    bool good = false;                  // its contents are taken
    bool writeFactory = false;          // missing, or damaged and set aside: the factory contents go there
    std::optional<FileProblem> problem; // what the user is told
};

// A file that cannot be read (permissions, I/O error, not a regular file, a link that leads to
// nothing good) is not damaged: it is kept, and nothing is written in its place. A damaged one is
// set aside first. contentsValid: what the file holds passes the checks beyond its checksum.
WorkingFileLoad ResolveWorkingFile(const std::filesystem::path& path, const ChecksummedFileCheck& check,
                                   bool contentsValid = true);
