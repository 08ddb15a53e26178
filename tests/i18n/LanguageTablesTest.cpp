/*
 * Checks the per-language text tables returned by LanguageTableOf against English and against each
 * other. Each table must have kLanguageTextCount entries and the pinned entries must match word
 * for word. Every translation must be filled wherever English is, and every text must be
 * well-formed UTF-8 without control characters. Translations must carry the English placeholders
 * in the same order, and chosen terms must recur in the texts that name them. The UTF-8 validator
 * and placeholder scanner used by these checks are tested themselves at the end, so a fault in a
 * helper shows apart from a fault in a table.
 */
#include "i18n/LanguageTables.h"
#include "i18n/TextId.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

namespace {

// FixedEntry::texts is indexed by the Language value cast to size_t, so the fixed-entry check
// relies on these four values being 0 to 3 in this order.
constexpr std::array kLanguages = {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                   Language::Japanese};
// English is left out because it is the reference the translations are measured against.
constexpr std::array kTranslations = {Language::SimplifiedChinese, Language::TraditionalChinese, Language::Japanese};

std::string Where(Language language, std::size_t index)
{
    // The language is printed as its underlying integer, giving messages such as "language 3,
    // index 99".
    return "language " + std::to_string(static_cast<int>(language)) + ", index " + std::to_string(index);
}

// Entries whose wording is fixed, in English, Simplified Chinese, Traditional Chinese, Japanese.
struct FixedEntry {
    // The same position is checked in all four tables.
    std::size_t index;
    // Indexed by the Language value, not by position in kLanguages.
    std::array<std::string_view, 4> texts;
};

// clang-format off
const FixedEntry kFixedEntries[] = {
    {0, {"LB", "左键", "左鍵", "左クリック"}},
    {1, {"RB", "右键", "右鍵", "右クリック"}},
    {3, {" Click", "点击", "點擊", ""}},
    {6, {"Exit", "离开", "離開", "フィニッシュ"}},
    {7, {"Macro", "宏", "巨集", "マクロ"}},
    {13, {"Click", "左键", "左鍵", "左クリック"}},
    {15, {"Middle Button", "中键", "中鍵", "ホイールリック"}},
    {16, {"Double Click", "双击", "雙擊", "ダブルアタック"}},
    {61, {"Warning!", "警告！", "警告!", "警告！"}},
    {77, {"English", "中文(简体)", "中文(繁體)", "日本語"}},
    {85, {"OK", "确定", "確定", "OK"}},
    {86, {"Cancel", "取消", "取消", "キャンセル"}},
    // The desktop's pointer settings are named after the desktop, not another system.
    {89, {"DESKTOP: POINTER SPEED", "桌面: 指针速度", "桌面: 指標速度", "デスクトップ: ポインターの速度"}},
    {99,
     {"At least one key must be \"click.\"", "必须至少一个按键是\"单击\".",
      "必須至少一個按鍵是\"單擊\".", "少なくとも一個のボタンは「クリック」である"}},
    {101,
     {"Are you sure you want to reset the current profile to the factory settings?",
      "您确定要重置当前模式配置至出厂设置吗?", "您確定要重置當前模式配置至出廠設置嗎?",
      "現在のモード設定を工場出荷時の設定にリセットしてもよろしいですか？"}},
    {117, {"VERSION: ", "版本: ", "版本: ", "バージョン:"}},
    {121, {"DESKTOP: POINTER VISIBILITY", "桌面: 指针可见性", "桌面: 指標可見度", "デスクトップ: ポインターの表示"}},
    {139,
     {"Number of times (range 0 to 20, 0 represents a simple keypress)",
      "次数(数值范围 0 ~ 20, 0 表示单纯按键行为)", "次數(數值範圍 0 ~ 20, 0 表示單純按鍵行為)",
      "時刻（値の範囲は0〜20,0は簡単なキーの動作を意味します）"}},
};
// clang-format on

// Where a translation is deliberately empty although the English text is not: the Japanese
// mouse-button names already say "click".
struct AllowedEmpty {
    Language language;
    std::size_t index;
};
// The only exemption; a further deliberately empty translation needs its own pair here, or
// NoTranslationIsMissing fails.
const AllowedEmpty kAllowedEmpty[] = {{Language::Japanese, 3}};

bool IsAllowedEmpty(Language language, std::size_t index)
{
    for (const AllowedEmpty& allowed : kAllowedEmpty) {
        if (allowed.language == language && allowed.index == index)
            return true;
    }
    return false;
}

// Decodes each sequence by hand and returns false at the first bad lead byte, truncated sequence,
// bad continuation byte, overlong form, code point above U+10FFFF, surrogate or code below 0x20.
// An empty view passes.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // The lead byte's high bits give the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four. Its remaining bits seed the code point.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // Reached by a stray continuation byte 10xxxxxx and by 0xF8 to 0xFF, none of which may
            // start a sequence.
            return false;
        }
        // Checked before the continuation loop so it never reads past the end of the view.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits, so a three-byte sequence builds 4 + 6 + 6 = 16
            // bits.
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point each length may carry; a two-byte form of anything below 0x80 is
        // overlong. Entries 0 and 1 never reject.
        constexpr char32_t kShortestForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // Only codes below 0x20 count as control characters here, so tab and newline are refused
        // while 0x7F passes.
        if (code < kShortestForLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0x20)
            return false;
        i += length;
    }
    return true;
}

// printf-style and brace-style placeholders, in order of appearance.
std::vector<std::string> Placeholders(std::string_view text)
{
    // Three alternatives: a printf conversion with optional flags, width and precision ending in a
    // letter or %; a brace index such as {0} or {}; and % followed by one digit, which catches
    // "%1" when no letter follows. Matches do not overlap, so "%%" is one placeholder. Built once,
    // on first call.
    static const std::regex kPlaceholder(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[a-zA-Z%]|\{[0-9]*\}|%[0-9])");
    std::vector<std::string> found;
    // The copy gives the iterator type sregex_iterator expects and stays alive for the whole scan.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

} // namespace

// A non-empty last entry shows the table is filled to its end, not merely sized to
// kLanguageTextCount.
TEST(LanguageTables, EveryLanguageHasAFullTable)
{
    for (Language language : kLanguages) {
        const LanguageTable& table = LanguageTableOf(language);
        EXPECT_EQ(table.size(), kLanguageTextCount);
        EXPECT_FALSE(table.back().empty()) << Where(language, table.size() - 1);
    }
}

TEST(LanguageTables, FixedEntriesAreExact)
{
    for (const FixedEntry& entry : kFixedEntries) {
        for (Language language : kLanguages) {
            // English is compared too, so a change to the reference wording of a pinned entry
            // fails here.
            EXPECT_EQ(LanguageTableOf(language)[entry.index], entry.texts[static_cast<std::size_t>(language)])
                << Where(language, entry.index);
        }
    }
}

TEST(LanguageTables, NoTranslationIsMissing)
{
    for (Language language : kTranslations) {
        const LanguageTable& table = LanguageTableOf(language);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Skips indexes where English itself is empty and the pairs on the allowed list, such
            // as Japanese index 3.
            if (kEnglishTexts[i].empty() || IsAllowedEmpty(language, i))
                continue;
            EXPECT_FALSE(table[i].empty()) << Where(language, i);
        }
    }
}

TEST(LanguageTables, TextsAreValidUtf8WithoutControlCharacters)
{
    for (Language language : kLanguages) {
        const LanguageTable& table = LanguageTableOf(language);
        // Runs over every entry, English and empty ones included.
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_TRUE(IsValidUtf8(table[i])) << Where(language, i);
    }
}

TEST(LanguageTables, TranslationsKeepThePlaceholdersOfTheEnglishText)
{
    for (Language language : kTranslations) {
        const LanguageTable& table = LanguageTableOf(language);
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(Placeholders(table[i]), Placeholders(kEnglishTexts[i])) << Where(language, i);
    }
}

// Each translation names a thing the same way wherever it appears.
struct Term {
    // Index of the text that is the term itself in each language.
    std::size_t termIndex;
    // Indexes whose text must contain that term's wording in the same language.
    std::vector<std::size_t> usedIn;
};

TEST(LanguageTables, TranslationsUseTheirTermsConsistently)
{
    // Converts a TextId to its table index for entries named rather than numbered.
    const auto at = [](TextId id) { return static_cast<std::size_t>(id); };
    // clang-format off
    const Term kTerms[] = {
        {7, {54, 75, 105, 106, 108, 116, at(TextId::MacroChangedOnButtons), at(TextId::MacroDeletedButtonsKeep)}}, // macro
        {80, {81, 82, 94, 100, 102, at(TextId::ProfileButton), at(TextId::ProfileReachedMouse),
              at(TextId::ProfileNotSent)}}, // profile
        {92, {10, 33, 34, 35}},                     // polling rate
        {9, {30, 31, 32, 79, 93, 95, 98}},          // CPI
        {69, {123, 124}},                           // recording (start)
    };
    // clang-format on
    for (Language language : kTranslations) {
        const LanguageTable& table = LanguageTableOf(language);
        for (const Term& term : kTerms) {
            // Searched as a plain substring; an empty term would be found at position 0
            // everywhere, and NoTranslationIsMissing is what keeps these terms filled.
            const std::string_view word = table[term.termIndex];
            for (std::size_t i : term.usedIn) {
                EXPECT_NE(table[i].find(word), std::string_view::npos)
                    << Where(language, i) << " lacks \"" << word << "\"";
            }
        }
    }
}

TEST(PlaceholderScan, FindsPrintfAndBracePlaceholders)
{
    // "%%" counts as a placeholder of its own; a percent sign needs a following conversion letter,
    // % or digit to match.
    EXPECT_EQ(Placeholders("%d of %s, {0}%%"), (std::vector<std::string>{"%d", "%s", "{0}", "%%"}));
    // Neither "+" nor "(0~255)" matches any alternative.
    EXPECT_TRUE(Placeholders("Volume + (0~255)").empty());
}

TEST(Utf8Check, RejectsBrokenSequences)
{
    // Mixes ASCII with multi-byte characters and must pass; each rejected case below trips a
    // different rule.
    EXPECT_TRUE(IsValidUtf8("中文(繁體) ~ 〜"));
    EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));     // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
    // The bytes are well-formed, but the newline is below 0x20.
    EXPECT_FALSE(IsValidUtf8("line\nbreak"));
}
