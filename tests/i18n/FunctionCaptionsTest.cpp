#include "i18n/Captions.h"
#include "i18n/LanguageTables.h"
#include "profiles/FunctionTemplates.h"
#include "skinnames/MenuCaptions.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

std::optional<int> MenuCaptionText(std::string_view item)
{
    for (const CaptionBinding& binding : kMenuCaptions) {
        if (binding.control == item)
            return static_cast<int>(binding.text);
    }
    return std::nullopt;
}

} // namespace

// A button's caption is the language text at its FunctionId, so the templates and the tables
// must agree on what each index says.
TEST(FunctionCaptions, EveryTemplateCaptionIsItsLanguageText)
{
    for (const FunctionTemplate& row : kFunctionTemplates) {
        const std::size_t id = row.Action.FunctionId;
        ASSERT_LT(id, kLanguageTextCount) << row.MenuItem;
        EXPECT_EQ(kEnglishTexts[id], row.Caption) << row.MenuItem;
        for (const LanguageTable* table : {&kSimplifiedChineseTexts, &kTraditionalChineseTexts, &kJapaneseTexts})
            EXPECT_FALSE((*table)[id].empty()) << row.MenuItem;
    }
}

// The menu item reads the same as the caption the button shows once the item is chosen; only
// the macro items name the dialog they open instead.
TEST(FunctionCaptions, MenuItemsShowTheCaptionOfTheirFunction)
{
    for (std::size_t rowIndex = 0; rowIndex < kFunctionTemplates.size(); ++rowIndex) {
        const FunctionTemplate& row = kFunctionTemplates[rowIndex];
        const std::optional<int> text = MenuCaptionText(row.MenuItem);
        ASSERT_TRUE(text.has_value()) << row.MenuItem << " has no caption";
        if (rowIndex != kMacroTemplateRow) {
            EXPECT_EQ(*text, row.Action.FunctionId) << row.MenuItem;
        }
    }
    EXPECT_EQ(MenuCaptionText("MacroSelect"), 55);
}
