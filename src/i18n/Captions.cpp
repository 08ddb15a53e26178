/*
 * Builds captions from texts of the current language; before a language is chosen, LangText is
 * empty and only the number or the version remains.
 */
#include "i18n/Captions.h"

#include "i18n/FileVersion.h"
#include "i18n/LangText.h"

std::string ProfileCaption(int number)
{
    return std::string(LangText(TextId::ProfileWord)) + ' ' + std::to_string(number);
}

std::string VersionCaption()
{
    return std::string(LangText(TextId::VersionLabel)) + FileVersionText();
}

std::string_view LanguageName(Language language)
{
    // Reads from the given language's own table, not the current one, so each menu entry shows its
    // own name.
    return TextAt(&LanguageTableOf(language), TextId::LanguageName);
}
