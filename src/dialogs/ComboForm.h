#pragma once

#include "dialogs/AssignmentForm.h"

class AssignmentDialog;

// The key combination: "None" and the four modifier switches, and the key field.
class ComboForm : public AssignmentForm {
public:
    explicit ComboForm(AssignmentDialog& dialog) : dialog_(dialog) {}

    void Prepare() override;
    void Refresh() override;
    bool Accept() override;
    void Click(SkinControl& control) override;
    bool WantsKeyCapture() const override { return true; }

private:
    void ShowModifiers();

    AssignmentDialog& dialog_;
};
