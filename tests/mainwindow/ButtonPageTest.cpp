/*
 * Drives the real main window's button page through the program fixture. Tests click labels and
 * answer the modal function menu and message boxes through hooks set before each click. The
 * assignment dialog is replaced by a lambda that records each call, optionally edits the record,
 * and returns a chosen answer. Tests then read the current profile's slots, the captions on the
 * page skin, and, after Apply, the state held by the fixture's receiver. One test restores the
 * real dialog to follow a key combination from menu to receiver.
 */
#include "ModalAnswers.h"
#include "ProgramFixture.h"

#include "dialogs/AssignmentDialog.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/CpiPage.h"
#include "mainwindow/MainWindow.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/KeyTables.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Rows of kFunctionTemplates, and key indexes as stored in a record's events, which are converted
// with KeyIndexToDeviceCode before being compared with the receiver's bytes.
constexpr std::size_t kClickRow = 4, kRightClickRow = 5, kCopyRow = 18;
constexpr std::uint8_t kCtrl = 127, kShift = 129, kK = 11, kDelete = 59;

QString Text(TextId id)
{
    const std::string_view text = LangText(id);
    // The view from LangText is converted with its explicit length rather than read up to a
    // terminator.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool SameBytes(const void* a, const void* b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

bool Offers(const MenuSeen& seen, std::string_view item)
{
    return std::ranges::find(seen.items, item) != seen.items.end();
}

// A record whose display bytes are all set, so that a test sees whether they are kept.
ButtonRecord Holding(std::size_t templateRow)
{
    ButtonRecord record;
    // Each non-action byte stays 0x5A, so a test comparing the bytes before Action can tell
    // whether they were kept.
    std::memset(&record, 0x5A, sizeof record);
    record.Action = kFunctionTemplates[templateRow].Action;
    return record;
}

ButtonRecord Combination(std::initializer_list<ComboFlag> ticked, std::uint8_t key)
{
    ButtonRecord record = Holding(kComboKeyTemplateRow);
    // The loop runs from 0 through kComboModifierCount inclusive and clears every flag, because
    // the 0x5A fill from Holding would otherwise leave flags set. Only the requested flags are
    // then ticked before the key is accepted.
    for (int flag = 0; flag <= kComboModifierCount; ++flag)
        SetComboFlag(record, static_cast<ComboFlag>(flag), false);
    for (ComboFlag flag : ticked)
        SetComboFlag(record, flag, true);
    AcceptCombination(record, key);
    return record;
}

struct DialogCall {
    std::string skinFile;
    DialogKind kind;
    // A copy of the record as the dialog received it, taken before any edit.
    ButtonRecord given;
};

class ButtonPageTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        form_ = StartRunning().Window();
        ASSERT_TRUE(form_->isVisible());
        form_->Buttons().SetAssignmentDialog([this](std::string_view skinFile, DialogKind kind, ButtonRecord& record) {
            // The call is recorded before editInDialog_ runs, so given shows the starting record.
            // The edit lands in the page's record, and the returned answer decides whether the
            // page keeps it.
            calls_.push_back({std::string(skinFile), kind, record});
            if (editInDialog_)
                editInDialog_(record);
            return dialogAnswer_;
        });
    }

    Skin& Page() { return *form_->ShowPageSkin(PageIndex::Buttons); }
    Skin& Frame() { return *form_->FrameSkin(); }
    // Writes through this reference go straight into the current profile's slot.
    ButtonRecord& Slot(int button) { return program_->Profiles().Current().ButtonSlots[button]; }
    // Label names run Btn1..Btn7, while the button argument counts from 0.
    QString Caption(int button) { return Page().FindButton("Btn" + std::to_string(button + 1))->Caption; }

    // Clicks the label of button (0..6); returns what the menu offered, choosing item in it.
    MenuSeen ClickLabel(int button, std::string item = {})
    {
        MenuSeen seen;
        // Both answers are set before the click because the menu and the message box run modally
        // inside Click.
        AnswerNextMenu(seen, std::move(item));
        AnswerNextMessage();
        Click(Page(), "Btn" + std::to_string(button + 1));
        return seen;
    }

    // Notes the text of the next message box and confirms it.
    void AnswerNextMessage()
    {
        // Cleared first, so a test can tell that no message box appeared.
        warning_.reset();
        WhenModalShown([this] {
            if (Skin* box = form_->MessageBox().MessageSkin()) {
                warning_ = box->FindButton("Caption Message")->Caption;
                warning2_ = box->FindButton("Caption Message1")->Caption;
                title_ = box->FindButton("Caption Title")->Caption;
                // Pressing OK closes the box, so MessageSkin is null again once the click returns.
                Click(*box, "BUTTON_OK1");
            }
        });
    }

    // holder: the button (1..7) the warning names as holding the only left click.
    void ExpectClickWarning(std::optional<int> holder)
    {
        ASSERT_TRUE(warning_.has_value());
        EXPECT_EQ(*warning_, Text(TextId::AtLeastOneClick));
        EXPECT_EQ(title_, Text(TextId::Warning));
        // The second line names the 1-based button holding the only Click, and it is empty when no
        // button holds one.
        EXPECT_EQ(warning2_, holder ? QStringLiteral("Button %1 holds the only \"Click\".").arg(*holder) : QString());
    }

    MainWindow* form_ = nullptr;
    std::vector<DialogCall> calls_;
    DialogAnswer dialogAnswer_ = DialogAnswer::Confirmed;
    std::function<void(ButtonRecord&)> editInDialog_;
    std::optional<QString> warning_;
    QString warning2_;
    QString title_;
};

class ButtonMenuOffers : public ButtonPageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonMenuOffers, CpiStepsOnlyForTheirButtonsAndNeverCycleFireKeyOrMacroSelection)
{
    const int button = GetParam();
    // Button 1 holds the factory's only Click; a second one lets its label open the menu too.
    Slot(button == 0 ? 1 : 0).Action = kFunctionTemplates[kClickRow].Action;
    const MenuSeen seen = ClickLabel(button);
    ASSERT_TRUE(seen.opened);
    EXPECT_FALSE(warning_.has_value());
    EXPECT_EQ(Offers(seen, "DpiInc"), button == 6);
    EXPECT_EQ(Offers(seen, "DpiDec"), button == 5);
    for (const char* never : {"DpiCycle", "FireKey", "Macro"})
        EXPECT_FALSE(Offers(seen, never)) << never;
    for (const char* always : {"MacroManagement", "MouseBtnLeft", "HotKey", "KeyboardRepeat", "MouseBtnRepeat",
                               "Editor", "MultiMedia", "Window", "KeyDisable"})
        EXPECT_TRUE(Offers(seen, always)) << always;
    // The page remembers which button's label opened the menu.
    EXPECT_EQ(form_->Buttons().MenuButton(), button);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonMenuOffers, ::testing::Range(0, 7));

TEST_F(ButtonPageTest, TheOnlyClickButtonWarnsInsteadOfOpeningTheMenu)
{
    ASSERT_EQ(Slot(0).Action.FunctionId, 13);
    const MenuSeen first = ClickLabel(0);
    EXPECT_FALSE(first.opened);
    // The warning names button 1, the factory holder of the only Click.
    ExpectClickWarning(1);
    EXPECT_EQ(form_->MessageBox().MessageSkin(), nullptr);

    const MenuSeen second = ClickLabel(1);
    EXPECT_TRUE(second.opened);
    EXPECT_FALSE(warning_.has_value());
}

TEST_F(ButtonPageTest, GivingAwayOneOfTwoClicksLeavesTheOtherAsTheOnlyOne)
{
    Slot(2).Action = kFunctionTemplates[kClickRow].Action;
    // Button 2 also holds Click, so button 0 can take Right Click (function id 14).
    ClickLabel(0, "MouseBtnRight");
    EXPECT_EQ(Slot(0).Action.FunctionId, 14);
    EXPECT_EQ(Caption(0), Text(TextId::RightClick));

    // Button 2 is now the last Click, so its label warns, naming it as button 3.
    EXPECT_FALSE(ClickLabel(2).opened);
    ExpectClickWarning(3);
}

TEST_F(ButtonPageTest, WithoutAnyClickOnlyTheClickCanBeChosen)
{
    Slot(0).Action = kFunctionTemplates[kRightClickRow].Action;
    const ButtonRecord before = Slot(0);
    // No button holds Click, so the menu opens, but choosing Copy warns with no holder and leaves
    // the slot byte-for-byte as it was.
    EXPECT_TRUE(ClickLabel(0, "Copy").opened);
    ExpectClickWarning(std::nullopt);
    EXPECT_TRUE(SameBytes(&Slot(0), &before, sizeof before));

    // Choosing Click itself is accepted without a warning.
    ClickLabel(0, "MouseBtnLeft");
    EXPECT_FALSE(warning_.has_value());
    EXPECT_EQ(Slot(0).Action.FunctionId, 13);
}

TEST_F(ButtonPageTest, AFunctionWithoutDialogReplacesOnlyTheActionAndReachesTheReceiverOnApply)
{
    Slot(3) = Holding(kRightClickRow);
    const ButtonRecord before = Slot(3);
    // The count is taken first, to show that choosing from the menu sends nothing until Apply.
    const int commands = program_->Receiver()->CommandsReceived();

    ClickLabel(3, "Copy");
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(SameBytes(&Slot(3).Action, &kFunctionTemplates[kCopyRow].Action, sizeof(ButtonAction)));
    EXPECT_TRUE(SameBytes(&Slot(3), &before, offsetof(ButtonRecord, Action)));
    EXPECT_EQ(Caption(3), Text(TextId::Copy));
    EXPECT_EQ(program_->Receiver()->CommandsReceived(), commands);

    // Apply is what delivers the profile to the receiver.
    Click(Frame(), "BUTTON_APPLY");
    const ReceiverState::Button& held = program_->Receiver()->State().Buttons()[3];
    ASSERT_EQ(held.form, ReceiverState::Button::Form::Data);
    EXPECT_EQ(held.data[1], 4); // Ctrl and C pressed and released
}

struct DialogItemCase {
    const char* item;
    DialogKind kind;
    const char* skinFile;
};

class ButtonMenuDialogs : public ButtonPageTest, public ::testing::WithParamInterface<DialogItemCase> {};

TEST_P(ButtonMenuDialogs, OpenOnTheTemplateForAnotherFunctionAndStoreWhatIsConfirmed)
{
    const DialogItemCase& c = GetParam();
    Slot(4) = Holding(kCopyRow);
    // The edit marks the record, proving that what the dialog confirms is what gets stored.
    editInDialog_ = [](ButtonRecord& record) { record.RepeatCount = 7; };

    ClickLabel(4, c.item);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].kind, c.kind);
    EXPECT_EQ(calls_[0].skinFile, c.skinFile);
    const ButtonRecord& given = calls_[0].given;
    EXPECT_TRUE(
        SameBytes(&given.Action, &kFunctionTemplates[*FunctionTemplateRowOf(c.item)].Action, sizeof(ButtonAction)));
    const ButtonRecord before = Holding(kCopyRow);
    EXPECT_TRUE(SameBytes(&given, &before, offsetof(ButtonRecord, Action)));
    EXPECT_EQ(Slot(4).RepeatCount, 7);
    EXPECT_EQ(Slot(4).Action.FunctionId, given.Action.FunctionId);
    // The caption is recomputed from the stored slot.
    EXPECT_EQ(Caption(4), QString::fromStdString(ButtonCaption(Slot(4))));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ButtonMenuDialogs,
    ::testing::Values(DialogItemCase{"HotKey", DialogKind::Combination, "skin_combo.ini"},
                      DialogItemCase{"MouseBtnRepeat", DialogKind::MouseRepeat, "skin_fire_button.ini"},
                      DialogItemCase{"KeyboardRepeat", DialogKind::KeyboardRepeat, "skin_keyboard.ini"},
                      DialogItemCase{"MacroManagement", DialogKind::MacroManager, "skin_macro_manager.ini"}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(ButtonPageTest, ADialogOpensOnTheButtonsOwnSettingsAndCancelKeepsThem)
{
    Slot(4) = Combination({ComboFlag::Ctrl, ComboFlag::Alt}, kDelete);
    // The slot was written directly, so the page is refreshed before its caption is read.
    form_->Buttons().Refresh();
    const ButtonRecord before = Slot(4);
    ASSERT_EQ(Caption(4), QStringLiteral("Ctrl+Alt+Delete"));
    // The dialog empties the events and is then cancelled, so the test can check that Cancel
    // throws the edit away.
    editInDialog_ = [](ButtonRecord& record) { record.Action.EventCount = 0; };
    dialogAnswer_ = DialogAnswer::Cancelled;

    ClickLabel(4, "HotKey");
    ASSERT_EQ(calls_.size(), 1u);
    // HotKey is the function the button already holds, so the dialog starts from the button's own
    // record.
    EXPECT_TRUE(SameBytes(&calls_[0].given, &before, sizeof before));
    EXPECT_TRUE(SameBytes(&Slot(4), &before, sizeof before));
    EXPECT_EQ(Caption(4), QStringLiteral("Ctrl+Alt+Delete"));
}

TEST_F(ButtonPageTest, MacroEditOpensTheManagerAndChangesNoButton)
{
    const ProfileRecord before = program_->Profiles().Current();
    editInDialog_ = [](ButtonRecord& record) { record.Label.Set(u"Edited"); };
    // This control opens the manager on a zeroed record carrying only the macro template action;
    // the label edit made in the dialog reaches no slot.
    Click(Page(), "Macro Edit");
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].kind, DialogKind::MacroManager);
    EXPECT_EQ(calls_[0].skinFile, "skin_macro_manager.ini");
    ButtonRecord expected;
    std::memset(&expected, 0, sizeof expected);
    expected.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    EXPECT_TRUE(SameBytes(&calls_[0].given, &expected, sizeof expected));
    EXPECT_TRUE(SameBytes(&program_->Profiles().Current(), &before, sizeof before));
}

TEST_F(ButtonPageTest, TheMacroManagerOpensAndItsCancelLeavesTheRecord)
{
    ButtonRecord record = Holding(kMacroTemplateRow);
    const ButtonRecord before = record;
    bool shown = false;
    // The hook runs once the real dialog is modal and presses its Cancel button.
    WhenModalShown([&] {
        shown = true;
        Click(*form_->Assignment().CurrentSkin(), "BUTTON_CANCEL");
    });
    EXPECT_EQ(form_->Assignment().ShowAssignmentDialog("skin_macro_manager.ini", DialogKind::MacroManager, record),
              DialogAnswer::Cancelled);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(SameBytes(&record, &before, sizeof record));
}

TEST_F(ButtonPageTest, CaptionsDescribeEachAssignmentInTheCurrentLanguage)
{
    ButtonRecord mouseRepeat = Holding(kMouseRepeatTemplateRow);
    // The arguments select the values that produce the "RB Click" and "F4" captions checked below.
    AcceptMouseRepeat(mouseRepeat, 1, 0);
    ButtonRecord keyRepeat = Holding(kKeyboardRepeatTemplateRow);
    AcceptKeyboardRepeat(keyRepeat, 72, 3);
    ButtonRecord macro = Holding(kMacroTemplateRow);
    macro.Label.Set(u"Jump and duck!!");
    ButtonRecord unknown = Holding(kClickRow);
    // An id that no template carries gives an empty caption.
    unknown.Action.FunctionId = 200;
    // clang-format off
    const std::pair<ButtonRecord, QString> cases[] = {
        {Holding(kClickRow), QStringLiteral("Click")},
        {Combination({ComboFlag::Ctrl, ComboFlag::Alt}, kDelete), QStringLiteral("Ctrl+Alt+Delete")},
        {mouseRepeat, QStringLiteral("RB Click")},
        {keyRepeat, QStringLiteral("F4")},
        {macro, QStringLiteral("Jump and duck!!")},
        {Holding(kCopyRow), QStringLiteral("Copy")},
        {unknown, QString()},
    };
    // clang-format on
    for (std::size_t j = 0; j < std::size(cases); ++j)
        Slot(static_cast<int>(j)) = cases[j].first;
    // The slots were written directly, so every page is refreshed before the captions are read.
    form_->RefreshPages();
    for (std::size_t j = 0; j < std::size(cases); ++j)
        EXPECT_EQ(Caption(static_cast<int>(j)), cases[j].second) << j;

    // Choosing a language in the menu names the functions in it.
    QAction* japanese = FindMenuItem(form_->LanguageMenu(), "LanguageJapanese");
    ASSERT_NE(japanese, nullptr);
    // After the switch, Click gets its Japanese name, and the mouse-repeat caption is built from a
    // short button name plus a suffix. The key combination text does not change.
    form_->LanguageMenuItemClick(*japanese);
    EXPECT_EQ(Caption(0), QStringLiteral("左クリック"));
    EXPECT_EQ(Caption(2), Text(TextId::RightButtonShort) + Text(TextId::ClickSuffix));
    EXPECT_EQ(Caption(1), QStringLiteral("Ctrl+Alt+Delete"));
}

TEST_F(ButtonPageTest, SelectingAProfileShowsItsButtons)
{
    // Profiles[3] is the profile selected by the "Profile4" control.
    program_->Profiles().Profiles[3].ButtonSlots[1] = Holding(kCopyRow);
    Click(Frame(), "Profile4");
    EXPECT_EQ(Caption(1), Text(TextId::Copy));
    Click(Frame(), "Profile1");
    EXPECT_EQ(Caption(1), QString::fromStdString(ButtonCaption(Slot(1))));
    EXPECT_NE(Caption(1), Text(TextId::Copy));
}

TEST_F(ButtonPageTest, TheBreathingLightSwatchPicksTheLedColourAsOnTheCpiPage)
{
    constexpr ScreenColor kRed = 0x0000FF;
    QWidget* openedOver = nullptr;
    // The stub records the parent it was opened over and returns kRed without showing a dialog.
    form_->Cpi().SetColorChooser([&](QWidget* parent, ScreenColor) {
        openedOver = parent;
        return std::optional<ScreenColor>(kRed);
    });
    Click(Page(), "BreathLightColor");
    EXPECT_EQ(openedOver, form_);
    EXPECT_EQ(Page().FindButton("BreathLightColor")->SwatchColor, kRed);
    // The colour picked on the button page also shows on the CPI page's swatch.
    EXPECT_EQ(form_->ShowPageSkin(PageIndex::Cpi)->FindButton("BreathLightColor")->SwatchColor, kRed);
}

// The whole way with the real dialog: menu, dialog, captured keys, Apply.
TEST_F(ButtonPageTest, ACombinationMadeInItsDialogReachesTheReceiverOnApply)
{
    // The real dialog replaces the recording lambda for this test.
    form_->Buttons().SetAssignmentDialog([this](std::string_view skinFile, DialogKind kind, ButtonRecord& record) {
        return form_->Assignment().ShowAssignmentDialog(skinFile, kind, record);
    });
    constexpr unsigned kKeycodeK = 45, kKeysymK = 'k';
    MenuSeen seen;
    // The hooks are nested: once HotKey is chosen in the menu, the next modal is the dialog, which
    // gets Ctrl and Shift ticked, a native "k" key event and OK.
    AnswerNextMenu(seen, "HotKey", [this] {
        WhenModalShown([this] {
            AssignmentDialog& dialog = form_->Assignment();
            Skin& skin = *dialog.CurrentSkin();
            Click(skin, "Ctrl");
            Click(skin, "Shift");
            TypeNativeKey(&dialog.KeyField(), kKeycodeK, kKeysymK, QStringLiteral("k"));
            Click(skin, "BUTTON_OK");
        });
    });
    Click(Page(), "Btn5");
    EXPECT_EQ(Caption(4), QStringLiteral("Ctrl+Shift+K"));

    Click(Frame(), "BUTTON_APPLY");
    const ReceiverState::Button& held = program_->Receiver()->State().Buttons()[4];
    ASSERT_EQ(held.form, ReceiverState::Button::Form::Data);
    // Presses of Ctrl, Shift and K, then the releases in reverse order.
    const std::uint8_t keys[] = {kCtrl, kShift, kK, kK, kShift, kCtrl};
    // data[1] holds the event count, 6 here.
    ASSERT_EQ(held.data[1], std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(held.data[8 + i], KeyIndexToDeviceCode(keys[i])) << i;
}

} // namespace
