/*
 * Tests the pure rules behind the button page, with no window involved. The click rule decides
 * which labels may open the function menu and which choices are refused, so that a profile keeps
 * at least one Click. The tests also cover which menu items each button offers, which items open a
 * dialog, and what record a dialog starts from. They check that assigning a function replaces only
 * the action bytes, and that saving an edited macro renews every button holding a macro of that
 * name. Profiles come from FactoryProfile or ResetProfiles, and functions are looked up by menu
 * item name in kFunctionTemplates.
 */
#include "mainwindow/ButtonAssignmentRules.h"

#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const ButtonAction& Template(std::string_view item)
{
    // Linear search by menu item name; an unknown name throws with that name, so a mistyped item
    // fails the test instead of picking some other row.
    for (const FunctionTemplate& row : kFunctionTemplates)
        if (row.MenuItem == item)
            return row.Action;
    throw std::invalid_argument(std::string(item));
}

// A factory profile (Click only on button 1) with other functions on the given buttons.
ProfileRecord ProfileWith(std::initializer_list<std::pair<int, std::string_view>> assignments)
{
    // Starts from factory profile 0, so buttons not named in assignments keep their factory
    // functions.
    ProfileRecord profile = FactoryProfile(0);
    for (const auto& [button, item] : assignments)
        AssignFunction(profile.ButtonSlots[button], Template(item));
    return profile;
}

TEST(ClickRule, TheOnlyClickButtonKeepsItsLabelClosed)
{
    // Button 0 holds the only Click, so its label stays closed; OtherButtonIsClick is false for
    // button 0 and true for button 1, whose "other" Click is on button 0.
    const ProfileRecord profile = ProfileWith({});
    EXPECT_FALSE(LabelOpensMenu(profile, 0));
    for (int button = 1; button < 7; ++button)
        EXPECT_TRUE(LabelOpensMenu(profile, button)) << button;
    EXPECT_FALSE(OtherButtonIsClick(profile, 0));
    EXPECT_TRUE(OtherButtonIsClick(profile, 1));
}

TEST(ClickRule, WithTwoClickButtonsOneMayGoAndThenTheOtherIsTheLast)
{
    // Buttons 0 and 2 both hold Click, so button 0 may be given Right Click. After that, button 2
    // is the last Click: Copy on it breaks the rule, Click does not, and button 0's label now
    // opens.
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
    // Copy replaces the only Click, so every label opens, but any choice other than Click breaks
    // the rule on every button.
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
    // Only button 5 offers DpiDec and only button 6 offers DpiInc; DpiCycle, FireKey and Macro are
    // offered on no button.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, false}, Case{3, false, false},
                          Case{4, false, false}, Case{5, false, true}, Case{6, true, false}}) {
        EXPECT_EQ(ButtonMenuShows("DpiInc", c.button), c.inc) << c.button;
        EXPECT_EQ(ButtonMenuShows("DpiDec", c.button), c.dec) << c.button;
        EXPECT_FALSE(ButtonMenuShows("DpiCycle", c.button));
        EXPECT_FALSE(ButtonMenuShows("FireKey", c.button));
        EXPECT_FALSE(ButtonMenuShows("Macro", c.button));
    }
}

TEST(ButtonMenu, EveryOtherFunctionIsOfferedForEveryButton)
{
    // These names are excluded from the count because ButtonMenuShows hides them on some or all
    // buttons.
    const std::set<std::string_view> neverOrSome = {"DpiInc", "DpiDec", "DpiCycle", "FireKey"};
    for (int button = 0; button < 7; ++button) {
        int offered = 0;
        for (const FunctionTemplate& row : kFunctionTemplates)
            if (!neverOrSome.count(row.MenuItem)) {
                EXPECT_TRUE(ButtonMenuShows(row.MenuItem, button)) << row.MenuItem << " " << button;
                ++offered;
            }
        // 44 template rows fall outside the excluded names, and every button offers all of them.
        EXPECT_EQ(offered, 44);
        // The submenu names are checked on their own.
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
    // Menu items without a dialog give an empty result.
    EXPECT_FALSE(DialogOfMenuItem("Copy"));
    EXPECT_FALSE(DialogOfMenuItem("MouseBtnLeft"));
}

TEST(Assignment, DialogOpensOnTheButtonsOwnSettingsOnlyForTheSameFunction)
{
    // A label byte and custom events mark this record as the button's own settings, so the test
    // can see whether they survive.
    ButtonRecord button{};
    button.Label.bytes[1] = 1;
    button.Action = Template("HotKey");
    button.Action.EventCount = 4;
    button.Action.Events[0] = 127;

    const ButtonRecord same = DialogStartRecord(button, Template("HotKey"));
    // Choosing the function the button already holds starts the dialog from the whole record
    // unchanged.
    EXPECT_EQ(0, std::memcmp(&same, &button, sizeof button));

    // Choosing a different function starts from that function's template action but keeps the
    // button's label.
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
    // Filling every byte with 0x33 shows whether AssignFunction touches anything before Action.
    std::memset(&button, 0x33, sizeof button);
    AssignFunction(button, Template("Copy"));
    EXPECT_EQ(0, std::memcmp(&button.Action, &Template("Copy"), sizeof(ButtonAction)));
    // Only the bytes in front of Action are checked, as they are the ones expected to stay 0x33.
    for (std::size_t i = 0; i < offsetof(ButtonRecord, Action); ++i)
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&button)[i], 0x33) << i;
}

} // namespace

namespace {

// A macro record named name whose events are presses and releases of each key.
ButtonRecord MacroNamed(std::u16string_view name, std::initializer_list<std::uint8_t> keys, std::uint8_t loops = 1)
{
    // The record starts zeroed, with the macro template's action, so events are appended after
    // whatever EventCount the template holds.
    ButtonRecord record{};
    record.Label.Set(name);
    record.RepeatCount = loops;
    record.DelayOn = 1;
    record.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    for (const std::uint8_t key : keys) {
        const auto n = record.Action.EventCount;
        // Each key adds two events with the same key code: the first is marked as a press, and the
        // second is left unmarked. For keys {1, 2}, this appends four events.
        record.Action.Events[n] = record.Action.Events[n + 1] = key;
        record.Action.SetPress(n, true);
        record.Action.EventCount = static_cast<std::uint8_t>(n + 2);
    }
    return record;
}

// what names the case in failure output; edited is the macro as saved; renewed lists the expected
// places in the order RenewMacroCopies returns them.
struct RenewCase {
    const char* what;
    ButtonRecord edited;
    std::vector<ButtonPlace> renewed;
};

class RenewMacroCopiesTest : public ::testing::TestWithParam<RenewCase> {};

// Profiles 1 and 3 hold "Jump" (A) on buttons 2 and 5, profile 2 holds "Dash" on button 4, and
// profile 4 holds a key combination whose modifier bytes happen to read "Jump".
TEST_P(RenewMacroCopiesTest, TheButtonsHoldingTheMacroTakeItsKeysAndKeepTheirRepeatMode)
{
    ProfileSet set;
    // Slots are addressed from 0 here, so Profiles[0].ButtonSlots[1] is profile 1, button 2 in the
    // comment above.
    ResetProfiles(set, -1);
    const ButtonRecord jump = MacroNamed(u"Jump", {1});
    set.Profiles[0].ButtonSlots[1] = jump;
    set.Profiles[2].ButtonSlots[4] = jump;
    // This copy gets a different RepeatMode2, so the test can see that renewing keeps each
    // button's own repeat mode.
    set.Profiles[2].ButtonSlots[4].RepeatMode2 = 1;
    set.Profiles[1].ButtonSlots[3] = MacroNamed(u"Dash", {4});
    set.Profiles[3].ButtonSlots[2] = jump;
    // This record keeps the "Jump" label but holds a HotKey action, so it must not be treated as a
    // macro copy.
    set.Profiles[3].ButtonSlots[2].Action = Template("HotKey");
    const ProfileSet before = set;

    const RenewCase& c = GetParam();
    EXPECT_EQ(RenewMacroCopies(set, c.edited), c.renewed) << c.what;
    for (std::size_t p = 0; p < kProfileCount; ++p) {
        for (std::size_t b = 0; b < kButtonCount; ++b) {
            const ButtonRecord& now = set.Profiles[p].ButtonSlots[b];
            const ButtonRecord& was = before.Profiles[p].ButtonSlots[b];
            const bool renewed = std::ranges::find(c.renewed, ButtonPlace{int(p), int(b)}) != c.renewed.end();
            // Every slot not listed must be byte-for-byte what it was, including the other
            // profiles and the HotKey look-alike.
            if (!renewed) {
                EXPECT_EQ(std::memcmp(&now, &was, sizeof now), 0) << c.what << ": profile " << p << " button " << b;
                continue;
            }
            EXPECT_EQ(std::memcmp(&now.Action, &c.edited.Action, sizeof now.Action), 0) << c.what;
            EXPECT_EQ(now.RepeatCount, c.edited.RepeatCount);
            EXPECT_EQ(now.RepeatMode2, was.RepeatMode2) << "the button's repeat mode stays";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, RenewMacroCopiesTest,
                         ::testing::Values(RenewCase{"new keys", MacroNamed(u"Jump", {1, 2}), {{0, 1}, {2, 4}}},
                                           RenewCase{"a new loop count", MacroNamed(u"Jump", {1}, 5), {{0, 1}, {2, 4}}},
                                           RenewCase{"unchanged", MacroNamed(u"Jump", {1}), {}},
                                           RenewCase{"another macro", MacroNamed(u"Dash", {4, 4}), {{1, 3}}},
                                           RenewCase{"a macro no button holds", MacroNamed(u"Walk", {1}), {}}));

TEST(ButtonsHoldingMacro, FindsMacroButtonsByTheFirstFifteenUnitsOfTheName)
{
    ProfileSet set;
    ResetProfiles(set, -1);
    // The stored name has 16 units.
    set.Profiles[4].ButtonSlots[6] = MacroNamed(u"ABCDEFGHIJKLMNOP", {1});
    // A lookup by the first 15 units finds the button, while 14 units find nothing, so exactly 15
    // units take part in the match.
    EXPECT_EQ(ButtonsHoldingMacro(set, u"ABCDEFGHIJKLMNO"), (std::vector<ButtonPlace>{{4, 6}}));
    EXPECT_TRUE(ButtonsHoldingMacro(set, u"ABCDEFGHIJKLMN").empty());
}

} // namespace
