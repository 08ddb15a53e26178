#pragma once

#include "profiles/AppSettings.h"
#include "profiles/AtomicFile.h"
#include "profiles/ChecksummedFile.h"
#include "profiles/FileProblem.h"
#include "profiles/ProfileSet.h"

#include <filesystem>
#include <vector>

// The working file of profile index 0..4: config/Default1.pro .. Default5.pro in the user's
// folder; for any other index the config folder itself.
std::filesystem::path ProfileFileName(const std::filesystem::path& userData, int index);

// Fills record (the raw bytes, nothing brought into range) only when the file is good.
ChecksummedFileCheck ReadProfileFile(const std::filesystem::path& path, ProfileRecord& record);

// Reads the working file of one profile (index 0..4) or all (negative); a missing file is
// replaced by the factory profile of its slot, in memory and on disk, and a damaged one is set
// aside first (SetAsideDamagedFile). A file that cannot be read (ResolveWorkingFile) gives the
// factory profile in memory only and marks the slot FileKept. What the user must be told is
// returned. Then takes the receiver's last reported CPI level into the profile last written to
// it, and makes that profile current. Throws IniConversionError when "currentDpi.ini" holds a
// malformed number.
std::vector<FileProblem> LoadProfiles(ProfileSet& set, AppSettings& settings, const std::filesystem::path& userData,
                                      int index);

// Writes the working file of one profile (index 0..4) or all (negative), creating the config
// folder; slots marked FileKept are passed by. Returns the files that could not be written.
std::vector<FileProblem> SaveProfiles(ProfileSet& set, const std::filesystem::path& userData, int index);

// The user saves profile index on purpose: a working file that was kept unread is now replaced
// too. Then SaveProfiles for all.
std::vector<FileProblem> SaveProfileOnPurpose(ProfileSet& set, const std::filesystem::path& userData, int index);

// Writes the current profile to path; the folder is not created.
FileWriteResult ExportProfile(ProfileSet& set, const std::filesystem::path& path);

// Replaces the current profile with a good file; false and no change otherwise.
bool ImportProfile(ProfileSet& set, const std::filesystem::path& path);
