/*
 * Checks that ToUtf8 encodes UTF-16 and UTF-32 input with one-, two-, three- and four-byte
 * sequences, and that it turns invalid units into U+FFFD.
 */
#include "profiles/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, EncodesEveryLengthFromUtf16AndCodePoints)
{
    // U+1F600 arrives as a surrogate pair in UTF-16 and as one unit in UTF-32; both must give the
    // same four bytes.
    EXPECT_EQ(ToUtf8(std::u16string_view(u"A\u00E9\u4E2D\U0001F600")), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(ToUtf8(std::u32string_view(U"A\u00E9\u4E2D\U0001F600")), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Utf8Text, WhatIsNoCharacterBecomesTheReplacementCharacter)
{
    // A high surrogate with no low surrogate after it becomes U+FFFD, encoded as EF BF BD.
    const std::u16string loneSurrogate{u'a', char16_t(0xD800), u'b'};
    // The literal is split so that b is not read as another hex digit of the \xBD escape.
    EXPECT_EQ(ToUtf8(loneSurrogate), "a\xEF\xBF\xBD"
                                     "b");
    // 0x110000 lies past the last code point and 0xDC00 is a surrogate; each becomes its own
    // U+FFFD.
    const std::u32string outOfRange{U'a', char32_t(0x110000), char32_t(0xDC00)};
    EXPECT_EQ(ToUtf8(outOfRange), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
