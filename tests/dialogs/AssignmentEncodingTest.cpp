/*
 * Checks how the assignment dialogs encode a button's choice into its 51-byte action and decode it
 * again for reopening, descriptions and captions. Each test builds a record from a function
 * template, with the surrounding bytes filled with a marker. It calls one Accept function and
 * compares every byte of the action against a vector built by ActionBytes. Language tables are
 * global state, so the fixture selects table 0 before every test. The last two tests cover the
 * mapping from action kind to dialog and the bounds of the numeric fields.
 */
#include "dialogs/AssignmentEncoding.h"
#include "dialogs/NumericField.h"

#include "i18n/LangText.h"
#include "profiles/FunctionTemplates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Key and mouse codes as the action bytes store them; the expected byte vectors and descriptions
// below depend on these values.
constexpr std::uint8_t kA = 1, kC = 3, kK = 11, kDelete = 59, kF4 = 72;
constexpr std::uint8_t kCtrl = 127, kShift = 129, kAlt = 131, kWin = 133;
constexpr std::uint8_t kLeft = 135, kRight = 136, kMiddle = 137;

struct Event {
    std::uint8_t code;
    bool press;
};
Event P(std::uint8_t code)
{
    return {code, true};
}
Event R(std::uint8_t code)
{
    return {code, false};
}

// The 51 action bytes a dialog must leave: kind and function kept, then the given single key,
// a zero button slot and check byte, the press mask and the events.
std::vector<std::uint8_t> ActionBytes(std::uint8_t kind, std::uint8_t functionId, std::uint8_t singleKey,
                                      std::initializer_list<Event> events)
{
    // Layout filled here: byte 0 kind, 1 function, 2 single key, 3 button slot, 4 event count, 5
    // check byte, 6 to 10 press bits and 11 onward the codes. The five press bytes give one bit
    // per event, 40 in all. For {P(kA), R(kA)} this gives byte 4 = 2, byte 6 = 0x01, and bytes 11
    // and 12 = 1.
    std::vector<std::uint8_t> bytes(sizeof(ButtonAction), 0);
    bytes[0] = kind;
    bytes[1] = functionId;
    bytes[2] = singleKey;
    bytes[4] = static_cast<std::uint8_t>(events.size());
    std::size_t i = 0;
    for (const Event& event : events) {
        if (event.press)
            bytes[6 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        bytes[11 + i] = event.code;
        ++i;
    }
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const ButtonAction& action)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(&action);
    return {begin, begin + sizeof action};
}

// A button's record as a dialog gets it: earlier bytes left in place, the template as action.
ButtonRecord WorkingRecord(std::size_t templateRow)
{
    ButtonRecord record{};
    // The 0xEE fill makes any byte the dialog should not touch stand out in a comparison, instead
    // of matching by chance as a zero would.
    std::memset(&record, 0xEE, sizeof record);
    record.Action = kFunctionTemplates[templateRow].Action;
    return record;
}

ButtonRecord ComboRecord(bool none, std::initializer_list<ComboFlag> ticked)
{
    ButtonRecord record = WorkingRecord(kComboKeyTemplateRow);
    // Every modifier flag and None are cleared before the wanted ones are set, so the 0xEE fill
    // does not count as a tick.
    for (int flag = 0; flag <= kComboModifierCount; ++flag)
        SetComboFlag(record, static_cast<ComboFlag>(flag), false);
    SetComboFlag(record, ComboFlag::None, none);
    for (ComboFlag flag : ticked)
        SetComboFlag(record, flag, true);
    return record;
}

class AssignmentEncodingTest : public ::testing::Test {
protected:
    void SetUp() override { ChooseLanguageTable(0, ""); }
};

TEST_F(AssignmentEncodingTest, NoneWithAKeyGivesTheKeyAloneAndKeepsTheModifierBytes)
{
    ButtonRecord record = ComboRecord(false, {ComboFlag::Ctrl, ComboFlag::Alt});
    SetComboFlag(record, ComboFlag::None, true);
    ASSERT_TRUE(AcceptCombination(record, kA));
    // With None ticked, only the key's press and release are written; the Ctrl and Alt ticks give
    // no events.
    EXPECT_EQ(BytesOf(record.Action), ActionBytes(2, 19, 0, {P(kA), R(kA)}));
    const std::uint8_t labelStart[] = {1, 1, 0, 1, 0};
    // These first five label bytes must stay as shown, and the test name calls them the modifier
    // bytes. Keeping them is what lets unticking None bring Ctrl and Alt back below.
    EXPECT_EQ(0, std::memcmp(record.Label.bytes, labelStart, sizeof labelStart));
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "A");

    // Unticking "None" brings the earlier modifiers back.
    SetComboFlag(record, ComboFlag::None, false);
    const ComboView view = ComboViewOf(record);
    EXPECT_TRUE(view.ModifiersEnabled);
    EXPECT_EQ(view.Modifiers, (std::array<bool, 4>{true, false, true, false}));
}

TEST_F(AssignmentEncodingTest, ModifiersWithoutAKeyPressAndReleaseInReverseOrder)
{
    ButtonRecord record = ComboRecord(false, {ComboFlag::Ctrl, ComboFlag::Shift});
    ASSERT_TRUE(AcceptCombination(record, 0));
    // With key 0, only the modifiers are written. They are pressed in Ctrl, Shift order and
    // released in reverse, so the events form a nested chord.
    EXPECT_EQ(BytesOf(record.Action), ActionBytes(2, 19, 0, {P(kCtrl), P(kShift), R(kShift), R(kCtrl)}));

    const ComboView view = ComboViewOf(record);
    EXPECT_EQ(view.Key, 0);
    EXPECT_FALSE(view.None);
    EXPECT_EQ(view.Modifiers, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "Ctrl+Shift");
}

TEST_F(AssignmentEncodingTest, AllFourModifiersAndAKeyReleaseWinFirst)
{
    ButtonRecord record = ComboRecord(false, {ComboFlag::Ctrl, ComboFlag::Shift, ComboFlag::Alt, ComboFlag::Win});
    ASSERT_TRUE(AcceptCombination(record, kF4));
    // Ten events: four modifier presses, the key press and release, then the modifiers released
    // from Win back to Ctrl.
    EXPECT_EQ(BytesOf(record.Action), ActionBytes(2, 19, 0,
                                                  {P(kCtrl), P(kShift), P(kAlt), P(kWin), P(kF4), R(kF4), R(kWin),
                                                   R(kAlt), R(kShift), R(kCtrl)}));
    EXPECT_EQ(ComboViewOf(record).Key, kF4);
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "Ctrl+Shift+Alt+Win+F4");
}

TEST_F(AssignmentEncodingTest, CombinationDescriptionsAndReopening)
{
    ButtonRecord record = ComboRecord(false, {ComboFlag::Ctrl, ComboFlag::Alt});
    ASSERT_TRUE(AcceptCombination(record, kDelete));
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "Ctrl+Alt+Delete");
    EXPECT_EQ(ButtonCaption(record), "Ctrl+Alt+Delete");
    const ComboView view = ComboViewOf(record);
    EXPECT_EQ(view.Key, kDelete);
    EXPECT_EQ(view.Modifiers, (std::array<bool, 4>{true, false, true, false}));

    // The empty template shows nothing ticked and no key.
    const ButtonRecord empty = ComboRecord(false, {});
    EXPECT_EQ(ComboViewOf(empty).Key, 0);
    // With no tick and no key, the description is an empty string, not a separator.
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, empty), "");
}

TEST_F(AssignmentEncodingTest, NoneHidesTheModifiersInViewAndDescription)
{
    ButtonRecord record = ComboRecord(false, {ComboFlag::Shift});
    ASSERT_TRUE(AcceptCombination(record, kK));
    SetComboFlag(record, ComboFlag::None, true);
    const ComboView view = ComboViewOf(record);
    EXPECT_TRUE(view.None);
    EXPECT_FALSE(view.ModifiersEnabled);
    EXPECT_EQ(view.Modifiers, (std::array<bool, 4>{}));
    // The stored key sits after one modifier press, but with "None" the first event is read.
    EXPECT_EQ(view.Key, kShift);
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "L-SHIFT");
}

TEST_F(AssignmentEncodingTest, CombinationWithoutKeyOrModifierIsRefusedAndChangesNoEvent)
{
    for (const bool none : {false, true}) {
        // Both refused cases are covered. One has no key and no modifier. The other has Ctrl
        // ticked under None, where the modifiers do not count, so there is still nothing to send.
        ButtonRecord record = ComboRecord(none, none ? std::initializer_list<ComboFlag>{ComboFlag::Ctrl}
                                                     : std::initializer_list<ComboFlag>{});
        const ButtonAction before = record.Action;
        EXPECT_FALSE(AcceptCombination(record, 0));
        // A refused choice must leave every action byte as it was.
        EXPECT_EQ(BytesOf(record.Action), BytesOf(before));
    }
}

TEST_F(AssignmentEncodingTest, KeyboardRepeatOfTwentyGivesFortyEvents)
{
    ButtonRecord record = WorkingRecord(kKeyboardRepeatTemplateRow);
    ASSERT_TRUE(AcceptKeyboardRepeat(record, kC, 20));
    std::vector<std::uint8_t> expected = ActionBytes(3, 17, 0, {});
    // Twenty repeats give forty events, alternating press and release of C. Bytes 6 to 10 then
    // each read 0x55, which sets bits 0, 2, 4 and 6.
    expected[4] = 40;
    for (int i = 0; i < 40; ++i)
        expected[11 + i] = kC;
    std::fill(expected.begin() + 6, expected.begin() + 11, 0x55); // every even event is a press
    EXPECT_EQ(BytesOf(record.Action), expected);
    EXPECT_EQ(record.RepeatCount, 20);

    // More than the field allows is taken as 20.
    ButtonRecord more = WorkingRecord(kKeyboardRepeatTemplateRow);
    // The count 25 is clamped to 20, the upper limit of kTimesBounds, so the bytes match the case
    // above exactly.
    ASSERT_TRUE(AcceptKeyboardRepeat(more, kC, 25));
    EXPECT_EQ(BytesOf(more.Action), expected);
}

TEST_F(AssignmentEncodingTest, KeyboardRepeatOfZeroIsASingleKeyAndKeepsTheEvents)
{
    ButtonRecord record = WorkingRecord(kKeyboardRepeatTemplateRow);
    ASSERT_TRUE(AcceptKeyboardRepeat(record, kA, 2));
    // A count of 0 stores K as the single key in byte 2 and leaves the four events from the
    // earlier call in place. The reopened view therefore shows K with zero times.
    ASSERT_TRUE(AcceptKeyboardRepeat(record, kK, 0));
    EXPECT_EQ(BytesOf(record.Action), ActionBytes(3, 17, kK, {P(kA), R(kA), P(kA), R(kA)}));
    EXPECT_EQ(record.RepeatCount, 0);

    const KeyboardRepeatView view = KeyboardRepeatViewOf(record);
    EXPECT_EQ(view.Key, kK);
    EXPECT_EQ(view.Times, 0);
    EXPECT_EQ(ButtonCaption(record), "K");
}

TEST_F(AssignmentEncodingTest, KeyboardRepeatReopensOnItsKeyAndCount)
{
    ButtonRecord record = WorkingRecord(kKeyboardRepeatTemplateRow);
    ASSERT_TRUE(AcceptKeyboardRepeat(record, kDelete, 3));
    const KeyboardRepeatView view = KeyboardRepeatViewOf(record);
    EXPECT_EQ(view.Key, kDelete);
    EXPECT_EQ(view.Times, 3);
    EXPECT_EQ(DescribeAssignment(DialogKind::KeyboardRepeat, record), "Delete");
}

TEST_F(AssignmentEncodingTest, KeyboardRepeatWithoutAKeyIsRefused)
{
    ButtonRecord record = WorkingRecord(kKeyboardRepeatTemplateRow);
    EXPECT_FALSE(AcceptKeyboardRepeat(record, 0, 5));
    EXPECT_EQ(BytesOf(record.Action), BytesOf(kFunctionTemplates[kKeyboardRepeatTemplateRow].Action));
    EXPECT_EQ(KeyboardRepeatViewOf(record).Key, 0);
}

TEST_F(AssignmentEncodingTest, MouseRepeatRightOfZeroIsTheSingleRightButton)
{
    ButtonRecord record = WorkingRecord(kMouseRepeatTemplateRow);
    AcceptMouseRepeat(record, 1, 0);
    std::vector<std::uint8_t> expected = ActionBytes(9, 18, kRight, {});
    // For a count of 0, byte 5 must hold CheckByteFor(0) and byte 2 the right-button code; all
    // other bytes match the template.
    expected[5] = CheckByteFor(0); // the template's events stay
    EXPECT_EQ(BytesOf(record.Action), expected);
    const MouseRepeatView view = MouseRepeatViewOf(record);
    EXPECT_EQ(view.Button, 1);
    EXPECT_EQ(view.Times, 0);
    EXPECT_EQ(DescribeAssignment(DialogKind::MouseRepeat, record), "RB Click");
    EXPECT_EQ(ButtonCaption(record), "RB Click");
}

TEST_F(AssignmentEncodingTest, MouseRepeatCodesAndCounts)
{
    struct Case {
        int button;
        int times;
        std::uint8_t code;
        const char* caption;
    };
    // Button 0 is left, 1 right and 2 middle; -1 is expected to fall back to the left button. Each
    // case gets 2 times events, with a press on every even index.
    for (const Case& c : {Case{0, 1, kLeft, "LB Click"}, Case{2, 3, kMiddle, "MB Click"},
                          Case{-1, 1, kLeft, "LB Click"}, Case{1, 2, kRight, "RB Click"}}) {
        ButtonRecord record = WorkingRecord(kMouseRepeatTemplateRow);
        AcceptMouseRepeat(record, c.button, c.times);
        std::vector<std::uint8_t> expected = ActionBytes(9, 18, 0, {});
        expected[4] = static_cast<std::uint8_t>(2 * c.times);
        for (int i = 0; i < 2 * c.times; ++i) {
            expected[11 + i] = c.code;
            if (i % 2 == 0)
                expected[6 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
        EXPECT_EQ(BytesOf(record.Action), expected) << c.button;
        EXPECT_EQ(record.RepeatCount, c.times);
        EXPECT_EQ(MouseRepeatViewOf(record).Times, c.times);
        EXPECT_EQ(ButtonCaption(record), c.caption);
    }
}

TEST_F(AssignmentEncodingTest, DescriptionsFollowTheLanguage)
{
    ButtonRecord record = WorkingRecord(kMouseRepeatTemplateRow);
    AcceptMouseRepeat(record, 1, 0);
    // Table 3 stays selected only until the fixture's SetUp picks table 0 for the next test.
    ChooseLanguageTable(3, "");
    EXPECT_EQ(DescribeAssignment(DialogKind::MouseRepeat, record),
              std::string(LangText(TextId::RightButtonShort)) + std::string(LangText(TextId::ClickSuffix)));
    EXPECT_EQ(ButtonCaption(WorkingRecord(18)), std::string(LangText(TextId::Copy)));
    // This guards against the comparisons above passing only because table 3 happens to fall back
    // to the English text.
    EXPECT_NE(LangText(TextId::Copy), "Copy");
}

TEST_F(AssignmentEncodingTest, MacroCaptionIsItsNameCutToFifteenUnits)
{
    ButtonRecord record = WorkingRecord(kMacroTemplateRow);
    record.Label.Set(u"Sixteen units!!!");
    // The 16-unit name "Sixteen units!!!" loses its last character. The UTF-16 name "Grüße" comes
    // back as the same text in UTF-8.
    EXPECT_EQ(ButtonCaption(record), "Sixteen units!!");
    record.Label.Set(u"Grüße");
    EXPECT_EQ(DescribeAssignment(DialogKind::MacroSelect, record), "Grüße");
}

TEST_F(AssignmentEncodingTest, PlainFunctionsShowTheirCaption)
{
    EXPECT_EQ(ButtonCaption(WorkingRecord(4)), "Click");
    EXPECT_EQ(ButtonCaption(WorkingRecord(43)), "CPI +");
    ButtonRecord unknown = WorkingRecord(4);
    unknown.Action.FunctionId = 200;
    // A function id with no template caption gives an empty caption rather than failing.
    EXPECT_EQ(ButtonCaption(unknown), "");
}

TEST(DialogKinds, DescribingDialogUsesTheLowFourBits)
{
    EXPECT_EQ(DescribingDialog(2), DialogKind::Combination);
    // 0x13 has low four bits 3, so it maps to the keyboard repeat dialog as kind 3 does. Kinds
    // with no dialog give an empty optional.
    EXPECT_EQ(DescribingDialog(0x13), DialogKind::KeyboardRepeat);
    EXPECT_EQ(DescribingDialog(7), DialogKind::MacroSelect);
    EXPECT_EQ(DescribingDialog(9), DialogKind::MouseRepeat);
    for (std::uint8_t kind : {0, 4, 5, 6, 8, 10})
        EXPECT_FALSE(DescribingDialog(kind)) << int(kind);
    EXPECT_EQ(InfoOf(DialogKind::KeyboardRepeat).SkinFile, "skin_keyboard.ini");
    EXPECT_EQ(InfoOf(DialogKind::MacroSelect).Title, TextId::MacroSelect);
}

TEST(NumericField, BoundsApplyOnEveryChange)
{
    struct Case {
        const char* text;
        FieldBounds bounds;
        const char* kept;
    };
    // The bounds clamp the text after every edit: speed 0 becomes 2, speed 256 becomes 255, and
    // loop count 0 becomes 1. Empty text and the leading zero in "07" are kept as typed.
    for (const Case& c : {Case{"0", kSpeedBounds, "2"}, Case{"256", kSpeedBounds, "255"},
                          Case{"25", kTimesBounds, "20"}, Case{"0", kTimesBounds, "0"},
                          Case{"0", kLoopCountBounds, "1"}, Case{"", kTimesBounds, ""}, Case{"07", kTimesBounds, "07"}})
        EXPECT_EQ(BoundedFieldText(c.text, c.bounds), c.kept) << c.text;
    EXPECT_EQ(FieldValue("", 0), 0);
    EXPECT_EQ(FieldValue("12", 0), 12);
    // FieldValue returns its second argument when the text is not a number, so "1a" gives 7.
    EXPECT_EQ(FieldValue("1a", 7), 7);
}

} // namespace
