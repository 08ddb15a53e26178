/*
 * Checks the control tables that ControlsOfSkin returns for each file in DescribedSkinFiles. It
 * checks that every captioned control has a text in all four languages and that names are unique
 * per skin. It also checks that radio groups count up from zero, that spin and slider starting
 * values lie in range, and that dialogs have a title and required exit and confirm controls. A
 * list of fixed entries is held to a known role, group, range and optional flag. Find does a
 * linear lookup by name and is shared by the later tests.
 */
#include "skinnames/ControlTable.h"
#include "i18n/LangText.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The languages every caption must be translated into; the caption test looks up each one's table.
constexpr Language kLanguages[] = {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                   Language::Japanese};

// Returns the first control in the skin's table whose name matches exactly, or nullptr when none
// does, including for a skin file with an empty table.
const ControlSpec* Find(std::string_view file, std::string_view name)
{
    for (const ControlSpec& control : ControlsOfSkin(file)) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

} // namespace

TEST(ControlTable, EveryCaptionedControlGetsATextInEveryLanguage)
{
    for (std::string_view file : DescribedSkinFiles()) {
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            // A control without a caption has no text to look up, so it is held to no translation.
            if (!control.caption)
                continue;
            for (Language language : kLanguages) {
                // The caption's enum value is the index into the language's table; an empty string
                // there means that language has no text for it.
                EXPECT_FALSE(LanguageTableOf(language)[static_cast<std::size_t>(*control.caption)].empty())
                    << file << ": " << control.name << " in language " << static_cast<int>(language);
            }
        }
    }
}

TEST(ControlTable, EachControlIsListedOncePerSkin)
{
    for (std::string_view file : DescribedSkinFiles()) {
        std::set<std::string_view> seen;
        for (const ControlSpec& control : ControlsOfSkin(file))
            EXPECT_TRUE(seen.insert(control.name).second) << file << ": " << control.name;
    }
}

TEST(ControlTable, RadioGroupsAreNumberedFromZeroWithoutGaps)
{
    for (std::string_view file : DescribedSkinFiles()) {
        std::set<int> groups;
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            // A group of 0 or more marks a radio control and a negative group marks any other
            // role; a radio without a group, or a button with one, fails here.
            EXPECT_EQ(control.role == ControlRole::Radio, control.group >= 0) << file << ": " << control.name;
            if (control.group >= 0)
                groups.insert(control.group);
        }
        // std::set iterates in ascending order, so groups {0, 1, 2} pass while {0, 2} fails on its
        // second element, since 2 is not the expected 1.
        int expected = 0;
        for (int group : groups)
            EXPECT_EQ(group, expected++) << file;
    }
}

TEST(ControlTable, KnowsTheFixedRangesAndRoles)
{
    // optional defaults to false, so only controls that a skin may leave out spell it as true.
    struct Case {
        std::string_view file;
        std::string_view name;
        ControlRole role;
        int group, min, max;
        bool optional = false;
    };
    const Case cases[] = {
        {FrameSkin::File, "DPI Page", ControlRole::Radio, 1, 0, 0},
        {FrameSkin::File, "Profile3", ControlRole::Radio, 0, 0, 0},
        {CpiPageSkin::File, "Profile3", ControlRole::Button, -1, 0, 0, true},
        {CpiPageSkin::File, "DPI6", ControlRole::Spin, -1, 0, 5},
        {CpiPageSkin::File, "LightLv2", ControlRole::Radio, 2, 0, 0},
        {AdvancedPageSkin::File, "Slider Pointer Speed", ControlRole::Slider, -1, -5, 5},
        {AdvancedPageSkin::File, "Spin scroll speed", ControlRole::Spin, -1, 1, 10},
        {AdvancedPageSkin::File, "Radio one page", ControlRole::Radio, 2, 0, 0},
        {AdvancedPageSkin::File, "BUTTON_APPLY", ControlRole::Label, -1, 0, 0, true},
        {ButtonPageSkin::File, "BtnExt7", ControlRole::Area, -1, 0, 0},
        {MessageBoxSkin::QuestionFile, "BUTTON_CANCEL", ControlRole::Label, -1, 0, 0},
        {MessageBoxSkin::QuestionFile, "BUTTON_OK1", ControlRole::Label, -1, 0, 0, true},
        {MessageBoxSkin::NoticeFile, "BUTTON_OK1", ControlRole::Label, -1, 0, 0},
        {MessageBoxSkin::NoticeFile, "BUTTON_EXIT", ControlRole::Button, -1, 0, 0},
        {CombinationDialogSkin::File, "Win+", ControlRole::CheckBox, -1, 0, 0},
        {CombinationDialogSkin::File, "OK", ControlRole::Label, -1, 0, 0, true},
        {MouseRepeatDialogSkin::File, "btn", ControlRole::Label, -1, 0, 0},
        {KeyboardRepeatDialogSkin::File, "btn", ControlRole::Area, -1, 0, 0},
        {KeyboardRepeatDialogSkin::File, "Exit", ControlRole::Button, -1, 0, 0, true},
        {MacroManagerDialogSkin::File, "BUTTON_Start_Record", ControlRole::CheckBox, -1, 0, 0},
        {MacroManagerDialogSkin::File, "Edit_Times", ControlRole::Area, -1, 0, 0},
        {MacroSelectDialogSkin::File, "repeat3", ControlRole::Radio, 0, 0, 0},
    };
    // ASSERT ends the test at the first name not found, because the following checks would
    // dereference nullptr.
    for (const Case& c : cases) {
        const ControlSpec* control = Find(c.file, c.name);
        ASSERT_NE(control, nullptr) << c.file << ": " << c.name;
        EXPECT_EQ(control->role, c.role) << c.name;
        EXPECT_EQ(control->group, c.group) << c.name;
        EXPECT_EQ(control->min, c.min) << c.name;
        EXPECT_EQ(control->max, c.max) << c.name;
        EXPECT_EQ(control->optional, c.optional) << c.file << ": " << c.name;
    }
    // A skin file with no description yields an empty list rather than an error.
    EXPECT_TRUE(ControlsOfSkin("skin_unknown.ini").empty());
}

// A starting value outside its range, or a caption style on a control that shows no caption,
// would be shown as it is by the preparation.
TEST(ControlTable, StartingValuesLieInTheirRangesAndOnlyCaptionedControlsHaveAStyle)
{
    for (std::string_view file : DescribedSkinFiles()) {
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            // Only spin boxes and sliders carry a range: min must be strictly below max, so a
            // one-value range fails, and min <= value <= max must hold.
            if (control.role == ControlRole::Spin || control.role == ControlRole::Slider) {
                EXPECT_LT(control.min, control.max) << file << ": " << control.name;
                EXPECT_GE(control.value, control.min) << file << ": " << control.name;
                EXPECT_LE(control.value, control.max) << file << ": " << control.name;
            }
            // Only Label, InertLabel and Radio may carry a caption style.
            if (control.style) {
                EXPECT_TRUE(control.role == ControlRole::Label || control.role == ControlRole::InertLabel
                            || control.role == ControlRole::Radio)
                    << file << ": " << control.name;
            }
        }
    }
}

TEST(ControlTable, EachDialogIsTitledForItsKindAndTheMessageBoxByItsCaller)
{
    // clang-format off
    const std::pair<std::string_view, std::optional<TextId>> titles[] = {
        {MessageBoxSkin::QuestionFile, std::nullopt},   {MessageBoxSkin::NoticeFile, std::nullopt},
        {CombinationDialogSkin::File, TextId::ComboKey},             {MouseRepeatDialogSkin::File, TextId::MouseClick},
        {KeyboardRepeatDialogSkin::File, TextId::KeyboardKeys}, {MacroManagerDialogSkin::File, TextId::MacroManager},
        {MacroSelectDialogSkin::File, TextId::MacroSelect},
    };
    // clang-format on
    for (const auto& [file, title] : titles) {
        // Every dialog's title is an InertLabel; for the two message box files nullopt requires
        // that the title carry no caption of its own.
        const ControlSpec* control = Find(file, DialogControls::Title);
        ASSERT_NE(control, nullptr) << file;
        EXPECT_EQ(control->role, ControlRole::InertLabel) << file;
        EXPECT_EQ(control->caption, title) << file;
    }
}

// Every dialog can be confirmed and closed by controls that every skin is expected to have.
TEST(ControlTable, EveryDialogHasARequiredConfirmAndExit)
{
    for (std::string_view file : DescribedSkinFiles()) {
        // A skin without a title control is not treated as a dialog and is skipped, so main-window
        // pages are not held to this rule.
        if (!Find(file, DialogControls::Title))
            continue;
        const ControlSpec* exit = Find(file, DialogControls::Exit);
        ASSERT_NE(exit, nullptr) << file;
        EXPECT_FALSE(exit->optional) << file;
        const bool notice = file == MessageBoxSkin::NoticeFile;
        // The notice message box confirms through MessageBoxSkin::NoticeOk instead of
        // DialogControls::Ok; either one must be required and captioned TextId::Ok.
        const ControlSpec* ok = Find(file, notice ? MessageBoxSkin::NoticeOk : DialogControls::Ok);
        ASSERT_NE(ok, nullptr) << file;
        EXPECT_FALSE(ok->optional) << file;
        EXPECT_EQ(ok->caption, TextId::Ok) << file;
    }
}
