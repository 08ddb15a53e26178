#pragma once

#include <QString>

#include <vector>

class SkinControl;
struct CapturedKey;

// One entry of the dialog's choice popup.
struct ChoiceItem {
    QString caption;
    int value; // what the form chose it for: a button, a macro's index
};

// One kind of the assignment dialog behind its shell: it shapes the skin's controls for the kind,
// shows the working record in them and stores what they hold back into it.
class AssignmentForm {
public:
    virtual ~AssignmentForm() = default;

    // Once per opening, on the fresh skin: toggles, form controls over their places, and whatever
    // the kind loads.
    virtual void Prepare() = 0;
    // Shows the working record in the controls.
    virtual void Refresh() = 0;
    // The controls into the working record; false when they hold nothing that can be assigned.
    virtual bool Accept() = 0;
    // After Accept: what the dialog holds could not be saved, so it stays open with it.
    virtual bool StaysOpen() const { return false; }
    // A click on any control of the skin but the confirm and cancel controls.
    virtual void Click(SkinControl& control) = 0;

    // The choice popup's entries, and what choosing one does.
    virtual std::vector<ChoiceItem> ChoiceItems() const { return {}; }
    virtual void ChoiceChosen(const ChoiceItem&) {}

    // Whether the dialog captures the keyboard for the key field while it is open.
    virtual bool WantsKeyCapture() const { return false; }

    // A captured key that the key field does not take; true while the form records keys (the key
    // that ends a recording included), which keeps the key from everything else.
    virtual bool RecordKey(const CapturedKey&) { return false; }

    // The dialog is closing, confirmed or not.
    virtual void Closing() {}
};
