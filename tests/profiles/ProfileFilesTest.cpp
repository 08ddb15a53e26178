/*
 * Exercises loading, saving, importing and exporting the five profile slot files of a user folder
 * through LoadProfiles, SaveProfiles, SaveProfileOnPurpose, ImportProfile and ExportProfile. Each
 * test writes files with WriteBytes and runs these calls on the fixture's shared ProfileSet and
 * AppSettings. It then compares the returned FileProblem list, the in-memory records and the bytes
 * left on disk with FactoryProfile and CustomProfile images. Damaged, missing, non-regular,
 * unreadable, linked and unwritable files are checked for whether they are replaced, set aside,
 * kept or reported. Cases that need root skip themselves otherwise.
 */
#include "profiles/ProfileFiles.h"
#include "profiles/AtomicFile.h"
#include "profiles/IniValues.h"
#include "profiles/ProfileLimits.h"
#include "profiles/WorkingFile.h"
#include "support/NonRegularFiles.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

std::vector<std::uint8_t> BytesOf(const ProfileRecord& record)
{
    // The file images in these tests are compared with these raw object bytes, so a saved profile
    // file is expected to be exactly sizeof(ProfileRecord) bytes in the struct's own layout.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    return {bytes, bytes + sizeof record};
}

bool SameRecord(const ProfileRecord& a, const ProfileRecord& b)
{
    // Every byte is compared, including the stored checksum, so two records that differ anywhere
    // count as different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A valid profile that differs from every factory profile.
ProfileRecord CustomProfile(const char16_t* name)
{
    // Starting from slot 0's factory record keeps every field in range; the edits below then make
    // it match no factory image.
    ProfileRecord record = FactoryProfile(0);
    record.ProfileName.Set(name);
    record.ProfileColor[0] = 3;
    record.ButtonSlots[2].Action.SingleKey = 50;
    // The checksum is recomputed after all edits; with a stale checksum, loading would treat the
    // file as damaged and replace it.
    record.Checksum.Set(ProfileChecksum(record));
    return record;
}

class ProfileFilesTest : public ::testing::Test {
protected:
    // Each test gets its own empty user folder; the profile files live in its config subfolder.
    TempFolder user_;
    // Shared by all calls within one test, so a later call sees whatever an earlier load or save
    // left in memory.
    ProfileSet set_;
    AppSettings settings_;

    // For example, index 2 gives config/Default3.pro under the test's user folder.
    std::filesystem::path File(int index) const { return ProfileFileName(user_.Path(), index); }
    void WriteAll(const char16_t* name)
    {
        // All five slots get the same valid custom record, so any slot that later reads as its
        // factory record shows that slot was reset.
        for (int i = 0; i < 5; ++i)
            WriteBytes(File(i), BytesOf(CustomProfile(name)));
    }
};

TEST_F(ProfileFilesTest, FileNamesFollowTheSlotNumber)
{
    // Slot indices start at 0 while file names count from 1.
    EXPECT_EQ(ProfileFileName("/u", 0), "/u/config/Default1.pro");
    EXPECT_EQ(ProfileFileName("/u", 4), "/u/config/Default5.pro");
    // Indices outside 0 to 4 give the config folder itself, ending in a slash; later tests use -1
    // this way to get the folder path.
    EXPECT_EQ(ProfileFileName("/u", 5), "/u/config/");
    EXPECT_EQ(ProfileFileName("/u", -1), "/u/config/");
}

TEST_F(ProfileFilesTest, AnEmptyFolderGetsFiveFactoryFiles)
{
    // Index -1 loads every slot; with no files present, each slot's factory record is written out
    // and also put in memory.
    LoadProfiles(set_, settings_, user_.Path(), -1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadBytes(File(i)), BytesOf(FactoryProfile(i))) << "slot " << i;
        EXPECT_TRUE(SameRecord(set_.Profiles[i], FactoryProfile(i))) << "slot " << i;
    }
    // The busy flag raised during loading is cleared again when LoadProfiles returns.
    EXPECT_FALSE(set_.ProfileBusy);
}

// One named way of corrupting a valid file image; the name also becomes the test instance name.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

class DamagedProfileFileTest : public ProfileFilesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedProfileFileTest, IsReplacedByTheFactoryProfileOfItsSlot)
{
    // Every slot starts valid so that only slot 2 differs; the damage is applied to a fresh copy
    // of the same custom bytes.
    WriteAll(u"Mine");
    std::vector<std::uint8_t> bytes = BytesOf(CustomProfile(u"Mine"));
    GetParam().damage(bytes);
    WriteBytes(File(2), bytes);

    const std::vector<FileProblem> problems = LoadProfiles(set_, settings_, user_.Path(), -1);

    // The damaged slot is reset to its own factory record, slot 2's and not slot 0's, in memory
    // and on disk.
    EXPECT_TRUE(SameRecord(set_.Profiles[2], FactoryProfile(2)));
    EXPECT_EQ(ReadBytes(File(2)), BytesOf(FactoryProfile(2)));
    // The damaged file is set aside beside it, whole, and the user is told where.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, FileProblem::SetAside);
    EXPECT_EQ(problems[0].path, File(2));
    EXPECT_EQ(problems[0].setAsideTo.parent_path(), File(2).parent_path());
    // The set-aside name starts with the damaged file's own name, so the copy can be traced back
    // to its slot.
    EXPECT_TRUE(problems[0].setAsideTo.filename().string().starts_with("Default3.pro.damaged-"));
    // The copy holds the damaged bytes unchanged, even in the empty and over-long cases.
    EXPECT_EQ(ReadBytes(problems[0].setAsideTo), bytes);
    // A second load finds the newly written factory file valid, so the problem is not reported
    // again.
    EXPECT_TRUE(LoadProfiles(set_, settings_, user_.Path(), -1).empty()) << "told once";
    // The four other slots are untouched, both in memory and on disk.
    for (const int other : {0, 1, 3, 4}) {
        EXPECT_TRUE(SameRecord(set_.Profiles[other], CustomProfile(u"Mine"))) << "slot " << other;
        EXPECT_EQ(ReadBytes(File(other)), BytesOf(CustomProfile(u"Mine"))) << "slot " << other;
    }
}

// The cases cover a file one byte short or long (1760 or 1762 bytes instead of 1761), an empty
// file, a bit flipped at offset 900, and a bit flipped in the low (1759) or high (1760) byte of
// the stored checksum. The last argument turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedProfileFileTest,
                         ::testing::Values(DamageCase{"Short", [](auto& b) { b.pop_back(); }},
                                           DamageCase{"Long", [](auto& b) { b.push_back(0); }},
                                           DamageCase{"Empty", [](auto& b) { b.clear(); }},
                                           DamageCase{"ByteInTheMiddle", [](auto& b) { b[900] ^= 0x01; }},
                                           DamageCase{"ChecksumLow", [](auto& b) { b[1759] ^= 0x01; }},
                                           DamageCase{"ChecksumHigh", [](auto& b) { b[1760] ^= 0x80; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// File 0 is removed, and file 1 is replaced by a directory of the same name. The missing slot gets
// a new factory file, the directory slot falls back to its factory record in memory, and slot 3
// shows that the other slots keep their custom data.
TEST_F(ProfileFilesTest, AMissingFileIsRecreatedAndAFolderInItsPlaceResetsTheSlot)
{
    WriteAll(u"Mine");
    std::filesystem::remove(File(0));
    std::filesystem::remove(File(1));
    std::filesystem::create_directory(File(1));
    LoadProfiles(set_, settings_, user_.Path(), -1);
    EXPECT_EQ(ReadBytes(File(0)), BytesOf(FactoryProfile(0)));
    EXPECT_TRUE(SameRecord(set_.Profiles[1], FactoryProfile(1)));
    EXPECT_TRUE(SameRecord(set_.Profiles[3], CustomProfile(u"Mine")));
}

// Parameterised over every kind in kNonRegularKinds; MakeNonRegular creates one of them in place
// of slot 2's file.
class NonRegularProfileFileTest : public ProfileFilesTest, public ::testing::WithParamInterface<NonRegularKind> {};

// Counts as damaged in memory, is reported, and is never replaced: not by loading, not by saving.
TEST_P(NonRegularProfileFileTest, ResetsTheSlotAndIsLeftAndReported)
{
    WriteAll(u"Mine");
    std::filesystem::remove(File(2));
    MakeNonRegular(File(2), GetParam());
    // Loading reports slot 2 exactly once, as Kept with the reason NotRegular.
    const std::vector<FileProblem> problems = LoadProfiles(set_, settings_, user_.Path(), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], FileProblem::Of(FileProblem::Kept, File(2), FileProblem::NotRegular));
    EXPECT_TRUE(SameRecord(set_.Profiles[2], FactoryProfile(2)));
    EXPECT_TRUE(SameRecord(set_.Profiles[3], CustomProfile(u"Mine")));
    // A full save skips the kept slot without reporting it, and slot 3's file is still written as
    // usual.
    EXPECT_TRUE(SaveProfiles(set_, user_.Path(), -1).empty()) << "a kept file is passed by";
    // Saving that slot on purpose is refused with a NotSaved problem, and the special file stays
    // as it was.
    const std::vector<FileProblem> onPurpose = SaveProfileOnPurpose(set_, user_.Path(), 2);
    ASSERT_EQ(onPurpose.size(), 1u);
    EXPECT_EQ(onPurpose[0].kind, FileProblem::NotSaved);
    EXPECT_TRUE(IsStillNonRegular(File(2), GetParam()));
    EXPECT_EQ(ReadBytes(File(3)), BytesOf(CustomProfile(u"Mine")));
    // Importing from the special file fails as well.
    EXPECT_FALSE(ImportProfile(set_, File(2)));
    EXPECT_EQ(NotRegularFileMessage(File(2)), File(2).string() + " is not a regular file; it was left as it is");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularProfileFileTest, ::testing::ValuesIn(kNonRegularKinds),
                         [](const auto& info) { return NameOf(info.param); });

// Each round damages slot 0 with a one-byte file holding the round number and reloads only slot 0,
// which sets aside one copy per round. With kKeptDamagedCopies copies kept, running two more
// rounds than that must leave only the newest copies and delete the two oldest.
TEST_F(ProfileFilesTest, OnlyTheNewestDamagedCopiesAreKept)
{
    WriteAll(u"Mine");
    std::vector<std::filesystem::path> asides;
    for (std::uint8_t round = 0; round < kKeptDamagedCopies + 2; ++round) {
        WriteBytes(File(0), {round});
        const std::vector<FileProblem> problems = LoadProfiles(set_, settings_, user_.Path(), 0);
        ASSERT_EQ(problems.size(), 1u);
        asides.push_back(problems[0].setAsideTo);
    }
    for (std::size_t i = 0; i < asides.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(asides[i]), i >= asides.size() - kKeptDamagedCopies) << asides[i];
    // The newest copy holds the last round's byte, kKeptDamagedCopies + 1, because rounds count
    // from 0.
    EXPECT_EQ(ReadBytes(asides.back()), std::vector<std::uint8_t>{kKeptDamagedCopies + 1});
}

// A file the user cannot read, by its mode or because another user owns it, is not damaged:
// it is reported, the slot holds the factory profile in memory, and nothing replaces the file
// until that profile is saved on purpose.
struct UnreadableCase {
    const char* name;
    // When true, the file is given to root with owner read permission only; otherwise it keeps its
    // owner and loses all permissions.
    bool ownedByOther;
};

class UnreadableProfileFileTest : public ProfileFilesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableProfileFileTest, IsKeptUntilSavedOnPurpose)
{
    // Only root can make a file owned by root, so that case is skipped for other users.
    if (GetParam().ownedByOther && !RunningAsRoot())
        GTEST_SKIP() << "a file of another user can only be made by root";
    WriteAll(u"Mine");
    GiveToUnprivilegedUser(user_.Path());
    const std::vector<std::uint8_t> mine = BytesOf(CustomProfile(u"Mine"));
    if (GetParam().ownedByOther) {
        ASSERT_EQ(::chown(File(1).c_str(), 0, 0), 0);
    }
    std::filesystem::permissions(File(1), GetParam().ownedByOther ? std::filesystem::perms::owner_read
                                                                  : std::filesystem::perms::none);

    // The lambda records, in one string, each problem as kind, file name and error number. It also
    // records whether slot 1 holds its factory record, how many problems the full save returned,
    // and whether slot 1's file could be read.
    const std::string result = RunUnprivileged([&] {
        std::string seen;
        for (const FileProblem& problem : LoadProfiles(set_, settings_, user_.Path(), -1))
            seen += std::to_string(problem.kind) + ":" + problem.path.filename().string() + ":"
                    + std::to_string(problem.error) + ";";
        seen += SameRecord(set_.Profiles[1], FactoryProfile(1)) ? "factory;" : "other;";
        seen += std::to_string(SaveProfiles(set_, user_.Path(), -1).size()) + ";";
        seen += ReadBytes(File(1)).empty() ? "unread;" : "read;";
        return seen;
    });
    // The expected string is one problem for Default2.pro with kind value 0 and EACCES, slot 1 at
    // its factory record, a full save with no problems, and the file still unreadable.
    EXPECT_EQ(result, "0:Default2.pro:" + std::to_string(EACCES) + ";factory;0;unread;");
    // Permissions are opened just long enough to check that loading and saving left the custom
    // bytes whole, then closed again for the on-purpose save.
    ASSERT_EQ(::chmod(File(1).c_str(), 0600), 0);
    EXPECT_EQ(ReadBytes(File(1)), mine) << "the file is whole after loading and saving all";
    ASSERT_EQ(::chmod(File(1).c_str(), 0), 0);

    // Saving that profile on purpose replaces it.
    const std::string saved = RunUnprivileged([&] {
        // A fresh load puts the factory record back into slot 1 before that slot is saved on
        // purpose.
        LoadProfiles(set_, settings_, user_.Path(), -1);
        return std::to_string(SaveProfileOnPurpose(set_, user_.Path(), 1).size());
    });
    EXPECT_EQ(saved, "0");
    // The unreadable file has now been replaced by slot 1's factory image.
    EXPECT_EQ(ReadBytes(File(1)), BytesOf(FactoryProfile(1)));
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableProfileFileTest,
                         ::testing::Values(UnreadableCase{"ByMode", false}, UnreadableCase{"ByOwner", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Slot 0's file becomes a symlink to a file in another folder. Loading reads through the link, and
// a full save writes the edited record into the target while leaving the link in place.
TEST_F(ProfileFilesTest, ALinkStaysALinkAndIsWrittenThroughOnlyToTheUsersOwnFile)
{
    WriteAll(u"Mine");
    TempFolder elsewhere;
    const std::filesystem::path target = elsewhere / "kept.pro";
    WriteBytes(target, BytesOf(CustomProfile(u"Linked")));
    std::filesystem::remove(File(0));
    std::filesystem::create_symlink(target, File(0));

    EXPECT_TRUE(LoadProfiles(set_, settings_, user_.Path(), -1).empty());
    EXPECT_TRUE(SameRecord(set_.Profiles[0], CustomProfile(u"Linked")));
    set_.Profiles[0].ProfileColor[1] = 7;
    EXPECT_TRUE(SaveProfiles(set_, user_.Path(), -1).empty());
    EXPECT_TRUE(std::filesystem::is_symlink(File(0)));
    EXPECT_EQ(ReadBytes(target), BytesOf(set_.Profiles[0]));

    // The target belongs to someone else: refused and said so, the target untouched.
    const TestUser other{::geteuid() + 1, ::getegid()};
    // The second part needs the target owned by another user id; without root, or if chown fails,
    // the rest is skipped.
    if (!RunningAsRoot() || ::chown(target.c_str(), other.uid, other.gid) != 0)
        GTEST_SKIP() << "a file of another user can only be made by root";
    const std::vector<std::uint8_t> before = ReadBytes(target);
    set_.Profiles[0].ProfileColor[1] = 8;
    // With a foreign-owned target, the save reports NotSaved with the reason ForeignLink and
    // writes nothing through the link.
    const std::vector<FileProblem> refused = SaveProfiles(set_, user_.Path(), -1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], FileProblem::Of(FileProblem::NotSaved, File(0), FileProblem::ForeignLink));
    EXPECT_EQ(ReadBytes(target), before);
    EXPECT_TRUE(std::filesystem::is_symlink(File(0)));
}

// A dangling link for slot 4 is reported as Kept with the reason Link. Saving neither replaces the
// link nor creates its missing target.
TEST_F(ProfileFilesTest, ALinkToNothingGoodIsKept)
{
    WriteAll(u"Mine");
    std::filesystem::remove(File(4));
    std::filesystem::create_symlink(user_ / "gone.pro", File(4));
    const std::vector<FileProblem> problems = LoadProfiles(set_, settings_, user_.Path(), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], FileProblem::Of(FileProblem::Kept, File(4), FileProblem::Link));
    EXPECT_TRUE(SaveProfiles(set_, user_.Path(), -1).empty());
    EXPECT_TRUE(std::filesystem::is_symlink(File(4)));
    EXPECT_FALSE(std::filesystem::exists(user_ / "gone.pro"));
}

// A full disk and a read-only folder: every file that was not written is named with its reason,
// and the old files are whole.
TEST_F(ProfileFilesTest, AFailedSaveIsReportedAndLeavesTheOldFilesWhole)
{
    // Mounting a tmpfs or a read-only bind mount needs root.
    if (!RunningAsRoot())
        GTEST_SKIP() << kNeedsRootToMount;
    WriteAll(u"Mine");
    // Index -1 yields the config folder path, which each case mounts over.
    const std::filesystem::path folder = ProfileFileName(user_.Path(), -1);
    // Each case mounts something over the folder and names the errno that every save must report.
    const struct {
        const char* name;
        std::function<std::optional<TestMount>()> mount;
        int error;
    } cases[] = {
        {"full tmpfs", [&] { return TestMount::Tmpfs(folder, 5 * 4096); }, ENOSPC},
        {"read-only bind mount", [&] { return TestMount::ReadOnly(folder); }, EROFS},
    };
    for (const auto& c : cases) {
        // The tmpfs is five 4096-byte blocks, one per profile file, so once WriteAll has filled
        // them no room is left for new data.
        std::optional<TestMount> mounted = c.mount();
        ASSERT_TRUE(mounted) << c.name;
        WriteAll(u"Mine"); // fills the small tmpfs; no effect (and no error) on the read-only one
        // Every slot is edited in memory, so each save would change its file.
        for (int i = 0; i < 5; ++i)
            set_.Profiles[i] = CustomProfile(u"Edited");
        const std::vector<FileProblem> problems = SaveProfiles(set_, user_.Path(), -1);
        // All five slots fail and are reported in slot order, each with the case's errno.
        ASSERT_EQ(problems.size(), 5u) << c.name;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(problems[i], FileProblem::Of(FileProblem::NotSaved, File(i), FileProblem::SystemError, c.error))
                << c.name << " " << i;
            // A failed save leaves each file's previous bytes in place.
            EXPECT_EQ(ReadBytes(File(i)), BytesOf(CustomProfile(u"Mine"))) << c.name << " " << i;
        }
        // Exporting into the same folder fails too.
        EXPECT_FALSE(ExportProfile(set_, folder / "export.pro")) << c.name;
    }
}

TEST_F(ProfileFilesTest, LoadingOneSlotLeavesTheOthersAlone)
{
    WriteAll(u"Mine");
    // Slot 0 is given slot 4's factory record as a marker; loading only index 3 must read slot 3
    // and leave the marker alone.
    set_.Profiles[0] = FactoryProfile(4);
    LoadProfiles(set_, settings_, user_.Path(), 3);
    EXPECT_TRUE(SameRecord(set_.Profiles[3], CustomProfile(u"Mine")));
    EXPECT_TRUE(SameRecord(set_.Profiles[0], FactoryProfile(4)));
}

struct CpiLevelCase {
    // The text written as the DPI value of currentDpi.ini.
    const char* dpi;
    int currentProfile;
    int expectedLevel; // of the profile currentProfile
};

class LastDeviceCpiLevelTest : public ProfileFilesTest, public ::testing::WithParamInterface<CpiLevelCase> {};

TEST_P(LastDeviceCpiLevelTest, GoesIntoTheProfileLastWrittenWhenInRange)
{
    WriteAll(u"Mine");
    WriteText(user_ / "currentDpi.ini", std::string("[Setting]\nDPI=") + GetParam().dpi + "\n");
    // CurrentProfile selects both the profile index after loading and the profile that receives
    // the device level.
    settings_.CurrentProfile = GetParam().currentProfile;
    LoadProfiles(set_, settings_, user_.Path(), -1);
    EXPECT_EQ(set_.CurrentProfileIndex, GetParam().currentProfile);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(set_.Profiles[i].CurrentCpiLevel, i == GetParam().currentProfile ? GetParam().expectedLevel : 2);
    // The settings keep the raw number even when it is out of range, for example -7.
    EXPECT_EQ(settings_.LastDeviceCpiLevel, std::stoi(GetParam().dpi));
}

INSTANTIATE_TEST_SUITE_P(Levels, LastDeviceCpiLevelTest,
                         ::testing::Values(CpiLevelCase{"4", 3, 4}, CpiLevelCase{"0", 0, 0}, CpiLevelCase{"5", 1, 5},
                                           CpiLevelCase{"6", 1, 2}, CpiLevelCase{"-1", 4, 2},
                                           CpiLevelCase{"-7", 2, 2}));

TEST_F(ProfileFilesTest, AMalformedDeviceLevelStopsLoadingButReleasesBusy)
{
    WriteText(user_ / "currentDpi.ini", "[Setting]\nDPI=x\n");
    // A DPI that is not a number throws IniConversionError out of LoadProfiles, yet the busy flag
    // is still cleared on the way out.
    EXPECT_THROW(LoadProfiles(set_, settings_, user_.Path(), -1), IniConversionError);
    EXPECT_FALSE(set_.ProfileBusy);
}

TEST_F(ProfileFilesTest, OutOfRangeValuesAreBroughtIntoRangeWhenRead)
{
    ProfileRecord record = FactoryProfile(0);
    // Each field below is set past its limit and the checksum is recomputed, so the file passes
    // the checksum check and only range limiting changes it.
    record.CurrentCpiLevel = 9;
    record.CpiLevels[1].CpiIndex = 200;
    record.CpiLevels[4].G = 12;
    record.Brightness = 4;
    record.BreathSpeed = 255;
    record.ReportRate = 3;
    record.ProfileColor[2] = 10;
    record.BatteryLowLevel = 6;
    record.ButtonSlots[6].Action.EventCount = 41;
    record.Checksum.Set(ProfileChecksum(record));
    WriteBytes(user_ / "odd.pro", BytesOf(record));

    // Import writes into the current slot, here slot 1.
    set_.CurrentProfileIndex = 1;
    ASSERT_TRUE(ImportProfile(set_, user_ / "odd.pro"));
    const ProfileRecord& p = set_.Profiles[1];
    // Values are cut to the top of their range: 9 to 5, 200 to 5, 12 to 9, 4 to 3, 255 to 3, 10 to
    // 9, 6 to 5 and 41 to 40. The report rate 3 goes down to 2, as LimitReportRate does.
    EXPECT_EQ(p.CurrentCpiLevel, 5);
    EXPECT_EQ(p.CpiLevels[1].CpiIndex, 5);
    EXPECT_EQ(p.CpiLevels[4].G, 9);
    EXPECT_EQ(p.Brightness, 3);
    EXPECT_EQ(p.BreathSpeed, 3);
    EXPECT_EQ(p.ReportRate, 2);
    EXPECT_EQ(p.ProfileColor[2], 9);
    EXPECT_EQ(p.BatteryLowLevel, 5);
    EXPECT_EQ(p.ButtonSlots[6].Action.EventCount, 40);
}

TEST(LimitReportRateTest, KeepsCodesAndRoundsOthersDown)
{
    // The rates 1, 2, 4 and 8 stay as they are. Any other value goes to the largest of these not
    // above it, so 3 reads as 2, 7 as 4, and 9 and 255 as 8. 0 reads as 1, the smallest.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2},  {4, 4},
                                                           {7, 4}, {8, 8}, {9, 8}, {255, 8}};
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(LimitReportRate(stored), read) << int(stored);
}

TEST_F(ProfileFilesTest, SaveWritesChecksummedFilesAndCreatesTheFolder)
{
    set_.Profiles[1] = FactoryProfile(1);
    set_.Profiles[1].ProfileName.Set(u"Edited");
    // Saving only index 1 into a folder that does not exist yet creates the folder and that one
    // file.
    EXPECT_TRUE(SaveProfiles(set_, user_.Path(), 1).empty());
    ProfileRecord read;
    // The Good status shows that the file's stored checksum matches the edited name.
    EXPECT_EQ(ReadProfileFile(File(1), read).status, ChecksummedFileCheck::Good);
    EXPECT_EQ(read.ProfileName.Get(), u"Edited");
    EXPECT_FALSE(std::filesystem::exists(File(0)));
    // Index 5 names no slot, so nothing is written and no problem is reported.
    EXPECT_TRUE(SaveProfiles(set_, user_.Path(), 5).empty());
    EXPECT_FALSE(std::filesystem::exists(File(0)));
}

TEST_F(ProfileFilesTest, SaveReportsAnUnwritableFolder)
{
    // A regular file named config stands where the folder belongs.
    WriteText(user_ / "config", "a file where the folder belongs");
    ResetProfiles(set_, -1);
    // Every one of the five slots is reported, and the busy flag still ends cleared.
    EXPECT_EQ(SaveProfiles(set_, user_.Path(), -1).size(), 5u);
    EXPECT_FALSE(set_.ProfileBusy);
}

TEST_F(ProfileFilesTest, ExportWritesTheCurrentProfileButCreatesNoFolder)
{
    ResetProfiles(set_, -1);
    set_.CurrentProfileIndex = 3;
    // Export fails when the target's folder is missing, and it does not create that folder.
    EXPECT_FALSE(ExportProfile(set_, user_ / "missing" / "x.pro"));
    EXPECT_FALSE(std::filesystem::exists(user_ / "missing"));
    set_.Current().Brightness = 0;
    // Into an existing folder, export writes the current slot, 3, as a checksum-valid file equal
    // to the in-memory record.
    ASSERT_TRUE(ExportProfile(set_, user_ / "x.pro"));
    ProfileRecord read;
    ASSERT_EQ(ReadProfileFile(user_ / "x.pro", read).status, ChecksummedFileCheck::Good);
    EXPECT_TRUE(SameRecord(read, set_.Current()));
}

TEST_F(ProfileFilesTest, ImportReplacesOnlyTheCurrentProfile)
{
    // Loading the empty folder writes all five factory files first.
    LoadProfiles(set_, settings_, user_.Path(), -1);
    set_.CurrentProfileIndex = 1;
    // Importing slot 4's file replaces only the current slot, 1, in memory with Default5's bytes;
    // slot 1's own file keeps its factory image.
    ASSERT_TRUE(ImportProfile(set_, File(4)));
    EXPECT_EQ(set_.Profiles[1].ProfileName.Get(), u"Default5");
    EXPECT_TRUE(SameRecord(set_.Profiles[1], FactoryProfile(4)));
    EXPECT_EQ(ReadBytes(File(1)), BytesOf(FactoryProfile(1)));
}

TEST_F(ProfileFilesTest, ImportRefusesBadFilesAndChangesNothing)
{
    ResetProfiles(set_, -1);
    std::vector<std::uint8_t> bytes = BytesOf(CustomProfile(u"Bad"));
    // Flipping byte 10, inside the name, breaks the checksum.
    bytes[10] ^= 0xFF;
    WriteBytes(user_ / "bad.pro", bytes);
    // A file of 1762 zero bytes, one byte longer than a profile file.
    WriteBytes(user_ / "long.pro", std::vector<std::uint8_t>(1762, 0));
    // A checksum mismatch, a wrong size and a missing file all make import fail, and the current
    // slot stays at its factory record.
    for (const char* name : {"bad.pro", "long.pro", "none.pro"}) {
        EXPECT_FALSE(ImportProfile(set_, user_ / name)) << name;
        EXPECT_TRUE(SameRecord(set_.Current(), FactoryProfile(0))) << name;
    }
}

TEST_F(ProfileFilesTest, ChecksDescribeWhatIsWrong)
{
    ProfileRecord record;
    std::vector<std::uint8_t> bytes = BytesOf(FactoryProfile(0));
    // The stored checksum is little-endian, so 0x34 at 1759 and 0x12 at 1760 read as 0x1234. The
    // computed value appears as four upper-case hex digits.
    bytes[1759] = 0x34;
    bytes[1760] = 0x12;
    WriteBytes(user_ / "sum.pro", bytes);
    EXPECT_EQ(
        ReadProfileFile(user_ / "sum.pro", record).Describe(), "checksum mismatch (stored 0x1234, computed 0x" + [] {
            // Four hex digits plus the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "%04X", ProfileChecksum(FactoryProfile(0)));
            return std::string(hex);
        }() + ")");
    bytes.push_back(0);
    WriteBytes(user_ / "long.pro", bytes);
    // The size message gives the actual and the required byte count.
    EXPECT_EQ(ReadProfileFile(user_ / "long.pro", record).Describe(), "size is 1762 bytes, not 1761");
    EXPECT_EQ(ReadProfileFile(user_ / "none.pro", record).Describe(), "missing");
}

} // namespace
