#include "profiles/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_TRUE(WriteFileAtomically(folder / "a.pro", bytes));
    EXPECT_EQ(ReadBytes(folder / "a.pro"), bytes);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(AtomicFileTest, AFailedReplaceKeepsTheOldFile)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "a.pro" / "inside");
    EXPECT_FALSE(WriteFileAtomically(folder / "a.pro", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a.pro" / "inside"));
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "a.pro", std::vector<std::uint8_t>{1}));
}

TEST(ReadFixedSizeFileTest, TellsSizeAndReadability)
{
    TempFolder folder;
    struct Case {
        std::size_t length;
        FixedSizeRead::Status status;
    };
    for (const Case c : {Case{4, FixedSizeRead::Good}, Case{3, FixedSizeRead::WrongSize}, Case{5, FixedSizeRead::WrongSize},
                         Case{0, FixedSizeRead::WrongSize}}) {
        WriteBytes(folder / "f", std::vector<std::uint8_t>(c.length, 7));
        const FixedSizeRead read = ReadFixedSizeFile(folder / "f", 4);
        EXPECT_EQ(read.status, c.status) << c.length;
        EXPECT_EQ(read.size, c.length);
        EXPECT_EQ(read.bytes, c.status == FixedSizeRead::Good ? std::vector<std::uint8_t>(4, 7) : std::vector<std::uint8_t>{});
    }
    EXPECT_EQ(ReadFixedSizeFile(folder / "none", 4).status, FixedSizeRead::Unreadable);
    EXPECT_EQ(ReadFixedSizeFile(folder.Path(), 4).status, FixedSizeRead::Unreadable);
}

} // namespace
