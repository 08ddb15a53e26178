#pragma once

#include "dialogs/AssignmentEncoding.h"
#include "dialogs/AssignmentForm.h"
#include "dialogs/DialogEdits.h"
#include "dialogs/MacroManagerRules.h"
#include "dialogs/SkinDialog.h"
#include "platform/KeyboardCapture.h"
#include "profiles/FileProblem.h"
#include <QMenu>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MacroStore;

// What the window the dialog opens over lends it.
class AssignmentDialogHost {
public:
    // The main window, which the dialog is placed over.
    virtual QWidget* Window() = 0;
    // Connects every leaf item of menu to onClick and sizes the menu's items like the main
    // window's menus.
    virtual void HookMenuItems(QMenu& menu, const std::function<void(QAction&)>& onClick) = 0;
    // Opens menu below (or beside) control and returns when it closes.
    virtual void PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside) = 0;
    // The skinned question or notice box; OK answers Confirmed.
    virtual DialogAnswer ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> title,
                                     std::optional<TextId> message2) = 0;
    // Tells the user of a problem with one of the user's files.
    virtual void ShowFileProblem(const FileProblem& problem) = 0;
    // After the macro manager closed with OK: what it did to the macros the buttons may hold.
    virtual void MacrosEdited(const MacroEdits& edits) = 0;

protected:
    ~AssignmentDialogHost() = default;
};

// The skinned, shaped, modal dialog through which a button gets a key combination, a repeated key
// or mouse button, or a macro. One exists for the whole run; each opening builds its skin from the
// kind's file and a form of that kind (AssignmentForm) behind the shell. The dialog edits the
// macro store's working record and hands it back only when the user confirms.
class AssignmentDialog : public SkinDialog {
public:
    AssignmentDialog(std::filesystem::path skinsFolder, MacroStore& macros, AssignmentDialogHost& host);
    ~AssignmentDialog() override;

    // Opens the dialog of kind, built from skinFile, on a copy of record. Confirmed: record now
    // holds what the user entered; Cancelled: record is untouched.
    DialogAnswer ShowAssignmentDialog(std::string_view skinFile, DialogKind kind, ButtonRecord& record);

    // --- for the forms of the kinds, while a dialog is open ---
    Skin& DialogSkin() { return *skin_; }
    ButtonRecord& Working();
    MacroStore& Macros() { return macros_; }
    KeyEdit& KeyField() { return *keyField_; }
    NumberEdit& SpeedField() { return *speedField_; }
    NumberEdit& TimesField() { return *timesField_; }
    // Gives control the rectangle of the skin control name and hides that one; false, and
    // control hidden, when the skin has no such control.
    bool PlaceControlOver(std::string_view name, QWidget& control);
    // Opens the choice popup below control.
    void PopupChoice(const SkinControl& control);
    // The message box with message and its own title; OK answers Confirmed.
    DialogAnswer ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> message2 = std::nullopt);
    // Tells the user of a problem with the macro file.
    void ReportFileProblem(const FileProblem& problem);
    // The macro manager's OK wrote edits to the macro file; the host hears of them once the dialog
    // has closed.
    void NoteMacroEdits(const MacroEdits& edits) { macroEdits_ = edits; }

    // --- what is on screen, for tests ---
    Skin* CurrentSkin() const { return skin_.get(); }
    AssignmentForm* CurrentForm() const { return form_.get(); }
    QMenu& ChoicePopup() { return choicePopup_; }
    KeyboardCapture& Capture() { return capture_; }

private:
    DialogAnswer RunDialog();
    void ApplyCaptions();
    void BuildChoicePopup();
    void OnChoiceItemClick(const QAction& item);
    void DialogSkinClick(SkinControl& control);
    // Lets the form and the keyboard capture go before the dialog closes.
    void CloseWith(DialogAnswer answer) override;
    bool OnCapturedKey(const CapturedKey& key);

    std::filesystem::path skinsFolder_;
    MacroStore& macros_;
    AssignmentDialogHost& host_;
    DialogKind kind_ = DialogKind::Combination;
    KeyEdit* keyField_;
    NumberEdit* speedField_;
    NumberEdit* timesField_;
    QMenu choicePopup_;
    std::vector<ChoiceItem> choices_;
    KeyboardCapture capture_;
    std::unique_ptr<Skin> skin_;
    std::unique_ptr<AssignmentForm> form_;
    MacroEdits macroEdits_;
};
