/*
 * Tests MacroStore, which holds the macro library file as one MacroImage of a count, fixed record
 * slots and an additive checksum, and tells its observer each change to the list of labels.
 * LoadMacros reads the file or replaces a damaged one. AddMacro, RenameMacro, StoreMacro and
 * DeleteMacro edit the image in memory and keep the mirror in step, and SaveMacros writes it back.
 * Files are built and compared byte for byte, and the file-system cases use non-regular files,
 * unprivileged users and a read-only mount.
 */
#include "dialogs/MacroStore.h"
#include "dialogs/MacroListMirror.h"
#include "i18n/TextId.h"
#include "profiles/AdditiveChecksum.h"
#include "support/NonRegularFiles.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

std::u16string Name(int i)
{
    // Name(0) is Macro A and Name(1) is Macro B.
    return u"Macro " + std::u16string(1, static_cast<char16_t>(u'A' + i));
}

// A file image with count macros named Macro A, Macro B, ... and a correct checksum.
MacroImage ImageWith(int count)
{
    MacroImage image;
    std::memset(&image, 0, sizeof image);
    image.Count.Set(static_cast<std::uint16_t>(count));
    // Every slot is filled, not just the first count, so slots past the count carry bytes the
    // checksum covers. Counts of 101 and 0xFFFF also get a correct checksum, leaving only the
    // count wrong.
    for (int i = 0; i < static_cast<int>(kMaxMacros); ++i) {
        image.Records[i].Label.Set(Name(i));
        image.Records[i].Action.Kind = static_cast<std::uint8_t>(FunctionKind::Macro);
        image.Records[i].Action.EventCount = static_cast<std::uint8_t>(i % 5);
    }
    image.Checksum.Set(AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image), kMacroChecksumSpan));
    return image;
}

std::vector<std::uint8_t> BytesOf(const MacroImage& image)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&image);
    return {bytes, bytes + sizeof image};
}

std::vector<std::uint8_t> EmptyFile()
{
    // An empty library as the store saves it: 2 count bytes, 100 slots of 88 bytes, and the
    // checksum at 8802, low byte first.
    std::vector<std::uint8_t> bytes(8804, 0);
    bytes[8802] = 0x51;
    bytes[8803] = 0x38;
    return bytes;
}

class MacroStoreTest : public MacroStoreFixture {
protected:
    void Load(const std::vector<std::uint8_t>& bytes)
    {
        // Writes the bytes as the library file and loads it into store_, whose changes reach
        // list_.
        WriteBytes(MacroFileName(user_.Path()), bytes);
        store_.LoadMacros(true);
    }
    void ExpectListInStep() const
    {
        // The mirror is fed only by notifications, so matching it against the store's labels
        // checks that every change was reported.
        ASSERT_EQ(static_cast<int>(list_.entries.size()), store_.Count());
        for (int i = 0; i < store_.Count(); ++i)
            EXPECT_EQ(list_.entries[i], store_.Label(i)) << "entry " << i;
    }
};

TEST_F(MacroStoreTest, AValidFileLoadsItsMacrosIntoTheList)
{
    // A valid file loads as it is and stays unchanged on disk.
    Load(BytesOf(ImageWith(5)));
    EXPECT_EQ(store_.Count(), 5);
    EXPECT_EQ(list_.entries, (std::vector<std::u16string>{u"Macro A", u"Macro B", u"Macro C", u"Macro D", u"Macro E"}));
    EXPECT_EQ(ReadBytes(MacroFileName(user_.Path())), BytesOf(ImageWith(5)));
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

class DamagedMacroFileTest : public MacroStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedMacroFileTest, IsSetAsideAndReplacedByAnEmptyFile)
{
    std::vector<std::uint8_t> bytes = BytesOf(ImageWith(5));
    GetParam().damage(bytes);
    // The stale entry shows that loading resets the mirror. The damaged bytes move whole to
    // setAsideTo, an empty library takes their place, and a second load reports nothing.
    list_.entries = {u"stale"};
    WriteBytes(MacroFileName(user_.Path()), bytes);
    const std::optional<FileProblem> problem = store_.LoadMacros(true);
    EXPECT_EQ(store_.Count(), 0);
    EXPECT_TRUE(list_.entries.empty());
    EXPECT_EQ(ReadBytes(MacroFileName(user_.Path())), EmptyFile());
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, FileProblem::SetAside);
    EXPECT_EQ(problem->path, MacroFileName(user_.Path()));
    EXPECT_EQ(ReadBytes(problem->setAsideTo), bytes) << "the damaged file is whole beside the new one";
    EXPECT_EQ(store_.LoadMacros(true), std::nullopt) << "told once";
}

// Byte 500 lies in the record area, so flipping it breaks only the checksum. Count101 and
// CountHuge keep a correct checksum, so the count alone is rejected. The appended 4 MiB makes the
// file far too long.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedMacroFileTest,
                         ::testing::Values(DamageCase{"Short", [](auto& b) { b.pop_back(); }},
                                           DamageCase{"Long", [](auto& b) { b.push_back(0); }},
                                           DamageCase{"ChecksumOffByOne", [](auto& b) { ++b[8802]; }},
                                           DamageCase{"RecordByte", [](auto& b) { b[500] ^= 0x10; }},
                                           DamageCase{"Count101", [](auto& b) { b = BytesOf(ImageWith(101)); }},
                                           DamageCase{"CountHuge", [](auto& b) { b = BytesOf(ImageWith(0xFFFF)); }},
                                           DamageCase{"MegabytesAppended",
                                                      [](auto& b) { b.resize(b.size() + 4 * 1024 * 1024, 0x5A); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacroStoreTest, ReadMacroFileSaysWhatIsWrong)
{
    // ReadMacroFile returns a message for a bad file and nullopt for a good one, filling the image
    // only in the good case; after the two failures it still holds the three-macro image.
    MacroImage image = ImageWith(3);
    WriteBytes(user_ / "count.qel", BytesOf(ImageWith(101)));
    EXPECT_EQ(ReadMacroFile(user_ / "count.qel", image), "macro count 101 is above 100");
    std::vector<std::uint8_t> bytes = BytesOf(ImageWith(2));
    bytes[8802] ^= 1;
    WriteBytes(user_ / "sum.qel", bytes);
    EXPECT_TRUE(ReadMacroFile(user_ / "sum.qel", image)->starts_with("checksum mismatch"));
    EXPECT_EQ(image.Count.Get(), 3) << "a bad file leaves the image alone";
    WriteBytes(user_ / "good.qel", BytesOf(ImageWith(2)));
    EXPECT_EQ(ReadMacroFile(user_ / "good.qel", image), std::nullopt);
    EXPECT_EQ(image.Count.Get(), 2);
}

TEST_F(MacroStoreTest, AMissingFileIsCreatedEmpty)
{
    // A missing file is written out as the empty library.
    store_.LoadMacros(false);
    EXPECT_EQ(store_.Count(), 0);
    EXPECT_EQ(ReadBytes(MacroFileName(user_.Path())), EmptyFile());
}

TEST_F(MacroStoreTest, SomethingOtherThanAFileLeavesTheStoreEmptyAndStays)
{
    // Each kind of non-regular entry at the library path is kept and reported, and the store stays
    // empty. Saving is then refused, and the entry stays what it was.
    for (const NonRegularKind kind : kNonRegularKinds) {
        TempFolder other;
        MacroStore fresh{other.Path()};
        fresh.SetObserver(&list_);
        MakeNonRegular(MacroFileName(other.Path()), kind);
        const std::optional<FileProblem> problem = fresh.LoadMacros(true);
        ASSERT_TRUE(problem) << NameOf(kind);
        EXPECT_EQ(*problem, FileProblem::Of(FileProblem::Kept, MacroFileName(other.Path()), FileProblem::NotRegular));
        EXPECT_EQ(fresh.Count(), 0) << NameOf(kind);
        EXPECT_EQ(list_.entries, std::vector<std::u16string>{}) << NameOf(kind);
        MacroImage image;
        EXPECT_EQ(ReadMacroFile(MacroFileName(other.Path()), image), "not a regular file") << NameOf(kind);
        EXPECT_FALSE(fresh.SaveMacros()) << NameOf(kind);
        EXPECT_TRUE(IsStillNonRegular(MacroFileName(other.Path()), kind)) << NameOf(kind);
    }
}

TEST_F(MacroStoreTest, AHundredMacrosLoadAndAddIsRefused)
{
    // With 100 macros AddMacro returns -1 and leaves the image unchanged byte for byte.
    Load(BytesOf(ImageWith(100)));
    EXPECT_EQ(list_.entries.size(), 100u);
    const MacroImage before = store_.Image();
    EXPECT_EQ(store_.AddMacro(), -1);
    EXPECT_EQ(std::memcmp(&before, &store_.Image(), sizeof before), 0);
    ExpectListInStep();
}

TEST_F(MacroStoreTest, LabelsShowAtMostFifteenUnits)
{
    // Sixteen 'x' units with no terminator: the list shows 15, and loading zeroes the sixteenth
    // unit, whose low byte sits at offset 30.
    MacroImage image = ImageWith(1);
    for (int unit = 0; unit < 16; ++unit) {
        image.Records[0].Label.bytes[2 * unit] = 'x';
        image.Records[0].Label.bytes[2 * unit + 1] = 0;
    }
    image.Checksum.Set(AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image), kMacroChecksumSpan));
    Load(BytesOf(image));
    EXPECT_EQ(list_.entries[0], std::u16string(15, u'x'));
    EXPECT_EQ(store_.Macro(0).Label.bytes[30], 0);
}

TEST_F(MacroStoreTest, LoadingForcesOnlyTheSixteenthLabelUnitToZero)
{
    // Only bytes 30 and 31 are forced to zero; the bytes past the terminator after 'a' survive the
    // load.
    MacroImage image = ImageWith(1);
    auto& label = image.Records[0].Label.bytes;
    label[0] = 'a';
    label[2] = label[3] = 0; // terminator after one unit
    for (std::size_t i = 4; i < sizeof label; ++i)
        label[i] = static_cast<std::uint8_t>(i);
    image.Checksum.Set(AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image), kMacroChecksumSpan));
    Load(BytesOf(image));

    EXPECT_EQ(list_.entries[0], u"a");
    const auto& loaded = store_.Macro(0).Label.bytes;
    EXPECT_EQ(std::memcmp(loaded, label, 30), 0) << "bytes after the terminator are kept";
    EXPECT_EQ(loaded[30], 0);
    EXPECT_EQ(loaded[31], 0);
}

TEST_F(MacroStoreTest, AddMacroAppendsAFreshWorkingRecord)
{
    Load(BytesOf(ImageWith(2)));
    // AddMacro resets the working record to a new macro's defaults, wiping the event count of 9,
    // and copies it into the new slot.
    store_.WorkingRecord.Action.EventCount = 9;
    EXPECT_EQ(store_.AddMacro(), 2);
    const ButtonRecord& added = store_.Macro(2);
    EXPECT_EQ(added.Label.Get(), u"");
    EXPECT_EQ(added.RepeatCount, 1);
    EXPECT_EQ(added.DelayOn, 1);
    EXPECT_EQ(added.RepeatMode1, 1);
    EXPECT_EQ(added.RepeatMode2, 0);
    EXPECT_EQ(added.Action.Kind, static_cast<std::uint8_t>(FunctionKind::Macro));
    EXPECT_EQ(added.Action.FunctionId, static_cast<std::uint8_t>(TextId::Macro));
    EXPECT_EQ(added.Action.EventCount, 0);
    EXPECT_EQ(std::memcmp(&added, &store_.WorkingRecord, sizeof added), 0);
    ExpectListInStep();
}

TEST_F(MacroStoreTest, RenameKeepsFifteenUnitsAndRefusesBadArguments)
{
    // Names are cut to 15 units. An empty name or an index outside 0 to count-1 is refused, and
    // the label stays.
    Load(BytesOf(ImageWith(3)));
    EXPECT_TRUE(store_.RenameMacro(1, u"Twenty characters!!!"));
    EXPECT_EQ(store_.Label(1), u"Twenty characte");
    EXPECT_FALSE(store_.RenameMacro(1, u""));
    EXPECT_FALSE(store_.RenameMacro(3, u"Name"));
    EXPECT_FALSE(store_.RenameMacro(-1, u"Name"));
    EXPECT_EQ(store_.Label(1), u"Twenty characte");
    ExpectListInStep();
}

TEST_F(MacroStoreTest, StoreMacroCopiesTheWholeWorkingRecord)
{
    // StoreMacro copies the whole working record into an existing slot; index 3 of 3 is refused.
    Load(BytesOf(ImageWith(3)));
    store_.ResetWorkingMacro();
    store_.WorkingRecord.Label.Set(u"Stored");
    store_.WorkingRecord.Action.EventCount = 2;
    store_.WorkingRecord.Action.Events[0] = 1;
    EXPECT_TRUE(store_.StoreMacro(2));
    EXPECT_EQ(std::memcmp(&store_.Macro(2), &store_.WorkingRecord, sizeof(ButtonRecord)), 0);
    EXPECT_FALSE(store_.StoreMacro(3));
    ExpectListInStep();
}

// count and index set up and perform the delete; selected is passed in, and expectedSelection is
// what DeleteMacro should return.
struct DeleteCase {
    int count;
    int index;
    int selected;
    int expectedSelection;
    int expectedCount;
};

class DeleteMacroTest : public MacroStoreTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteMacroTest, MovesLaterMacrosDownAndReselects)
{
    const DeleteCase& c = GetParam();
    Load(BytesOf(ImageWith(c.count)));
    EXPECT_EQ(store_.DeleteMacro(c.index, c.selected), c.expectedSelection);
    EXPECT_EQ(store_.Count(), c.expectedCount);
    const bool deleted = c.expectedCount < c.count;
    for (int i = 0; i < store_.Count(); ++i)
        EXPECT_EQ(store_.Label(i), Name(deleted && i >= c.index ? i + 1 : i));
    ExpectListInStep();
}

// The selection stays as given unless it falls past the new end, when it becomes the new last
// index, or -1 when none remain. For example, deleting 4 of 5 with 4 selected returns 3, while
// deleting 0 with 1 selected returns 1. An index of 5 or -1 deletes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteMacroTest,
                         ::testing::Values(DeleteCase{5, 2, 2, 2, 4}, DeleteCase{5, 4, 4, 3, 4},
                                           DeleteCase{5, 0, 1, 1, 4}, DeleteCase{5, 1, -1, -1, 4},
                                           DeleteCase{1, 0, 0, -1, 0}, DeleteCase{5, 5, 2, 2, 5},
                                           DeleteCase{5, -1, 3, 3, 5}, DeleteCase{0, 0, -1, -1, 0}));

TEST_F(MacroStoreTest, DeletedSlotKeepsItsBytesAndTheyCountInTheChecksum)
{
    // After deleting slot 2 of 5, slot 4 still holds Macro E's bytes, the same as slot 3, and the
    // file keeps them. The count byte reads 4, and the low-byte-first checksum covers all 8802
    // bytes before it. A reload sees four macros.
    Load(BytesOf(ImageWith(5)));
    store_.DeleteMacro(2, 2);
    EXPECT_EQ(store_.Label(2), u"Macro D");
    EXPECT_EQ(store_.Label(3), u"Macro E");
    EXPECT_EQ(store_.Macro(4).Label.Get(), u"Macro E");
    ASSERT_TRUE(store_.SaveMacros());
    const std::vector<std::uint8_t> saved = ReadBytes(MacroFileName(user_.Path()));
    ASSERT_EQ(saved.size(), 8804u);
    EXPECT_EQ(saved[0], 4);
    EXPECT_EQ(saved[8802] | (saved[8803] << 8), AdditiveChecksum(saved.data(), 8802));
    EXPECT_EQ(std::memcmp(&saved[2 + 4 * 88], &saved[2 + 3 * 88], 88), 0);

    MacroStore reloaded(user_.Path());
    reloaded.LoadMacros(false);
    EXPECT_EQ(reloaded.Count(), 4);
    EXPECT_EQ(reloaded.Label(3), u"Macro E");
}

TEST_F(MacroStoreTest, FindMacroByNameMatchesWholeTextAndCase)
{
    // Matching is whole and case-sensitive. Slot 2 is overwritten with a reset working record,
    // whose label is empty, so the empty name finds index 2.
    Load(BytesOf(ImageWith(3)));
    store_.ResetWorkingMacro();
    store_.StoreMacro(2);
    const std::pair<std::u16string, int> cases[] = {{u"Macro A", 0},   {u"Macro B", 1}, {u"macro a", -1},
                                                    {u"Macro A ", -1}, {u"Macro", -1},  {u"", 2}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(store_.FindMacroByName(name), index);
}

TEST_F(MacroStoreTest, EventCountsFromTheFileAreLimited)
{
    // An event count of 200 in a file with a correct checksum loads as 40.
    MacroImage image = ImageWith(2);
    image.Records[1].Action.EventCount = 200;
    image.Checksum.Set(AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image), kMacroChecksumSpan));
    Load(BytesOf(image));
    EXPECT_EQ(store_.Macro(1).Action.EventCount, 40);
}

TEST_F(MacroStoreTest, SaveFailsWithoutTouchingTheStoreWhenTheFolderCannotBeMade)
{
    // A plain file named config where the folder must go makes the save fail, and the added macro
    // stays in memory.
    WriteText(user_ / "config", "a file where the folder belongs");
    MacroStore blocked(user_.Path());
    blocked.LoadMacros(false);
    blocked.AddMacro();
    EXPECT_FALSE(blocked.SaveMacros());
    EXPECT_EQ(blocked.Count(), 1);
}

// A library the user cannot read (by its mode, or a root-owned copy of a backup) is never
// replaced by an empty one: not when a macro dialog opens, only by a save on purpose.
TEST_F(MacroStoreTest, AnUnreadableFileIsKeptUntilSavedOnPurpose)
{
    // There are two passes: the file made unreadable by mode 0, and the file owned by root with
    // mode 0600, which needs root to set up. Loading as the unprivileged user reports the problem
    // with EACCES and a count of 0, and the five macros stay on disk. A save made on purpose then
    // replaces the file with the one-macro library, and the file is removed before the next pass.
    const std::filesystem::path file = MacroFileName(user_.Path());
    const std::vector<std::uint8_t> five = BytesOf(ImageWith(5));
    for (const bool ownedByOther : {false, true}) {
        if (ownedByOther && !RunningAsRoot())
            GTEST_SKIP() << "a file of another user can only be made by root";
        WriteBytes(file, five);
        GiveToUnprivilegedUser(user_.Path());
        if (ownedByOther) {
            ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), ownedByOther ? 0600 : 0), 0);
        // Joins the problem kind, the error number and the count into one string so they can be
        // returned from the unprivileged run.
        const std::string opened = RunUnprivileged([&] {
            const std::optional<FileProblem> problem = store_.LoadMacros(true);
            return (problem ? std::to_string(problem->kind) + ":" + std::to_string(problem->error) : "none") + ":"
                   + std::to_string(store_.Count());
        });
        EXPECT_EQ(opened, "0:" + std::to_string(EACCES) + ":0") << ownedByOther;
        // Made readable for the test's own check, then set back to mode 0 before the save.
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(ReadBytes(file), five) << ownedByOther;
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        const std::string saved = RunUnprivileged([&] {
            store_.LoadMacros(true);
            store_.AddMacro();
            return store_.SaveMacros() ? "saved" : "not saved";
        });
        EXPECT_EQ(saved, "saved") << ownedByOther;
        EXPECT_EQ(ReadBytes(file).at(0), 1) << "the library the user saved, with its one macro";
        std::filesystem::remove(file);
    }
}

TEST_F(MacroStoreTest, AFailedSaveNamesTheFileAndTheReason)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << kNeedsRootToMount;
    // The folder is mounted read-only after the file is written. Loading still works, but the save
    // fails with EROFS naming the file; the store keeps six macros in memory and the file still
    // holds five.
    const std::filesystem::path file = MacroFileName(user_.Path());
    WriteBytes(file, BytesOf(ImageWith(5)));
    std::optional<TestMount> readOnly = TestMount::ReadOnly(file.parent_path());
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(store_.LoadMacros(true), std::nullopt);
    store_.AddMacro();
    const FileWriteResult saved = store_.SaveMacros();
    ASSERT_FALSE(saved);
    EXPECT_EQ(*saved.problem, FileProblem::Of(FileProblem::NotSaved, file, FileProblem::SystemError, EROFS));
    EXPECT_EQ(store_.Count(), 6);
    EXPECT_EQ(ReadBytes(file), BytesOf(ImageWith(5)));
}

} // namespace
