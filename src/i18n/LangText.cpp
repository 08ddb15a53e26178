/*
 * Keeps the current language in a file-level optional and looks texts up by index in that
 * language's table. A lookup before a language is chosen, or with an index outside the table,
 * gives an empty text. Also fills "{N}" and "%1" placeholders.
 */
#include "i18n/LangText.h"

#include "i18n/LanguageChoice.h"

namespace {

// Empty until start-up has chosen a language.
std::optional<Language> currentLanguageTable;

} // namespace

std::string_view TextAt(const LanguageTable* table, int index)
{
    // Negative indexes and indexes at or past the table size both give an empty view.
    if (table == nullptr || index < 0 || static_cast<std::size_t>(index) >= table->size())
        return {};
    return (*table)[static_cast<std::size_t>(index)];
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text.find('}', i);
        // A placeholder is one digit between braces and needs a value: with values {"3", "5"},
        // "{0} of {1}" gives "3 of 5", while "{2}" and "{12}" are copied as they are.
        const bool placeholder = text[i] == '{' && close == i + 2 && text[i + 1] >= '0' && text[i + 1] <= '9'
                                 && static_cast<std::size_t>(text[i + 1] - '0') < values.size();
        if (!placeholder) {
            out += text[i];
            continue;
        }
        out += values.begin()[text[i + 1] - '0'];
        // i moves to the closing brace, and the loop's increment steps past it.
        i = close;
    }
    return out;
}

std::string_view LangText(int index)
{
    if (!currentLanguageTable)
        return {};
    return TextAt(&LanguageTableOf(*currentLanguageTable), index);
}

void ChooseLanguageTable(int languageIndex, std::string_view userLocale)
{
    currentLanguageTable = ChooseLanguage(languageIndex, userLocale);
}

std::optional<Language> CurrentLanguage()
{
    return currentLanguageTable;
}

bool SetLanguage(int& languageIndex, int language, std::string_view userLocale)
{
    // The same language causes no table change and no save.
    if (language == languageIndex)
        return false;
    languageIndex = language;
    ChooseLanguageTable(languageIndex, userLocale);
    return true;
}

std::string LangTextWith(TextId id, int number)
{
    std::string text(LangText(id));
    // Only the first "%1" is replaced.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}
