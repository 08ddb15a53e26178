/*
 * Runs the assignment dialog. ShowAssignmentDialog copies the button's record into the macro
 * store's working record, builds a form for the kind and a skin from the given file, and runs the
 * dialog modally. It copies the working record back only on Confirmed. Clicks on the skin reach
 * DialogSkinClick, which closes the dialog for the confirm and cancel controls and passes every
 * other click to the form. Popup items reach the form through the index stored in each item.
 * Captured keys fill the key field while it has the focus and otherwise go to the form for
 * recording. The skin and form last for one opening; afterwards the host hears of any macro edits
 * noted during it.
 */
#include "dialogs/AssignmentDialog.h"

#include "dialogs/ComboForm.h"
#include "dialogs/DialogText.h"
#include "dialogs/KeyFieldCapture.h"
#include "dialogs/MacroManagerForm.h"
#include "dialogs/MacroSelectForm.h"
#include "dialogs/MacroStore.h"
#include "dialogs/RepeatForms.h"
#include "skin/ControlPreparation.h"
#include "skinnames/ControlTable.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/SkinColours.h"

#include <optional>

namespace {

// A kind outside the enum gives nullptr, so no skin is built and ShowAssignmentDialog answers
// Cancelled without showing anything.
std::unique_ptr<AssignmentForm> MakeAssignmentForm(DialogKind kind, AssignmentDialog& dialog)
{
    switch (kind) {
    case DialogKind::Combination:
        return std::make_unique<ComboForm>(dialog);
    case DialogKind::MouseRepeat:
        return std::make_unique<MouseRepeatForm>(dialog);
    case DialogKind::KeyboardRepeat:
        return std::make_unique<KeyboardRepeatForm>(dialog);
    case DialogKind::MacroManager:
        return std::make_unique<MacroManagerForm>(dialog);
    case DialogKind::MacroSelect:
        return std::make_unique<MacroSelectForm>(dialog);
    }
    return nullptr;
}

} // namespace

AssignmentDialog::AssignmentDialog(std::filesystem::path skinsFolder, MacroStore& macros, AssignmentDialogHost& host)
    : SkinDialog(host.Window(), host.Window()), skinsFolder_(std::move(skinsFolder)), macros_(macros), host_(host),
      keyField_(new KeyEdit(this)), speedField_(new NumberEdit(this)), timesField_(new NumberEdit(this)),
      capture_([this](const CapturedKey& key) { return OnCapturedKey(key); })
{
    new FocusKeyboardGrab(*keyField_);
}

AssignmentDialog::~AssignmentDialog() = default;

ButtonRecord& AssignmentDialog::Working()
{
    return macros_.WorkingRecord;
}

DialogAnswer AssignmentDialog::ShowAssignmentDialog(std::string_view skinFile, DialogKind kind, ButtonRecord& record)
{
    kind_ = kind;
    // The caller's record stays untouched while the dialog is open; the forms edit only Working().
    Working() = record;
    // Cleared so that edits from an earlier opening are not reported again.
    macroEdits_ = {};
    form_ = MakeAssignmentForm(kind, *this);
    if (form_) {
        // skin_ was reset at the end of the last opening, so it stays null here when there is no
        // form.
        skin_ = std::make_unique<Skin>(skinsFolder_, skinFile, 0, 0, this, Picture(),
                                       [this](Skin&, SkinControl& control) { DialogSkinClick(control); });
    }
    // A skin file without its picture gives nothing to show or click: that dialog cannot open.
    const bool opens = skin_ && !skin_->NormalImage().isNull();
    const DialogAnswer answer = opens ? RunDialog() : DialogAnswer::Cancelled;
    // On Cancelled, record keeps its old value, though Working() holds the discarded edits until
    // the next opening.
    if (answer == DialogAnswer::Confirmed)
        record = Working();
    skin_.reset();
    form_.reset();
    // Reported after the skin and form are gone, whatever the answer was.
    if (!macroEdits_.Empty())
        host_.MacrosEdited(macroEdits_);
    return answer;
}

DialogAnswer AssignmentDialog::RunDialog()
{
    // The skin may give its own distance from the main window's edges.
    PlaceOverMainWindow(skin_->PictureSize(), skin_->StartPosition());
    skin_->ApplyWindowShape(kShapeTransparent);
    // Hidden fields must not get the focus back when the dialog comes to the front.
    for (QWidget* field :
         {static_cast<QWidget*>(keyField_), static_cast<QWidget*>(speedField_), static_cast<QWidget*>(timesField_)}) {
        field->clearFocus();
        field->hide();
    }
    PrepareControls(*skin_, ControlsOfSkin(InfoOf(kind_).SkinFile));
    form_->Prepare();
    Picture()->lower();
    // Capture is switched off first and on again only if the form wants keys, so an opening never
    // keeps the capture state of the one before.
    capture_.SetKeyboardCapture(CaptureState::Off, CaptureChange::Wanted);
    // Built after Prepare, from the form's current choice items.
    BuildChoicePopup();
    form_->Refresh();
    skin_->UpdateImage(false);
    if (form_->WantsKeyCapture())
        capture_.SetKeyboardCapture(CaptureState::On, CaptureChange::Wanted);
    ApplyCaptions();
    skin_->PaintAll();
    // The key field is visible only if the form's Prepare placed it over a skin control.
    if (!keyField_->isHidden())
        keyField_->setFocus();
    // The key field takes keys only while the dialog is the active window.
    show();
    activateWindow();
    return RunModal();
}

void AssignmentDialog::ApplyCaptions()
{
    setWindowTitle(DialogText(InfoOf(kind_).Title));
    ApplyFixedCaptions(*skin_, ControlsOfSkin(InfoOf(kind_).SkinFile));
}

bool AssignmentDialog::PlaceControlOver(std::string_view name, QWidget& control)
{
    // The skin's own control is hidden, and the widget stands in its rectangle.
    SkinControl* place = skin_->FindButton(name);
    if (!place) {
        control.hide();
        return false;
    }
    const SkinRect& r = place->MainArea.Rect;
    control.setGeometry(r.left, r.top, r.Width(), r.Height());
    place->Visible = false;
    control.show();
    control.raise();
    return true;
}

void AssignmentDialog::BuildChoicePopup()
{
    choicePopup_.clear();
    choices_ = form_->ChoiceItems();
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        // Texts from a macro name may hold '&', which a menu would take for a shortcut mark.
        QAction* item = choicePopup_.addAction(QString(choices_[i].caption).replace(u'&', QStringLiteral("&&")));
        // The index into choices_ that OnChoiceItemClick reads back.
        item->setData(static_cast<int>(i));
    }
    host_.HookMenuItems(choicePopup_, [this](QAction& item) { OnChoiceItemClick(item); });
}

void AssignmentDialog::PopupChoice(const SkinControl& control)
{
    host_.PopupMenuAtControl(choicePopup_, *skin_, control, false);
}

DialogAnswer AssignmentDialog::ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> message2)
{
    return host_.ShowMessage(skinFile, message, std::nullopt, message2);
}

void AssignmentDialog::ReportFileProblem(const FileProblem& problem)
{
    host_.ShowFileProblem(problem);
}

void AssignmentDialog::OnChoiceItemClick(const QAction& item)
{
    const int index = item.data().toInt();
    // Indices are checked against the current choices_, and a click with no form open is ignored.
    if (form_ && index >= 0 && index < static_cast<int>(choices_.size()))
        form_->ChoiceChosen(choices_[static_cast<std::size_t>(index)]);
}

void AssignmentDialog::DialogSkinClick(SkinControl& control)
{
    // On a confirm control, the form's Accept decides the answer; a form that stays open keeps the
    // dialog up whatever Accept returned. Cancel controls close without asking the form, and every
    // other control goes to the form.
    if (IndexOfName(control.Name, AssignmentControls::Confirms) >= 0) {
        const bool accepted = form_->Accept();
        if (!form_->StaysOpen())
            CloseWith(accepted ? DialogAnswer::Confirmed : DialogAnswer::Cancelled);
    } else if (IndexOfName(control.Name, AssignmentControls::Cancels) >= 0)
        CloseWith(DialogAnswer::Cancelled);
    else
        form_->Click(control);
}

void AssignmentDialog::CloseWith(DialogAnswer answer)
{
    // The form hears of the close, and the capture is released, before the base class closes the
    // dialog.
    if (form_)
        form_->Closing();
    capture_.SetKeyboardCapture(CaptureState::Off, CaptureChange::Wanted);
    SkinDialog::CloseWith(answer);
}

bool AssignmentDialog::OnCapturedKey(const CapturedKey& key)
{
    // The key field takes keys only while it is both shown and focused.
    const bool keyFieldFocused = keyField_->isVisible() && keyField_->hasFocus();
    bool recording = false;
    if (keyFieldFocused) {
        // A key with no row in KeyForField leaves the field as it was.
        if (const std::optional<VirtualKeyRow> row = KeyForField(key.VirtualKey, key.Flags, key.Repeat))
            keyField_->SetKey(row->KeyIndex, row->Name);
    } else if (form_) {
        recording = form_->RecordKey(key);
    }
    // SwallowsKey decides from the key, the window's activity, the field's focus and any recording
    // whether the key stops here.
    return SwallowsKey(key.VirtualKey, key.Flags, isActiveWindow(), keyFieldFocused, recording);
}
