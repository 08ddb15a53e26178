/*
 * Tests IniFile, which finds sections and keys without regard to case, trims and unquotes values,
 * and lists sections and keys in file order. A write changes one line or adds one, keeps the rest
 * of the file byte for byte, and leaves no temporary file. When a write fails, whether because of
 * a missing folder or a path that is not a regular file, no file is created and no value is kept.
 */
#include "profiles/IniFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The sample has a comment line, a key before any section, padded key and value, a value
// containing '=', a duplicated key, and a later section whose name differs only in case.
const char* const kSample = "; settings\r\n"
                            "top=ignored\r\n"
                            "[Setting]\r\n"
                            "  VID = 0A1B  \r\n"
                            "Link=http://x/?a=b\r\n"
                            "VID=second\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "Key=1\r\n"
                            "[SETTING]\r\n"
                            "Late=3\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* value;
};

TEST(IniFileTest, ReadsWithoutRegardToCaseAndTrimmed)
{
    TempFolder folder;
    WriteText(folder / "a.ini", kSample);
    const IniFile ini(folder / "a.ini");
    // The first VID wins, and the value is split at the first '='. Late reads empty although it
    // sits in [SETTING], because only the first section of that name is searched. A key before any
    // section and a comment line are never found.
    const ReadCase cases[] = {
        {"Setting", "VID", "0A1B"}, {"setting", "vid", "0A1B"}, {"SETTING", "Link", "http://x/?a=b"},
        {"Other", "key", "1"},      {"Setting", "Late", ""},    {"Setting", "top", ""},
        {"Missing", "VID", ""},     {"Setting", "Missing", ""}, {"Setting", "; settings", ""}};
    for (const ReadCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key), c.value) << c.section << '/' << c.key;
}

TEST(IniFileTest, ListsSectionsAndKeysInFileOrder)
{
    TempFolder folder;
    WriteText(folder / "a.ini", kSample);
    const IniFile ini(folder / "a.ini");
    // Sections keeps both spellings, while Keys lists the first matching section's keys,
    // duplicates included.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Setting", "Other", "SETTING"}));
    EXPECT_EQ(ini.Keys("setting"), (std::vector<std::string>{"VID", "Link", "VID"}));
}

struct WriteCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* expected;
};

class IniFileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWriteTest, ChangesOneLineAndKeepsTheRest)
{
    const WriteCase& c = GetParam();
    TempFolder folder;
    WriteText(folder / "a.ini", kSample);
    IniFile ini(folder / "a.ini");
    // The file text, the same object and a freshly loaded object must all agree after the write.
    ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(ReadText(folder / "a.ini"), c.expected);
    EXPECT_EQ(ini.ReadString(c.section, c.key), c.value);
    EXPECT_EQ(IniFile(folder / "a.ini").ReadString(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileWriteTest,
    ::testing::Values(
        WriteCase{"ExistingKey", "setting", "vid", "1209",
                  "; settings\r\ntop=ignored\r\n[Setting]\r\nVID=1209\r\nLink=http://x/?a=b\r\nVID=second\r\n\r\n"
                  "[Other]\r\nKey=1\r\n[SETTING]\r\nLate=3\r\n"},
        WriteCase{"NewKeyAfterLastOfSection", "Setting", "Language", "-1",
                  "; settings\r\ntop=ignored\r\n[Setting]\r\n  VID = 0A1B  \r\nLink=http://x/?a=b\r\nVID=second\r\n"
                  "Language=-1\r\n\r\n[Other]\r\nKey=1\r\n[SETTING]\r\nLate=3\r\n"},
        WriteCase{"NewSection", "Fresh", "A", "b",
                  "; settings\r\ntop=ignored\r\n[Setting]\r\n  VID = 0A1B  \r\nLink=http://x/?a=b\r\nVID=second\r\n\r\n"
                  "[Other]\r\nKey=1\r\n[SETTING]\r\nLate=3\r\n[Fresh]\r\nA=b\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, MissingFileReadsEmptyAndIsCreatedByAWrite)
{
    TempFolder folder;
    IniFile ini(folder / "new.ini");
    EXPECT_EQ(ini.ReadString("Setting", "VID"), "");
    ASSERT_TRUE(ini.WriteString("Setting", "VID", "1209"));
    ASSERT_TRUE(ini.WriteString("Setting", "PID", "0001"));
    // A file that IniFile creates uses "\n" line endings.
    EXPECT_EQ(ReadText(folder / "new.ini"), "[Setting]\nVID=1209\nPID=0001\n");
}

TEST(IniFileTest, AFailedWriteKeepsNeitherFileNorValue)
{
    TempFolder folder;
    // The parent folder does not exist, and a failed write must not create it.
    IniFile ini(folder / "no-such-folder" / "a.ini");
    EXPECT_FALSE(ini.WriteString("Setting", "VID", "1209"));
    EXPECT_EQ(ini.ReadString("Setting", "VID"), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(IniFileTest, AWriteLeavesNoTemporaryFileBehind)
{
    TempFolder folder;
    IniFile ini(folder / "a.ini");
    ASSERT_TRUE(ini.WriteString("Setting", "VID", "1209"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    // Only the ini file itself may remain.
    EXPECT_EQ(files, 1u);
}

// Windows drops one pair of matching quotes around a value; files written there carry them.
struct QuoteCase {
    const char* key;
    const char* written;
    const char* read;
};

TEST(IniFileTest, AValueLosesOnePairOfSurroundingQuotes)
{
    // One matching pair of double or single quotes around the trimmed value is removed, and only
    // once. Lone, mismatched, leading-only and inner quotes stay.
    const QuoteCase cases[] = {
        {"VID", "\"1A2B\"", "1A2B"},     {"WWW", " \"https://x/?a=\"b\"\" ", "https://x/?a=\"b\""},
        {"Single", "'abc'", "abc"},      {"Empty", "\"\"", ""},
        {"Twice", "\"\"x\"\"", "\"x\""}, {"Lone", "\"", "\""},
        {"Mixed", "\"abc'", "\"abc'"},   {"Inner", "a\"b\"", "a\"b\""},
        {"Leading", "\"abc", "\"abc"}};
    TempFolder folder;
    std::string text = "[Setting]\n";
    for (const QuoteCase& c : cases)
        text.append(c.key).append("=").append(c.written).append("\n");
    WriteText(folder / "a.ini", text);
    const IniFile ini(folder / "a.ini");
    for (const QuoteCase& c : cases)
        EXPECT_EQ(ini.ReadString("Setting", c.key), c.read) << c.written;
}

TEST(IniFileTest, QuotedValuesAreWrittenAsGiven)
{
    TempFolder folder;
    IniFile ini(folder / "a.ini");
    // Writing neither adds nor strips quotes.
    ASSERT_TRUE(ini.WriteString("Setting", "WWW", "\"https://x\""));
    EXPECT_EQ(ReadText(folder / "a.ini"), "[Setting]\nWWW=\"https://x\"\n");
}

TEST(IniFileTest, SomethingOtherThanAFileReadsEmptyAndStays)
{
    // Each kind gets a fresh folder: reading must give nothing, and the write must fail without
    // touching the special file.
    for (const NonRegularKind kind : kNonRegularKinds) {
        TempFolder folder;
        MakeNonRegular(folder / "a.ini", kind);
        IniFile ini(folder / "a.ini");
        EXPECT_EQ(ini.Sections(), std::vector<std::string>{}) << NameOf(kind);
        EXPECT_FALSE(ini.WriteString("Setting", "VID", "1209")) << NameOf(kind);
        EXPECT_TRUE(IsStillNonRegular(folder / "a.ini", kind)) << NameOf(kind);
    }
}

} // namespace
