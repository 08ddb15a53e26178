#pragma once

#include "profiles/AppSettings.h"
#include "profiles/ChecksummedFile.h"
#include "profiles/ProfileSet.h"

#include <filesystem>
#include <vector>

// The working file of profile index 0..4: config/Default1.pro .. Default5.pro in the user's
// folder; for any other index the config folder itself.
std::filesystem::path ProfileFileName(const std::filesystem::path& userData, int index);

// Fills record (the raw bytes, nothing brought into range) only when the file is good.
ChecksummedFileCheck ReadProfileFile(const std::filesystem::path& path, ProfileRecord& record);

// Reads the working file of one profile (index 0..4) or all (negative); a missing or damaged
// file is replaced by the factory profile of its slot, in memory and on disk. Something other
// than a regular file in a working file's place (a FIFO, device or folder) counts as damaged but
// stays where it is; those paths are returned for the caller to report (NotRegularFileMessage).
// Then takes the receiver's last reported CPI level into the profile last written to it, and
// makes that profile current. Throws IniConversionError when "currentDpi.ini" holds a malformed
// number.
std::vector<std::filesystem::path> LoadProfiles(ProfileSet& set, AppSettings& settings,
                                                const std::filesystem::path& userData, int index);

// Writes the working file of one profile (index 0..4) or all (negative), creating the config
// folder. A file that cannot be written is skipped; false when any was.
bool SaveProfiles(ProfileSet& set, const std::filesystem::path& userData, int index);

// Writes the current profile to path; the folder is not created. False when it could not be written.
bool ExportProfile(ProfileSet& set, const std::filesystem::path& path);

// Replaces the current profile with a good file; false and no change otherwise.
bool ImportProfile(ProfileSet& set, const std::filesystem::path& path);
