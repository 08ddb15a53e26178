/*
 * Tests the key tables: VirtualKeyToKeyName maps a virtual-key code and an extended flag to a name
 * and key index through kVirtualKeyTable, and KeyIndexToVirtualKey goes back. KeyIndexToDeviceCode
 * gives a key index's device code, and KeyIndexName names keys and mouse buttons. Further tests
 * check the tables' invariants: rows of kKeyRows run in key-index order from 1, device codes are
 * distinct, and every named key round-trips.
 */
#include "profiles/KeyTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

struct VirtualKeyCase {
    unsigned vk;
    bool extended;
    std::string_view name;
    std::uint8_t keyIndex;
};

class VirtualKeyToKeyNameTest : public ::testing::TestWithParam<VirtualKeyCase> {};

TEST_P(VirtualKeyToKeyNameTest, GivesNameAndIndex)
{
    const VirtualKeyCase& c = GetParam();
    const VirtualKeyRow row = VirtualKeyToKeyName(c.vk, c.extended);
    EXPECT_EQ(row.Name, c.name);
    EXPECT_EQ(row.KeyIndex, c.keyIndex);
}

// The extended flag separates cursor keys from the numpad keys that share a code, e.g. 0x25 gives
// Left or NPAD 4. An extended 0x41 still gives A. A code with no key gives its VK_ name or its hex
// form with index 0, and codes of 256 or more give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualKeyToKeyNameTest,
    ::testing::Values(VirtualKeyCase{0x25, true, "Left", 60}, VirtualKeyCase{0x25, false, "NPAD 4", 97},
                      VirtualKeyCase{0x0D, true, "NPAD Enter", 108}, VirtualKeyCase{0x0D, false, "Enter", 50},
                      VirtualKeyCase{0x10, false, "VK_SHIFT", 0}, VirtualKeyCase{0xA0, false, "L-SHIFT", 129},
                      VirtualKeyCase{0x2E, false, "NPAD .", 105}, VirtualKeyCase{0x2E, true, "Delete", 59},
                      VirtualKeyCase{0x0C, false, "NPAD 5", 98}, VirtualKeyCase{0x21, true, "PageUp", 66},
                      VirtualKeyCase{0x21, false, "NPAD 9", 102}, VirtualKeyCase{0x2D, false, "NPAD 0", 93},
                      VirtualKeyCase{0xC0, false, "`~", 27}, VirtualKeyCase{0xDC, false, "\\|", 45},
                      VirtualKeyCase{0xDE, false, "'\"", 48}, VirtualKeyCase{0x07, false, "0x07", 0},
                      VirtualKeyCase{0xFF, false, "0xFF", 0}, VirtualKeyCase{0xE5, false, "VK_PROCESSKEY", 0},
                      VirtualKeyCase{0x01, false, "VK_LBUTTON", 0}, VirtualKeyCase{0x41, true, "A", 1},
                      VirtualKeyCase{256, false, "", 0}, VirtualKeyCase{0x1234, true, "", 0}));

struct KeyIndexCase {
    unsigned keyIndex;
    bool found;
    std::uint8_t vk;
    bool extended;
};

class KeyIndexToVirtualKeyTest : public ::testing::TestWithParam<KeyIndexCase> {};

TEST_P(KeyIndexToVirtualKeyTest, FindsTheVirtualKey)
{
    const KeyIndexCase& c = GetParam();
    const auto key = KeyIndexToVirtualKey(c.keyIndex);
    ASSERT_EQ(key.has_value(), c.found);
    if (key) {
        EXPECT_EQ(key->VirtualKey, c.vk);
        EXPECT_EQ(key->Extended, c.extended);
    }
}

// Numpad digits map back to their own codes (NPAD 4 to 0x64), and NPAD Enter maps to an extended
// 0x0D. The mouse indices 135 and 139, index 40, 141, 0 and anything past 141 have no virtual key.
INSTANTIATE_TEST_SUITE_P(Cases, KeyIndexToVirtualKeyTest,
                         ::testing::Values(KeyIndexCase{60, true, 0x25, true}, KeyIndexCase{97, true, 0x64, false},
                                           KeyIndexCase{93, true, 0x60, false}, KeyIndexCase{102, true, 0x69, false},
                                           KeyIndexCase{108, true, 0x0D, true}, KeyIndexCase{50, true, 0x0D, false},
                                           KeyIndexCase{58, true, 0x2D, true}, KeyIndexCase{67, true, 0x22, true},
                                           KeyIndexCase{68, true, 0x1B, false}, KeyIndexCase{105, true, 0x6E, false},
                                           KeyIndexCase{135, false, 0, false}, KeyIndexCase{139, false, 0, false},
                                           KeyIndexCase{40, false, 0, false}, KeyIndexCase{141, false, 0, false},
                                           KeyIndexCase{0, false, 0, false}, KeyIndexCase{142, false, 0, false},
                                           KeyIndexCase{255, false, 0, false}));

TEST(KeyIndexToDeviceCodeTest, TranslatesThroughKeyTable)
{
    // Index 0 and every index past 141 give 0, while the mouse indices 135 and 139 do have device
    // codes.
    const std::pair<unsigned, std::uint8_t> cases[] = {
        {3, 48},    {0, 0},     {127, 58}, {1, 31},   {50, 43},   {68, 110},  {108, 108}, {109, 150}, {126, 167},
        {135, 181}, {139, 185}, {40, 14},  {91, 107}, {140, 136}, {141, 137}, {142, 0},   {255, 0},   {1000, 0}};
    for (const auto& [index, code] : cases)
        EXPECT_EQ(KeyIndexToDeviceCode(index), code) << "key index " << index;
}

TEST(KeyTablesTest, EveryNamedKeyRoundTripsThroughItsVirtualKey)
{
    // Nameless rows are skipped; every named row must reach a virtual key that leads back to the
    // same index.
    for (const KeyRow& key : kKeyRows) {
        if (key.Name.empty())
            continue;
        const auto vk = KeyIndexToVirtualKey(key.KeyIndex);
        ASSERT_TRUE(vk) << key.Name;
        EXPECT_EQ(VirtualKeyToKeyName(vk->VirtualKey, vk->Extended).KeyIndex, key.KeyIndex) << key.Name;
    }
}

TEST(KeyTablesTest, RowsAreInKeyIndexOrderAndCodesAreDistinct)
{
    std::set<std::uint8_t> codes;
    for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
        // Row i holds key index i + 1, so the row for an index sits at that index minus one.
        EXPECT_EQ(kKeyRows[i].KeyIndex, i + 1);
        EXPECT_TRUE(codes.insert(kKeyRows[i].DeviceCode).second) << "key index " << i + 1;
    }
}

TEST(KeyTablesTest, UnassignableRowsNameTheirCode)
{
    std::size_t assignable = 0;
    // kVirtualKeyTable is indexed by virtual-key code; a row whose KeyIndex is 0 cannot be
    // assigned.
    for (std::size_t code = 0; code < kVirtualKeyTable.size(); ++code) {
        const VirtualKeyRow& row = kVirtualKeyTable[code];
        if (row.KeyIndex != 0) {
            ++assignable;
            continue;
        }
        const bool constant = row.Name.substr(0, 3) == "VK_";
        char hex[5];
        // Formats "0x" and two uppercase hex digits, e.g. code 7 gives "0x07"; the five-byte
        // buffer holds four characters and the terminator.
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(code));
        EXPECT_TRUE(constant || row.Name == hex) << row.Name;
    }
    // 141 indices less 14 nameless ones, the five mouse buttons and NPAD Enter (extended Enter).
    EXPECT_EQ(assignable, 141u - 14 - 5 - 1);
}

TEST(KeyIndexNameTest, NamesKeysAndMouseButtons)
{
    // Indices 135 through 139 name the mouse buttons, while 40, 0 and indices past 141 give an
    // empty name.
    const std::pair<unsigned, std::string_view> cases[] = {
        {1, "A"},        {108, "NPAD Enter"}, {135, "Left"},    {136, "Right"},
        {137, "Middle"}, {138, "Backward"},   {139, "Forward"}, {40, ""},
        {0, ""},         {142, ""},           {255, ""}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(KeyIndexName(index), name) << "key index " << index;
}

} // namespace
