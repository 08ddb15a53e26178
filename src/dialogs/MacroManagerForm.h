#pragma once

#include "dialogs/AssignmentForm.h"
#include "dialogs/MacroManagerRules.h"
#include "dialogs/MacroManagerWidgets.h"

#include <QMenu>

#include <memory>

class AssignmentDialog;

// The macro manager: the macro list, the selected macro's key sequence with its edit menu, the
// record control, the delay switch and the loop field. What they do is decided by
// MacroManagerRules; this form shows the rules' state after every change.
class MacroManagerForm : public AssignmentForm {
public:
    explicit MacroManagerForm(AssignmentDialog& dialog);
    ~MacroManagerForm() override;

    void Prepare() override;
    void Refresh() override;
    bool Accept() override;
    bool StaysOpen() const override;
    void Click(SkinControl& control) override;
    bool RecordKey(const CapturedKey& key) override;
    void Closing() override;

    // --- what is on screen, for tests ---
    MacroListWidget& MacroList() { return *list_; }
    KeySequenceView& SequenceView() { return *view_; }
    MacroNameEdit& NameField() { return *nameField_; }
    const MacroManagerRules& Rules() const { return rules_; }

private:
    void BuildEditMenu();
    void AddEditItem(QMenu& menu, const char* name, TextId text, std::function<void()> action);
    void ShowState();
    void ShowControls();
    void ShowRecordControl();
    void ShowRows(int scrollTo);
    void FollowCapture();
    void StartNaming();
    void EndNaming(const QString& text, bool cancelled);
    void RecordClicked();
    void ShowLimitStop();
    void DeleteClicked();
    void ViewPressed(Qt::MouseButton button, QPoint globalPos);
    void EditMenuChosen(const std::function<void()>& edit);

    AssignmentDialog& dialog_;
    MacroManagerRules rules_;
    std::unique_ptr<MacroListWidget> list_;
    std::unique_ptr<KeySequenceView> view_;
    std::unique_ptr<MacroNameEdit> nameField_;
    QMenu editMenu_;
};
