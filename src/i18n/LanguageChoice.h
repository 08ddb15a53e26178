#pragma once

#include "i18n/LanguageTables.h"

#include <optional>
#include <string_view>

// The language a stored "Language" setting names: 0..3, or nothing for any other value, which
// means "follow the user's locale".
std::optional<Language> LanguageOfSetting(int languageIndex);

// The language for a POSIX locale name such as "zh_TW.UTF-8" or "ja_JP@euro" ("zh-TW" is also
// understood): Traditional Chinese for Taiwan and Hong Kong, Simplified Chinese for mainland
// China and Singapore, Japanese for any Japanese locale, English for everything else.
Language LanguageOfLocale(std::string_view locale);

// The stored setting when it names a language, otherwise the user's locale.
Language ChooseLanguage(int languageIndex, std::string_view userLocale);
