/*
 * Opens the live program's assignment dialog through the fixture's Open and acts inside its modal
 * loop. Open is used for each kind: combination, mouse repeat, keyboard repeat, macro select and
 * macro manager. Each test then checks the answer and the record written back. Cases cover
 * placement, captions, modifier ticks and None, key capture and the keyboard grab, and clamped
 * number fields. Popup menus are answered by AnswerNextMenu, macros are read from the user folder,
 * and missing or non-regular files are opened too. Every cancelling path must leave the record
 * byte for byte as it was.
 */
#include "AssignmentDialogFixture.h"
#include "ModalAnswers.h"

#include "profiles/AtomicFile.h"
#include "support/MacroFiles.h"
#include "support/NonRegularFiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <cctype>
#include <string>

namespace {

TEST_F(AssignmentDialogTest, OpensShapedAndCentredOverTheMainWindow)
{
    // Moved first so the centring is checked against a known main-window geometry.
    form_->move(120, 60);
    ButtonRecord record = Template(kComboKeyTemplateRow);
    Open(DialogKind::Combination, record, [&](AssignmentDialog& dialog, Skin& skin) {
        const QSize size = skin.NormalImage().size();
        EXPECT_EQ(dialog.size(), size);
        const QRect main = form_->geometry();
        // The dialog takes the skin image's size and is centred with integer halving of the size
        // differences.
        EXPECT_EQ(dialog.pos(), QPoint(main.left() + (main.width() - size.width()) / 2,
                                       main.top() + (main.height() - size.height()) / 2));
        EXPECT_FALSE(dialog.mask().isEmpty());
        // The mask follows the skin's shape: non-empty and not the whole rectangle.
        EXPECT_NE(dialog.mask(), QRegion(dialog.rect()));
        EXPECT_TRUE(dialog.isModal());
    });
    // Proves whileShown ran; had the dialog not opened, the checks inside would never have been
    // reached.
    EXPECT_TRUE(shown_);
}

TEST_F(AssignmentDialogTest, TheSkinsStartPositionPlacesItFromTheMainWindowsEdges)
{
    const std::filesystem::path ini = ProgramData() / "skins" / "skin_keyboard.ini";
    std::string text = ReadFile(ini);
    const std::size_t at = text.find("StartPosi=-1,-1");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of "StartPosi=-1,-1", so exactly that setting is replaced with x 30 and y
    // -1.
    text.replace(at, 15, "StartPosi=30,-1");
    WriteFile(ini, text);

    form_->move(100, 50);
    ButtonRecord record = Template(kKeyboardRepeatTemplateRow);
    Open(DialogKind::KeyboardRepeat, record, [&](AssignmentDialog& dialog, Skin& skin) {
        const QRect main = form_->geometry();
        // x is 30 from the main window's left edge, while y -1 still centres vertically.
        EXPECT_EQ(dialog.pos(),
                  QPoint(main.left() + 30, main.top() + (main.height() - skin.NormalImage().height()) / 2));
    });
}

// One expected caption: the skin control's name, its text, alignment, font size and enabled and
// word-wrap flags.
struct CaptionCase {
    DialogKind kind;
    const char* control;
    TextId text;
    int align;
    int fontSize;
    bool enabled;
    bool wordWrap;
};

class DialogCaptions : public AssignmentDialogTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(DialogCaptions, AreSetOnOpening)
{
    const CaptionCase& c = GetParam();
    // Every case opens on the macro template record, so the expected captions vary with the kind
    // alone.
    ButtonRecord record = Template(kMacroTemplateRow);
    Open(c.kind, record, [&](AssignmentDialog&, Skin& skin) {
        const SkinControl* control = skin.FindButton(c.control);
        // A failed ASSERT returns only from the lambda; Open then still rejects the dialog, so the
        // test does not hang.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Caption, Text(c.text));
        EXPECT_EQ(control->TextAlign, c.align);
        EXPECT_EQ(control->FontSize, c.fontSize);
        EXPECT_EQ(control->Enabled, c.enabled);
        EXPECT_EQ(control->WordWrap, c.wordWrap);
    });
    EXPECT_TRUE(shown_);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogCaptions,
    ::testing::Values(
        CaptionCase{DialogKind::Combination, "Caption Title", TextId::ComboKey, 0, 14, false, false},
        CaptionCase{DialogKind::Combination, "Caption Single Key", TextId::SingleKeyCaption, -1, 8, false, false},
        CaptionCase{DialogKind::Combination, "BUTTON_OK", TextId::Ok, 0, 10, true, false},
        CaptionCase{DialogKind::Combination, "BUTTON_CANCEL", TextId::Cancel, 0, 10, true, false},
        CaptionCase{DialogKind::MouseRepeat, "Caption Title", TextId::MouseClick, 0, 14, false, false},
        CaptionCase{DialogKind::MouseRepeat, "Btn Caption", TextId::Button, 1, 8, false, false},
        CaptionCase{DialogKind::MouseRepeat, "Repeat Caption", TextId::Repeat, 1, 8, false, false},
        CaptionCase{DialogKind::MouseRepeat, "Repeat Hint Caption", TextId::RepeatTimesRangeHint, 0, 8, false, true},
        CaptionCase{DialogKind::KeyboardRepeat, "Caption Title", TextId::KeyboardKeys, 0, 14, false, false},
        CaptionCase{DialogKind::MacroSelect, "Caption Title", TextId::MacroSelect, 0, 14, false, false},
        CaptionCase{DialogKind::MacroManager, "Caption Title", TextId::MacroManager, 0, 14, false, false},
        CaptionCase{DialogKind::MacroManager, "Caption Key Sequence", TextId::KeySequence, 0, 8, false, false},
        CaptionCase{DialogKind::MacroManager, "BUTTON_New", TextId::NewMacro, 0, 10, true, false},
        CaptionCase{DialogKind::MacroManager, "BUTTON_Start_Record", TextId::StartRecording, 0, 10, true, false},
        CaptionCase{DialogKind::MacroSelect, "Caption Macro Select", TextId::MacroDefinitions, 0, 8, false, false}),
    // Names that stay the same from run to run: the kind and the control's letters.
    [](const ::testing::TestParamInfo<CaptionCase>& info) {
        // A kind of value 0 with "Caption Single Key" gives "Kind0_Caption_Single_Key"; gtest
        // allows only letters, digits and underscores in names.
        std::string name = "Kind" + std::to_string(static_cast<int>(info.param.kind)) + "_";
        for (const char* c = info.param.control; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(AssignmentDialogTest, ACombinationOfTickedModifiersAndATypedKeyIsStoredAndShownAgain)
{
    ButtonRecord record = Template(kComboKeyTemplateRow);
    const DialogAnswer result = Open(DialogKind::Combination, record, [](AssignmentDialog& dialog, Skin& skin) {
        // Capture is installed and the key field focused from opening, so typed keys land there.
        EXPECT_TRUE(dialog.Capture().Installed());
        EXPECT_TRUE(dialog.KeyField().hasFocus());
        Click(skin, "Ctrl");
        Click(skin, "Shift");
        // K has keycode 45, keysym 'k' and key index 11, and shows as "K".
        Type(dialog.KeyField(), kKeyK);
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("K"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    // After OK the capture is removed and no longer wanted.
    EXPECT_FALSE(Dialog().Capture().Installed());
    EXPECT_FALSE(Dialog().Capture().CaptureWanted());
    // Modifiers press in tick order, the key presses and releases, then the modifiers release in
    // reverse order.
    const MacroEvents expected = {{kCtrl, true},           {kShift, true},  {kKeyK.keyIndex, true},
                                  {kKeyK.keyIndex, false}, {kShift, false}, {kCtrl, false}};
    EXPECT_EQ(EventsOf(record.Action), expected);
    EXPECT_EQ(DescribeAssignment(DialogKind::Combination, record), "Ctrl+Shift+K");

    // Reopening the stored record must rebuild the key field and the ticks from its events.
    Open(DialogKind::Combination, record, [](AssignmentDialog& dialog, Skin& skin) {
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("K"));
        EXPECT_EQ(dialog.KeyField().Key(), kKeyK.keyIndex);
        EXPECT_FALSE(skin.IsChecked("None"));
        EXPECT_TRUE(skin.IsChecked("Ctrl"));
        EXPECT_TRUE(skin.IsChecked("Shift"));
        EXPECT_FALSE(skin.IsChecked("Alt"));
        EXPECT_FALSE(skin.IsChecked("Win+"));
    });
}

TEST_F(AssignmentDialogTest, NoneSetsTheModifiersAsideAndNothingEnteredEndsAsCancelled)
{
    ButtonRecord record = Template(kComboKeyTemplateRow);
    // Alt starts ticked. None clears and disables all four modifiers, and a second None restores
    // Alt as it was. Unticking Alt then leaves nothing entered, so OK answers Cancelled and the
    // record is unchanged.
    SetComboFlag(record, ComboFlag::Alt, true);
    const ButtonRecord before = record;
    const DialogAnswer result = Open(DialogKind::Combination, record, [](AssignmentDialog&, Skin& skin) {
        EXPECT_TRUE(skin.IsChecked("Alt"));
        Click(skin, "None");
        for (const char* modifier : {"Ctrl", "Shift", "Alt", "Win+"}) {
            EXPECT_FALSE(skin.IsChecked(modifier)) << modifier;
            EXPECT_FALSE(skin.FindButton(modifier)->Enabled) << modifier;
        }
        Click(skin, "None");
        EXPECT_TRUE(skin.IsChecked("Alt"));
        EXPECT_TRUE(skin.FindButton("Alt")->Enabled);
        Click(skin, "Alt");
        Click(skin, "BUTTON_OK");
    });
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_TRUE(SameBytes(record, before));
}

// A press that arrives with the pointer (a tap, a pointer warped onto the switch, a dialog that
// opened under it): no move over the dialog first.
void PressAndReleaseWithoutMove(Skin& skin, std::string_view control)
{
    // Press and release at the control's centre with no move event before them.
    const SkinPoint at = skin.FindButton(control)->MainArea.Rect.CenterPoint();
    skin.HandleMouse(at.x, at.y, true, true);
    skin.HandleMouse(at.x, at.y, true, false);
}

TEST_F(AssignmentDialogTest, ATickedModifierTakesTheFirstClickWithoutAMoveFirst)
{
    ButtonRecord record = Template(kComboKeyTemplateRow);
    SetComboFlag(record, ComboFlag::Ctrl, true);
    Open(DialogKind::Combination, record, [](AssignmentDialog&, Skin& skin) {
        ASSERT_TRUE(skin.IsChecked("Ctrl"));
        // The first click on a ticked modifier must untick it, and the second must tick it again.
        PressAndReleaseWithoutMove(skin, "Ctrl");
        EXPECT_FALSE(skin.IsChecked("Ctrl"));
        PressAndReleaseWithoutMove(skin, "Ctrl");
        EXPECT_TRUE(skin.IsChecked("Ctrl"));
    });
}

TEST_F(AssignmentDialogTest, TheKeyFieldTakesFreshPressesOfAssignableKeysOnly)
{
    ButtonRecord record = Template(kKeyboardRepeatTemplateRow);
    Open(DialogKind::KeyboardRepeat, record, [](AssignmentDialog& dialog, Skin&) {
        KeyEdit& field = dialog.KeyField();
        ASSERT_TRUE(field.hasFocus());
        Type(field, kKeyA);
        EXPECT_EQ(field.text(), QStringLiteral("A"));
        // A key without a key index leaves the field as it was.
        Type(field, kKeyF13);
        EXPECT_EQ(field.Key(), kKeyA.keyIndex);
        // Only a press changes the field.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, kKeyF4.keycode, kKeyF4.keysym, 0);
        QApplication::sendEvent(&field, &release);
        EXPECT_EQ(field.Key(), kKeyA.keyIndex);
    });
}

TEST_F(AssignmentDialogTest, KeyboardRepeatStoresTwentyAtMostAndZeroAsASingleKey)
{
    ButtonRecord record = Template(kKeyboardRepeatTemplateRow);
    DialogAnswer result = Open(DialogKind::KeyboardRepeat, record, [](AssignmentDialog& dialog, Skin& skin) {
        EXPECT_EQ(dialog.SpeedField().text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("0"));
        Type(dialog.KeyField(), kKeyF4);
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("F4"));
        dialog.TimesField().clear();
        // Typing 25 is clamped to 20 in the field itself, before OK.
        TypeDigits(dialog.TimesField(), QStringLiteral("25"));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("20"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    EXPECT_EQ(record.RepeatCount, 20);
    EXPECT_EQ(record.Action.SingleKey, 0);
    // Twenty repeats give 20 press and release pairs, 40 events, the last being F4's release with
    // index 72, while SingleKey stays 0.
    ASSERT_EQ(record.Action.EventCount, 40);
    EXPECT_EQ(record.Action.Events[39], kKeyF4.keyIndex);

    result = Open(DialogKind::KeyboardRepeat, record, [](AssignmentDialog& dialog, Skin& skin) {
        EXPECT_EQ(dialog.KeyField().text(), QStringLiteral("F4"));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("20"));
        EXPECT_EQ(dialog.SpeedField().text(), QStringLiteral("2"));
        // Zero times turns the record back into a single key: SingleKey holds F4's index and
        // RepeatCount is 0.
        dialog.TimesField().setText(QStringLiteral("0"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    EXPECT_EQ(record.Action.SingleKey, kKeyF4.keyIndex);
    EXPECT_EQ(record.RepeatCount, 0);
}

TEST_F(AssignmentDialogTest, TheNumberFieldsDropWhatIsNotADigitAndBackspaceAndDeleteWork)
{
    // The keyboard-key repeat dialog captures keys for its key field the whole time.
    for (const std::size_t row : {kMouseRepeatTemplateRow, kKeyboardRepeatTemplateRow}) {
        ButtonRecord record = Template(row);
        const DialogKind kind = row == kMouseRepeatTemplateRow ? DialogKind::MouseRepeat : DialogKind::KeyboardRepeat;
        Open(kind, record, [](AssignmentDialog& dialog, Skin&) {
            NumberEdit& times = dialog.TimesField();
            times.setText(QStringLiteral("1"));
            // Digits typed after "1": "a" and "-" are dropped, leaving "12".
            TypeDigits(times, QStringLiteral("a-2"));
            EXPECT_EQ(times.text(), QStringLiteral("12"));
            // QTest sends Qt key events with no native values; Backspace and Delete must still
            // edit the field.
            QTest::keyClick(&times, Qt::Key_Backspace);
            EXPECT_EQ(times.text(), QStringLiteral("1"));
            TypeDigits(times, QStringLiteral("5"));
            QTest::keyClick(&times, Qt::Key_Home);
            // Home then Delete removes the "1" of "15".
            QTest::keyClick(&times, Qt::Key_Delete);
            EXPECT_EQ(times.text(), QStringLiteral("5"));
            // A number below the range becomes its lowest value.
            dialog.SpeedField().setText(QStringLiteral("1"));
            EXPECT_EQ(dialog.SpeedField().text(), QStringLiteral("2"));
        });
        EXPECT_TRUE(shown_);
    }
}

TEST_F(AssignmentDialogTest, MouseRepeatTakesTheButtonChosenInThePopup)
{
    ButtonRecord record = Template(kMouseRepeatTemplateRow);
    MenuSeen seen;
    QPoint opened;
    QPoint below;
    DialogAnswer result = Open(DialogKind::MouseRepeat, record, [&](AssignmentDialog& dialog, Skin& skin) {
        EXPECT_EQ(skin.FindButton("btn")->Caption, Text(TextId::LeftButtonShort));
        const SkinRect r = skin.FindButton("btn")->MainArea.Rect;
        // Global point one pixel inside the control's left edge, on its bottom edge; the popup
        // must open there.
        below = skin.Image()->mapToGlobal(QPoint(r.left + 1, r.bottom));
        // Answers the popup with "RB" and records the menu's position while it is open.
        AnswerNextMenu(seen, "RB", [&] { opened = seen.menu->pos(); });
        Click(skin, "btn");
        EXPECT_EQ(skin.FindButton("btn")->Caption, Text(TextId::RightButtonShort));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("0"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    EXPECT_EQ(seen.items, (std::vector<std::string>{"LB", "RB", "MB"}));
    EXPECT_EQ(opened, below);
    // With 0 repeats the right button is stored as a single key of index 136 and described as "RB
    // Click".
    EXPECT_EQ(record.Action.SingleKey, 136);
    EXPECT_EQ(record.RepeatCount, 0);
    EXPECT_EQ(DescribeAssignment(DialogKind::MouseRepeat, record), "RB Click");

    // Reopened, it shows the right button; three left clicks replace it.
    result = Open(DialogKind::MouseRepeat, record, [](AssignmentDialog& dialog, Skin& skin) {
        EXPECT_EQ(skin.FindButton("btn")->Caption, Text(TextId::RightButtonShort));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("0"));
        dialog.TimesField().setText(QStringLiteral("3"));
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    // Three repeats give three press and release pairs of 136, and SingleKey is cleared.
    const MacroEvents expected = {{136, true}, {136, false}, {136, true}, {136, false}, {136, true}, {136, false}};
    EXPECT_EQ(EventsOf(record.Action), expected);
    EXPECT_EQ(record.Action.SingleKey, 0);
}

TEST_F(AssignmentDialogTest, AfterTheKeyFieldTheNextDialogsFieldsTakeTheKeys)
{
    ButtonRecord combination = Template(kComboKeyTemplateRow);
    Open(DialogKind::Combination, combination,
         [](AssignmentDialog& dialog, Skin&) { EXPECT_EQ(QWidget::keyboardGrabber(), &dialog.KeyField()); });
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    ButtonRecord repeat = Template(kMouseRepeatTemplateRow);
    Open(DialogKind::MouseRepeat, repeat, [](AssignmentDialog& dialog, Skin&) {
        // The mouse repeat dialog neither grabs the keyboard nor focuses the key field, so typed
        // digits reach the times field.
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_FALSE(dialog.KeyField().hasFocus());
        dialog.TimesField().clear();
        TypeDigits(dialog.TimesField(), QStringLiteral("7"));
        EXPECT_EQ(dialog.TimesField().text(), QStringLiteral("7"));
    });
}

class DialogCancels : public AssignmentDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogCancels, LeaveTheRecordAndTheKeyboardAlone)
{
    ButtonRecord record = Template(kComboKeyTemplateRow);
    const ButtonRecord before = record;
    // An empty parameter means closing the window instead of clicking a control.
    const std::string control = GetParam();
    const DialogAnswer result = Open(DialogKind::Combination, record, [&](AssignmentDialog& dialog, Skin& skin) {
        Click(skin, "Ctrl");
        Type(dialog.KeyField(), kKeyA);
        if (control.empty())
            dialog.close();
        else
            Click(skin, control);
    });
    // Every way out answers Cancelled, leaves the bytes unchanged, removes capture and hides the
    // dialog, even after a tick and a typed key.
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_TRUE(SameBytes(record, before));
    EXPECT_FALSE(Dialog().Capture().Installed());
    EXPECT_FALSE(Dialog().Capture().CaptureWanted());
    EXPECT_FALSE(Dialog().isVisible());
}

// Cancel, Exit and the window's own close.
INSTANTIATE_TEST_SUITE_P(Controls, DialogCancels, ::testing::Values("BUTTON_CANCEL", "BUTTON_EXIT", ""));

class MacroSelectDialog : public AssignmentDialogTest {
protected:
    void SetUp() override
    {
        // Written before the base SetUp starts the program, so the program finds these two macros.
        WriteMacroFile(UserFolder(), {MacroRecord(u"Jump", {{1, true}, {1, false}}),
                                      MacroRecord(u"Strafe", {{2, true}, {2, false}})});
        AssignmentDialogTest::SetUp();
    }
    ButtonRecord ButtonHolding(std::u16string_view macro)
    {
        // A record built by MacroRecord for that name with no events, repeat mode 3 on and mode 1
        // off.
        ButtonRecord record = MacroRecord(macro, {});
        record.RepeatMode1 = 0;
        record.RepeatMode3 = 1;
        return record;
    }
};

TEST_F(MacroSelectDialog, OpensOnTheButtonsMacroAndTakesTheOneChosen)
{
    ButtonRecord record = ButtonHolding(u"Strafe");
    MenuSeen seen;
    // The popup lists the file's macros in file order. Choosing Jump and repeat2 must store its
    // name, modes {0, 1, 0} and Jump's events.
    const DialogAnswer result = Open(DialogKind::MacroSelect, record, [&](AssignmentDialog&, Skin& skin) {
        EXPECT_EQ(skin.FindButton("Macro")->Caption, QStringLiteral("Strafe"));
        EXPECT_TRUE(skin.IsChecked("repeat3"));
        AnswerNextMenu(seen, "Jump");
        Click(skin, "Macro");
        EXPECT_EQ(skin.FindButton("Macro")->Caption, QStringLiteral("Jump"));
        Click(skin, "repeat2");
        Click(skin, "BUTTON_OK");
    });
    ASSERT_EQ(result, DialogAnswer::Confirmed);
    EXPECT_EQ(seen.items, (std::vector<std::string>{"Jump", "Strafe"}));
    EXPECT_EQ(record.Label.Get(), u"Jump");
    EXPECT_EQ((std::array{record.RepeatMode1, record.RepeatMode2, record.RepeatMode3}),
              (std::array<std::uint8_t, 3>{0, 1, 0}));
    EXPECT_EQ(EventsOf(record.Action), (MacroEvents{{1, true}, {1, false}}));
    EXPECT_EQ(ButtonCaption(record), "Jump");
}

TEST_F(MacroSelectDialog, AMacroFileThatIsNotAFileShowsNoMacroAndIsReported)
{
    const std::filesystem::path file = MacroFileName(UserFolder());
    std::filesystem::remove(file);
    // A FIFO takes the macro file's place.
    MakeNonRegular(file, NonRegularKind::Fifo);
    // Cleared so only problems raised while opening the dialog are counted.
    errors_.clear();
    ButtonRecord record = ButtonHolding(u"Strafe");
    Open(DialogKind::MacroSelect, record,
         [&](AssignmentDialog&, Skin& skin) { EXPECT_EQ(skin.FindButton("Macro")->Caption, QString()); });
    // Exactly one problem: the non-regular file is reported as kept.
    EXPECT_EQ(errors_, std::vector<QString>{
                           FileProblemMessage(FileProblem::Of(FileProblem::Kept, file, FileProblem::NotRegular))});
    // The FIFO is still there and was not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

TEST_F(MacroSelectDialog, AMacroThatIsGoneShowsNoNameAndConfirmingCancels)
{
    // Crouch is not in the macro file, so no name shows and OK has nothing to take.
    ButtonRecord record = ButtonHolding(u"Crouch");
    const ButtonRecord before = record;
    const DialogAnswer result = Open(DialogKind::MacroSelect, record, [](AssignmentDialog&, Skin& skin) {
        EXPECT_EQ(skin.FindButton("Macro")->Caption, QString());
        Click(skin, "BUTTON_OK");
    });
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_TRUE(SameBytes(record, before));
}

TEST_F(AssignmentDialogTest, ASkinFileThatIsMissingOpensNothing)
{
    // Without its skin the combination dialog never shows, so whileShown is never called.
    std::filesystem::remove(ProgramData() / "skins" / "skin_combo.ini");
    ButtonRecord record = Template(kComboKeyTemplateRow);
    const DialogAnswer result = Open(DialogKind::Combination, record, [](AssignmentDialog&, Skin&) {});
    // Lets queued events run before shown_ is read, so false means the dialog never appeared.
    ProcessEvents(20);
    EXPECT_EQ(result, DialogAnswer::Cancelled);
    EXPECT_FALSE(shown_);
}

} // namespace
