/*
 * Tests the atomic-write helpers: WriteFileAtomically replaces a file's bytes or fails and leaves
 * the old entry, ReadFixedSizeFile reports a status and the real size for an expected length, and
 * two predicates decide which dot-prefixed ".tmp" plus digits siblings belong to a target or to
 * its kind. Each test works in its own TempFolder and often ends by counting entries, which proves
 * that no temporary file survived. The non-regular cases run once for every kind in
 * kNonRegularKinds.
 */
#include "profiles/AtomicFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Counts the entries directly inside folder, without descending into subfolders.
std::size_t EntryCount(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(AtomicFileTest, ReplacesAnExistingFileAndLeavesNothingElse)
{
    TempFolder folder;
    WriteText(folder / "a.pro", "old contents that are longer");
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // The old contents are longer than the new three bytes, so an exact read-back also shows that
    // no tail of the old file is left.
    ASSERT_TRUE(WriteFileAtomically(folder / "a.pro", bytes));
    EXPECT_EQ(ReadBytes(folder / "a.pro"), bytes);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(AtomicFileTest, AFailedReplaceKeepsTheOldFile)
{
    TempFolder folder;
    // A directory that has a child stands at the target name, so the replace must fail, and both
    // the directory and its child must survive.
    std::filesystem::create_directories(folder / "a.pro" / "inside");
    EXPECT_FALSE(WriteFileAtomically(folder / "a.pro", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a.pro" / "inside"));
    // A single entry means the failed write left no temporary file beside the directory.
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
    // A missing parent folder also makes the write fail, rather than the folder being created.
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "a.pro", std::vector<std::uint8_t>{1}));
}

TEST(ReadFixedSizeFileTest, TellsSizeAndReadability)
{
    TempFolder folder;
    struct Case {
        std::size_t length;
        FixedSizeRead::Status status;
    };
    // With an expected length of 4, only exactly 4 bytes is Good, while 3, 5 and 0 bytes are
    // WrongSize. size reports the real length in every case, but bytes is filled only when the
    // status is Good.
    for (const Case c : {Case{4, FixedSizeRead::Good}, Case{3, FixedSizeRead::WrongSize},
                         Case{5, FixedSizeRead::WrongSize}, Case{0, FixedSizeRead::WrongSize}}) {
        WriteBytes(folder / "f", std::vector<std::uint8_t>(c.length, 7));
        const FixedSizeRead read = ReadFixedSizeFile(folder / "f", 4);
        EXPECT_EQ(read.status, c.status) << c.length;
        EXPECT_EQ(read.size, c.length);
        EXPECT_EQ(read.bytes,
                  c.status == FixedSizeRead::Good ? std::vector<std::uint8_t>(4, 7) : std::vector<std::uint8_t>{});
    }
    // A path that does not exist gives Missing, which differs from the WrongSize that an empty
    // file gives.
    EXPECT_EQ(ReadFixedSizeFile(folder / "none", 4).status, FixedSizeRead::Missing);
}

// Before each test, the fixture turns a.pro into a non-regular file of the parameter's kind.
class NonRegularFileTest : public ::testing::TestWithParam<NonRegularKind> {
protected:
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "a.pro";
    void SetUp() override { MakeNonRegular(path_, GetParam()); }
};

// A FIFO without a writer would hold a plain open forever; a device would give endless bytes.
TEST_P(NonRegularFileTest, IsNeitherReadNorReplaced)
{
    EXPECT_EQ(ReadFixedSizeFile(path_, 4).status, FixedSizeRead::NotRegular);
    EXPECT_FALSE(MayReplaceFile(path_));
    EXPECT_FALSE(WriteFileAtomically(path_, std::vector<std::uint8_t>{1, 2, 3}));
    // IsStillNonRegular confirms that none of the three calls replaced or changed the special
    // file.
    EXPECT_TRUE(IsStillNonRegular(path_, GetParam()));
    EXPECT_EQ(EntryCount(folder_.Path()), 1u);
}

// Each kind becomes its own test, named by NameOf.
INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFileTest, ::testing::ValuesIn(kNonRegularKinds),
                         [](const auto& info) { return NameOf(info.param); });

TEST(AtomicFileTest, TemporaryNamesAreTheTargetsOwn)
{
    // A temporary name is a dot, the target's file name, ".tmp" and decimal digits, in the
    // target's own folder; the values 0 through 4294967295 are accepted.
    const std::filesystem::path target = "/u/config/Default1.pro";
    for (const char* name : {".Default1.pro.tmp0", ".Default1.pro.tmp4294967295"})
        EXPECT_TRUE(IsTemporaryNameFor(target, target.parent_path() / name)) << name;
    // Rejected: no digits, digits followed by other characters, no leading dot, another file name,
    // the same name in another case, and an extra suffix.
    for (const char* name : {".Default1.pro.tmp", ".Default1.pro.tmp12x", "Default1.pro.tmp12", ".Default2.pro.tmp12",
                             ".default1.pro.tmp12", ".Default1.pro.tmp12.bak"})
        EXPECT_FALSE(IsTemporaryNameFor(target, target.parent_path() / name)) << name;
    // A name that fits the pattern but lies in another folder never counts.
    EXPECT_FALSE(IsTemporaryNameFor(target, "/u/other/.Default1.pro.tmp12"));
}

// Left by a write that was killed: removed by the next write into the same folder of a file of
// the same kind (a profile saved under another name in a folder the user chose). One modified
// since this process started may be another writer's, still at work, and stays.
TEST(AtomicFileTest, AWriteRemovesTheStaleTemporaryFilesOfItsKind)
{
    TempFolder folder;
    // Dating files an hour back puts them before this process started. Only .a.pro.tmp333 keeps
    // its fresh time, so it may be another writer's file and must stay.
    const auto lastHour = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The stale names share a.pro's folder and its ".pro" extension, whatever their stem, spaces
    // included. The kept names either break the pattern or, in the case of .a.pro.tmp333, are
    // recent.
    const std::vector<std::string> stale = {".a.pro.tmp1", ".a.pro.tmp22", ".b.pro.tmp1", ".my game.pro.tmp7"};
    const std::vector<std::string> kept = {".a.pro.tmp333", ".b.ini.tmp1", "a.pro.tmp1",     ".a.pro.tmpx",
                                           "a.pro.bak",     ".pro.tmp1",   ".b.pro.tmp1.bak"};
    for (const std::string& name : stale)
        WriteText(folder / name, "half");
    for (const std::string& name : kept)
        WriteText(folder / name, "other");
    for (const std::string& name : stale)
        std::filesystem::last_write_time(folder / name, lastHour);
    for (const std::string& name : kept)
        if (name != ".a.pro.tmp333")
            std::filesystem::last_write_time(folder / name, lastHour);

    // One successful write to a.pro must remove every stale file, leave every kept file, and still
    // write its own bytes.
    ASSERT_TRUE(WriteFileAtomically(folder / "a.pro", std::vector<std::uint8_t>{1}));
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(ReadBytes(folder / "a.pro"), std::vector<std::uint8_t>{1});
}

TEST(AtomicFileTest, TemporariesOfAKindShareTheExtension)
{
    const std::filesystem::path target = "/u/config/Default1.pro";
    // Any non-empty stem with the target's ".pro" extension matches, including stems with extra
    // dots.
    for (const char* name : {".Default1.pro.tmp0", ".x.pro.tmp12", ".a.b.pro.tmp3"})
        EXPECT_TRUE(IsTemporaryOfKind(target, target.parent_path() / name)) << name;
    // Rejected: an empty stem, no leading dot, no digits, trailing letters, another extension, and
    // a second ".tmp".
    for (const char* name : {".pro.tmp1", "x.pro.tmp1", ".x.pro.tmp", ".x.pro.tmp1a", ".x.ini.tmp1", ".x.pro.tmp1.tmp"})
        EXPECT_FALSE(IsTemporaryOfKind(target, target.parent_path() / name)) << name;
    EXPECT_FALSE(IsTemporaryOfKind(target, "/u/other/.x.pro.tmp12"));
    // Without an extension only the file's own temporaries.
    EXPECT_TRUE(IsTemporaryOfKind("/u/notes", "/u/.notes.tmp5"));
    EXPECT_FALSE(IsTemporaryOfKind("/u/notes", "/u/.other.tmp5"));
}

} // namespace
