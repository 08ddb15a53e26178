/*
 * Tests MacroRecorder, which turns captured keystrokes into press and release rows of a
 * KeySequence between Start and Stop. Start takes the row to insert at, or -1 to append. Each
 * OnKey reports the row it inserted, whether to scroll to the end, and whether the row limit was
 * reached, which depends on the delay flag passed in. Stop adds releases for keys still held where
 * there is room and reports what it added and left out. Rows are checked through their captions.
 */
#include "dialogs/MacroRecorder.h"
#include "dialogs/AssignmentEncoding.h"
#include "profiles/FunctionTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One captured keystroke: a virtual key, the capture's flag bits, and whether the press is a
// repeat.
struct Stroke {
    unsigned virtualKey;
    std::uint8_t flags;
    bool repeat = false;
};

constexpr Stroke Down(unsigned vk, std::uint8_t flags = 0)
{
    return {vk, flags};
}
constexpr Stroke Up(unsigned vk, std::uint8_t flags = 0)
{
    // The release flag is added to any other flags, so an extended key's release keeps its
    // extended bit.
    return {vk, static_cast<std::uint8_t>(flags | kKeyReleaseFlag)};
}
// The press a held key sends again, which the capture marks as a repeat.
constexpr Stroke Held(unsigned vk)
{
    return {vk, 0, true};
}

constexpr unsigned kA = 0x41, kB = 0x42, kC = 0x43, kLeftArrow = 0x25, kShift = 0x10, kLeftShift = 0xA0;

// Captions joined with + after a press and - after a release.
std::string Captions(const KeySequence& sequence)
{
    std::string text;
    for (const SequenceRow& row : sequence.Rows())
        text += std::string(row.Caption) + (row.IsPress() ? "+ " : "- ");
    return text;
}

// A sequence of count presses with event codes 1, 2, 3 and so on, captioned A, B, C in the insert
// tests, with no releases.
KeySequence Letters(int count)
{
    ButtonAction action = kFunctionTemplates[kMacroTemplateRow].Action;
    for (int i = 0; i < count; ++i)
        AppendEvent(action, static_cast<std::uint8_t>(1 + i), true);
    KeySequence sequence;
    sequence.Load(action);
    return sequence;
}

struct StrokeCase {
    const char* name;
    std::vector<Stroke> strokes;
    const char* expected;
};

class RecordStrokesTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(RecordStrokesTest, MakesOneRowPerPressAndPerRelease)
{
    KeySequence sequence;
    MacroRecorder recorder;
    // Appends with delay on; repeats and unusable keys must add no row.
    recorder.Start(-1);
    for (const Stroke& stroke : GetParam().strokes)
        recorder.OnKey(sequence, stroke.virtualKey, stroke.flags, stroke.repeat, true);
    EXPECT_EQ(Captions(sequence), GetParam().expected);
}

// The extended flag separates the arrow key from the keypad key that shares its virtual key, and
// turns 0x0D into keypad Enter. Left shift 0xA0 makes a row, while the plain shift 0x10, 0x07, and
// 300 (above the byte range) make none.
INSTANTIATE_TEST_SUITE_P(
    Strokes, RecordStrokesTest,
    ::testing::Values(
        StrokeCase{"HeldKey", {Down(kA), Held(kA), Held(kA), Held(kA), Up(kA)}, "A+ A- "},
        StrokeCase{"TwiceA", {Down(kA), Up(kA), Down(kA), Up(kA)}, "A+ A- A+ A- "},
        StrokeCase{
            "Overlapping", {Down(kLeftShift), Down(kB), Held(kB), Up(kB), Up(kLeftShift)}, "L-SHIFT+ B+ B- L-SHIFT- "},
        StrokeCase{"ExtendedAndKeypad",
                   {Down(kLeftArrow, kKeyExtendedFlag), Up(kLeftArrow, kKeyExtendedFlag), Down(kLeftArrow),
                    Up(kLeftArrow), Down(0x0D, kKeyExtendedFlag)},
                   "Left+ Left- NPAD 4+ NPAD 4- NPAD Enter+ "},
        StrokeCase{"UnusableKeysMakeNoRow", {Down(kShift), Up(kShift), Down(0x07), Down(300), Down(kC)}, "C+ "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MacroRecorderTest, RecordsNothingWhenStopped)
{
    KeySequence sequence;
    MacroRecorder recorder;
    // Before Start a key reports InsertedRow -1 and adds nothing. A release whose press was never
    // seen is still recorded, and after Stop nothing more is added.
    EXPECT_EQ(recorder.OnKey(sequence, kA, 0, false, true).InsertedRow, -1);
    recorder.Start(-1);
    recorder.OnKey(sequence, kA, kKeyReleaseFlag, false, true);
    recorder.Stop(sequence);
    recorder.OnKey(sequence, kB, 0, false, true);
    EXPECT_EQ(Captions(sequence), "A- ");
}

struct StopCase {
    const char* name;
    int rowsBefore; // letter presses that were there before the recording
    int position;   // where the recording inserts, -1 appends
    std::vector<Stroke> strokes;
    const char* expectedEnd; // the captions of the last rows after the stop
    // Compared with what Stop returns; in these cases the first number matches the releases Stop
    // added and the second the presses it left out.
    MacroRecorder::StopResult result;
};

class RecordingStopTest : public ::testing::TestWithParam<StopCase> {};

// A macro never ends with a key down: a key held at the stop gets its release where the macro has
// room, else its press is left out.
TEST_P(RecordingStopTest, LeavesNoKeyOfTheRecordingDown)
{
    // Recording runs with delay off, allowing 40 rows. Only the tail of the captions is compared,
    // since the rows before it come from Letters.
    const StopCase& c = GetParam();
    KeySequence sequence = Letters(c.rowsBefore);
    MacroRecorder recorder;
    recorder.Start(c.position);
    for (const Stroke& stroke : c.strokes)
        recorder.OnKey(sequence, stroke.virtualKey, stroke.flags, stroke.repeat, false);
    EXPECT_EQ(recorder.Stop(sequence), c.result);
    EXPECT_FALSE(recorder.Recording());
    const std::string captions = Captions(sequence);
    const std::string end = c.expectedEnd;
    ASSERT_GE(captions.size(), end.size()) << captions;
    EXPECT_EQ(captions.substr(captions.size() - end.size()), end) << captions;
    EXPECT_LE(sequence.RowCount(), static_cast<int>(kMaxEventCount));
}

// Held keys are released newest first. With 38 rows, two presses fill 40, so B's press is dropped
// to make room for the shift's release. With 39 rows the shift's press fills the last row and is
// dropped. An inserted press gets its release right after it, ahead of the rows that followed.
INSTANTIATE_TEST_SUITE_P(
    Stops, RecordingStopTest,
    ::testing::Values(
        StopCase{"ReleasedKeysNeedNothing", 0, -1, {Down(kA), Up(kA)}, "A+ A- ", {0, 0}},
        StopCase{"AReleaseOfAKeyHeldBeforeIsKept", 0, -1, {Up(kB), Down(kA), Up(kA)}, "B- A+ A- ", {0, 0}},
        StopCase{"HeldKeysAreReleasedLatestFirst",
                 0,
                 -1,
                 {Down(kLeftShift), Down(kB), Down(kC), Up(kB)},
                 "L-SHIFT+ B+ C+ B- C- L-SHIFT- ",
                 {2, 0}},
        StopCase{
            "WithoutRoomTheLatestPressIsLeftOut", 38, -1, {Down(kLeftShift), Down(kB)}, "L-SHIFT+ L-SHIFT- ", {1, 1}},
        StopCase{"AFullMacroLeavesOutEveryHeldPress", 39, -1, {Down(kLeftShift)}, "0+ -_+ =++ ", {0, 1}},
        StopCase{"AnInsertedPressGetsItsReleaseInPlace", 3, 1, {Down(kC)}, "A+ C+ C- B+ C+ ", {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    bool delayOn;
    int limit;
};

class RecordingLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Each stroke appends at the next row and asks to scroll. The loop breaks on the stroke that
// reaches the limit, so stroke + 1 strokes made exactly limit rows.
TEST_P(RecordingLimitTest, StopsAtTheRowLimit)
{
    KeySequence sequence;
    MacroRecorder recorder;
    recorder.Start(-1);
    int stroke = 0;
    for (; stroke < 50; ++stroke) {
        const unsigned key = kA + stroke / 2 % 26;
        const auto result = recorder.OnKey(sequence, key, stroke % 2 ? kKeyReleaseFlag : 0, false, GetParam().delayOn);
        ASSERT_EQ(result.InsertedRow, stroke);
        EXPECT_TRUE(result.ScrollToEnd);
        if (result.LimitReached)
            break;
    }
    EXPECT_EQ(stroke + 1, GetParam().limit);
    EXPECT_EQ(sequence.RowCount(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Limits, RecordingLimitTest, ::testing::Values(LimitCase{true, 39}, LimitCase{false, 40}));

// The 37 existing rows count toward the 39-row limit with delay on: the press makes 38 rows and
// the release makes 39, reaching the limit even when inserting at row 0.
TEST(MacroRecorderTest, InsertingStopsAtTheLimitCountingTheRowsThatWereThere)
{
    KeySequence sequence = Letters(37);
    MacroRecorder recorder;
    recorder.Start(0);
    EXPECT_FALSE(recorder.OnKey(sequence, kA, 0, false, true).LimitReached);
    EXPECT_TRUE(recorder.OnKey(sequence, kA, kKeyReleaseFlag, false, true).LimitReached);
}

struct InsertCase {
    const char* name;
    int rows;
    int position;
    const char* expected;
};

class RecordInsertTest : public ::testing::TestWithParam<InsertCase> {};

// InsertedRow and the selection move one row per stroke from the start position, and
// InsertPosition ends four past it. ScrollToEnd stays false even at position 10 of 10.
TEST_P(RecordInsertTest, PutsTheNewRowsInTypedOrderAtThePosition)
{
    const InsertCase& c = GetParam();
    KeySequence sequence = Letters(c.rows);
    MacroRecorder recorder;
    recorder.Start(c.position);
    const Stroke strokes[] = {Down(kLeftShift), Down(kC), Up(kC), Up(kLeftShift)};
    for (int i = 0; i < 4; ++i) {
        const auto result = recorder.OnKey(sequence, strokes[i].virtualKey, strokes[i].flags, false, true);
        EXPECT_EQ(result.InsertedRow, c.position + i);
        EXPECT_FALSE(result.ScrollToEnd);
        EXPECT_EQ(sequence.Selected(), c.position + i) << "the new row is selected";
    }
    EXPECT_EQ(recorder.InsertPosition(), c.position + 4);
    EXPECT_EQ(Captions(sequence), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, RecordInsertTest,
                         ::testing::Values(InsertCase{"BeforeRow0", 3, 0, "L-SHIFT+ C+ C- L-SHIFT- A+ B+ C+ "},
                                           InsertCase{"AfterRow1", 3, 2, "A+ B+ L-SHIFT+ C+ C- L-SHIFT- C+ "},
                                           InsertCase{"AfterTheLastOfTen", 10, 10,
                                                      "A+ B+ C+ D+ E+ F+ G+ H+ I+ J+ L-SHIFT+ C+ C- L-SHIFT- "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
