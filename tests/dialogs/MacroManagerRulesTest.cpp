/*
 * Drives MacroManagerRules, the logic of the macro manager dialog, against a MacroStore in a
 * temporary folder whose list notifications land in a MacroListMirror. Each test first writes a
 * macro file with a separate store, then opens the manager on a button record. It then checks the
 * selection, the sequence rows, the control states, and what reached the store in memory versus
 * the file. Opening selects the button's macro by label, and naming a new macro ends with Enter or
 * Esc. Deletions and recordings stay in memory until Accept writes the file, and Close drops them.
 */
#include "dialogs/MacroManagerRules.h"
#include "dialogs/AssignmentEncoding.h"
#include "dialogs/MacroListMirror.h"
#include "profiles/FunctionTemplates.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Virtual-key codes as OnCapturedKey takes them; the recording tests expect them captioned A and
// B.
constexpr unsigned kA = 0x41, kB = 0x42;

// A macro as the file stores it: presses hold event codes, not virtual keys, so {18, 1} shows as
// the rows R+ R- A+ A- in these tests.
struct Macro {
    std::u16string name;
    std::vector<std::uint8_t> presses; // each key pressed and released
};

// Builds a record the way the manager stores a macro: loop count 1, delay on, the first repeat
// mode, and the macro template's action. It then adds one press and one release event per key, so
// {3, 3, 4} gives six events.
ButtonRecord MacroRecord(const Macro& macro)
{
    ButtonRecord record{};
    record.Label.Set(macro.name);
    record.RepeatCount = 1;
    record.DelayOn = 1;
    record.RepeatMode1 = 1;
    record.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    ClearEvents(record.Action); // as the manager stores a macro: no check byte
    for (const std::uint8_t key : macro.presses) {
        AppendEvent(record.Action, key, true);
        AppendEvent(record.Action, key, false);
    }
    return record;
}

// Raw bytes of a record, so records compare whole, unused event slots included.
std::vector<std::uint8_t> Bytes(const ButtonRecord& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    return {bytes, bytes + sizeof record};
}

// A button's record that names a macro, with the repeat mode chosen for that button.
ButtonRecord ButtonNaming(std::u16string name, int repeatMode)
{
    // Only the label, the action and one repeat mode (1 to 3) are set; the count and delay stay
    // zero. The opening test shows the manager takes those from the stored macro and only the
    // repeat mode from the button.
    ButtonRecord record{};
    record.Label.Set(name);
    record.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    (&record.RepeatMode1)[repeatMode - 1] = 1;
    return record;
}

class MacroManagerRulesTest : public MacroStoreFixture {
protected:
    // Built on the fixture's store_, which as a base-class member already exists when manager_ is
    // constructed.
    MacroManagerRules manager_{store_};

    // Writes the macro file and opens the manager on a button with no macro.
    void OpenOn(const std::vector<Macro>& macros, const ButtonRecord& button = ButtonRecord{})
    {
        // A second store on the same folder writes the file, so store_ and the mirror see only
        // what manager_.Open loads.
        MacroStore file(user_.Path());
        // On a fresh folder this creates the empty library that the macros are added to.
        file.LoadMacros(false);
        for (const Macro& macro : macros) {
            // AddMacro refills the working record with a fresh one, so the macro is put there
            // after the add and before StoreMacro copies it into the slot.
            const int index = file.AddMacro();
            file.WorkingRecord = MacroRecord(macro);
            file.StoreMacro(index);
        }
        ASSERT_TRUE(file.SaveMacros());
        // Open loads the file just written into store_ and looks up the button's label.
        manager_.Open(button);
    }
    std::vector<std::uint8_t> FileBytes() const { return ReadBytes(MacroFileName(user_.Path())); }
    // The macros as the file holds them now.
    MacroStore Saved() const
    {
        // A fresh store rereads the file, so the result shows what was written, not what store_
        // holds in memory.
        MacroStore file(user_.Path());
        file.LoadMacros(false);
        return file;
    }
    // A press and then a release, neither marked as a repeat.
    void Type(unsigned virtualKey)
    {
        manager_.OnCapturedKey(virtualKey, 0, false);
        manager_.OnCapturedKey(virtualKey, kKeyReleaseFlag, false);
    }
    // Captions joined with + after a press and - after a release, the same format the recorder
    // tests use.
    std::string Rows() const
    {
        std::string text;
        for (const SequenceRow& row : manager_.Sequence().Rows())
            text += std::string(row.Caption) + (row.IsPress() ? "+ " : "- ");
        return text;
    }
};

// Two events per press give event counts of 4, 2 and 6.
const std::vector<Macro> kThree = {{u"Reload", {18, 1}}, {u"Jump", {57}}, {u"Crouch", {3, 3, 4}}};

TEST_F(MacroManagerRulesTest, OpeningSelectsTheButtonsMacroAndKeepsItsRepeatMode)
{
    OpenOn(kThree, ButtonNaming(u"Jump", 3));
    EXPECT_EQ(list_.entries, (std::vector<std::u16string>{u"Reload", u"Jump", u"Crouch"}));
    EXPECT_EQ(manager_.SelectedMacro(), 1);
    EXPECT_EQ(Rows(), "Spacebar+ Spacebar- ");
    // The working record must equal the stored Jump with only the repeat mode moved from the first
    // to the third, the button's choice.
    ButtonRecord expected = MacroRecord(kThree[1]);
    expected.RepeatMode1 = 0;
    expected.RepeatMode3 = 1;
    EXPECT_EQ(Bytes(manager_.WorkingRecord()), Bytes(expected));
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{true, true, true, true, true, true, true}));
    EXPECT_EQ(manager_.RecordControl(), (RecordControlLook{TextId::StartRecording, 0xFFFFFF, false}));
}

TEST_F(MacroManagerRulesTest, OpeningOnAnUnknownNameSelectsNothingAndHoldsANewMacro)
{
    OpenOn(kThree, ButtonNaming(u"Gone", 2));
    EXPECT_EQ(manager_.SelectedMacro(), -1);
    EXPECT_EQ(Rows(), "");
    // Resetting store_'s working record gives the new-macro defaults to compare the manager's
    // working record against.
    store_.ResetWorkingMacro();
    EXPECT_EQ(Bytes(manager_.WorkingRecord()), Bytes(store_.WorkingRecord));
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{true, true, false, false, true, false, true}));
}

// Open sets the text file aside and writes an empty library of 8804 bytes: two count bytes, 100
// slots of 88 bytes, and a two-byte checksum.
TEST_F(MacroManagerRulesTest, OpeningRepairsADamagedFile)
{
    WriteText(MacroFileName(user_.Path()), "not a macro file");
    manager_.Open(ButtonRecord{});
    EXPECT_EQ(store_.Count(), 0);
    EXPECT_EQ(FileBytes().size(), 8804u);
}

// typed is what EndNaming receives and cancelled marks Esc; the expected fields are the list, the
// selection and the rows once naming ends.
struct NamingCase {
    const char* name;
    std::vector<Macro> macros;
    std::u16string typed;
    bool cancelled;
    std::vector<std::u16string> expectedList;
    int expectedSelection;
    const char* expectedRows;
};

class NamingTest : public MacroManagerRulesTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(NamingTest, EnterOrEscDecidesWhatRemains)
{
    const NamingCase& c = GetParam();
    OpenOn(c.macros);
    ASSERT_TRUE(manager_.NewMacro());
    EXPECT_TRUE(manager_.Naming());
    // NewMacro appends an unnamed entry at the end and selects it, so the selection equals the old
    // count, and every control is off until naming ends.
    EXPECT_EQ(manager_.SelectedMacro(), static_cast<int>(c.macros.size()));
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{false, false, false, false, false, false, false}));
    manager_.EndNaming(c.typed, c.cancelled);
    EXPECT_FALSE(manager_.Naming());
    EXPECT_EQ(list_.entries, c.expectedList);
    EXPECT_EQ(manager_.SelectedMacro(), c.expectedSelection);
    EXPECT_EQ(Rows(), c.expectedRows);
    const bool selected = c.expectedSelection >= 0;
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{true, true, selected, true, true, true, true}));
    EXPECT_EQ(Saved().Count(), static_cast<int>(c.macros.size())) << "naming waits for OK";
}

// A name longer than 15 units is cut. Esc or an empty name removes the new entry and selects the
// previous last macro, showing its rows, or nothing when there was none. A name already in use
// selects that macro instead of adding one. Names compare case-sensitively, so reload is new.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamingTest,
    ::testing::Values(
        NamingCase{"Named", kThree, u"Strafe", false, {u"Reload", u"Jump", u"Crouch", u"Strafe"}, 3, ""},
        NamingCase{"NameCutToFifteen", {}, u"A name of twenty units", false, {u"A name of twent"}, 0, ""},
        NamingCase{"EscSelectsThePreviousLast",
                   kThree,
                   u"Strafe",
                   true,
                   {u"Reload", u"Jump", u"Crouch"},
                   2,
                   "C+ C- C+ C- D+ D- "},
        NamingCase{"EscWithNoOtherMacro", {}, u"", true, {}, -1, ""},
        NamingCase{
            "EnterOnEmptyRemovesIt", kThree, u"", false, {u"Reload", u"Jump", u"Crouch"}, 2, "C+ C- C+ C- D+ D- "},
        NamingCase{"ExistingNameSelectsThatMacro",
                   kThree,
                   u"Reload",
                   false,
                   {u"Reload", u"Jump", u"Crouch"},
                   0,
                   "R+ R- A+ A- "},
        NamingCase{"NamesDifferInCase", kThree, u"reload", false, {u"Reload", u"Jump", u"Crouch", u"reload"}, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// At 100 macros New is off, and NewMacro returns false without entering naming or touching the
// list.
TEST_F(MacroManagerRulesTest, NewDoesNothingWithAHundredMacros)
{
    OpenOn(std::vector<Macro>(100, Macro{u"M", {}}));
    EXPECT_FALSE(manager_.Controls().New);
    EXPECT_FALSE(manager_.NewMacro());
    EXPECT_FALSE(manager_.Naming());
    EXPECT_EQ(list_.entries.size(), 100u);
}

// Deleting Crouch, the last of three, selects the new last, Jump. Close without Accept leaves the
// file byte for byte as before, and reopening shows all three again, so the delete lived only in
// memory.
TEST_F(MacroManagerRulesTest, DeleteMovesTheSelectionAndCancelBringsTheMacroBack)
{
    OpenOn(kThree, ButtonNaming(u"Crouch", 1));
    const std::vector<std::uint8_t> before = FileBytes();
    manager_.DeleteSelectedMacro();
    EXPECT_EQ(list_.entries, (std::vector<std::u16string>{u"Reload", u"Jump"}));
    EXPECT_EQ(manager_.SelectedMacro(), 1);
    EXPECT_EQ(Rows(), "Spacebar+ Spacebar- ");
    manager_.Close();
    EXPECT_EQ(FileBytes(), before);
    manager_.Open(ButtonNaming(u"Crouch", 1));
    EXPECT_EQ(list_.entries.size(), 3u);
    EXPECT_EQ(manager_.SelectedMacro(), 2);
}

// With no macro left the selection is -1; Delete goes off while New stays on.
TEST_F(MacroManagerRulesTest, DeletingTheLastMacroLeavesNothingSelected)
{
    OpenOn({{u"Only", {1}}}, ButtonNaming(u"Only", 1));
    manager_.DeleteSelectedMacro();
    EXPECT_EQ(manager_.SelectedMacro(), -1);
    EXPECT_EQ(Rows(), "");
    EXPECT_FALSE(manager_.Controls().Delete);
    EXPECT_TRUE(manager_.Controls().New);
}

TEST_F(MacroManagerRulesTest, OkStoresTheRowsAndTheLoopCountAndWritesTheFile)
{
    OpenOn(kThree, ButtonNaming(u"Reload", 2));
    // Reload's rows start as R+ R- A+ A-. A mouse click with code 135 on row 1 puts its press and
    // release before that row, and deleting row 0 then drops R+, leaving 135+ 135- R- A+ A-.
    manager_.SelectRow(1);
    manager_.OnEditMenuMouse(135, MouseEdit::Click);
    manager_.SelectRow(0);
    manager_.OnEditMenu(EditMenuAction::Delete);
    manager_.SetLoopCount(12);
    manager_.SetDelay(false);
    ASSERT_TRUE(manager_.Accept());

    // The loop count, delay and the button's second repeat mode go into both the working record
    // and file slot 0, with the edited events appended as the rows stood; slot 1 stays as written.
    ButtonRecord expected = MacroRecord({u"Reload", {}});
    expected.RepeatCount = 12;
    expected.DelayOn = 0;
    expected.RepeatMode1 = 0;
    expected.RepeatMode2 = 1;
    for (const auto& [code, press] : {std::pair{135, true}, {135, false}, {18, false}, {1, true}, {1, false}})
        AppendEvent(expected.Action, static_cast<std::uint8_t>(code), press);
    EXPECT_EQ(Bytes(manager_.WorkingRecord()), Bytes(expected)) << "what the button gets";
    EXPECT_EQ(Bytes(Saved().Macro(0)), Bytes(expected)) << "what the file holds";
    EXPECT_EQ(Bytes(Saved().Macro(1)), Bytes(MacroRecord(kThree[1])));
}

// Typed counts are clamped into 1 to 255: 0 and -4 give 1, and 300 gives 255. Each Accept writes
// the file, which Saved rereads.
TEST_F(MacroManagerRulesTest, LoopCountStaysWithinItsRange)
{
    OpenOn(kThree, ButtonNaming(u"Jump", 1));
    EXPECT_EQ(manager_.LoopCount(), 1);
    for (const auto& [typed, stored] : {std::pair{0, 1}, {255, 255}, {300, 255}, {-4, 1}}) {
        manager_.SetLoopCount(typed);
        ASSERT_TRUE(manager_.Accept());
        EXPECT_EQ(Saved().Macro(1).RepeatCount, stored) << typed;
    }
}

TEST_F(MacroManagerRulesTest, OkWithoutASelectedMacroFailsButStillWritesTheFile)
{
    // The file is removed so that its reappearance shows Accept writes it even when it returns
    // false for want of a selected macro.
    OpenOn(kThree);
    std::filesystem::remove(MacroFileName(user_.Path()));
    EXPECT_FALSE(manager_.Accept());
    EXPECT_EQ(Saved().Count(), 3);
}

TEST_F(MacroManagerRulesTest, EditsAreDroppedWhenAnotherMacroIsSelectedBeforeOk)
{
    // Selecting another macro and coming back reloads the rows from the store. This drops the
    // unaccepted delete, so Accept writes Reload unchanged.
    OpenOn(kThree, ButtonNaming(u"Reload", 1));
    manager_.SelectRow(0);
    manager_.OnEditMenu(EditMenuAction::Delete);
    manager_.SelectMacro(1);
    manager_.SelectMacro(0);
    EXPECT_EQ(Rows(), "R+ R- A+ A- ");
    ASSERT_TRUE(manager_.Accept());
    EXPECT_EQ(Bytes(Saved().Macro(0)), Bytes(MacroRecord(kThree[0])));
}

TEST_F(MacroManagerRulesTest, RecordingIsRefusedWithoutASelectedMacroOrWhileNaming)
{
    // Without a button macro nothing is selected, so Record is refused. After NewMacro a macro is
    // selected but naming is on, and Record is still refused with no key capture asked for.
    OpenOn(kThree);
    EXPECT_FALSE(manager_.RecordClicked());
    EXPECT_FALSE(manager_.Recording());
    EXPECT_EQ(manager_.RecordControl(), (RecordControlLook{TextId::StartRecording, 0xFFFFFF, false}));
    ASSERT_TRUE(manager_.NewMacro());
    EXPECT_FALSE(manager_.RecordClicked());
    EXPECT_FALSE(manager_.CaptureWanted());
}

TEST_F(MacroManagerRulesTest, AFreshRecordingReplacesTheEvents)
{
    // Starting on a selected macro clears its rows and asks for capture. A repeat press adds
    // nothing, and a key that makes no row still returns true, so recording goes on. Once stopped,
    // keys return false. The two rows reach store_'s slot 2, while the file keeps Crouch's six
    // events.
    OpenOn(kThree, ButtonNaming(u"Crouch", 1));
    ASSERT_TRUE(manager_.RecordClicked());
    EXPECT_TRUE(manager_.CaptureWanted());
    EXPECT_EQ(manager_.RecordControl(), (RecordControlLook{TextId::StopRecording, 0x0000B4, true}));
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{false, true, false, false, false, false, false}));
    EXPECT_TRUE(manager_.OnCapturedKey(kA, 0, false));
    EXPECT_TRUE(manager_.OnCapturedKey(kA, 0, true));
    EXPECT_TRUE(manager_.OnCapturedKey(kA, kKeyReleaseFlag, false));
    EXPECT_TRUE(manager_.LastKey().ScrollToEnd);
    EXPECT_TRUE(manager_.OnCapturedKey(0x10, 0, false)) << "an unusable key does not stop the recording";
    ASSERT_TRUE(manager_.RecordClicked());
    EXPECT_FALSE(manager_.Recording());
    EXPECT_FALSE(manager_.OnCapturedKey(kB, 0, false));
    EXPECT_EQ(Rows(), "A+ A- ");
    EXPECT_EQ(manager_.Controls(), (MacroManagerControls{true, true, true, true, true, true, true}));
    EXPECT_EQ(store_.Macro(2).Action.EventCount, 2) << "stored in memory";
    EXPECT_EQ(Saved().Macro(2).Action.EventCount, 6) << "but the file waits for OK";
}

TEST_F(MacroManagerRulesTest, AFreshRecordingWithoutKeysLeavesTheMacro)
{
    // Stopping with no key typed keeps the macro's events and rows as they were.
    OpenOn(kThree, ButtonNaming(u"Crouch", 1));
    manager_.RecordClicked();
    manager_.RecordClicked();
    EXPECT_EQ(Rows(), "C+ C- C+ C- D+ D- ");
    EXPECT_EQ(Bytes(store_.Macro(2)), Bytes(MacroRecord(kThree[2])));
}

struct LimitCase {
    bool delayOn;
    // Counts the captured keys, including the key that reached the limit.
    int keys; // the key that reached the limit included
    int rows; // a press still held at the stop gets its release where there is room
};

class ManagerLimitTest : public MacroManagerRulesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ManagerLimitTest, RecordingStopsItselfAtTheLimitAndStoresTheRows)
{
    OpenOn(kThree, ButtonNaming(u"Jump", 1));
    manager_.SetDelay(GetParam().delayOn);
    manager_.RecordClicked();
    int keys = 0;
    // Keys alternate press and release of A, B, C and so on. With delay on, the 39th key is a
    // press that reaches the 39-row limit, and the stop adds its release, making 40. With delay
    // off the limit is 40 and the 40th key is a release. The cap of 60 only ends the loop if no
    // limit comes.
    while (manager_.Recording() && keys < 60) {
        const bool stillRecording = manager_.OnCapturedKey(kA + keys / 2 % 26, keys % 2 ? kKeyReleaseFlag : 0, false);
        EXPECT_EQ(stillRecording, manager_.Recording()) << "the key that stops the recording passes on";
        ++keys;
    }
    EXPECT_EQ(keys, GetParam().keys);
    EXPECT_EQ(manager_.Sequence().RowCount(), GetParam().rows);
    EXPECT_EQ(store_.Macro(1).Action.EventCount, GetParam().rows);
    EXPECT_FALSE(store_.Macro(1).Action.IsPress(static_cast<std::size_t>(GetParam().rows - 1)));
    EXPECT_EQ(store_.Macro(1).DelayOn, GetParam().delayOn ? 1 : 0);
    EXPECT_FALSE(manager_.CaptureWanted());
}

// The recorder tests show the same limits: 39 rows with delay on and 40 with delay off.
INSTANTIATE_TEST_SUITE_P(Limits, ManagerLimitTest,
                         ::testing::Values(LimitCase{true, 39, 40}, LimitCase{false, 40, 40}));

struct RecordAtCase {
    const char* name;
    EditMenuAction action;
    int row;
    const char* expected;
};

class RecordAtTest : public MacroManagerRulesTest, public ::testing::WithParamInterface<RecordAtCase> {};

TEST_P(RecordAtTest, InsertsTheRecordingKeepingTheRowsAndTheirEdits)
{
    const RecordAtCase& c = GetParam();
    OpenOn(kThree, ButtonNaming(u"Reload", 1));
    // Deleting row 3 (A-) first leaves R+ R- A+, and the recording must keep that edit. The edit
    // menu then starts recording before or after c.row.
    manager_.SelectRow(3);
    manager_.OnEditMenu(EditMenuAction::Delete); // an edit before recording is kept
    manager_.SelectRow(c.row);
    manager_.OnEditMenu(c.action);
    ASSERT_TRUE(manager_.Recording());
    // Inserting never asks to scroll to the end, even after the last row, and the inserted row
    // becomes the selected one.
    Type(kB);
    EXPECT_FALSE(manager_.LastKey().ScrollToEnd);
    EXPECT_EQ(manager_.Sequence().Selected(), manager_.LastKey().InsertedRow);
    manager_.RecordClicked();
    EXPECT_EQ(Rows(), c.expected);
    // The three kept rows plus B's press and release make five events.
    EXPECT_EQ(store_.Macro(0).Action.EventCount, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordAtTest,
    ::testing::Values(RecordAtCase{"BeforeRow0", EditMenuAction::StartRecordBefore, 0, "B+ B- R+ R- A+ "},
                      RecordAtCase{"AfterRow0", EditMenuAction::StartRecordAfter, 0, "R+ B+ B- R- A+ "},
                      RecordAtCase{"AfterTheLastRow", EditMenuAction::StartRecordAfter, 2, "R+ R- A+ B+ B- "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacroManagerRulesTest, TheEditMenuNeedsARightClickOnARowAndNoRecording)
{
    // CanOpenEditMenu takes whether the click was a right click. It also needs a selected row and
    // no recording in progress, which StartRecordAfter begins.
    OpenOn(kThree, ButtonNaming(u"Reload", 1));
    EXPECT_FALSE(manager_.CanOpenEditMenu(true)) << "no row selected";
    manager_.SelectRow(2);
    EXPECT_FALSE(manager_.CanOpenEditMenu(false));
    EXPECT_TRUE(manager_.CanOpenEditMenu(true));
    manager_.OnEditMenu(EditMenuAction::StartRecordAfter);
    EXPECT_FALSE(manager_.CanOpenEditMenu(true));
}

TEST_F(MacroManagerRulesTest, CancelDuringARecordingEndsItWithoutStoring)
{
    // Close while recording stops it, drops the typed B, and resets the record control. Slot 0
    // keeps the events it was loaded with, and later keys are refused.
    OpenOn(kThree, ButtonNaming(u"Reload", 1));
    manager_.RecordClicked();
    Type(kB);
    manager_.Close();
    EXPECT_FALSE(manager_.Recording());
    EXPECT_FALSE(manager_.CaptureWanted());
    EXPECT_EQ(manager_.RecordControl(), (RecordControlLook{TextId::StartRecording, 0xFFFFFF, false}));
    EXPECT_EQ(Bytes(store_.Macro(0)), Bytes(MacroRecord(kThree[0])));
    EXPECT_FALSE(manager_.OnCapturedKey(kA, 0, false));
}

} // namespace

namespace {

// OK reports the macros of the file that it changed or deleted, so that the buttons holding their
// copies can follow; macros only looked at, or made in this session, are not reported.
TEST_F(MacroManagerRulesTest, OkReportsTheMacrosItChangedAndDeleted)
{
    // Jump is re-recorded to B+ B-, so it is reported with its label and two events, and Reload is
    // reported by name as deleted. After that delete, Crouch sits at index 1 and is only looked
    // at, and Walk is new, so neither is reported.
    OpenOn(kThree, ButtonNaming(u"Jump", 1));
    EXPECT_TRUE(manager_.Edits().Empty());
    manager_.RecordClicked();
    Type(kB);
    manager_.RecordClicked();
    manager_.SelectMacro(0);
    manager_.DeleteSelectedMacro();
    manager_.SelectMacro(1); // "Crouch", looked at only
    manager_.NewMacro();
    manager_.EndNaming(u"Walk", false);
    ASSERT_TRUE(manager_.Accept());

    const MacroEdits& edits = manager_.Edits();
    ASSERT_EQ(edits.Changed.size(), 1u);
    EXPECT_EQ(edits.Changed[0].Label.Get(), u"Jump");
    EXPECT_EQ(edits.Changed[0].Action.EventCount, 2);
    EXPECT_EQ(edits.Deleted, std::vector<std::u16string>{u"Reload"});

    // Opening again clears the report, and an Accept with nothing changed reports nothing.
    manager_.Open(ButtonNaming(u"Jump", 1));
    EXPECT_TRUE(manager_.Edits().Empty()) << "a new opening starts afresh";
    manager_.Accept();
    EXPECT_TRUE(manager_.Edits().Empty()) << "nothing changed";
}

} // namespace
