#pragma once

#include "i18n/LanguageTables.h"

#include <span>
#include <string>
#include <string_view>

// A control (skin control or menu item, by name) and the index of the text it shows.
struct CaptionBinding {
    std::string_view control;
    int text;
};

// Items of the tray menu and of the button-function menu.
extern const std::span<const CaptionBinding> kMenuCaptions;

// Controls every page skin and the frame share: OK, Cancel, Apply, Save, Load, Reset, Reset All.
extern const std::span<const CaptionBinding> kCommonCaptions;

// Each skin's own captions, set after the common ones. The home page has none.
extern const std::span<const CaptionBinding> kConfigSkinCaptions;
extern const std::span<const CaptionBinding> kButtonPageCaptions;
extern const std::span<const CaptionBinding> kAdvPageCaptions;
extern const std::span<const CaptionBinding> kDpiPageCaptions;

// The five profile buttons of every skin; button i shows ProfileCaption(i + 1).
extern const std::span<const std::string_view> kProfileButtons;

// "PROFILE 3" in English: the word, a blank and the number, in the current language.
std::string ProfileCaption(int number);

// The frame's version control and its caption: "VERSION: " and the program's version.
inline constexpr std::string_view kVersionControl = "Version";
std::string VersionCaption();

// The language menu: each item shows its own language's name in that language's script,
// whichever language is current, and its tag is the language's number.
struct LanguageMenuItem {
    std::string_view item;
    Language language;
};
extern const std::span<const LanguageMenuItem> kLanguageMenuItems;

std::string_view LanguageName(Language language);
