/*
 * Drives the macro manager dialog through the assignment dialog fixture. It covers the list of
 * stored macros, naming new ones, recording keys into a sequence view, the row edit menu,
 * deletion, and what OK and Cancel do to the macro file and to buttons. SetUp writes a file
 * holding Jump (four rows) and Strafe (ten rows). OpenManager opens the dialog on a button record
 * and runs a callback while it is shown. Keys arrive as native key events, and modal boxes and
 * menus are answered from timers.
 */
#include "AssignmentDialogFixture.h"

#include "ModalAnswers.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include "dialogs/MacroManagerForm.h"
#include "profiles/AtomicFile.h"
#include "support/MacroFiles.h"
#include "support/NonRegularFiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The keyIndex 2 is the code B is recorded with, as the rows stored after typing A and B show.
constexpr NativeKey kKeyB{56, 'b', "b", 2};
// The code the sequence view captions as Left.
constexpr std::uint8_t kLeft = 135;

// Ten key rows: presses of A..E each followed by its release.
MacroEvents TenRows()
{
    MacroEvents events;
    for (std::uint8_t key = 1; key <= 5; ++key) {
        events.emplace_back(key, true);
        events.emplace_back(key, false);
    }
    return events;
}

std::vector<QString> RowCaptions(const KeySequenceView& view)
{
    std::vector<QString> captions;
    for (int row = 0; row < view.topLevelItemCount(); ++row)
        captions.push_back(view.topLevelItem(row)->text(0));
    return captions;
}

// The entry the user sees chosen, or -1.
int ChosenEntry(const QListWidget& list)
{
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    // The current row and the selection of a QListWidget can differ, and this follows what is
    // shown selected.
    return chosen.isEmpty() ? -1 : list.row(chosen.front());
}

std::vector<QString> Entries(const QListWidget& list)
{
    std::vector<QString> entries;
    for (int row = 0; row < list.count(); ++row)
        entries.push_back(list.item(row)->text());
    return entries;
}

void SendKey(QEvent::Type type, const NativeKey& key, bool autoRepeat)
{
    // With Qt::Key_unknown as the key, only the native scan code, keysym and text tell which key
    // it is.
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, key.keycode, key.keysym, 0, QString::fromLatin1(key.text),
                    autoRepeat);
    // Sent to the focused widget, or to the active window when nothing has focus, as a real key
    // would arrive.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                            &event);
}

// A key held for a while: the window system repeats its press, as X11 does, before the release.
void HoldKey(const NativeKey& key)
{
    SendKey(QEvent::KeyPress, key, false);
    // Three repeat pairs, each a release then a press with autoRepeat set, come between the first
    // press and the last release; the recording must keep only the outer two.
    for (int i = 0; i < 3; ++i) {
        SendKey(QEvent::KeyRelease, key, true);
        SendKey(QEvent::KeyPress, key, true);
    }
    SendKey(QEvent::KeyRelease, key, false);
}

void TapKeys(std::initializer_list<NativeKey> keys)
{
    // Each key is pressed and released in turn, so each adds a press row and a release row.
    for (const NativeKey& key : keys)
        TypeNativeKey(QApplication::activeWindow(), key.keycode, key.keysym, QString::fromLatin1(key.text));
}

class MacroManagerTest : public AssignmentDialogTest {
protected:
    void SetUp() override
    {
        // Jump holds A and Left, four rows in all; Strafe holds ten.
        WriteMacroFile(UserFolder(), {MacroRecord(u"Jump", {{1, true}, {1, false}, {kLeft, true}, {kLeft, false}}),
                                      MacroRecord(u"Strafe", TenRows())});
        AssignmentDialogTest::SetUp();
    }

    // Valid only while the macro manager is the dialog's current form.
    MacroManagerForm& Manager() { return *dynamic_cast<MacroManagerForm*>(Dialog().CurrentForm()); }
    KeySequenceView& View() { return Manager().SequenceView(); }

    // Opens the manager as the button page's "Macro Edit" does, or on a button that holds macro.
    DialogAnswer OpenManager(const std::function<void(MacroManagerForm&, Skin&)>& whileShown,
                             std::optional<std::u16string> macro = std::nullopt)
    {
        // With a name, the record is a macro with that label and no events, and the manager opens
        // with that macro selected. Without one, the record is the Macro Edit template, and the
        // manager opens with nothing selected.
        record_ = macro ? MacroRecord(*macro, {}) : Template(kMacroTemplateRow);
        return Open(DialogKind::MacroManager, record_,
                    [&](AssignmentDialog&, Skin& skin) { whileShown(Manager(), skin); });
    }

    MacroImage Stored() const
    {
        MacroImage image{};
        // An empty optional from ReadMacroFile is taken as a read without problems.
        EXPECT_FALSE(ReadMacroFile(MacroFileName(UserFolder()), image).has_value());
        return image;
    }

    // Selects a row with the left button, then opens the edit menu on it and chooses item (or
    // nothing); returns what the menu offered.
    MenuSeen RightClickRow(int row, std::string item = {})
    {
        const QPoint at = View().visualItemRect(View().topLevelItem(row)).center();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
        MenuSeen seen;
        // The answer is set up before the right click so it is ready when the menu opens.
        AnswerNextMenu(seen, std::move(item));
        QTest::mouseClick(View().viewport(), Qt::RightButton, {}, at);
        return seen;
    }

    // Notes the message of the next box and answers it with control, whenever the box opens: at
    // once, or after the dialog it follows has closed.
    void AnswerNextMessage(const char* control)
    {
        message_.reset();
        // Drops the handler of an earlier call, otherwise two handlers would both click the next
        // box.
        messageWatch_.disconnect();
        QObject::connect(&messageWatch_, &QTimer::timeout, [this, control] {
            Skin* box = form_->MessageBox().MessageSkin();
            if (!box || !form_->MessageBox().isVisible())
                return;
            // Stopped before clicking, so each call answers exactly one box.
            messageWatch_.stop();
            message_ = box->FindButton("Caption Message")->Caption;
            // The second caption line stays empty when the box has none, which the recording limit
            // cases rely on.
            message2_ = box->FindButton("Caption Message1")->Caption;
            Click(*box, control);
        });
        messageWatch_.start(10);
    }

    // The record OpenManager passes to the dialog; after a confirmed OK it holds the assigned
    // macro.
    ButtonRecord record_{};
    // Empty until a box was answered, so a test can tell no message from an empty one.
    std::optional<QString> message_;
    QString message2_;
    QTimer messageWatch_;
};

TEST_F(MacroManagerTest, OpensOnTheButtonsMacroWithItsRowsLoopAndSwitches)
{
    OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            EXPECT_EQ(Entries(manager.MacroList()), (std::vector<QString>{"Jump", "Strafe"}));
            EXPECT_EQ(ChosenEntry(manager.MacroList()), 0);
            EXPECT_EQ(RowCaptions(manager.SequenceView()), (std::vector<QString>{"A", "A", "Left", "Left"}));
            EXPECT_EQ(manager.MacroList().palette().color(QPalette::Base), QColor(Qt::black));
            EXPECT_EQ(manager.MacroList().palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_TRUE(manager.MacroList().isVisible());
            EXPECT_TRUE(manager.SequenceView().isVisible());
            EXPECT_EQ(form_->Assignment().TimesField().text(), QStringLiteral("3"));
            EXPECT_TRUE(form_->Assignment().TimesField().isEnabled());
            EXPECT_TRUE(skin.IsChecked("BUTTON_Delay_ON_OFF"));
            EXPECT_TRUE(skin.IsChecked("BUTTON_LoopTimes_ON_OFF"));
            EXPECT_FALSE(skin.IsChecked("BUTTON_Start_Record"));
            EXPECT_EQ(skin.FindButton("BUTTON_Start_Record")->Caption, Text(TextId::StartRecording));
            EXPECT_TRUE(skin.FindButton("BUTTON_Delete")->Enabled);
            // Key capture is installed only while recording.
            EXPECT_FALSE(form_->Assignment().Capture().Installed());
        },
        u"Jump");
}

// Never read (a FIFO would block the dialog), never replaced, and named to the user.
TEST_F(MacroManagerTest, AMacroFileThatIsNotAFileOpensAnEmptyListAndIsReported)
{
    const std::filesystem::path file = MacroFileName(UserFolder());
    std::filesystem::remove(file);
    MakeNonRegular(file, NonRegularKind::Fifo);
    // Cleared so only the problems of this opening are counted.
    errors_.clear();
    OpenManager(
        [&](MacroManagerForm& manager, Skin&) { EXPECT_EQ(Entries(manager.MacroList()), std::vector<QString>{}); },
        u"Jump");
    EXPECT_EQ(errors_, std::vector<QString>{
                           FileProblemMessage(FileProblem::Of(FileProblem::Kept, file, FileProblem::NotRegular))});
    // The FIFO is still in place, so nothing replaced it.
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

// OK that cannot write the macro file says which file and why, and the dialog stays open with
// everything in it; the old file is whole.
TEST_F(MacroManagerTest, AnOkThatCannotSaveIsReportedAndKeepsTheDialogOpen)
{
    // Mounting a folder read-only needs root, so the test is skipped otherwise.
    if (!RunningAsRoot())
        GTEST_SKIP() << kNeedsRootToMount;
    const std::filesystem::path file = MacroFileName(UserFolder());
    // The bytes are taken after a first OK and before the folder turns read-only, and must be
    // unchanged at the end.
    OpenManager([](MacroManagerForm&, Skin& skin) { Click(skin, "BUTTON_OK"); });
    const std::vector<std::uint8_t> before = ReadBytes(file);
    // The folder holding the file becomes read-only, so saving fails with EROFS.
    std::optional<TestMount> readOnly = TestMount::ReadOnly(file.parent_path());
    ASSERT_TRUE(readOnly);
    errors_.clear();
    bool stillOpen = false;
    const DialogAnswer result = OpenManager([&](MacroManagerForm& manager, Skin& skin) {
        Click(skin, "BUTTON_New");
        QTest::keyClicks(&manager.NameField(), QStringLiteral("Kept"));
        QTest::keyClick(&manager.NameField(), Qt::Key_Return);
        Click(skin, "BUTTON_OK");
        // Lets the failed save finish before the dialog's visibility is checked.
        QCoreApplication::processEvents();
        stillOpen = Dialog().isVisible();
        EXPECT_EQ(Entries(manager.MacroList()).back(), QStringLiteral("Kept"));
        Click(skin, "BUTTON_CANCEL");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_EQ(errors_, std::vector<QString>{FileProblemMessage(
                           FileProblem::Of(FileProblem::NotSaved, file, FileProblem::SystemError, EROFS))});
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(MacroManagerTest, MacroEditOpensWithNothingSelectedAndChangesNoButton)
{
    const ButtonRecord before = Template(kMacroTemplateRow);
    const DialogAnswer result = OpenManager([&](MacroManagerForm& manager, Skin& skin) {
        EXPECT_EQ(ChosenEntry(manager.MacroList()), -1);
        EXPECT_EQ(manager.SequenceView().topLevelItemCount(), 0);
        EXPECT_FALSE(skin.FindButton("BUTTON_Delete")->Enabled);
        EXPECT_FALSE(skin.FindButton("BUTTON_Delay_ON_OFF")->Enabled);
        EXPECT_TRUE(skin.FindButton("BUTTON_New")->Enabled);
        Click(skin, "BUTTON_OK");
    });
    // OK without a macro ends as cancelled: nothing to assign.
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    // SameBytes compares the whole record, so no field of the button changed.
    EXPECT_TRUE(SameBytes(record_, before));
}

TEST_F(MacroManagerTest, NewRecordAndOkStoreTheMacroWithItsLoopCountAndAssignIt)
{
    const DialogAnswer result = OpenManager([&](MacroManagerForm& manager, Skin& skin) {
        Click(skin, "BUTTON_New");
        MacroNameEdit& name = manager.NameField();
        ASSERT_TRUE(name.isVisible());
        EXPECT_TRUE(name.hasFocus());
        // The name field is laid over the list row the new entry takes, row 2 after Jump and
        // Strafe.
        EXPECT_EQ(name.geometry(), manager.MacroList().EntryRect(2));
        // While naming, the list and OK are disabled.
        EXPECT_FALSE(manager.MacroList().isEnabled());
        EXPECT_FALSE(skin.FindButton("BUTTON_OK")->Enabled);
        QTest::keyClicks(&name, QStringLiteral("Reload"));
        QTest::keyClick(&name, Qt::Key_Return);
        EXPECT_FALSE(name.isVisible());
        EXPECT_EQ(Entries(manager.MacroList()), (std::vector<QString>{"Jump", "Strafe", "Reload"}));
        EXPECT_EQ(ChosenEntry(manager.MacroList()), 2);

        Click(skin, "BUTTON_Start_Record");
        EXPECT_TRUE(skin.IsChecked("BUTTON_Start_Record"));
        EXPECT_EQ(skin.FindButton("BUTTON_Start_Record")->Caption, Text(TextId::StopRecording));
        EXPECT_EQ(skin.FindButton("BUTTON_Start_Record")->TextColor, 0x0000B4u);
        // Recording installs the capture and keeps the list and OK disabled.
        EXPECT_TRUE(form_->Assignment().Capture().Installed());
        EXPECT_FALSE(manager.MacroList().isEnabled());
        EXPECT_FALSE(skin.FindButton("BUTTON_OK")->Enabled);
        TapKeys({kKeyA, kKeyB});
        EXPECT_EQ(RowCaptions(manager.SequenceView()), (std::vector<QString>{"A", "A", "B", "B"}));
        Click(skin, "BUTTON_Start_Record");
        EXPECT_FALSE(form_->Assignment().Capture().Installed());
        EXPECT_EQ(skin.FindButton("BUTTON_Start_Record")->Caption, Text(TextId::StartRecording));

        // The loop count typed here becomes the stored macro's RepeatCount.
        form_->Assignment().TimesField().setText(QStringLiteral("7"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    // A and B are stored as codes 1 and 2, each a press followed by a release.
    const MacroEvents typed = {{1, true}, {1, false}, {2, true}, {2, false}};
    EXPECT_EQ(record_.Label.Get(), u"Reload");
    EXPECT_EQ(EventsOf(record_.Action), typed);
    const MacroImage stored = Stored();
    // The file now holds three macros, with Reload at index 2.
    ASSERT_EQ(stored.Count.Get(), 3);
    EXPECT_EQ(stored.Records[2].Label.Get(), u"Reload");
    EXPECT_EQ(EventsOf(stored.Records[2].Action), typed);
    EXPECT_EQ(stored.Records[2].RepeatCount, 7);
}

struct NamingCase {
    const char* name;
    std::vector<std::u16string> macros; // in the file before
    const char16_t* typed;
    Qt::Key key;
    std::vector<QString> entries; // afterwards
    // The index of the selected entry, -1 for none.
    int selected;
    int rows; // of the selected macro
};

class MacroNaming : public MacroManagerTest, public ::testing::WithParamInterface<NamingCase> {
protected:
    void SetUp() override
    {
        // MacroManagerTest's own SetUp is bypassed, so the file holds only the case's macros, each
        // with a single press row.
        AssignmentDialogTest::SetUp();
        std::vector<ButtonRecord> macros;
        for (const std::u16string& name : GetParam().macros)
            macros.push_back(MacroRecord(name, {{1, true}}));
        WriteMacroFile(UserFolder(), macros);
    }
};

TEST_P(MacroNaming, EndsWithTheEntriesAndSelection)
{
    const NamingCase& c = GetParam();
    OpenManager([&](MacroManagerForm& manager, Skin& skin) {
        Click(skin, "BUTTON_New");
        QTest::keyClicks(&manager.NameField(), QString::fromStdU16String(c.typed));
        // Return or Enter commits the name; Escape drops the new entry.
        QTest::keyClick(&manager.NameField(), c.key);
        // Esc ends the naming, not the dialog.
        EXPECT_TRUE(form_->Assignment().isVisible());
        EXPECT_FALSE(manager.NameField().isVisible());
        EXPECT_EQ(Entries(manager.MacroList()), c.entries);
        EXPECT_EQ(ChosenEntry(manager.MacroList()), c.selected);
        // One row for an existing macro, none for a fresh one or when nothing is selected.
        EXPECT_EQ(manager.SequenceView().topLevelItemCount(), c.rows);
        EXPECT_TRUE(manager.MacroList().isEnabled());
        EXPECT_TRUE(skin.FindButton("BUTTON_OK")->Enabled);
    });
}

// An existing name selects that macro instead of adding a second. After Escape or an empty name,
// the selection lands on the last remaining entry, or on nothing when the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroNaming,
    ::testing::Values(
        NamingCase{"EscDropsTheNewEntry", {u"Jump", u"Strafe"}, u"Dash", Qt::Key_Escape, {"Jump", "Strafe"}, 1, 1},
        NamingCase{"EscWithNoOtherMacroSelectsNothing", {}, u"", Qt::Key_Escape, {}, -1, 0},
        NamingCase{"AnEmptyNameDropsTheNewEntry", {u"Jump"}, u"", Qt::Key_Return, {"Jump"}, 0, 1},
        NamingCase{
            "AnExistingNameSelectsThatMacro", {u"Jump", u"Strafe"}, u"Jump", Qt::Key_Return, {"Jump", "Strafe"}, 0, 1},
        NamingCase{"AFreshNameIsKept", {u"Jump"}, u"Crouch", Qt::Key_Enter, {"Jump", "Crouch"}, 1, 0}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

TEST_F(MacroManagerTest, RecordingIsRefusedWithoutAMacroOrWhileNaming)
{
    OpenManager([&](MacroManagerForm& manager, Skin& skin) {
        // The box opens during the click, so the answer is set up before it.
        AnswerNextMessage("BUTTON_OK1");
        Click(skin, "BUTTON_Start_Record");
        EXPECT_EQ(message_, Text(TextId::SelectMacroFirst));
        EXPECT_FALSE(skin.IsChecked("BUTTON_Start_Record"));
        EXPECT_FALSE(manager.Rules().Recording());

        // While the name field is open, recording is refused with the same message.
        Click(skin, "BUTTON_New");
        AnswerNextMessage("BUTTON_OK1");
        Click(skin, "BUTTON_Start_Record");
        EXPECT_EQ(message_, Text(TextId::SelectMacroFirst));
        EXPECT_FALSE(manager.Rules().Recording());
        EXPECT_FALSE(form_->Assignment().Capture().Installed());
    });
}

TEST_F(MacroManagerTest, AHeldKeyIsOnePressAndOneReleaseAndATwiceIsFourRows)
{
    OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            Click(skin, "BUTTON_Start_Record");
            EXPECT_EQ(manager.SequenceView().topLevelItemCount(), 0); // a fresh recording replaces the rows
            HoldKey(kKeyB);
            // The repeated release and press pairs are dropped, so the held key gives only two
            // rows.
            EXPECT_EQ(manager.Rules().Sequence().Rows().size(), 2u);
            TapKeys({kKeyA, kKeyA});
            EXPECT_EQ(RowCaptions(manager.SequenceView()), (std::vector<QString>{"B", "B", "A", "A", "A", "A"}));
            const std::vector<SequenceRow>& rows = manager.Rules().Sequence().Rows();
            std::vector<bool> presses;
            for (const SequenceRow& row : rows)
                presses.push_back(row.IsPress());
            // Rows alternate press and release, so every recorded press has its release.
            EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false, true, false}));
        },
        u"Jump");
}

struct LimitCase {
    const char* name;
    bool delayOn;
    bool heldBefore; // K was held when the recording started: its release comes first
    // Rows in the view once recording stops.
    int rows;
    std::vector<bool> lastPresses; // of the last two rows
    std::optional<TextId> detail;  // the second line of the message
};

class RecordingLimit : public MacroManagerTest, public ::testing::WithParamInterface<LimitCase> {};

// The recording stops by itself at the limit, never on a press whose release it could not
// record, shows why, and the view shows the last rows.
TEST_P(RecordingLimit, StopsByItselfAndLeavesNoKeyDown)
{
    const LimitCase& c = GetParam();
    OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            // Sets the delay switch to the case's value; Jump opens with it on.
            if (skin.IsChecked("BUTTON_Delay_ON_OFF") != c.delayOn)
                Click(skin, "BUTTON_Delay_ON_OFF");
            EXPECT_EQ(manager.Rules().DelayChecked(), c.delayOn);
            Click(skin, "BUTTON_Start_Record");
            if (c.heldBefore)
                SendKey(QEvent::KeyRelease, kKeyK, false);
            AnswerNextMessage("BUTTON_OK1");
            // Alternating B and A taps until recording stops; 25 taps could give 50 rows, more
            // than the 40 the cases expect, so the loop has to end at the limit.
            for (int i = 0; i < 25 && manager.Rules().Recording(); ++i)
                TapKeys({i % 2 ? kKeyA : kKeyB});
            EXPECT_FALSE(manager.Rules().Recording());
            EXPECT_FALSE(form_->Assignment().Capture().Installed());
            EXPECT_EQ(manager.SequenceView().topLevelItemCount(), c.rows);
            const std::vector<SequenceRow>& rows = manager.Rules().Sequence().Rows();
            ASSERT_GE(rows.size(), 2u);
            EXPECT_EQ((std::vector<bool>{rows[rows.size() - 2].IsPress(), rows.back().IsPress()}), c.lastPresses);
            EXPECT_TRUE(manager.MacroList().isEnabled());
            EXPECT_EQ(skin.FindButton("BUTTON_Start_Record")->Caption, Text(TextId::StartRecording));
            const QScrollBar& scroll = *View().verticalScrollBar();
            EXPECT_GT(scroll.maximum(), 0);
            EXPECT_EQ(scroll.value(), scroll.maximum()) << "the last rows are in view";

            // The message may come after recording stopped, so it is waited for.
            ASSERT_TRUE(ProcessEventsUntil([this] { return message_.has_value(); }, 2000));
            EXPECT_EQ(message_, Text(TextId::RecordingStoppedAtLimit));
            EXPECT_EQ(message2_, c.detail ? Text(*c.detail) : QString());
        },
        u"Jump");
}

// In the third case, the early release of K takes the first row. Pairs then fill rows 2 to 39,
// leaving no room for a press and its release, so the last press is left out and 39 rows remain.
INSTANTIATE_TEST_SUITE_P(
    DelaySwitch, RecordingLimit,
    ::testing::Values(LimitCase{"DelayOnReleasesTheLastPressInTheFortiethRow",
                                true,
                                false,
                                40,
                                {true, false},
                                TextId::HeldKeyReleasedAtStop},
                      LimitCase{"DelayOffStopsAfterARelease", false, false, 40, {true, false}, std::nullopt},
                      LimitCase{"DelayOffLeavesOutAPressWithoutRoomForItsRelease",
                                false,
                                true,
                                39,
                                {true, false},
                                TextId::LastPressLeftOut}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

struct InsertCase {
    int row;
    const char* item;
    std::vector<QString> captions;
};

class RecordAtRow : public MacroManagerTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(RecordAtRow, InsertsTheTypedKeysInOrder)
{
    OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            // The menu choice starts a recording that inserts at the clicked row.
            const MenuSeen seen = RightClickRow(GetParam().row, GetParam().item);
            ASSERT_TRUE(seen.opened);
            ASSERT_TRUE(manager.Rules().Recording());
            TapKeys({kKeyK});
            // After one tap the current row is K's release: row 1 when inserting before row 0, row
            // 11 when inserting after row 9.
            EXPECT_EQ(View().currentItem(), View().topLevelItem(GetParam().row == 0 ? 1 : 11));
            Click(skin, "BUTTON_Start_Record");
            EXPECT_EQ(RowCaptions(manager.SequenceView()), GetParam().captions);
        },
        u"Strafe");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordAtRow,
    ::testing::Values(InsertCase{0, "StartRecordBefore", {"K", "K", "A", "A", "B", "B", "C", "C", "D", "D", "E", "E"}},
                      InsertCase{9, "StartRecordAfter", {"A", "A", "B", "B", "C", "C", "D", "D", "E", "E", "K", "K"}}));

TEST_F(MacroManagerTest, TheEditMenuInsertsMouseRowsAndOffersOnlyDeleteFromThirtyNineRows)
{
    OpenManager(
        [&](MacroManagerForm& manager, Skin&) {
            // The two mouse rows go in before the clicked row 5, C's release, which moves to row
            // 7.
            const MenuSeen offered = RightClickRow(5, "LeftClick");
            EXPECT_EQ(offered.items, (std::vector<std::string>{"StartRecordBefore", "StartRecordAfter",
                                                               "InsertMouseEvent", "Delete"}));
            const std::vector<QString> captions = RowCaptions(manager.SequenceView());
            ASSERT_EQ(captions.size(), 12u);
            EXPECT_EQ(captions[5], QStringLiteral("Left"));
            EXPECT_EQ(captions[6], QStringLiteral("Left"));
            EXPECT_EQ(captions[7], QStringLiteral("C")); // the old row 5
            const std::vector<SequenceRow>& rows = manager.Rules().Sequence().Rows();
            EXPECT_EQ(rows[5].EventRowData, 0x100 + kLeft);
            EXPECT_EQ(rows[6].EventRowData, kLeft);

            // Up to 39 rows with Down of the forward button, then only Delete is offered.
            while (manager.Rules().Sequence().RowCount() < 39)
                RightClickRow(0, "ForwardDown");
            EXPECT_EQ(RowCaptions(manager.SequenceView()).front(), QStringLiteral("Forward"));
            // At 39 rows only Delete is offered, and choosing it leaves 38.
            EXPECT_EQ(RightClickRow(0, "Delete").items, (std::vector<std::string>{"Delete"}));
            EXPECT_EQ(manager.SequenceView().topLevelItemCount(), 38);
        },
        u"Strafe");
}

TEST_F(MacroManagerTest, NoEditMenuWhileRecording)
{
    OpenManager(
        [&](MacroManagerForm&, Skin& skin) {
            Click(skin, "BUTTON_Start_Record");
            TapKeys({kKeyA});
            EXPECT_FALSE(RightClickRow(0).opened);
        },
        u"Jump");
}

TEST_F(MacroManagerTest, RowEditsAreDroppedWhenAnotherMacroIsSelectedBeforeOk)
{
    const DialogAnswer result = OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            RightClickRow(0, "Delete");
            // Deleting row 0 leaves three of Jump's four rows.
            EXPECT_EQ(manager.SequenceView().topLevelItemCount(), 3);
            manager.MacroList().setCurrentRow(1);
            manager.MacroList().setCurrentRow(0);
            // Selecting Strafe and then Jump again reloads Jump as stored, so the deleted row is
            // back.
            EXPECT_EQ(RowCaptions(manager.SequenceView()), (std::vector<QString>{"A", "A", "Left", "Left"}));
            Click(skin, "BUTTON_OK");
        },
        u"Jump");
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    // OK stores Jump with all four rows.
    EXPECT_EQ(EventsOf(Stored().Records[0].Action).size(), 4u);
}

TEST_F(MacroManagerTest, DeletingIsConfirmedAndCancelBringsTheMacroBack)
{
    OpenManager(
        [&](MacroManagerForm& manager, Skin& skin) {
            // Cancel on the question keeps the macro in the list.
            AnswerNextMessage("BUTTON_CANCEL");
            Click(skin, "BUTTON_Delete");
            EXPECT_EQ(message_, Text(TextId::DeleteSelectedMacroQuestion));
            EXPECT_EQ(Entries(manager.MacroList()), (std::vector<QString>{"Jump", "Strafe"}));

            AnswerNextMessage("BUTTON_OK");
            Click(skin, "BUTTON_Delete");
            EXPECT_EQ(Entries(manager.MacroList()), (std::vector<QString>{"Jump"}));
            EXPECT_EQ(ChosenEntry(manager.MacroList()), 0);
            // Cancelling the dialog discards the delete: the file still counts two, and reopening
            // lists both.
            Click(skin, "BUTTON_CANCEL");
        },
        u"Strafe");
    EXPECT_EQ(Stored().Count.Get(), 2);
    OpenManager([&](MacroManagerForm& manager, Skin&) {
        EXPECT_EQ(Entries(manager.MacroList()), (std::vector<QString>{"Jump", "Strafe"}));
    });
}

TEST_F(MacroManagerTest, CancelWhileRecordingStoresNothingAndReleasesTheKeyboard)
{
    const std::string before = ReadFile(MacroFileName(UserFolder()));
    const DialogAnswer result = OpenManager(
        [&](MacroManagerForm&, Skin& skin) {
            Click(skin, "BUTTON_Start_Record");
            TapKeys({kKeyK});
            Click(skin, "BUTTON_CANCEL");
        },
        u"Jump");
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_EQ(ReadFile(MacroFileName(UserFolder())), before);
    // Cancel while recording removes the capture and also clears the wish for it.
    EXPECT_FALSE(Dialog().Capture().Installed());
    EXPECT_FALSE(Dialog().Capture().CaptureWanted());

    // The next dialog's key field gets the keys; no rows are recorded anywhere.
    ButtonRecord combination = Template(kComboKeyTemplateRow);
    // A following combination dialog receives K in its key field, so the macro manager no longer
    // holds the keyboard.
    Open(DialogKind::Combination, combination, [](AssignmentDialog& dialog, Skin&) {
        Type(dialog.KeyField(), kKeyK);
        EXPECT_EQ(dialog.KeyField().Key(), kKeyK.keyIndex);
    });
}

class DamagedMacroFile : public MacroManagerTest, public ::testing::WithParamInterface<int> {};

// -1: no file; otherwise the file's length.
TEST_P(DamagedMacroFile, IsReplacedByAnEmptyOneOnOpening)
{
    const std::filesystem::path file = MacroFileName(UserFolder());
    // A value of -1 removes the file; other values cut or extend it to that many bytes with
    // resize_file.
    if (GetParam() < 0)
        std::filesystem::remove(file);
    else
        std::filesystem::resize_file(file, static_cast<std::uintmax_t>(GetParam()));
    OpenManager([&](MacroManagerForm& manager, Skin&) { EXPECT_EQ(manager.MacroList().count(), 0); });
    // On opening, the missing or damaged file is replaced by a whole image holding no macros.
    ASSERT_EQ(std::filesystem::file_size(file), sizeof(MacroImage));
    const MacroImage stored = Stored();
    EXPECT_EQ(stored.Count.Get(), 0);
    EXPECT_EQ(stored.Checksum.Get(), 0x3851);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedMacroFile, ::testing::Values(-1, 0, 8803, 8805));

// From the button menu, OK makes the selected macro the button's function.
TEST_F(MacroManagerTest, MacroManagementOnTheButtonMenuAssignsTheSelectedMacro)
{
    Skin& page = *form_->ShowPageSkin(PageIndex::Buttons);
    MenuSeen seen;
    // The menu answer opens the manager from the Btn4 click; the dialog is modal, so its steps are
    // queued with WhenModalShown inside the menu answer.
    AnswerNextMenu(seen, "MacroManagement", [this] {
        WhenModalShown([this] {
            Manager().MacroList().setCurrentRow(1);
            Click(*Dialog().CurrentSkin(), "BUTTON_OK");
        });
    });
    Click(page, "Btn4");
    // Btn4 is slot index 3.
    const ButtonRecord& button = program_->Profiles().Current().ButtonSlots[3];
    EXPECT_EQ(button.Label.Get(), u"Strafe");
    // The button takes a copy of Strafe's ten rows.
    EXPECT_EQ(EventsOf(button.Action), TenRows());
    EXPECT_EQ(page.FindButton("Btn4")->Caption, QStringLiteral("Strafe"));

    // "Macro Edit" changes no button, whatever is confirmed.
    const ButtonRecord before = button;
    WhenModalShown([this] {
        Manager().MacroList().setCurrentRow(0);
        Click(*Dialog().CurrentSkin(), "BUTTON_OK");
    });
    // Macro Edit opens the manager on no button, so confirming with Jump selected leaves Btn4 byte
    // for byte as it was.
    Click(page, "Macro Edit");
    EXPECT_TRUE(SameBytes(button, before));
}

// A button holds a copy of its macro: OK after editing the macro renews the copies in every
// profile and says which buttons changed; the current profile's reach the receiver on Apply. A
// deleted macro leaves its buttons as they were, and the message names them.
TEST_F(MacroManagerTest, AnEditedMacroReachesTheButtonsThatHoldItAndADeletedOneIsNamed)
{
    ProfileSet& profiles = program_->Profiles();
    const ButtonRecord jump = MacroRecord(u"Jump", {{1, true}, {1, false}, {kLeft, true}, {kLeft, false}});
    // Jump is held by button 4 of profiles 1 and 3, profile 3 with its own repeat mode; Strafe is
    // held by button 5 of profile 2.
    profiles.Profiles[0].ButtonSlots[3] = jump;
    profiles.Profiles[2].ButtonSlots[3] = jump;
    profiles.Profiles[2].ButtonSlots[3].RepeatMode2 = 1;
    profiles.Profiles[1].ButtonSlots[4] = MacroRecord(u"Strafe", TenRows());
    Skin& page = *form_->ShowPageSkin(PageIndex::Buttons);
    WhenModalShown([this] {
        Skin& skin = *Dialog().CurrentSkin();
        // Strafe is deleted, then Jump's first row is removed, and OK saves both; the summary box
        // comes later and is answered by the waiting watch.
        Manager().MacroList().setCurrentRow(1);
        AnswerNextMessage("BUTTON_OK");
        Click(skin, "BUTTON_Delete");
        Manager().MacroList().setCurrentRow(0);
        RightClickRow(0, "Delete");
        AnswerNextMessage("BUTTON_OK1");
        Click(skin, "BUTTON_OK");
    });
    Click(page, "Macro Edit");
    // The summary shows after the dialog has closed, hence the wait of up to five seconds.
    ASSERT_TRUE(ProcessEventsUntil([this] { return message_.has_value(); }, 5000));
    EXPECT_EQ(*message_, QStringLiteral("Macro \"Jump\" changed. These buttons now play its new keys: profile 1 button "
                                        "4, profile 3 button 4. Apply sends them to the mouse.\nMacro \"Strafe\" was "
                                        "deleted. These buttons keep its last keys: profile 2 button 5."));
    // Jump without its first row.
    const MacroEvents edited = {{1, false}, {kLeft, true}, {kLeft, false}};
    EXPECT_EQ(EventsOf(profiles.Profiles[0].ButtonSlots[3].Action), edited);
    EXPECT_EQ(EventsOf(profiles.Profiles[2].ButtonSlots[3].Action), edited);
    EXPECT_EQ(profiles.Profiles[2].ButtonSlots[3].RepeatMode2, 1) << "the button's repeat mode stays";
    EXPECT_EQ(EventsOf(profiles.Profiles[1].ButtonSlots[4].Action), TenRows());
    EXPECT_EQ(page.FindButton("Btn4")->Caption, QStringLiteral("Jump"));

    // Apply sends the current profile, profile 1, so its button 4 reaches the receiver in data
    // form.
    Click(*form_->FrameSkin(), "BUTTON_APPLY");
    const ReceiverState::Button& held = program_->Receiver()->State().Buttons()[3];
    ASSERT_EQ(held.form, ReceiverState::Button::Form::Data);
    EXPECT_EQ(held.data[1], 3);
}

// Nothing to say when no button holds the edited macro.
TEST_F(MacroManagerTest, AnEditedMacroThatNoButtonHoldsShowsNoMessage)
{
    WhenModalShown([this] {
        Manager().MacroList().setCurrentRow(0);
        RightClickRow(0, "Delete");
        AnswerNextMessage("BUTTON_OK1");
        Click(*Dialog().CurrentSkin(), "BUTTON_OK");
    });
    Click(*form_->ShowPageSkin(PageIndex::Buttons), "Macro Edit");
    // Gives a message 200 ms to appear, then stops the watch that no box answered.
    ProcessEvents(200);
    EXPECT_FALSE(message_.has_value());
    messageWatch_.stop();
}

} // namespace
