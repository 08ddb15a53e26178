#include "i18n/LangText.h"
#include "skinnames/ControlTable.h"
#include "skinnames/MainWindowSkins.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr Language kLanguages[] = {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                   Language::Japanese};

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
            if (!control.caption)
                continue;
            for (Language language : kLanguages) {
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
            EXPECT_EQ(control.role == ControlRole::Radio, control.group >= 0) << file << ": " << control.name;
            if (control.group >= 0)
                groups.insert(control.group);
        }
        int expected = 0;
        for (int group : groups)
            EXPECT_EQ(group, expected++) << file;
    }
}

TEST(ControlTable, KnowsTheFixedRangesAndRoles)
{
    struct Case {
        std::string_view file;
        std::string_view name;
        ControlRole role;
        int group, min, max;
    };
    const Case cases[] = {
        {FrameSkin::File, "DPI Page", ControlRole::Radio, 1, 0, 0},
        {FrameSkin::File, "Profile3", ControlRole::Radio, 0, 0, 0},
        {CpiPageSkin::File, "Profile3", ControlRole::Button, -1, 0, 0},
        {CpiPageSkin::File, "DPI6", ControlRole::Spin, -1, 0, 5},
        {CpiPageSkin::File, "LightLv2", ControlRole::Radio, 2, 0, 0},
        {AdvancedPageSkin::File, "Slider Pointer Speed", ControlRole::Slider, -1, -5, 5},
        {AdvancedPageSkin::File, "Spin scroll speed", ControlRole::Spin, -1, 1, 10},
        {AdvancedPageSkin::File, "Radio one page", ControlRole::Radio, 2, 0, 0},
        {ButtonPageSkin::File, "BtnExt7", ControlRole::Area, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const ControlSpec* control = Find(c.file, c.name);
        ASSERT_NE(control, nullptr) << c.file << ": " << c.name;
        EXPECT_EQ(control->role, c.role) << c.name;
        EXPECT_EQ(control->group, c.group) << c.name;
        EXPECT_EQ(control->min, c.min) << c.name;
        EXPECT_EQ(control->max, c.max) << c.name;
    }
    EXPECT_TRUE(ControlsOfSkin("skin_unknown.ini").empty());
}
