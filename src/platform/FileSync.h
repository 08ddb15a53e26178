#pragma once

#include <cstdio>
#include <filesystem>

// Pushes what was written to an open file down to the disk, so that a rename that follows
// never exposes an empty or partial file after a crash. False when the system reports an error.
bool SyncFileToDisk(std::FILE* file);

// Makes a rename inside the folder itself survive a crash. Failures are ignored: the data is
// already safe, only the new name might be lost.
void SyncFolderToDisk(const std::filesystem::path& folder);
