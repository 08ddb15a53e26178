#pragma once

#include "i18n/LanguageTables.h"
#include "i18n/TextId.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The text at index of table, or an empty text when there is no table or the index is outside it.
std::string_view TextAt(const LanguageTable* table, int index);
inline std::string_view TextAt(const LanguageTable* table, TextId id)
{
    return TextAt(table, static_cast<int>(id));
}

// text with each "{N}" replaced by values[N]; a placeholder without a value stays as it is.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);

// The text at index in the current language; empty before a language has been chosen.
std::string_view LangText(int index);
inline std::string_view LangText(TextId id)
{
    return LangText(static_cast<int>(id));
}

// Makes current the language of the "Language" setting, or the user's locale's language when the
// setting names none. The setting itself is left as it is.
void ChooseLanguageTable(int languageIndex, std::string_view userLocale);

// The current language, once one has been chosen.
std::optional<Language> CurrentLanguage();

// Stores language into the setting and makes it current, unless the setting already holds it.
// Returns whether anything changed, that is whether captions must be set again and the setting
// saved.
bool SetLanguage(int& languageIndex, int language, std::string_view userLocale);

// The text at id in the current language with "%1" replaced by number.
std::string LangTextWith(TextId id, int number);
