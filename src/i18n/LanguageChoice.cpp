/*
 * Chooses the user-interface language from the stored setting or, failing that, from a locale
 * name. The locale is split into language and territory, which are compared without regard to case
 * against a short rule table. The first matching rule wins, and no match gives English.
 */
#include "i18n/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace {

struct LocaleParts {
    std::string_view language;
    std::string_view territory;
};

// language[_territory][.codeset][@modifier]; the codeset and modifier play no part here.
LocaleParts SplitLocale(std::string_view locale)
{
    // "zh_TW.UTF-8" is cut to "zh_TW" and "ja_JP@euro" to "ja_JP" before the split.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t separator = locale.find_first_of("_-");
    // With no separator the whole name is the language and the territory is empty.
    if (separator == std::string_view::npos)
        return {locale, {}};
    return {locale.substr(0, separator), locale.substr(separator + 1)};
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // ranges::equal also compares lengths, so "zh" does not match "zho".
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

struct LocaleRule {
    std::string_view language;
    std::string_view territory; // empty: any territory
    Language result;
};

// clang-format off
constexpr LocaleRule kLocaleRules[] = {
    {"zh", "TW", Language::TraditionalChinese},
    {"zh", "HK", Language::TraditionalChinese},
    {"zh", "CN", Language::SimplifiedChinese},
    {"zh", "SG", Language::SimplifiedChinese},
    {"ja", "", Language::Japanese},
};
// clang-format on

} // namespace

std::optional<Language> LanguageOfSetting(int languageIndex)
{
    // Only 0 to 3 name a language; -1, 7 and every other value mean the locale decides.
    if (languageIndex < 0 || languageIndex >= kLanguageCount)
        return std::nullopt;
    return static_cast<Language>(languageIndex);
}

Language LanguageOfLocale(std::string_view locale)
{
    const LocaleParts parts = SplitLocale(locale);
    for (const LocaleRule& rule : kLocaleRules) {
        // A Chinese locale without a listed territory, such as "zh" or "zh_MO", matches no rule
        // and ends in English.
        if (SameLetters(parts.language, rule.language)
            && (rule.territory.empty() || SameLetters(parts.territory, rule.territory)))
            return rule.result;
    }
    return Language::English;
}

Language ChooseLanguage(int languageIndex, std::string_view userLocale)
{
    // value_or evaluates the locale's language even when the setting decides; the result is then
    // discarded.
    return LanguageOfSetting(languageIndex).value_or(LanguageOfLocale(userLocale));
}
