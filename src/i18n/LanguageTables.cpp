/*
 * Returns the text table of a language; English and any value outside the named cases get the
 * English table.
 */
#include "i18n/LanguageTables.h"

const LanguageTable& LanguageTableOf(Language language)
{
    switch (language) {
    case Language::SimplifiedChinese:
        return kSimplifiedChineseTexts;
    case Language::TraditionalChinese:
        return kTraditionalChineseTexts;
    case Language::Japanese:
        return kJapaneseTexts;
    case Language::English:
        break;
    }
    return kEnglishTexts;
}
