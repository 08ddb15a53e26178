/*
 * Checks ParseReportDescriptor and the receiver signature against real and hand-built HID report
 * descriptors. Each real device file is summarised as one line per top-level collection and
 * compared with a tab-separated table. Every device file is also cut at each length and randomly
 * corrupted, to show that the parser either fails with an error or yields collections. The
 * receiver's descriptor must match the signature the program looks for, and no other file may.
 * Hand-built byte sequences each pin one parsing rule, and malformed ones must give a stated error
 * and no collections.
 */
#include "device/ReceiverSignature.h"
#include "device/ReportDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds the device descriptors as <name>.bin files, together with the expected.tsv table that
// names them.
const std::filesystem::path kVectorDir = std::filesystem::path(QUILBRA_TEST_DATA) / "hid-vectors";

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty vector.
Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Gives one DescribeCollection line per top-level collection, in descriptor order, so whole parses
// compare as lists of strings.
std::vector<std::string> DescribeAll(const ParsedDescriptor& parsed)
{
    std::vector<std::string> lines;
    for (const TopLevelCollection& collection : parsed.collections)
        lines.push_back(DescribeCollection(collection));
    return lines;
}

// ---- Real devices against what Windows reported for them ----

struct WindowsVector {
    std::string name;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::string expectedLine;
    // Picks which collection with this usage page and usage to check, counting from 1 in
    // descriptor order, for devices that declare the same pair more than once.
    int occurrence = 0;
};

// Parses expected.tsv. The header row is skipped, and each later row holds, separated by tabs, the
// name, the usage page and usage in hex, the expected line and the occurrence. A row with a bad
// number throws from stoul or stoi while the suite is being built.
std::vector<WindowsVector> LoadWindowsVectors()
{
    std::vector<WindowsVector> vectors;
    std::ifstream table(kVectorDir / "expected.tsv");
    std::string row;
    std::getline(table, row); // header
    while (std::getline(table, row)) {
        std::istringstream fields(row);
        WindowsVector v;
        std::string page, usage, occurrence;
        std::getline(fields, v.name, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, usage, '\t');
        std::getline(fields, v.expectedLine, '\t');
        std::getline(fields, occurrence, '\t');
        v.usagePage = static_cast<std::uint16_t>(std::stoul(page, nullptr, 16));
        v.usage = static_cast<std::uint16_t>(std::stoul(usage, nullptr, 16));
        v.occurrence = std::stoi(occurrence);
        vectors.push_back(v);
    }
    return vectors;
}

// Lets gtest print a vector by its name rather than by its fields.
void PrintTo(const WindowsVector& v, std::ostream* os)
{
    *os << v.name;
}

class WindowsVectorTest : public testing::TestWithParam<WindowsVector> {};

TEST_P(WindowsVectorTest, GivesWindowsCapabilities)
{
    const WindowsVector& v = GetParam();
    const ParsedDescriptor parsed = ParseReportDescriptor(ReadFile(kVectorDir / (v.name + ".bin")));
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    int seen = 0;
    for (const TopLevelCollection& collection : parsed.collections) {
        // ++seen runs only when both the usage page and the usage match, so occurrence counts
        // matching collections alone. The first match that reaches it is checked and the test
        // returns.
        if (collection.usagePage == v.usagePage && collection.usage == v.usage && ++seen == v.occurrence) {
            EXPECT_EQ(DescribeCollection(collection), v.expectedLine);
            return;
        }
    }
    FAIL() << "no collection " << v.occurrence << " with that usage page and usage";
}

// Test names come from the table's names, so each name must be unique and made of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(RealDevices, WindowsVectorTest, testing::ValuesIn(LoadWindowsVectors()),
                         [](const testing::TestParamInfo<WindowsVector>& info) { return info.param.name; });

TEST(WindowsVectors, EveryDescriptorFileHasAnExpectedLine)
{
    std::vector<std::string> listed;
    for (const WindowsVector& v : LoadWindowsVectors())
        listed.push_back(v.name);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kVectorDir)) {
        if (entry.path().extension() != ".bin")
            continue;
        ++files;
        // Every .bin file must be named in the table. A table row with no file fails in
        // GivesWindowsCapabilities instead, because ReadFile gives no bytes and the parse fails.
        EXPECT_NE(std::find(listed.begin(), listed.end(), entry.path().stem().string()), listed.end()) << entry.path();
    }
    // Stops an empty directory from passing the loop with nothing checked.
    EXPECT_GT(files, 0u);
}

// Cutting a descriptor anywhere must never read past the cut: each prefix either fails or gives the
// first collections of the whole descriptor unchanged.
TEST(WindowsVectors, EveryPrefixFailsOrGivesLeadingCollections)
{
    for (const auto& entry : std::filesystem::directory_iterator(kVectorDir)) {
        if (entry.path().extension() != ".bin")
            continue;
        const Bytes bytes = ReadFile(entry.path());
        const std::vector<std::string> whole = DescribeAll(ParseReportDescriptor(bytes));
        // Sizes stop one short of the whole file, and each cut must lose at least the last
        // collection, so a prefix yields strictly fewer lines than the whole.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const ParsedDescriptor prefix = ParseReportDescriptor(std::span(bytes.data(), size));
            const std::vector<std::string> lines = DescribeAll(prefix);
            // A failed parse must give no collections and a good one at least one; partial results
            // alongside an error break this.
            ASSERT_EQ(prefix.Ok(), !lines.empty()) << entry.path() << " cut at " << size;
            ASSERT_LT(lines.size(), whole.size()) << entry.path() << " cut at " << size;
            EXPECT_TRUE(std::equal(lines.begin(), lines.end(), whole.begin())) << entry.path() << " cut at " << size;
        }
    }
}

TEST(WindowsVectors, CorruptedBytesGiveAnErrorOrCollections)
{
    // A fixed seed makes the corruption the same on every run, so a failure can be reproduced.
    std::mt19937 random(20261215);
    for (const auto& entry : std::filesystem::directory_iterator(kVectorDir)) {
        if (entry.path().extension() != ".bin")
            continue;
        const Bytes original = ReadFile(entry.path());
        for (int round = 0; round < 200; ++round) {
            Bytes bytes = original;
            // Three random positions get random values, and a position may repeat or keep its old
            // byte. The check is only that the parser returns with an error and collections that
            // agree.
            for (int flips = 0; flips < 3; ++flips)
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            const ParsedDescriptor parsed = ParseReportDescriptor(bytes);
            EXPECT_EQ(parsed.Ok(), !parsed.collections.empty()) << entry.path() << ": " << parsed.error;
        }
    }
}

// ---- The receiver ----

TEST(ReceiverDescriptor, HasTheIdentityTheProgramMatches)
{
    const ParsedDescriptor parsed =
        ParseReportDescriptor(ReadFile(std::filesystem::path(QUILBRA_TEST_DATA) / "hid-receiver/descriptor.bin"));
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // Input 6 and output 7 bytes, with value reports under ID 5: the same figures the signature
    // checks below require.
    EXPECT_EQ(DescribeAll(parsed),
              std::vector<std::string>{"collection usage_page=0xF1F2 usage=0xF1F2 input_len=6 output_len=7 "
                                       "feature_len=0 input_value_ids=5 output_value_ids=5 feature_value_ids="});
}

// The udev probe's test: of real devices and the receiver, only the receiver declares its signature.
TEST(ReceiverDescriptor, OnlyTheReceiverHasItsSignature)
{
    const std::filesystem::path receiver = std::filesystem::path(QUILBRA_TEST_DATA) / "hid-receiver/descriptor.bin";
    std::vector<std::filesystem::path> files{receiver};
    for (const auto& entry : std::filesystem::directory_iterator(kVectorDir))
        if (entry.path().extension() == ".bin")
            files.push_back(entry.path());
    // The receiver plus 25 device files. The count is pinned, so adding or removing a vector file
    // means updating it here.
    ASSERT_EQ(files.size(), 26u);
    for (const std::filesystem::path& file : files)
        EXPECT_EQ(DescriptorHasReceiverSignature(ReadFile(file)), file == receiver) << file.filename();
}

TEST(ReceiverDescriptor, EachPartOfTheSignatureCounts)
{
    const ParsedDescriptor parsed =
        ParseReportDescriptor(ReadFile(std::filesystem::path(QUILBRA_TEST_DATA) / "hid-receiver/descriptor.bin"));
    ASSERT_EQ(parsed.collections.size(), 1u);
    const TopLevelCollection receiver = parsed.collections.front();
    EXPECT_EQ(SignatureMismatch(receiver), "");
    struct Change {
        void (*apply)(TopLevelCollection&);
        std::string mismatch;
    };
    // Each change starts from the real receiver and breaks exactly one part of the signature. The
    // mismatch text names that part, with the value found and the value required.
    const Change changes[] = {
        {[](TopLevelCollection& c) { c.usagePage = 0xFF00; }, "usage page 0xFF00 is not 0xF1F2"},
        {[](TopLevelCollection& c) { c.usage = 1; }, "usage 0x0001 is not 0xF1F2"},
        {[](TopLevelCollection& c) { c.reportByteLength[0] = 7; }, "input report length 7 is not 6"},
        {[](TopLevelCollection& c) { c.reportByteLength[1] = 8; }, "output report length 8 is not 7"},
        {[](TopLevelCollection& c) { c.valueCaps[0].reportId = 4; }, "no input value report with ID 5"},
        {[](TopLevelCollection& c) { c.valueCaps[1].reportId = 6; }, "no output value report with ID 5"},
    };
    for (const Change& change : changes) {
        TopLevelCollection changed = receiver;
        change.apply(changed);
        EXPECT_EQ(SignatureMismatch(changed), change.mismatch);
        EXPECT_FALSE(HasReceiverSignature(changed));
    }
    // Bytes that do not parse give false instead of an error.
    const Bytes garbage{0x06, 0xF2};
    EXPECT_FALSE(DescriptorHasReceiverSignature(garbage)) << "a malformed descriptor";
}

// ---- Hand-built descriptors for single rules ----

struct HandBuilt {
    const char* name;
    Bytes bytes;
    // The expected DescribeCollection lines, one per top-level collection.
    std::vector<std::string> lines;
};

// Each entry pins one rule, and every length counts the ID byte. PopRestores: the ID 2 input is
// 2×16 bits = 4+1 = 5 bytes, longer than ID 1's 2+1 = 3, so input_len is the longest report of its
// type; the ID 1 feature is 2+1 = 3. OneBit: the key array is 6×8 bits = 6+1 = 7. Nested: X and Y
// take 24 bits and the wheel 8, giving 4+1 = 5 under ID 7. ReportsOfOneId: 9 bits round up to 2
// bytes, plus the ID byte gives 3.
const HandBuilt kHandBuilt[] = {
    {"NoReportIdsGiveIdZeroAndStillCountTheIdByte",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,             // Generic Desktop, Mouse, Application
      0x09, 0x30, 0x75, 0x10, 0x95, 0x01, 0x81, 0x02, // X: 16 bits
      0x09, 0x31, 0x95, 0x01, 0x91, 0x02,             // an output value: 16 bits
      0xC0},
     {"collection usage_page=0x0001 usage=0x0002 input_len=3 output_len=3 feature_len=0 input_value_ids=0 "
      "output_value_ids=0 feature_value_ids="}},
    {"PopRestoresReportIdAndSize",
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x02, // ID 1, 2 × 8 bits
      0xA4,                                                                         // Push
      0x85, 0x02, 0x75, 0x10,                                                       // ID 2, 2 × 16 bits
      0x09, 0x01, 0x81, 0x02,                                                       // ID 2 input: 32 bits
      0xB4,                                                                         // Pop
      0x09, 0x02, 0x81, 0x02,                                                       // ID 1 input: 16 bits
      0x09, 0x03, 0xB1, 0x02,                                                       // ID 1 feature: 16 bits
      0xC0},
     {"collection usage_page=0xFF00 usage=0x0001 input_len=5 output_len=0 feature_len=3 input_value_ids=1,2 "
      "output_value_ids= feature_value_ids=1"}},
    {"OneBitVariablesArraysAndUnnamedPaddingAreNotValues",
     {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0xE0,
      0x29, 0xE7, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,                         // 1-bit modifiers
      0x85, 0x02, 0x19, 0x00, 0x29, 0x65, 0x75, 0x08, 0x95, 0x06, 0x81, 0x00, // key array, 8-bit
      0x85, 0x03, 0x75, 0x08, 0x95, 0x03, 0x81, 0x03,                         // constant, no usage
      0x85, 0x04, 0x19, 0x01, 0x29, 0x02, 0x75, 0x02, 0x95, 0x02, 0x81, 0x02, // 2-bit values by range
      0x85, 0x05, 0x19, 0x01, 0x29, 0x05, 0x75, 0x01, 0x95, 0x05, 0x91, 0x02, // 1-bit LEDs
      0x75, 0x03, 0x95, 0x01, 0x91, 0x01,                                     // LED padding
      0xC0},
     {"collection usage_page=0x0001 usage=0x0006 input_len=7 output_len=2 feature_len=0 input_value_ids=4 "
      "output_value_ids= feature_value_ids="}},
    {"NestedCollectionsBelongToTheirTopLevelCollection",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x07, 0x09, 0x01, 0xA1, 0x00, // Pointer, Physical
      0x09, 0x30, 0x09, 0x31, 0x75, 0x0C, 0x95, 0x02, 0x81, 0x06,             // X, Y: 12 bits each
      0xA1, 0x02, 0x09, 0x38, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06, 0xC0,       // wheel in a logical collection
      0xC0, 0xC0, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x08,             // Consumer Control
      0x0A, 0xE9, 0x00, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x75, 0x07, 0x81, 0x01, 0xC0},
     {"collection usage_page=0x0001 usage=0x0002 input_len=5 output_len=0 feature_len=0 input_value_ids=7 "
      "output_value_ids= feature_value_ids=",
      "collection usage_page=0x000C usage=0x0001 input_len=2 output_len=0 feature_len=0 input_value_ids= "
      "output_value_ids= feature_value_ids="}},
    {"CollectionWithoutReportsHasZeroLengths",
     {0x06, 0x00, 0xFF, 0x09, 0x10, 0xA1, 0x01, 0xC0},
     {"collection usage_page=0xFF00 usage=0x0010 input_len=0 output_len=0 feature_len=0 input_value_ids= "
      "output_value_ids= feature_value_ids="}},
    {"ExtendedUsageCarriesItsOwnPage",
     {0x05, 0x01, 0x0B, 0x01, 0x00, 0x00, 0xFF, 0xA1, 0x01, 0xC0}, // Usage (0xFF00:0x0001)
     {"collection usage_page=0xFF00 usage=0x0001 input_len=0 output_len=0 feature_len=0 input_value_ids= "
      "output_value_ids= feature_value_ids="}},
    {"UsagePageAfterTheUsageAppliesAtTheMainItem",
     {0x09, 0x05, 0x05, 0x01, 0xA1, 0x01, 0xC0},
     {"collection usage_page=0x0001 usage=0x0005 input_len=0 output_len=0 feature_len=0 input_value_ids= "
      "output_value_ids= feature_value_ids="}},
    {"DelimitedAliasesAndLongItems",
     {0x05, 0x01, 0xA9, 0x01, 0x09, 0x02, 0x09, 0x01, 0xA9, 0x00, 0xA1, 0x01, // delimited Mouse / Pointer
      0xFE, 0x02, 0x10, 0xAA, 0xBB,                                           // long item, skipped
      0x85, 0x09, 0xA9, 0x01, 0x09, 0x30, 0x09, 0x31, 0xA9, 0x00, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02, 0xC0},
     {"collection usage_page=0x0001 usage=0x0002 input_len=0 output_len=0 feature_len=2 input_value_ids= "
      "output_value_ids= feature_value_ids=9"}},
    {"ReportsOfOneIdAddUpAcrossItems",
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x75, 0x01, 0x95, 0x03, 0x81, 0x03, // 3 bits
      0x75, 0x04, 0x95, 0x01, 0x81, 0x03,                                                       // 4 bits
      0x75, 0x02, 0x95, 0x01, 0x81, 0x03, // 2 bits: 9 in all, rounded up to 2 bytes
      0xC0},
     {"collection usage_page=0xFF00 usage=0x0001 input_len=3 output_len=0 feature_len=0 input_value_ids= "
      "output_value_ids= feature_value_ids="}},
};

void PrintTo(const HandBuilt& h, std::ostream* os)
{
    *os << h.name;
}

class HandBuiltTest : public testing::TestWithParam<HandBuilt> {};

TEST_P(HandBuiltTest, GivesExpectedCollections)
{
    const ParsedDescriptor parsed = ParseReportDescriptor(GetParam().bytes);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(DescribeAll(parsed), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rules, HandBuiltTest, testing::ValuesIn(kHandBuilt),
                         [](const testing::TestParamInfo<HandBuilt>& info) { return info.param.name; });

TEST(ValueCaps, CarryTheGlobalStateOfTheirItem)
{
    // Push saves report ID 3, the 8-bit size, the count of 2 and both ranges. The pushed state
    // changes the page, size and logical range for AC Pan, and Pop brings the saved state back for
    // X.
    const Bytes bytes = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x03, 0x15, 0x81, 0x25,
                         0x7F, 0x35, 0x00, 0x46, 0xE8, 0x03, 0x75, 0x08, 0x95, 0x02,       // -127..127, 0..1000
                         0xA4, 0x16, 0x00, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x05, 0x0C, // Push, change all
                         0x0A, 0x38, 0x02, 0x81, 0x06,                                     // Consumer AC Pan
                         0xB4,                                                             // Pop
                         0x09, 0x30, 0x81, 0x06,                                           // Generic Desktop X
                         0xC0};
    const ParsedDescriptor parsed = ParseReportDescriptor(bytes);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ASSERT_EQ(parsed.collections.size(), 1u);
    const std::vector<ValueCap>& caps = parsed.collections[0].valueCaps;
    // Caps come out in item order: AC Pan first, then X with the restored state.
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0].usagePage, 0x000C);
    EXPECT_EQ(caps[0].usage, 0x0238);
    EXPECT_EQ(caps[0].bitSize, 16u);
    EXPECT_EQ(caps[0].logicalMin, -32768);
    EXPECT_EQ(caps[0].logicalMax, 32767);
    EXPECT_EQ(caps[1].usagePage, 0x0001);
    EXPECT_EQ(caps[1].usage, 0x0030);
    EXPECT_EQ(caps[1].reportId, 3);
    EXPECT_EQ(caps[1].bitSize, 8u);
    EXPECT_EQ(caps[1].reportCount, 2u);
    EXPECT_EQ(caps[1].logicalMin, -127);
    EXPECT_EQ(caps[1].logicalMax, 127);
    EXPECT_EQ(caps[1].physicalMax, 1000);
}

// ---- Malformed descriptors ----

struct Malformed {
    const char* name;
    Bytes bytes;
    std::string error;
};

// Each error gives the byte offset where the failing item starts, so a truncated item is reported
// at its prefix byte and not where the data runs out.
const Malformed kMalformed[] = {
    {"Empty", {}, "no top-level collection"},
    {"OnlyGlobalItems", {0x05, 0x01, 0x75, 0x08}, "no top-level collection"},
    {"TruncatedShortItem", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x26, 0xFF}, "truncated item at byte 6"},
    {"TruncatedFourByteItem", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x27, 0xFF, 0xFF, 0xFF}, "truncated item at byte 6"},
    {"TruncatedLongItemHeader", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xFE, 0x04}, "truncated item at byte 6"},
    {"TruncatedLongItemData",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xFE, 0x04, 0x10, 0x00, 0x00},
     "truncated item at byte 6"},
    {"EndCollectionWithoutCollection",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0, 0xC0},
     "End Collection without an open collection at byte 7"},
    {"CollectionNotClosed",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xA1, 0x00, 0xC0},
     "1 collection(s) not closed at the end"},
    {"PopWithoutPush", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xB4, 0xC0}, "Pop without Push at byte 6"},
    {"MainItemOutsideCollection", {0x75, 0x08, 0x95, 0x01, 0x81, 0x03}, "main item outside any collection at byte 4"},
    {"ReportIdZero", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x00, 0xC0}, "report ID 0 outside 1..255 at byte 6"},
    {"ReportIdAbove255",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x86, 0x00, 0x01, 0xC0},
     "report ID 256 outside 1..255 at byte 6"},
    {"NestedDelimiter", {0xA9, 0x01, 0xA9, 0x01}, "nested delimiter set at byte 2"},
    {"DelimiterCloseWithoutOpen", {0xA9, 0x00}, "delimiter close without open at byte 0"},
    {"MainItemInsideDelimiter",
     {0xA9, 0x01, 0x09, 0x01, 0xA1, 0x01, 0xC0},
     "main item inside a delimiter set at byte 4"},
    {"DelimiterNotClosed", {0x09, 0x01, 0xA1, 0x01, 0xC0, 0xA9, 0x01}, "delimiter set not closed at the end"},
    {"ReportLongerThanWindowsCanCount",
     {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x03, 0xC0},
     "report 0 longer than 65534 bytes at byte 16"},
};

void PrintTo(const Malformed& m, std::ostream* os)
{
    *os << m.name;
}

class MalformedTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedTest, IsRejectedWithItsReason)
{
    const ParsedDescriptor parsed = ParseReportDescriptor(GetParam().bytes);
    EXPECT_EQ(parsed.error, GetParam().error);
    // A rejected descriptor keeps no partial collections.
    EXPECT_TRUE(parsed.collections.empty());
}

INSTANTIATE_TEST_SUITE_P(Descriptors, MalformedTest, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

TEST(Malformed, LongestReportStillCountedJustBelowTheLimit)
{
    // 65534 data bytes plus the ID byte is the longest length HIDP_CAPS can hold.
    const Bytes bytes = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x96, 0xFE, 0xFF, 0x81, 0x03, 0xC0};
    const ParsedDescriptor parsed = ParseReportDescriptor(bytes);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // A report that reaches exactly 0xFFFF bytes, ID byte included, still parses; a longer one is
    // rejected, as in ReportLongerThanWindowsCanCount.
    EXPECT_EQ(parsed.collections[0].ByteLength(ReportType::Input), 0xFFFF);
}

} // namespace
