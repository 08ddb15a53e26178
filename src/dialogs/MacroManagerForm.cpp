/*
 * Drives the macro-manager kind of the assignment dialog. It owns the macro list, the key-sequence
 * view and the naming field, and leaves the editing rules to rules_, which is built on the
 * dialog's macro store. User actions go into rules_: list selection, skin clicks, the right-click
 * edit menu, captured keys and the loop field. ShowState and its helpers then redraw the widgets
 * and the skin from what rules_ reports. Recording turns keyboard capture on through
 * FollowCapture, and RecordKey feeds captured keys to rules_ until the recording ends.
 */
#include "dialogs/MacroManagerForm.h"

#include "dialogs/AssignmentDialog.h"
#include "dialogs/DialogText.h"
#include "dialogs/SkinMessageBox.h"
#include "profiles/KeyTables.h"
#include "skinnames/DialogSkins.h"

#include <QScrollBar>

#include <array>

namespace {

namespace Names = MacroManagerDialogSkin;

// Font size of the Record control's caption, passed to SetText by ShowRecordControl.
constexpr int kRecordFontSize = 10;

// The mouse buttons the edit menu inserts, in menu order, with their codes.
struct MouseItem {
    const char* name;
    TextId text;
    std::uint8_t code;
};
// Object names serve as item keys. Each button's submenu is named after the button, and its items
// add the edit suffix, giving names such as LeftDown or BackwardClick.
constexpr std::array<MouseItem, 5> kMouseItems = {{{"Left", TextId::MouseLeft, kLeftButtonKey},
                                                   {"Right", TextId::MouseRight, kRightButtonKey},
                                                   {"Middle", TextId::MouseMiddle, kMiddleButtonKey},
                                                   {"Forward", TextId::MouseForward, kForwardButtonKey},
                                                   {"Backward", TextId::MouseBackward, kBackwardButtonKey}}};

struct MouseEditItem {
    const char* suffix;
    TextId text;
    MouseEdit edit;
};
constexpr std::array<MouseEditItem, 3> kMouseEdits = {{{"Down", TextId::Down, MouseEdit::Down},
                                                       {"Up", TextId::Up, MouseEdit::Up},
                                                       {"Click", TextId::MouseClickItem, MouseEdit::Click}}};

constexpr const char* kRecordBeforeItem = "StartRecordBefore";
constexpr const char* kRecordAfterItem = "StartRecordAfter";
constexpr const char* kInsertDelayItem = "InsertDelay";
constexpr const char* kInsertMouseItem = "InsertMouseEvent";
constexpr const char* kEditDelayItem = "EditDelay";
constexpr const char* kDeleteItem = "Delete";

// Items are found by object name instead of kept as pointers. Only the menu's own actions are
// searched; the insert-mouse submenu is reached through its menu action, which sits at the top
// level. A name that matches nothing changes nothing.
void SetItemVisible(QMenu& menu, const char* name, bool visible)
{
    for (QAction* item : menu.actions()) {
        if (item->objectName() == QLatin1String(name))
            item->setVisible(visible);
    }
}

} // namespace

MacroManagerForm::MacroManagerForm(AssignmentDialog& dialog)
    : dialog_(dialog), rules_(dialog.Macros()), list_(std::make_unique<MacroListWidget>(&dialog)),
      view_(std::make_unique<KeySequenceView>(&dialog)), nameField_(std::make_unique<MacroNameEdit>(&dialog))
{
    // Hidden until Prepare places the widgets over their skin controls.
    list_->hide();
    view_->hide();
    // The list observes the macro store for the form's lifetime. The destructor body clears the
    // observer before the member widgets are destroyed.
    dialog_.Macros().SetObserver(list_.get());
    BuildEditMenu();

    // Only a chosen entry counts: the list also moves its current row when it takes the focus.
    QObject::connect(list_.get(), &QListWidget::itemSelectionChanged, list_.get(), [this] {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (chosen.isEmpty())
            return;
        // The row of the first selected item goes to the rules. ShowState then redraws with the
        // list's signals blocked, so its own redraw does not run this handler again.
        rules_.SelectMacro(list_->row(chosen.front()));
        ShowState();
    });
    QObject::connect(view_.get(), &QTreeWidget::itemSelectionChanged, view_.get(),
                     [this] { rules_.SelectRow(view_->SelectedRow()); });
    view_->OnPress([this](Qt::MouseButton button, QPoint globalPos) { ViewPressed(button, globalPos); });
    nameField_->OnEnd([this](const QString& text, bool cancelled) { EndNaming(text, cancelled); });
    NumberEdit& loop = dialog_.TimesField();
    // loop is captured by reference and the connection's context is list_, so the connection ends
    // when the form's list is destroyed.
    QObject::connect(&loop, &QLineEdit::textChanged, list_.get(), [this, &loop] {
        // An emptied field keeps the last count until a number is typed.
        if (const int times = loop.Value(-1); times >= 0)
            rules_.SetLoopCount(times);
    });
}

MacroManagerForm::~MacroManagerForm()
{
    dialog_.Macros().SetObserver(nullptr);
}

void MacroManagerForm::BuildEditMenu()
{
    AddEditItem(editMenu_, kRecordBeforeItem, TextId::RecordBefore,
                [this] { rules_.OnEditMenu(EditMenuAction::StartRecordBefore); });
    AddEditItem(editMenu_, kRecordAfterItem, TextId::RecordAfter,
                [this] { rules_.OnEditMenu(EditMenuAction::StartRecordAfter); });
    // Recording keeps no delays, so there is nothing to insert or edit.
    AddEditItem(editMenu_, kInsertDelayItem, TextId::InsertDelay, {});
    QMenu* insertMouse = editMenu_.addMenu(DialogText(TextId::InsertMouseEvent));
    insertMouse->menuAction()->setObjectName(QLatin1String(kInsertMouseItem));
    for (const MouseItem& button : kMouseItems) {
        QMenu* edits = insertMouse->addMenu(DialogText(button.text));
        edits->menuAction()->setObjectName(QLatin1String(button.name));
        for (const MouseEditItem& edit : kMouseEdits) {
            const std::string name = std::string(button.name) + edit.suffix;
            // name is a temporary string; AddEditItem turns it into the item's object name before
            // it goes out of scope.
            AddEditItem(*edits, name.c_str(), edit.text,
                        [this, code = button.code, kind = edit.edit] { rules_.OnEditMenuMouse(code, kind); });
        }
    }
    AddEditItem(editMenu_, kEditDelayItem, TextId::EditDelay, {});
    AddEditItem(editMenu_, kDeleteItem, TextId::DeleteRow, [this] { rules_.OnEditMenu(EditMenuAction::Delete); });
    // The two delay items are hidden here for good, because ViewPressed sets the visibility of the
    // other four items only.
    SetItemVisible(editMenu_, kInsertDelayItem, false);
    SetItemVisible(editMenu_, kEditDelayItem, false);
}

void MacroManagerForm::AddEditItem(QMenu& menu, const char* name, TextId text, std::function<void()> action)
{
    QAction* item = menu.addAction(DialogText(text));
    item->setObjectName(QLatin1String(name));
    if (action)
        QObject::connect(item, &QAction::triggered, list_.get(), [this, action] { EditMenuChosen(action); });
}

void MacroManagerForm::Prepare()
{
    NumberEdit& loop = dialog_.TimesField();
    loop.SetBounds(kLoopCountBounds);
    // When PlaceControlOver reports false for the loop-count place, the times field is made
    // read-only.
    loop.setReadOnly(!dialog_.PlaceControlOver(Names::LoopCount, loop));
    dialog_.PlaceControlOver(Names::MacroList, *list_);
    dialog_.PlaceControlOver(Names::KeySequence, *view_);
    list_->setEnabled(true);
    // Opening the rules on the working record may report a file problem, which is shown to the
    // user; Prepare continues either way.
    if (const std::optional<FileProblem> problem = rules_.Open(dialog_.Working()))
        dialog_.ReportFileProblem(*problem);
}

void MacroManagerForm::Refresh()
{
    ShowState();
}

bool MacroManagerForm::Accept()
{
    const bool stored = rules_.Accept();
    // Buttons follow only edits that reached the file: a dialog whose save failed stays open.
    if (rules_.SaveProblem())
        dialog_.ReportFileProblem(*rules_.SaveProblem());
    else
        dialog_.NoteMacroEdits(rules_.Edits());
    // The result tells whether the rules stored anything, apart from the save. StaysOpen keeps the
    // dialog open while a save problem is pending.
    return stored;
}

bool MacroManagerForm::StaysOpen() const
{
    return rules_.SaveProblem().has_value();
}

void MacroManagerForm::Click(SkinControl& control)
{
    if (control.Name == Names::New) {
        // Naming starts only when the rules created an entry. ShowState runs first so that the
        // list has the row that StartNaming scrolls to and covers.
        if (rules_.NewMacro()) {
            ShowState();
            StartNaming();
        }
    } else if (control.Name == Names::Delete) {
        DeleteClicked();
    } else if (control.Name == Names::Record) {
        RecordClicked();
    } else if (control.Name == Names::Delay) {
        rules_.SetDelay(dialog_.DialogSkin().IsChecked(Names::Delay));
    }
}

bool MacroManagerForm::RecordKey(const CapturedKey& key)
{
    // Outside a recording the key is left to the rest of the dialog.
    if (!rules_.Recording())
        return false;
    const bool recording = rules_.OnCapturedKey(key.VirtualKey, key.Flags, key.Repeat);
    const MacroRecorder::KeyResult& last = rules_.LastKey();
    // A false result means this key ended the recording. The whole state is redrawn, capture is
    // switched to match the rules, and the stop notice is queued.
    if (!recording) {
        ShowState();
        FollowCapture();
        // Not from inside the key's own handling: the box runs a modal loop of its own.
        QMetaObject::invokeMethod(
            list_.get(), [this] { ShowLimitStop(); }, Qt::QueuedConnection);
    } else if (last.InsertedRow >= 0) {
        // A key that added a row brings it into view: at the bottom when the rules ask to scroll
        // to the end, otherwise centred on the inserted row. Keys that added no row leave the view
        // alone.
        ShowRows(last.ScrollToEnd ? -1 : last.InsertedRow);
    }
    // The key that ended the recording belongs to it too: passed on, it would make the key-sequence
    // view jump to the first row of that key's name.
    return true;
}

void MacroManagerForm::Closing()
{
    // Runs whether the dialog was confirmed or cancelled. Afterwards the Record control is redrawn
    // from the look the rules give once closed.
    rules_.Close();
    nameField_->hide();
    ShowRecordControl();
}

void MacroManagerForm::ShowState()
{
    {
        // Blocked so that the redraw does not reach rules_.SelectMacro through the selection
        // handler. A selected macro of -1 gives no current row and no scrolling.
        const QSignalBlocker blocker(list_.get());
        list_->clearSelection();
        list_->setCurrentRow(rules_.SelectedMacro());
        if (rules_.SelectedMacro() >= 0)
            list_->scrollToItem(list_->item(rules_.SelectedMacro()));
    }
    ShowRows(-1);
    {
        // The field's own change would store the count again; it is the rules' already.
        const QSignalBlocker blocker(&dialog_.TimesField());
        dialog_.TimesField().setText(QString::number(rules_.LoopCount()));
    }
    dialog_.DialogSkin().SetChecked(Names::Delay, rules_.DelayChecked());
    ShowControls();
    ShowRecordControl();
}

// Rebuilds the rows; scrollTo -1 shows the last row, else that row near the middle.
void MacroManagerForm::ShowRows(int scrollTo)
{
    view_->ShowRows(rules_.Sequence());
    if (scrollTo < 0)
        view_->scrollToBottom();
    else if (QTreeWidgetItem* row = view_->topLevelItem(scrollTo))
        view_->scrollToItem(row, QAbstractItemView::PositionAtCenter);
}

void MacroManagerForm::ShowControls()
{
    // Each enable state comes from the rules, the confirm controls included, so whether the dialog
    // can be confirmed follows on.Confirm.
    const MacroManagerControls& on = rules_.Controls();
    list_->setEnabled(on.MacroList);
    view_->setEnabled(on.KeySequence);
    dialog_.TimesField().setEnabled(on.LoopCount);
    Skin& skin = dialog_.DialogSkin();
    skin.SetEnabled(Names::New, on.New);
    skin.SetEnabled(Names::Delete, on.Delete);
    skin.SetEnabled(Names::Delay, on.Delay);
    skin.SetEnabledList(AssignmentControls::Confirms, on.Confirm);
    skin.UpdateImage(false);
}

void MacroManagerForm::ShowRecordControl()
{
    const RecordControlLook look = rules_.RecordControl();
    Skin& skin = dialog_.DialogSkin();
    skin.SetText(Names::Record, DialogText(look.Text),
                 {.align = LabelAlign::Centre, .fontSize = kRecordFontSize, .colour = look.Colour});
    skin.SetChecked(Names::Record, look.Checked);
    skin.UpdateImage(false);
}

// The capture runs exactly while the manager records.
void MacroManagerForm::FollowCapture()
{
    KeyboardCapture& capture = dialog_.Capture();
    // The capture changes only when it differs from what the rules want, so repeated calls leave
    // it as it is.
    if (capture.CaptureWanted() != rules_.CaptureWanted())
        capture.SetKeyboardCapture(rules_.CaptureWanted() ? CaptureState::On : CaptureState::Off,
                                   CaptureChange::Wanted);
}

void MacroManagerForm::StartNaming()
{
    const int entry = rules_.SelectedMacro();
    // entry is the macro NewMacro just selected. The list scrolls first so that the field is laid
    // over the entry once it is in view.
    list_->scrollToItem(list_->item(entry));
    nameField_->setGeometry(list_->EntryRect(entry));
    nameField_->clear();
    nameField_->show();
    nameField_->raise();
    nameField_->setFocus();
}

void MacroManagerForm::EndNaming(const QString& text, bool cancelled)
{
    // Ending with Enter or with a cancel goes to the rules alike; they decide what becomes of the
    // name, and the list is then redrawn.
    rules_.EndNaming(text.toStdU16String(), cancelled);
    nameField_->hide();
    ShowState();
}

void MacroManagerForm::RecordClicked()
{
    // When the rules refuse, the Record control is redrawn from their look and a notice is shown;
    // the capture is not touched.
    if (!rules_.RecordClicked()) {
        ShowRecordControl();
        dialog_.ShowMessage(MessageBoxSkin::NoticeFile, TextId::SelectMacroFirst);
        return;
    }
    ShowState();
    FollowCapture();
}

// Tells why the recording stopped by itself, and what became of a key still held then.
void MacroManagerForm::ShowLimitStop()
{
    const MacroRecorder::StopResult& stop = rules_.LastStop();
    std::optional<TextId> detail;
    // A press left out at the limit gives LastPressLeftOut and takes precedence. Otherwise a
    // release added for a held key gives HeldKeyReleasedAtStop. With neither, the notice has no
    // detail.
    if (stop.PressesLeftOut > 0)
        detail = TextId::LastPressLeftOut;
    else if (stop.ReleasesAdded > 0)
        detail = TextId::HeldKeyReleasedAtStop;
    dialog_.ShowMessage(MessageBoxSkin::NoticeFile, TextId::RecordingStoppedAtLimit, detail);
}

void MacroManagerForm::DeleteClicked()
{
    // Any answer other than a confirmation, such as Esc or closing the box, leaves the macro in
    // place.
    if (dialog_.ShowMessage(MessageBoxSkin::QuestionFile, TextId::DeleteSelectedMacroQuestion)
        != DialogAnswer::Confirmed)
        return;
    rules_.DeleteSelectedMacro();
    ShowState();
}

void MacroManagerForm::ViewPressed(Qt::MouseButton button, QPoint globalPos)
{
    // The view's selection reaches the rules first, so a menu chosen next acts on the current row.
    rules_.SelectRow(view_->SelectedRow());
    // The rules get whether this was a right press and decide whether a menu opens; any other
    // press only updates the selection.
    if (!rules_.CanOpenEditMenu(button == Qt::RightButton))
        return;
    const EditMenuItems offered = EditMenuItemsFor(rules_.Sequence().RowCount());
    SetItemVisible(editMenu_, kRecordBeforeItem, offered.StartRecordBefore);
    SetItemVisible(editMenu_, kRecordAfterItem, offered.StartRecordAfter);
    SetItemVisible(editMenu_, kInsertMouseItem, offered.InsertMouseEvent);
    SetItemVisible(editMenu_, kDeleteItem, offered.Delete);
    // exec blocks until the menu closes. A chosen item then runs through its triggered connection
    // into EditMenuChosen.
    editMenu_.exec(globalPos);
}

// Row edits keep the view where it is; a recording started from the menu shows its state.
void MacroManagerForm::EditMenuChosen(const std::function<void()>& edit)
{
    // Read before the edit so that a row edit can restore it. A recording started by the edit gets
    // a full redraw and capture instead.
    const int scrolled = view_->verticalScrollBar()->value();
    edit();
    if (rules_.Recording()) {
        ShowState();
        FollowCapture();
        return;
    }
    view_->ShowRows(rules_.Sequence());
    view_->verticalScrollBar()->setValue(scrolled);
}
