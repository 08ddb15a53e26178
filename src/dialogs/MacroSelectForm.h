#pragma once

#include "dialogs/AssignmentForm.h"
#include "dialogs/MacroSelection.h"

class AssignmentDialog;

// The macro selection: the macro chosen from the choice popup and its repeat mode.
class MacroSelectForm : public AssignmentForm {
public:
    explicit MacroSelectForm(AssignmentDialog& dialog);

    void Prepare() override;
    void Refresh() override;
    bool Accept() override;
    void Click(SkinControl& control) override;
    std::vector<ChoiceItem> ChoiceItems() const override;
    void ChoiceChosen(const ChoiceItem& item) override;

private:
    AssignmentDialog& dialog_;
    MacroSelection selection_;
};
