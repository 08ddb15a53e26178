#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The four user-interface languages; the numbers are those of the "Language" setting and of the
// language menu's item tags.
enum class Language : int {
    English = 0,
    SimplifiedChinese = 1,
    TraditionalChinese = 2,
    Japanese = 3,
};

inline constexpr int kLanguageCount = 4;

// Every language has one text per index, and index i means the same thing in every language.
// Texts are UTF-8; the user interface converts them where it needs UTF-16. The program's own
// texts (file and receiver notices, the tray's tooltip, the battery notices, the messages of
// recordings, macro edits and Apply) follow the 140 of the original tables.
inline constexpr std::size_t kLanguageTextCount = 181;
using LanguageTable = std::array<std::string_view, kLanguageTextCount>;

extern const LanguageTable kEnglishTexts;
extern const LanguageTable kSimplifiedChineseTexts;
extern const LanguageTable kTraditionalChineseTexts;
extern const LanguageTable kJapaneseTexts;

const LanguageTable& LanguageTableOf(Language language);
