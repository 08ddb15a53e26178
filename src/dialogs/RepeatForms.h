#pragma once

#include "dialogs/AssignmentForm.h"

class AssignmentDialog;

// The keyboard-key repeat: the key field, the speed field and the repeat count.
class KeyboardRepeatForm : public AssignmentForm {
public:
    explicit KeyboardRepeatForm(AssignmentDialog& dialog) : dialog_(dialog) {}

    void Prepare() override;
    void Refresh() override;
    bool Accept() override;
    void Click(SkinControl&) override {}
    bool WantsKeyCapture() const override { return true; }

private:
    AssignmentDialog& dialog_;
};

// The mouse-button repeat: the button chosen from the choice popup, the speed field and the
// repeat count.
class MouseRepeatForm : public AssignmentForm {
public:
    explicit MouseRepeatForm(AssignmentDialog& dialog) : dialog_(dialog) {}

    void Prepare() override;
    void Refresh() override;
    bool Accept() override;
    void Click(SkinControl& control) override;
    std::vector<ChoiceItem> ChoiceItems() const override;
    void ChoiceChosen(const ChoiceItem& item) override;

private:
    AssignmentDialog& dialog_;
    int button_ = 0; // 0 "LB", 1 "RB", 2 "MB"
};
