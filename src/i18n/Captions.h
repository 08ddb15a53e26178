#pragma once

#include "i18n/LanguageTables.h"
#include "i18n/TextId.h"

#include <span>
#include <string>
#include <string_view>

// A menu item (by name) and the text it shows.
struct CaptionBinding {
    std::string_view control;
    TextId text;
};

// Items of the tray menu and of the button-function menu.
extern const std::span<const CaptionBinding> kMenuCaptions;

// "PROFILE 3" in English: the word, a blank and the number, in the current language.
std::string ProfileCaption(int number);

// The frame's version caption: "VERSION: " and the program's version.
std::string VersionCaption();

// The language menu: each item shows its own language's name in that language's script,
// whichever language is current, and its tag is the language's number.
struct LanguageMenuItem {
    std::string_view item;
    Language language;
};
extern const std::span<const LanguageMenuItem> kLanguageMenuItems;

std::string_view LanguageName(Language language);
