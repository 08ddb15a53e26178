#include "profiles/ProfileFiles.h"

#include "profiles/AtomicFile.h"
#include "profiles/ProfileLimits.h"

#include <span>

namespace {

constexpr const char* ProfileFolderName = "config";

bool Covers(int index, int profile) { return index < 0 || index == profile; }

std::span<const std::uint8_t> BytesOf(const ProfileRecord& record)
{
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

bool WriteProfile(ProfileRecord& record, const std::filesystem::path& path)
{
    record.Checksum.Set(ProfileChecksum(record));
    return WriteFileAtomically(path, BytesOf(record));
}

} // namespace

std::filesystem::path ProfileFileName(const std::filesystem::path& userData, int index)
{
    const std::filesystem::path folder = userData / ProfileFolderName;
    if (index < 0 || index >= static_cast<int>(ProfileCount))
        return folder / "";
    return folder / ("Default" + std::to_string(index + 1) + ".pro");
}

ChecksummedFileCheck ReadProfileFile(const std::filesystem::path& path, ProfileRecord& record)
{
    return ReadChecksummedFile(path, std::span(reinterpret_cast<std::uint8_t*>(&record), sizeof record));
}

void LoadProfiles(ProfileSet& set, AppSettings& settings, const std::filesystem::path& userData, int index)
{
    if (index >= static_cast<int>(ProfileCount))
        return;
    ProfileBusyGuard busy(set);
    for (int j = 0; j < static_cast<int>(ProfileCount); ++j) {
        if (!Covers(index, j))
            continue;
        ProfileRecord& record = set.Profiles[static_cast<std::size_t>(j)];
        if (ReadProfileFile(ProfileFileName(userData, j), record).status == ChecksummedFileCheck::Good) {
            ApplyProfileLimits(record);
        } else {
            ResetProfiles(set, j);
            SaveProfiles(set, userData, j);
        }
    }
    ReadDeviceCpiLevel(settings, userData);
    if (settings.LastDeviceCpiLevel >= 0 && settings.LastDeviceCpiLevel <= MaxCurrentCpiLevel)
        set.Profiles[static_cast<std::size_t>(settings.CurrentProfile)].CurrentCpiLevel =
            static_cast<std::uint8_t>(settings.LastDeviceCpiLevel);
    set.CurrentProfileIndex = settings.CurrentProfile;
}

bool SaveProfiles(ProfileSet& set, const std::filesystem::path& userData, int index)
{
    if (index >= static_cast<int>(ProfileCount))
        return true;
    ProfileBusyGuard busy(set);
    std::error_code error;
    std::filesystem::create_directories(ProfileFileName(userData, -1), error);
    bool allWritten = true;
    for (int j = 0; j < static_cast<int>(ProfileCount); ++j)
        if (Covers(index, j))
            allWritten &= WriteProfile(set.Profiles[static_cast<std::size_t>(j)], ProfileFileName(userData, j));
    return allWritten;
}

bool ExportProfile(ProfileSet& set, const std::filesystem::path& path)
{
    return WriteProfile(set.Current(), path);
}

bool ImportProfile(ProfileSet& set, const std::filesystem::path& path)
{
    ProfileRecord record;
    if (ReadProfileFile(path, record).status != ChecksummedFileCheck::Good)
        return false;
    ApplyProfileLimits(record);
    set.Current() = record;
    return true;
}
