/*
 * Checks the kFunctionTemplates table row by row: the event sequences of the rows that send keys,
 * the PressMask that follows from them, zeroed unused slots, the check byte, the captions, and the
 * rows that the dialogs look up through named constants.
 */
#include "profiles/FunctionTemplates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The event column of each row with events, written as key index plus P or R.
std::string EventText(const ButtonAction& action)
{
    std::string text;
    for (std::size_t i = 0; i < action.EventCount; ++i) {
        if (!text.empty())
            text += ' ';
        // Each event is written as its key index followed by P or R according to IsPress, e.g.
        // "135P 135R".
        text += std::to_string(action.Events[i]) + (action.IsPress(i) ? 'P' : 'R');
    }
    return text;
}

TEST(FunctionTemplatesTest, RowsWithEventsCarryTheirSequence)
{
    // Each pair is a row index and its expected event text; row 47 holds a single release of index
    // 0.
    const std::pair<std::size_t, std::string> cases[] = {
        {9, "135P 135R 135P 135R"}, {18, "127P 3P 3R 127R"},           {27, "127P 26P 26R 127R"},
        {30, "131P 72P 72R 131R"},  {32, "131P 57P 57R 131R 24P 24R"}, {33, "131P 57P 57R 131R 14P 14R"},
        {34, "133P 4P 4R 133R"},    {38, "131P 6P 6R 131R"},           {47, "0R"}};
    for (const auto& [row, events] : cases)
        EXPECT_EQ(EventText(kFunctionTemplates[row].Action), events) << "row " << row;
}

TEST(FunctionTemplatesTest, PressMasksFollowFromTheEvents)
{
    for (const FunctionTemplate& row : kFunctionTemplates) {
        const ButtonAction& a = row.Action;
        // Bit i of the mask is set when event i is a press. "135P 135R 135P 135R" gives bits 0 and
        // 2 (0x05), the other four-event rows press at 0 and 1 (0x03), and the six-event rows
        // press at 0, 1 and 4 (0x13).
        const std::uint8_t expected = a.EventCount == 4   ? (a.Events[0] == 135 ? 0x05 : 0x03)
                                      : a.EventCount == 6 ? 0x13
                                                          : 0x00;
        EXPECT_EQ(a.PressMask[0], expected) << row.MenuItem;
        // The remaining mask bytes, 1 through 4, must be zero in every row.
        for (std::size_t i = 1; i < 5; ++i)
            EXPECT_EQ(a.PressMask[i], 0) << row.MenuItem;
        // Every event slot past EventCount, up to kMaxEventCount, must be zero.
        for (std::size_t i = a.EventCount; i < kMaxEventCount; ++i)
            EXPECT_EQ(a.Events[i], 0) << row.MenuItem;
    }
}

TEST(FunctionTemplatesTest, EveryRowHasSlotZeroAndTheCheckByteOfItsCount)
{
    for (const FunctionTemplate& row : kFunctionTemplates) {
        EXPECT_EQ(row.Action.ButtonIndex, 0) << row.MenuItem;
        // The check byte is the event count XORed with kCheckByteConstant.
        EXPECT_EQ(row.Action.CheckByte, row.Action.EventCount ^ kCheckByteConstant) << row.MenuItem;
        EXPECT_EQ(FunctionCaption(row.Action.FunctionId), row.Caption) << row.MenuItem;
    }
}

TEST(FunctionTemplatesTest, CpiUpAndDownDifferOnlyInFunctionId)
{
    ButtonAction up = kFunctionTemplates[43].Action;
    const ButtonAction down = kFunctionTemplates[44].Action;
    EXPECT_EQ(up.FunctionId, 31);
    EXPECT_EQ(down.FunctionId, 32);
    up.FunctionId = down.FunctionId;
    // Once the ids are made equal, the two rows must match byte for byte, padding included.
    EXPECT_EQ(std::memcmp(&up, &down, sizeof up), 0);
}

TEST(FunctionTemplatesTest, SpecialRowsAreWhereTheDialogsLookForThem)
{
    const auto byte = [](FunctionKind kind) { return static_cast<std::uint8_t>(kind); };
    EXPECT_EQ(kFunctionTemplates[kMacroTemplateRow].Action.Kind, byte(FunctionKind::Macro));
    EXPECT_EQ(kFunctionTemplates[kKeyboardRepeatTemplateRow].Action.Kind, byte(FunctionKind::KeyboardRepeat));
    EXPECT_EQ(kFunctionTemplates[kMouseRepeatTemplateRow].Action.Kind, byte(FunctionKind::MouseRepeat));
    EXPECT_EQ(kFunctionTemplates[kComboKeyTemplateRow].Action.Kind, byte(FunctionKind::ComboKey));
    // An id that has no caption gives an empty string.
    EXPECT_EQ(FunctionCaption(200), "");
}

} // namespace
