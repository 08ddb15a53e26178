/*
 * Checks how a key field decides which native key events become an assignable key and which it
 * swallows. KeyForField returns a name and key index only for a fresh press of an assignable key.
 * SwallowsKey also covers releases, but only when its third argument is true and one of the last
 * two is true.
 */
#include "dialogs/KeyFieldCapture.h"

#include "platform/NativeKeys.h"

#include <gtest/gtest.h>

namespace {

// Windows virtual-key codes for Tab, left Alt, End, Shift and F13.
constexpr unsigned kVkTab = 0x09, kVkLeftAlt = 0xA4, kVkEnd = 0x23, kVkShift = 0x10, kVkF13 = 0x7C;

TEST(KeyFieldCapture, FreshPressesFillTheField)
{
    const auto tab = KeyForField(kVkTab, 0, false);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->Name, "TAB");
    EXPECT_EQ(tab->KeyIndex, 42);

    // The keypad's 1 with NumLock off and the grey End key.
    EXPECT_EQ(KeyForField(kVkEnd, 0, false)->Name, "NPAD 1");
    // The extended flag separates the grey End key from keypad 1, which sends the same virtual key
    // with NumLock off.
    EXPECT_EQ(KeyForField(kVkEnd, kKeyExtendedFlag, false)->Name, "End");
    EXPECT_EQ(KeyForField(0x0D, kKeyExtendedFlag, false)->Name, "NPAD Enter");
}

TEST(KeyFieldCapture, ReleasesRepeatsAndUnassignableKeysLeaveTheField)
{
    EXPECT_FALSE(KeyForField(kVkLeftAlt, kKeyReleaseFlag, false));
    EXPECT_FALSE(KeyForField(kVkLeftAlt, 0, true));
    EXPECT_FALSE(KeyForField(kVkShift, 0, false));
    EXPECT_FALSE(KeyForField(kVkF13, 0, false));
}

TEST(KeyFieldCapture, SwallowsOnlyAssignableKeysOfTheActiveDialogsFieldOrRecording)
{
    // Releases are swallowed as well as presses. The third argument must be true, and so must
    // either the fourth or the fifth; F13 is never swallowed because it cannot be assigned.
    EXPECT_TRUE(SwallowsKey(kVkTab, 0, true, true, false));
    EXPECT_TRUE(SwallowsKey(kVkTab, kKeyReleaseFlag, true, true, false));
    EXPECT_TRUE(SwallowsKey(kVkTab, 0, true, false, true));
    EXPECT_FALSE(SwallowsKey(kVkTab, 0, false, true, true));
    EXPECT_FALSE(SwallowsKey(kVkTab, 0, true, false, false));
    EXPECT_FALSE(SwallowsKey(kVkF13, 0, true, true, true));
}

} // namespace
