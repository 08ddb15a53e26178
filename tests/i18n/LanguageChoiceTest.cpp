/*
 * Checks how a language is chosen: ChooseLanguage maps a stored setting and a locale to a
 * language, ChooseLanguageTable does the same and also makes that table current for LangText,
 * TextAt reads a given table with bounds checks, and SetLanguage stores a menu choice. The current
 * table is shared between tests, so every case sets it before reading through LangText.
 */
#include "i18n/LanguageChoice.h"
#include "i18n/LangText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// setting is the stored language number (-1 for automatic), locale is the locale string that is
// consulted when the setting names no language, and expected is the result.
struct ChoiceCase {
    int setting;
    std::string_view locale;
    Language expected;
};

// Settings 0 to 3 always win; -1, -2, 4 and 1000 fall back to the locale. The locale matches
// case-insensitively with "_" or "-" before the region: zh_TW and zh_HK give Traditional Chinese,
// zh_CN and zh_SG give Simplified Chinese, and ja gives Japanese with or without a region or
// suffix. Every other locale, including the empty one, gives English.
const ChoiceCase kChoiceCases[] = {
    // A stored language wins over the locale.
    {0, "ja_JP.UTF-8", Language::English},
    {1, "en_US.UTF-8", Language::SimplifiedChinese},
    {2, "zh_CN.UTF-8", Language::TraditionalChinese},
    {3, "zh_TW.UTF-8", Language::Japanese},
    // Automatic, and any value that names no language, follow the locale.
    {-1, "zh_TW.UTF-8", Language::TraditionalChinese},
    {-1, "zh_HK.UTF-8", Language::TraditionalChinese},
    {-1, "zh_HK", Language::TraditionalChinese},
    {-1, "zh_CN.GB18030", Language::SimplifiedChinese},
    {-1, "zh_SG.UTF-8", Language::SimplifiedChinese},
    {-1, "ja_JP.UTF-8", Language::Japanese},
    {-1, "ja_JP.eucJP", Language::Japanese},
    {-1, "ja", Language::Japanese},
    {-1, "en_US.UTF-8", Language::English},
    {-1, "de_DE@euro", Language::English},
    {-1, "C", Language::English},
    {-1, "POSIX", Language::English},
    {-1, "", Language::English},
    {4, "ja_JP.UTF-8", Language::Japanese},
    {-2, "zh_SG", Language::SimplifiedChinese},
    {1000, "zh_HK", Language::TraditionalChinese},
    // Chinese of other regions, and languages that merely start with the same letters.
    {-1, "zh_MO.UTF-8", Language::English},
    {-1, "zh", Language::English},
    {-1, "jv_ID", Language::English},
    {-1, "jam_JM", Language::English},
    {-1, "zhx_TW", Language::English},
    // Other spellings of the same locales.
    {-1, "zh-TW", Language::TraditionalChinese},
    {-1, "zh_tw.utf8", Language::TraditionalChinese},
    {-1, "ZH_CN", Language::SimplifiedChinese},
    {-1, "ja_JP@calendar=japanese", Language::Japanese},
};

// Used only in failure messages, so a failing row can be found among the cases.
std::string Describe(const ChoiceCase& c)
{
    return "setting " + std::to_string(c.setting) + ", locale \"" + std::string(c.locale) + "\"";
}

} // namespace

TEST(LanguageChoice, FromSettingOrLocale)
{
    for (const ChoiceCase& c : kChoiceCases)
        EXPECT_EQ(ChooseLanguage(c.setting, c.locale), c.expected) << Describe(c);
}

TEST(LanguageChoice, ChoosingMakesThatTableCurrent)
{
    for (const ChoiceCase& c : kChoiceCases) {
        ChooseLanguageTable(c.setting, c.locale);
        EXPECT_EQ(CurrentLanguage(), c.expected) << Describe(c);
        // Comparing through the LanguageName text shows that LangText reads from the table of the
        // chosen language, not just that the language enum was set.
        EXPECT_EQ(LangText(TextId::LanguageName), TextAt(&LanguageTableOf(c.expected), TextId::LanguageName))
            << Describe(c);
    }
}

TEST(LangText, EmptyOutsideTheTable)
{
    const LanguageTable& english = LanguageTableOf(Language::English);
    // A null table, a negative index or an index at kLanguageTextCount each give an empty string
    // rather than reading outside the table; 0 and kLanguageTextCount - 1 are the first and last
    // valid indices.
    EXPECT_EQ(TextAt(nullptr, 0), "");
    EXPECT_EQ(TextAt(&english, -1), "");
    EXPECT_EQ(TextAt(&english, static_cast<int>(kLanguageTextCount)), "");
    EXPECT_EQ(TextAt(&english, 0), "LB");
    EXPECT_EQ(TextAt(&english, static_cast<int>(kLanguageTextCount) - 1), english.back());

    // LangText has the same bounds as TextAt but reads the current table, so English is made
    // current before checking that text 85 is "OK".
    ChooseLanguageTable(0, "");
    EXPECT_EQ(LangText(-1), "");
    EXPECT_EQ(LangText(static_cast<int>(kLanguageTextCount)), "");
    EXPECT_EQ(LangText(85), "OK");
}

// setting is the stored value before the choice and is updated in place; chosen is the menu's
// language number; changed is what SetLanguage returns; storedAfter and currentAfter are the
// stored setting and current language afterwards.
struct MenuChoiceCase {
    int setting;
    std::string_view locale;
    int chosen;
    bool changed;
    int storedAfter;
    Language currentAfter;
};

const MenuChoiceCase kMenuChoiceCases[] = {
    // The language already stored: nothing to store, nothing to set again.
    {3, "zh_CN.UTF-8", 3, false, 3, Language::Japanese},
    // Choosing what the locale already gave is still a choice, and is stored.
    {-1, "en_GB.UTF-8", 0, true, 0, Language::English},
    {-1, "zh_HK.UTF-8", 2, true, 2, Language::TraditionalChinese},
    {-1, "zh_HK.UTF-8", 1, true, 1, Language::SimplifiedChinese},
    {0, "ja_JP.UTF-8", 3, true, 3, Language::Japanese},
};

TEST(SetLanguage, StoresAndSelectsTheChosenLanguage)
{
    for (const MenuChoiceCase& c : kMenuChoiceCases) {
        const std::string where = "setting " + std::to_string(c.setting) + ", chosen " + std::to_string(c.chosen)
                                  + ", locale " + std::string(c.locale);
        int setting = c.setting;
        // The table is first made current from the starting setting and locale, so the test sees
        // whether SetLanguage switches away from it.
        ChooseLanguageTable(setting, c.locale);
        // In these cases SetLanguage returns false only when the chosen number equals the one
        // already stored, as in the first row.
        EXPECT_EQ(SetLanguage(setting, c.chosen, c.locale), c.changed) << where;
        EXPECT_EQ(setting, c.storedAfter) << where;
        EXPECT_EQ(CurrentLanguage(), c.currentAfter) << where;
        EXPECT_EQ(LangText(TextId::LanguageName), TextAt(&LanguageTableOf(c.currentAfter), TextId::LanguageName))
            << where;
    }
}
