/*
 * Checks the caption wiring and the captions built from the current language: every control bound
 * in a caption table gets an in-range text that is non-empty in all four languages, no control is
 * bound twice in one table, and the profile, version and language-menu captions follow the current
 * table. The current table is shared state set by ChooseLanguageTable, so each test that reads
 * captions selects its language first.
 */
#include "i18n/Captions.h"
#include "i18n/FileVersion.h"
#include "i18n/LangText.h"
#include "skinnames/MenuCaptions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// The order matters to the language-menu test, whose expected names follow this order, and whose
// items must carry numbers equal to their positions.
constexpr std::array kLanguages = {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                   Language::Japanese};

// The language's number is passed as the stored setting with an empty locale; a stored setting
// from 0 to 3 wins over the locale, so the empty locale never decides the outcome.
void SelectLanguage(Language language)
{
    ChooseLanguageTable(static_cast<int>(language), "");
}

// The name appears only in failure messages, so a broken binding reports which table it came from.
struct NamedBindings {
    std::string_view name;
    std::span<const CaptionBinding> bindings;
};

// A table added here is covered by both binding tests below.
const NamedBindings kAllBindings[] = {
    {"menus", kMenuCaptions},
};

} // namespace

TEST(Captions, EveryBoundControlGetsATextInEveryLanguage)
{
    for (const NamedBindings& table : kAllBindings) {
        for (const CaptionBinding& binding : table.bindings) {
            const int text = static_cast<int>(binding.text);
            // Both range checks are ASSERTs so that an out-of-range text id stops the test before
            // it is used to index a language table.
            ASSERT_GE(text, 0) << table.name << ": " << binding.control;
            ASSERT_LT(text, static_cast<int>(kLanguageTextCount)) << table.name << ": " << binding.control;
            for (Language language : kLanguages) {
                EXPECT_FALSE(LanguageTableOf(language)[static_cast<std::size_t>(text)].empty())
                    << table.name << ": " << binding.control << " in language " << static_cast<int>(language);
            }
        }
    }
}

TEST(Captions, EachControlIsBoundOncePerTable)
{
    for (const NamedBindings& table : kAllBindings) {
        std::set<std::string_view> seen;
        // insert returns false in its second member when the control is already in the set, which
        // flags a second binding of it.
        for (const CaptionBinding& binding : table.bindings)
            EXPECT_TRUE(seen.insert(binding.control).second) << table.name << ": " << binding.control;
    }
}

TEST(Captions, ProfileButtonsShowTheWordABlankAndTheNumber)
{
    SelectLanguage(Language::English);
    EXPECT_EQ(ProfileCaption(1), "PROFILE 1");
    EXPECT_EQ(ProfileCaption(5), "PROFILE 5");

    SelectLanguage(Language::Japanese);
    // The Japanese caption is language text 80 followed by a blank and the number, matching the
    // English "PROFILE" plus blank plus number.
    EXPECT_EQ(ProfileCaption(3), std::string(kJapaneseTexts[80]) + " 3");
}

TEST(Captions, VersionFollowsTheLabelOfTheCurrentLanguage)
{
    const std::string version = FileVersionText();
    ASSERT_FALSE(version.empty());

    SelectLanguage(Language::English);
    EXPECT_EQ(VersionCaption(), "VERSION: " + version);

    SelectLanguage(Language::Japanese);
    // Unlike the English label, the Japanese one puts no blank after its colon.
    EXPECT_EQ(VersionCaption(), "バージョン:" + version);
}

TEST(Captions, LanguageMenuListsEveryLanguageInItsOwnScript)
{
    const std::vector<std::string_view> expected = {"English", "中文(简体)", "中文(繁體)", "日本語"};
    for (Language current : kLanguages) {
        SelectLanguage(current);
        std::vector<std::string_view> shown;
        for (const LanguageMenuItem& item : kLanguageMenuItems) {
            // Each item's language number must equal its position, so item 0 is English through
            // item 3 Japanese.
            EXPECT_EQ(static_cast<int>(item.language), static_cast<int>(shown.size()))
                << item.item << " must carry its language's number";
            shown.push_back(LanguageName(item.language));
        }
        // Each language is named in its own script whatever the current language is, so the list
        // is the same on every pass.
        EXPECT_EQ(shown, expected) << "current language " << static_cast<int>(current);
    }
}
