/*
 * Tests MacroSelection, which picks a stored macro for a button through the store's working
 * record. Open looks up that record's label, Select and SetRepeatMode change the choice, and
 * Accept copies the chosen macro into the working record. The fixture writes a two-macro file
 * before each test. KeepSequenceEvents, which drops event codes that make no row, is also tested
 * on its own.
 */
#include "dialogs/MacroSelection.h"
#include "dialogs/AssignmentEncoding.h"
#include "support/MacroFiles.h"

#include <gtest/gtest.h>

namespace {

// Event codes as the file stores them, not virtual keys.
constexpr std::uint8_t kA = 1, kB = 2, kNoKey = 200, kLeft = 135, kForward = 139;

using Events = MacroEvents;

class MacroSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Strafe mixes kNoKey presses and releases into its events, which confirming must drop.
        WriteMacroFile(
            user_.Path(),
            {MacroRecord(u"Jump", {{kA, true}, {kA, false}}),
             MacroRecord(
                 u"Strafe",
                 {{kB, true}, {kNoKey, true}, {kForward, true}, {kNoKey, false}, {kB, false}, {kForward, false}})});
    }
    // The record of a button that holds a macro of that name with the third repeat mode.
    ButtonRecord ButtonWithMacro(std::u16string_view name)
    {
        // The button's own events, a single kLeft press, differ from the stored macro's, so a test
        // can tell that the stored events were taken.
        ButtonRecord record = MacroRecord(name, {{kLeft, true}});
        record.RepeatMode1 = 0;
        record.RepeatMode3 = 1;
        return record;
    }

    // Declared in this order so user_ exists before store_ takes its path, and store_ exists
    // before selection_ is built on it.
    TempFolder user_;
    MacroStore store_{user_.Path()};
    MacroSelection selection_{store_};
};

TEST_F(MacroSelectionTest, OpensOnTheButtonsMacroKeepingItsRepeatMode)
{
    // Opening on a button naming Strafe takes the stored Strafe's events into the working record
    // but keeps the button's third repeat mode.
    store_.WorkingRecord = ButtonWithMacro(u"Strafe");
    selection_.Open();
    EXPECT_EQ(selection_.Selected(), 1);
    EXPECT_EQ(store_.WorkingRecord.Label.Get(), u"Strafe");
    EXPECT_EQ(EventsOf(store_.WorkingRecord.Action), EventsOf(store_.Macro(1).Action));
    EXPECT_EQ(store_.WorkingRecord.RepeatCount, 3);
    EXPECT_EQ((std::array{store_.WorkingRecord.RepeatMode1, store_.WorkingRecord.RepeatMode2,
                          store_.WorkingRecord.RepeatMode3}),
              (std::array<std::uint8_t, 3>{0, 0, 1}));
}

TEST_F(MacroSelectionTest, AMacroNameThatIsGoneSelectsNothingAndCannotBeConfirmed)
{
    // A label the file lacks selects -1 and resets the working record to a new macro's defaults,
    // and Accept is refused.
    store_.WorkingRecord = ButtonWithMacro(u"Crouch");
    selection_.Open();
    EXPECT_EQ(selection_.Selected(), -1);
    // The working record holds a new macro's defaults.
    EXPECT_EQ(store_.WorkingRecord.Label.Get(), u"");
    EXPECT_EQ(store_.WorkingRecord.RepeatMode1, 1);
    EXPECT_EQ(store_.WorkingRecord.Action.EventCount, 0);
    EXPECT_FALSE(selection_.Accept());
}

TEST_F(MacroSelectionTest, ConfirmingTakesTheChosenMacroAndModeAndDropsCodesWithoutARow)
{
    // SetRepeatMode(1) sets the second of the three flags, and Strafe loses its kNoKey events. The
    // choice reaches store_'s slot 1 only in memory: a fresh store reading the file still sees
    // RepeatMode2 at 0.
    store_.WorkingRecord = ButtonWithMacro(u"Jump");
    selection_.Open();
    selection_.Select(1);
    selection_.SetRepeatMode(1);
    ASSERT_TRUE(selection_.Accept());

    const ButtonRecord& working = store_.WorkingRecord;
    EXPECT_EQ(working.Label.Get(), u"Strafe");
    EXPECT_EQ((std::array{working.RepeatMode1, working.RepeatMode2, working.RepeatMode3}),
              (std::array<std::uint8_t, 3>{0, 1, 0}));
    const Events kept = {{kB, true}, {kForward, true}, {kB, false}, {kForward, false}};
    EXPECT_EQ(EventsOf(working.Action), kept);
    EXPECT_EQ(working.Action.Kind, static_cast<std::uint8_t>(FunctionKind::Macro));
    // The store keeps the choice in memory; the file is not written.
    EXPECT_EQ(store_.Macro(1).RepeatMode2, 1);
    MacroStore reloaded(user_.Path());
    reloaded.LoadMacros(false);
    EXPECT_EQ(reloaded.Macro(1).RepeatMode2, 0);
}

TEST(KeepSequenceEvents, KeepsKeysWithAVirtualKeyAndTheFiveMouseButtonsInOrder)
{
    ButtonAction action =
        MacroRecord(
            u"", {{141, true}, {kLeft, true}, {kA, false}, {140, true}, {kForward, false}, {0, true}, {kNoKey, false}})
            .Action;
    // Codes 141, 140, 0 and kNoKey are dropped while the rest keep their order. ButtonIndex is
    // reset to 0, and every slot after the kept events is zeroed.
    action.ButtonIndex = 4;
    KeepSequenceEvents(action);
    const Events kept = {{kLeft, true}, {kA, false}, {kForward, false}};
    EXPECT_EQ(EventsOf(action), kept);
    EXPECT_EQ(action.ButtonIndex, 0);
    for (std::size_t i = kept.size(); i < kMaxEventCount; ++i)
        EXPECT_EQ(action.Events[i], 0) << i;
}

} // namespace
