#pragma once

#include "i18n/LanguageTables.h"
#include "i18n/TextId.h"

#include <string>
#include <string_view>

// "PROFILE 3" in English: the word, a blank and the number, in the current language.
std::string ProfileCaption(int number);

// The frame's version caption: "VERSION: " and the program's version.
std::string VersionCaption();

// A language's own name in its own script, as the language menu lists it.
std::string_view LanguageName(Language language);
