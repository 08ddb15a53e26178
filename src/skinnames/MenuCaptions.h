#pragma once

#include "i18n/LanguageTables.h"
#include "i18n/TextId.h"
#include "skinnames/MenuItemNames.h"

#include <span>

// A menu item (by name) and the text it shows.
struct CaptionBinding {
    MenuItemName control;
    TextId text;
};

// Items of the tray menu and of the button-function menu.
extern const std::span<const CaptionBinding> kMenuCaptions;

// The language menu: each item shows its own language's name in that language's script,
// whichever language is current, and its tag is the language's number.
struct LanguageMenuItem {
    MenuItemName item;
    Language language;
};
extern const std::span<const LanguageMenuItem> kLanguageMenuItems;
