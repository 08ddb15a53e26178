/*
 * Maps each profile slot to a file in the config folder under the user data path, and loads,
 * saves, exports and imports profile records as raw bytes guarded by a checksum. An index selects
 * one slot and a negative index all of them. Loading marks in FileKept each slot whose file was
 * unusable yet not to be replaced; SaveProfiles skips those slots until SaveProfileOnPurpose
 * clears the mark.
 */
#include "profiles/ProfileFiles.h"

#include "profiles/AtomicFile.h"
#include "profiles/ProfileLimits.h"
#include "profiles/WorkingFile.h"

#include <span>

namespace {

constexpr const char* kProfileFolderName = "config";

bool Covers(int index, int profile)
{
    // Covers(-1, 3) and Covers(3, 3) are true; Covers(2, 3) is false.
    return index < 0 || index == profile;
}

std::span<const std::uint8_t> BytesOf(const ProfileRecord& record)
{
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

FileWriteResult WriteProfile(ProfileRecord& record, const std::filesystem::path& path)
{
    // Set in the record itself before its bytes are taken, so the profile in memory holds the
    // checksum that was written.
    record.Checksum.Set(ProfileChecksum(record));
    return WriteFileAtomically(path, BytesOf(record));
}

} // namespace

std::filesystem::path ProfileFileName(const std::filesystem::path& userData, int index)
{
    const std::filesystem::path folder = userData / kProfileFolderName;
    if (index < 0 || index >= static_cast<int>(kProfileCount))
        return folder / "";
    return folder / ("Default" + std::to_string(index + 1) + ".pro");
}

ChecksummedFileCheck ReadProfileFile(const std::filesystem::path& path, ProfileRecord& record)
{
    return ReadChecksummedFile(path, std::span(reinterpret_cast<std::uint8_t*>(&record), sizeof record));
}

std::vector<FileProblem> LoadProfiles(ProfileSet& set, AppSettings& settings, const std::filesystem::path& userData,
                                      int index)
{
    std::vector<FileProblem> problems;
    if (index >= static_cast<int>(kProfileCount))
        return problems;
    ProfileBusyGuard busy(set);
    for (int j = 0; j < static_cast<int>(kProfileCount); ++j) {
        if (!Covers(index, j))
            continue;
        const auto slot = static_cast<std::size_t>(j);
        ProfileRecord& record = set.Profiles[slot];
        const std::filesystem::path path = ProfileFileName(userData, j);
        const WorkingFileLoad load = ResolveWorkingFile(path, ReadProfileFile(path, record));
        // Such a slot is reset in memory below, but its file is left on disk.
        set.FileKept[slot] = !load.good && !load.writeFactory;
        if (load.problem)
            problems.push_back(*load.problem);
        if (load.good) {
            ApplyProfileLimits(record);
            continue;
        }
        ResetProfiles(set, j);
        // A factory file that cannot be written loses nothing; the next save reports it.
        if (load.writeFactory)
            SaveProfiles(set, userData, j);
    }
    ReadDeviceCpiLevel(settings, userData);
    // A last device CPI level in range overrides the current profile's stored level; a negative
    // one leaves it.
    if (settings.LastDeviceCpiLevel >= 0 && settings.LastDeviceCpiLevel <= kMaxCurrentCpiLevel)
        set.Profiles[static_cast<std::size_t>(settings.CurrentProfile)].CurrentCpiLevel =
            static_cast<std::uint8_t>(settings.LastDeviceCpiLevel);
    set.CurrentProfileIndex = settings.CurrentProfile;
    return problems;
}

std::vector<FileProblem> SaveProfiles(ProfileSet& set, const std::filesystem::path& userData, int index)
{
    std::vector<FileProblem> problems;
    if (index >= static_cast<int>(kProfileCount))
        return problems;
    ProfileBusyGuard busy(set);
    std::error_code error;
    // Failure is not reported here; a missing folder shows up as failed profile writes.
    std::filesystem::create_directories(ProfileFileName(userData, -1), error);
    for (int j = 0; j < static_cast<int>(kProfileCount); ++j) {
        const auto slot = static_cast<std::size_t>(j);
        if (!Covers(index, j) || set.FileKept[slot])
            continue;
        if (const FileWriteResult written = WriteProfile(set.Profiles[slot], ProfileFileName(userData, j)); !written)
            problems.push_back(*written.problem);
    }
    return problems;
}

std::vector<FileProblem> SaveProfileOnPurpose(ProfileSet& set, const std::filesystem::path& userData, int index)
{
    if (index >= 0 && index < static_cast<int>(kProfileCount))
        set.FileKept[static_cast<std::size_t>(index)] = false;
    // Every slot is saved, so other slots that are not kept are written again too.
    return SaveProfiles(set, userData, kAllProfiles);
}

FileWriteResult ExportProfile(ProfileSet& set, const std::filesystem::path& path)
{
    return WriteProfile(set.Current(), path);
}

bool ImportProfile(ProfileSet& set, const std::filesystem::path& path)
{
    ProfileRecord record;
    // A record whose check is not good leaves the current profile unchanged.
    if (ReadProfileFile(path, record).status != ChecksummedFileCheck::Good)
        return false;
    ApplyProfileLimits(record);
    set.Current() = record;
    return true;
}
