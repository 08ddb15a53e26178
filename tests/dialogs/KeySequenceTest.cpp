/*
 * Checks KeySequence, the row model the macro editor shows for a ButtonAction's events. Load turns
 * events into rows, skipping codes that are neither keys nor mouse buttons. StoreInto writes the
 * rows back, or refuses when there are more than 40. Insert, Remove and InsertMouseEvent edit the
 * rows and keep the selection on the row it was on. In the expected strings, a press row's data is
 * its code plus 256 and a release row's is the code itself. The image is 0 or 1 for a key press or
 * release and 3 or 4 for a mouse down or up.
 */
#include "dialogs/KeySequence.h"
#include "dialogs/AssignmentEncoding.h"
#include "profiles/FunctionTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Event {
    std::uint8_t code;
    bool press;
};

ButtonAction MacroAction(const std::vector<Event>& events)
{
    ButtonAction action = kFunctionTemplates[kMacroTemplateRow].Action;
    ClearEvents(action); // as the manager stores a macro: no check byte
    for (const Event& event : events)
        AppendEvent(action, event.code, event.press);
    return action;
}

std::array<std::uint8_t, sizeof(ButtonAction)> Bytes(const ButtonAction& action)
{
    std::array<std::uint8_t, sizeof(ButtonAction)> bytes;
    std::memcpy(bytes.data(), &action, sizeof action);
    return bytes;
}

// "Caption:data:image" for rows first..last-1 (all by default), so a failure shows the view.
std::string Describe(const KeySequence& sequence, int first = 0, int last = -1)
{
    std::string text;
    // A negative last means all rows, so a failing comparison prints the whole view.
    for (int r = first; r < (last < 0 ? sequence.RowCount() : last); ++r) {
        const SequenceRow& row = sequence.Rows()[r];
        text += std::string(row.Caption) + ":" + std::to_string(row.EventRowData) + ":"
                + std::to_string(int(row.StateImage)) + " ";
    }
    return text;
}

KeySequence SequenceOf(const std::vector<Event>& events)
{
    KeySequence sequence;
    sequence.Load(MacroAction(events));
    return sequence;
}

// Ten rows: the key presses A..J.
KeySequence TenRows()
{
    std::vector<Event> events;
    for (std::uint8_t key = 1; key <= 10; ++key)
        events.push_back({key, true});
    return SequenceOf(events);
}

TEST(KeySequenceTest, RowsShowKeysAndMouseButtonsAndSkipOtherCodes)
{
    const KeySequence sequence = SequenceOf({{1, true}, // A
                                             {1, false},
                                             {108, true},  // NPAD Enter, an extended key
                                             {40, true},   // no virtual key
                                             {135, true},  // left mouse button
                                             {139, false}, // forward mouse button
                                             {140, true},  // no virtual key, no button
                                             {0, false},
                                             {200, true}}); // beyond the key index
    // Codes 40, 140, 0 and 200 produce no row. NPAD Enter's press data is 108 + 256 = 364.
    EXPECT_EQ(Describe(sequence), "A:257:0 A:1:1 NPAD Enter:364:0 Left:391:3 Forward:139:4 ");
}

TEST(KeySequenceTest, ADamagedEventCountShowsOnlyTheFortyEventsARecordHolds)
{
    ButtonAction action = MacroAction({});
    std::fill(std::begin(action.Events), std::end(action.Events), 1); // A
    // An event count past the 40-event array must not read beyond it; Load stops at 40.
    action.EventCount = 255;
    KeySequence sequence;
    sequence.Load(action);
    EXPECT_EQ(sequence.RowCount(), 40);
}

TEST(KeySequenceTest, StoringRowsWritesTheEventsExactly)
{
    KeySequence sequence = SequenceOf({{127, true}, {3, true}, {3, false}, {127, false}, {137, true}});
    ButtonAction action = MacroAction({});
    action.ButtonIndex = 4;
    action.CheckByte = 0x5F;
    action.Events[30] = 77; // left over from a longer sequence
    // The button index, check byte and the stale event 30 must all be zeroed by StoreInto, as the
    // all-zero expected array shows.
    ASSERT_TRUE(sequence.StoreInto(action));

    std::array<std::uint8_t, sizeof(ButtonAction)> expected{};
    expected[0] = 7;    // Kind
    expected[1] = 7;    // FunctionId
    expected[4] = 5;    // EventCount; ButtonIndex and CheckByte are cleared
    expected[6] = 0x13; // presses: events 0, 1 and 4
    const std::uint8_t events[] = {127, 3, 3, 127, 137};
    std::memcpy(&expected[11], events, sizeof events);
    EXPECT_EQ(Bytes(action), expected);
}

TEST(KeySequenceTest, FortyRowsFitAndFortyOneAreRefused)
{
    std::vector<Event> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back({static_cast<std::uint8_t>(1 + i % 26), i % 2 == 0});
    KeySequence sequence = SequenceOf(forty);
    ButtonAction action = MacroAction({});
    ASSERT_TRUE(sequence.StoreInto(action));
    EXPECT_EQ(Bytes(action), Bytes(MacroAction(forty)));
    // Events 32 to 39 alternate press and release, starting with a press, so the last press byte
    // is 0x55.
    EXPECT_EQ(action.PressMask[4], 0x55);

    sequence.Select(0);
    // The 41st row comes from a mouse down, since Load of 40 events cannot produce it.
    sequence.InsertMouseEvent(0, 135, MouseEdit::Down);
    ASSERT_EQ(sequence.RowCount(), 41);
    const auto before = Bytes(action);
    EXPECT_FALSE(sequence.StoreInto(action));
    // A refused store leaves the action's bytes unchanged.
    EXPECT_EQ(Bytes(action), before);
}

TEST(KeySequenceTest, AppendEventStopsAtFortyEvents)
{
    ButtonAction action = MacroAction({});
    for (int i = 0; i < 45; ++i)
        AppendEvent(action, 1, true);
    EXPECT_EQ(action.EventCount, 40);
    // AppendEvent ignores calls past 40 events, so only the first 40 presses set bits, filling
    // press byte 4 with 0xFF.
    EXPECT_EQ(action.PressMask[4], 0xFF);
}

struct MouseEditCase {
    const char* name;
    std::uint8_t button;
    MouseEdit edit;
    int row;
    const char* expected; // rows 3..7 afterwards
};

class MouseEditTest : public ::testing::TestWithParam<MouseEditCase> {};

TEST_P(MouseEditTest, InsertsBeforeTheSelectedRow)
{
    const MouseEditCase& c = GetParam();
    KeySequence sequence = TenRows();
    sequence.Select(c.row);
    sequence.InsertMouseEvent(c.row, c.button, c.edit);
    EXPECT_EQ(Describe(sequence, 3, 8), c.expected);
    // Rows are A to J, so the row edited at index c.row was letter 'A' + c.row. After the insert,
    // the selection must still name that letter.
    EXPECT_EQ(sequence.Rows()[sequence.Selected()].Caption, std::string(1, char('A' + c.row)))
        << "the selection stays on the row the edit was made at";
}

INSTANTIATE_TEST_SUITE_P(Edits, MouseEditTest,
                         ::testing::Values(MouseEditCase{"ClickLeftOnRow5", 135, MouseEdit::Click, 5,
                                                         "D:260:0 E:261:0 Left:391:3 Left:135:4 F:262:0 "},
                                           MouseEditCase{"DownRightOnRow5", 136, MouseEdit::Down, 5,
                                                         "D:260:0 E:261:0 Right:392:3 F:262:0 G:263:0 "},
                                           MouseEditCase{"UpMiddleOnRow5", 137, MouseEdit::Up, 5,
                                                         "D:260:0 E:261:0 Middle:137:4 F:262:0 G:263:0 "},
                                           MouseEditCase{"ClickBackwardOnRow4", 138, MouseEdit::Click, 4,
                                                         "D:260:0 Backward:394:3 Backward:138:4 E:261:0 F:262:0 "},
                                           MouseEditCase{"ClickForwardOnRow3", 139, MouseEdit::Click, 3,
                                                         "Forward:395:3 Forward:139:4 D:260:0 E:261:0 F:262:0 "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeySequenceTest, MouseEditsNeedARowAndAMouseButton)
{
    KeySequence sequence = TenRows();
    // Index 10 is past the last row, -1 is no row, and code 1 is a key rather than a mouse button;
    // none of these edits adds a row.
    sequence.InsertMouseEvent(10, 135, MouseEdit::Click);
    sequence.InsertMouseEvent(-1, 135, MouseEdit::Click);
    sequence.InsertMouseEvent(2, 1, MouseEdit::Click);
    EXPECT_EQ(sequence.RowCount(), 10);
}

TEST(KeySequenceTest, InsertPlacesBeforeARowOrAppendsAndKeepsTheSelectionOnItsRow)
{
    KeySequence sequence = SequenceOf({{1, true}, {2, true}, {3, true}});
    const SequenceRow x = *SequenceRowFor(24, true);
    sequence.Select(1);
    // Insert returns the new row's index. An index equal to the row count or -1 appends. An insert
    // at or before the selected row moves the selection down by one, so B goes from 1 to 2 here
    // and then to 3.
    EXPECT_EQ(sequence.Insert(0, x), 0);
    EXPECT_EQ(sequence.Selected(), 2);
    EXPECT_EQ(sequence.Insert(4, x), 4);
    EXPECT_EQ(sequence.Insert(-1, x), 5);
    EXPECT_EQ(sequence.Insert(2, x), 2);
    EXPECT_EQ(sequence.Selected(), 3);
    EXPECT_EQ(Describe(sequence), "X:280:0 A:257:0 X:280:0 B:258:0 C:259:0 X:280:0 X:280:0 ");
}

TEST(KeySequenceTest, RemovingARowMovesTheSelectionWithItsRow)
{
    KeySequence sequence = SequenceOf({{1, true}, {2, true}, {3, true}, {4, true}});
    sequence.Select(2);
    EXPECT_TRUE(sequence.Remove(0));
    EXPECT_EQ(sequence.Selected(), 1);
    EXPECT_TRUE(sequence.Remove(1));
    // Removing rows before the selection shifts it up. Removing the selected row itself leaves no
    // selection, and index 2 is out of range once two rows remain.
    EXPECT_EQ(sequence.Selected(), -1) << "the selected row is gone";
    EXPECT_FALSE(sequence.Remove(2));
    EXPECT_EQ(Describe(sequence), "B:258:0 D:260:0 ");
}

TEST(KeySequenceTest, TheEditMenuOffersOnlyDeleteFromThirtyNineRows)
{
    const EditMenuItems all{true, true, true, true, false, false};
    const EditMenuItems deleteOnly{false, false, false, true, false, false};
    EXPECT_EQ(EditMenuItemsFor(1), all);
    EXPECT_EQ(EditMenuItemsFor(38), all);
    // From 39 rows only Delete is offered, since a mouse click inserts two rows and would pass 40.
    EXPECT_EQ(EditMenuItemsFor(39), deleteOnly);
    EXPECT_EQ(EditMenuItemsFor(40), deleteOnly);
}

TEST(KeySequenceTest, ClickAtThirtyEightRowsMakesForty)
{
    std::vector<Event> events(38, Event{1, true});
    KeySequence sequence = SequenceOf(events);
    sequence.Select(37);
    // A click inserts a down row and an up row, taking 38 rows to 40 and turning off the menu's
    // mouse insert.
    sequence.InsertMouseEvent(37, 136, MouseEdit::Click);
    EXPECT_EQ(sequence.RowCount(), 40);
    EXPECT_EQ(EditMenuItemsFor(sequence.RowCount()).InsertMouseEvent, false);
}

} // namespace
