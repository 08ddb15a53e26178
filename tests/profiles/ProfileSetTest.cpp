/*
 * Checks the in-memory profile records. FactoryProfile must build exactly the expected 1761-byte
 * image for each of the five slots, and ProfileChecksum must be a wrapping 16-bit sum from a seed.
 * ResetProfiles must touch only the slots its index covers, ProfileBusyGuard must restore the busy
 * flag, and the name field must be cut short and zero-filled. The expected factory image is
 * assembled by hand from byte offsets, so any change to the struct layout shows up as a byte
 * mismatch.
 */
#include "profiles/ProfileSet.h"
#include "profiles/FunctionTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const std::uint8_t* Bytes(const ProfileRecord& record)
{
    return reinterpret_cast<const std::uint8_t*>(&record);
}

std::uint16_t StoredChecksum(const ProfileRecord& record)
{
    // Reads the stored checksum from offset 1759 (low byte) and 1760 (high byte).
    return Bytes(record)[1759] | (Bytes(record)[1760] << 8);
}

// The factory image written out byte by byte, independent of the struct definitions.
std::vector<std::uint8_t> ExpectedFactoryBytes(int profile)
{
    // Every byte not set below stays zero.
    std::vector<std::uint8_t> bytes(1761, 0);
    const std::string name = "Default" + std::to_string(profile + 1);
    // The name characters are ASCII, so each UTF-16 unit is its ASCII byte at an even offset with
    // a zero high byte; slot 0 gives Default1.
    for (std::size_t i = 0; i < name.size(); ++i)
        bytes[2 * i] = static_cast<std::uint8_t>(name[i]);

    struct Button {
        std::uint8_t kind, functionId, singleKey;
    };
    const Button buttons[7] = {{0, 13, 135}, {0, 14, 136}, {0, 15, 137}, {0, 20, 138},
                               {0, 21, 139}, {8, 32, 0},   {8, 31, 0}};
    for (int slot = 0; slot < 7; ++slot) {
        // Button slots are 88 bytes apart starting at 1084, and each slot's six action bytes begin
        // 37 bytes in; slot 2's action starts at 1084 + 176 + 37 = 1297.
        const std::size_t action = 1084 + 88 * slot + 37;
        bytes[action + 0] = buttons[slot].kind;
        bytes[action + 1] = buttons[slot].functionId;
        bytes[action + 2] = buttons[slot].singleKey;
        // The fourth action byte holds the slot number.
        bytes[action + 3] = static_cast<std::uint8_t>(slot);
        bytes[action + 4] = 0;
        bytes[action + 5] = kCheckByteConstant;
    }

    const std::uint8_t block[40] = {4, 2, 0, 2, 1, 2, 2, 0, 0, 9, 1, 9, 0, 0, 0, 1, 9, 4, 0, 1,
                                    1, 9, 9, 0, 2, 1, 0, 9, 0, 3, 1, 0, 0, 9, 4, 1, 0, 9, 9, 5};
    std::memcpy(&bytes[1700], block, sizeof block);
    const std::uint8_t colors[5][3] = {{9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}};
    // The slot's three colour bytes overwrite offsets 1707 to 1709, inside the 40-byte block at
    // 1700, so they must be copied after that block.
    std::memcpy(&bytes[1707], colors[profile], 3);

    const std::uint8_t pointer[19] = {10, 0, 0, 0, 0, 0x26, 2, 0, 0, 3, 0, 0, 0, 0, 6, 0, 0, 0, 0};
    // This block fills offsets 1740 to 1758, ending right before the checksum.
    std::memcpy(&bytes[1740], pointer, sizeof pointer);

    // The checksum is the sum of bytes 0 to 1758, starting from the seed and wrapping at 16 bits,
    // stored low byte first.
    std::uint16_t sum = 0x3851;
    for (std::size_t i = 0; i < 1759; ++i)
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    bytes[1759] = static_cast<std::uint8_t>(sum);
    bytes[1760] = static_cast<std::uint8_t>(sum >> 8);
    return bytes;
}

class FactoryProfileTest : public ::testing::TestWithParam<int> {};

TEST_P(FactoryProfileTest, MatchesTheFactoryImageByteForByte)
{
    const int profile = GetParam();
    const ProfileRecord record = FactoryProfile(profile);
    const std::vector<std::uint8_t> expected = ExpectedFactoryBytes(profile);
    // ASSERT stops at the first differing byte and reports its offset.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(Bytes(record)[i], expected[i]) << "offset " << i;
}

INSTANTIATE_TEST_SUITE_P(AllSlots, FactoryProfileTest, ::testing::Range(0, 5));

TEST(ProfileChecksumTest, SumsTheFirst1759BytesFromTheSeed)
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // With every byte zero, the checksum is the seed itself.
    EXPECT_EQ(ProfileChecksum(record), 0x3851);

    // Worked example: 1759 * 255 = 448545, and adding 0x3851 (14417) gives 462962, which wraps to
    // 462962 - 7 * 65536 = 4210, that is 0x1072.
    std::memset(&record, 0xFF, sizeof record);
    // 1759 * 255 + 0x3851 wraps; the stored checksum bytes themselves do not count.
    EXPECT_EQ(ProfileChecksum(record), static_cast<std::uint16_t>(0x3851 + 1759 * 255));
}

TEST(FactoryProfileTest, ProfileThreeCarriesItsNameColourLevelAndChecksum)
{
    const ProfileRecord record = FactoryProfile(2);
    EXPECT_EQ(record.ProfileName.Get(), u"Default3");
    EXPECT_EQ(record.ProfileColor[0], 0);
    EXPECT_EQ(record.ProfileColor[1], 9);
    EXPECT_EQ(record.ProfileColor[2], 9);
    EXPECT_EQ(record.CurrentCpiLevel, 2);
    // The stored checksum equals the one computed over the record.
    EXPECT_EQ(StoredChecksum(record), ProfileChecksum(record));
}

struct ResetCase {
    int index;
    std::vector<int> resetSlots;
};

class ResetProfilesTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetProfilesTest, ResetsExactlyTheCoveredSlots)
{
    ProfileSet set;
    // Every slot is first filled with 0xA7 bytes, so a slot that is not reset can never equal its
    // factory record.
    for (auto& record : set.Profiles)
        std::memset(&record, 0xA7, sizeof record);
    ResetProfiles(set, GetParam().index);

    for (int slot = 0; slot < 5; ++slot) {
        const bool reset = std::count(GetParam().resetSlots.begin(), GetParam().resetSlots.end(), slot) > 0;
        const ProfileRecord factory = FactoryProfile(slot);
        const bool isFactory = std::memcmp(&set.Profiles[slot], &factory, sizeof factory) == 0;
        EXPECT_EQ(isFactory, reset) << "slot " << slot;
    }
    EXPECT_FALSE(set.ProfileBusy);
}

// -1 resets all five slots, 0 and 4 reset only themselves, and 5 and 200 reset none.
INSTANTIATE_TEST_SUITE_P(Indices, ResetProfilesTest,
                         ::testing::Values(ResetCase{-1, {0, 1, 2, 3, 4}}, ResetCase{0, {0}}, ResetCase{4, {4}},
                                           ResetCase{5, {}}, ResetCase{200, {}}),
                         [](const auto& info) {
                             const int index = info.param.index;
                             // Negative indices are named all, the others by their number.
                             return index < 0 ? std::string("all") : "index" + std::to_string(index);
                         });

TEST(ProfileBusyGuardTest, RestoresThePreviousValue)
{
    ProfileSet set;
    // Checked from both starting values: the guard raises the flag while it lives and afterwards
    // puts back whatever was there before.
    for (const bool before : {false, true}) {
        set.ProfileBusy = before;
        {
            ProfileBusyGuard busy(set);
            EXPECT_TRUE(set.ProfileBusy);
        }
        EXPECT_EQ(set.ProfileBusy, before);
    }
}

TEST(Utf16TextTest, CutsLongTextsAndAlwaysEndsWithZero)
{
    ProfileRecord record;
    // The 0xFF fill exposes any byte of the name field that Set leaves unwritten.
    std::memset(&record, 0xFF, sizeof record);
    record.ProfileName.Set(u"A profile name that is far too long");
    // 35 characters are cut to the first 20, and bytes 40 and 41 hold the terminating zero, so the
    // field spans bytes 0 to 41.
    EXPECT_EQ(record.ProfileName.Get(), u"A profile name that ");
    EXPECT_EQ(Bytes(record)[40], 0);
    EXPECT_EQ(Bytes(record)[41], 0);
    // A shorter text clears the rest of the field: after "ab" in bytes 0 to 3, bytes 4 to 41 are
    // all zero.
    record.ProfileName.Set(u"ab");
    for (std::size_t i = 4; i < 42; ++i)
        EXPECT_EQ(Bytes(record)[i], 0) << "offset " << i;
}

} // namespace
