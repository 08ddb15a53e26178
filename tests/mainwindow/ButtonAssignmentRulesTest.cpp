#include "mainwindow/ButtonAssignmentRules.h"

#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileSet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

namespace {

const ButtonAction& Template(std::string_view item)
{
    for (const FunctionTemplate& row : FunctionTemplates)
        if (row.MenuItem == item)
            return row.Action;
    throw std::invalid_argument(std::string(item));
}

// A factory profile (Click only on button 1) with other functions on the given buttons.
ProfileRecord ProfileWith(std::initializer_list<std::pair<int, std::string_view>> assignments)
{
    ProfileRecord profile = FactoryProfile(0);
    for (const auto& [button, item] : assignments)
        AssignFunction(profile.ButtonSlots[button], Template(item));
    return profile;
}

TEST(ClickRule, TheOnlyClickButtonKeepsItsLabelClosed)
{
    const ProfileRecord profile = ProfileWith({});
    EXPECT_FALSE(LabelOpensMenu(profile, 0));
    for (int button = 1; button < 7; ++button)
        EXPECT_TRUE(LabelOpensMenu(profile, button)) << button;
    EXPECT_FALSE(OtherButtonIsClick(profile, 0));
    EXPECT_TRUE(OtherButtonIsClick(profile, 1));
}

TEST(ClickRule, WithTwoClickButtonsOneMayGoAndThenTheOtherIsTheLast)
{
    ProfileRecord profile = ProfileWith({{2, "MouseBtnLeft"}});
    EXPECT_TRUE(LabelOpensMenu(profile, 0));
    EXPECT_FALSE(BreaksClickRule(profile, 0, Template("MouseBtnRight")));
    AssignFunction(profile.ButtonSlots[0], Template("MouseBtnRight"));

    EXPECT_FALSE(LabelOpensMenu(profile, 2));
    EXPECT_TRUE(BreaksClickRule(profile, 2, Template("Copy")));
    EXPECT_FALSE(BreaksClickRule(profile, 2, Template("MouseBtnLeft")));
    EXPECT_TRUE(LabelOpensMenu(profile, 0));
}

TEST(ClickRule, AProfileWithoutClickLetsClickBeGivenBack)
{
    const ProfileRecord profile = ProfileWith({{0, "Copy"}});
    for (int button = 0; button < 7; ++button) {
        EXPECT_TRUE(LabelOpensMenu(profile, button)) << button;
        EXPECT_TRUE(BreaksClickRule(profile, button, Template("MouseBtnRight"))) << button;
        EXPECT_FALSE(BreaksClickRule(profile, button, Template("MouseBtnLeft"))) << button;
    }
}

TEST(ButtonMenu, CpiItemsDependOnTheButton)
{
    struct Case {
        int button;
        bool inc;
        bool dec;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, false},
                          Case{3, false, false}, Case{4, false, false}, Case{5, false, true},
                          Case{6, true, false}}) {
        EXPECT_EQ(ButtonMenuShows("DpiInc", c.button), c.inc) << c.button;
        EXPECT_EQ(ButtonMenuShows("DpiDec", c.button), c.dec) << c.button;
        EXPECT_FALSE(ButtonMenuShows("DpiCycle", c.button));
        EXPECT_FALSE(ButtonMenuShows("FireKey", c.button));
        EXPECT_FALSE(ButtonMenuShows("Macro", c.button));
    }
}

TEST(ButtonMenu, EveryOtherFunctionIsOfferedForEveryButton)
{
    const std::set<std::string_view> neverOrSome = {"DpiInc", "DpiDec", "DpiCycle", "FireKey"};
    for (int button = 0; button < 7; ++button) {
        int offered = 0;
        for (const FunctionTemplate& row : FunctionTemplates)
            if (!neverOrSome.count(row.MenuItem)) {
                EXPECT_TRUE(ButtonMenuShows(row.MenuItem, button)) << row.MenuItem << " " << button;
                ++offered;
            }
        EXPECT_EQ(offered, 44);
        for (std::string_view submenu : {"Editor", "MultiMedia", "Window"})
            EXPECT_TRUE(ButtonMenuShows(submenu, button));
    }
}

TEST(ButtonMenu, DialogItems)
{
    EXPECT_EQ(DialogOfMenuItem("HotKey"), DialogKind::Combination);
    EXPECT_EQ(DialogOfMenuItem("MouseBtnRepeat"), DialogKind::MouseRepeat);
    EXPECT_EQ(DialogOfMenuItem("KeyboardRepeat"), DialogKind::KeyboardRepeat);
    EXPECT_EQ(DialogOfMenuItem("MacroManagement"), DialogKind::MacroManager);
    EXPECT_EQ(DialogOfMenuItem("MacroSelect"), DialogKind::MacroSelect);
    EXPECT_FALSE(DialogOfMenuItem("Copy"));
    EXPECT_FALSE(DialogOfMenuItem("MouseBtnLeft"));
}

TEST(Assignment, DialogOpensOnTheButtonsOwnSettingsOnlyForTheSameFunction)
{
    ButtonRecord button{};
    button.Label.bytes[1] = 1;
    button.Action = Template("HotKey");
    button.Action.EventCount = 4;
    button.Action.Events[0] = 127;

    const ButtonRecord same = DialogStartRecord(button, Template("HotKey"));
    EXPECT_EQ(0, std::memcmp(&same, &button, sizeof button));

    const ButtonRecord other = DialogStartRecord(button, Template("KeyboardRepeat"));
    EXPECT_EQ(0, std::memcmp(&other.Action, &Template("KeyboardRepeat"), sizeof(ButtonAction)));
    EXPECT_EQ(other.Label.bytes[1], 1);

    ButtonRecord copy{};
    copy.Action = Template("Copy");
    const ButtonRecord fromCopy = DialogStartRecord(copy, Template("HotKey"));
    EXPECT_EQ(0, std::memcmp(&fromCopy.Action, &Template("HotKey"), sizeof(ButtonAction)));
}

TEST(Assignment, PlainFunctionsReplaceOnlyTheAction)
{
    ButtonRecord button{};
    std::memset(&button, 0x33, sizeof button);
    AssignFunction(button, Template("Copy"));
    EXPECT_EQ(0, std::memcmp(&button.Action, &Template("Copy"), sizeof(ButtonAction)));
    for (std::size_t i = 0; i < offsetof(ButtonRecord, Action); ++i)
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&button)[i], 0x33) << i;
}

} // namespace
