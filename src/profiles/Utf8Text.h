#pragma once

#include <string>
#include <string_view>

// UTF-16 text (labels and names of the records) as UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Code points (wide text on Linux) as UTF-8; one that is no character becomes U+FFFD.
std::string ToUtf8(std::u32string_view text);
// UTF-8 as UTF-16; a malformed sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
