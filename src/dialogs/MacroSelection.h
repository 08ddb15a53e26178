#pragma once

#include "dialogs/MacroStore.h"

// The macro-select dialog without its widgets: which macro of the store the working record
// holds, the repeat mode chosen for it, and what confirming stores. Works on the store's
// WorkingRecord.
class MacroSelection {
public:
    static constexpr int kRepeatModeCount = 3;

    explicit MacroSelection(MacroStore& store) : store_(store) {}

    // Loads the macro file and selects the macro the working record names; none when no macro has
    // that name. Returns what the user must be told of the file (MacroStore::LoadMacros).
    std::optional<FileProblem> Open();
    // Macro index (-1 for none) becomes the working record, which keeps its repeat modes; with
    // none, the working record holds a new macro's defaults.
    void Select(int index);
    int Selected() const { return selected_; }
    // The one repeat mode (0..2) that holds 1.
    void SetRepeatMode(int mode);
    // False without a selected macro. Otherwise the macro's events that have a row in the
    // key-sequence view become the working record's, and the store (in memory) takes it.
    bool Accept();

private:
    MacroStore& store_;
    int selected_ = -1;
};
