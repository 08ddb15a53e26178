#pragma once

#include "dialogs/KeySequence.h"
#include "dialogs/MacroRecorder.h"
#include "dialogs/MacroStore.h"
#include "i18n/TextId.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which of the manager's controls take input.
struct MacroManagerControls {
    bool MacroList = true;
    bool KeySequence = true;
    bool Delete = false;
    bool LoopCount = false;
    bool New = false;
    bool Delay = false;
    bool Confirm = true; // the OK controls
    bool operator==(const MacroManagerControls&) const = default;
};

// How the record control looks: its text, text colour (0x00BBGGRR) and tick.
struct RecordControlLook {
    TextId Text;
    std::uint32_t Colour;
    bool Checked;
    bool operator==(const RecordControlLook&) const = default;
};
RecordControlLook RecordControlLookFor(bool recording);

// What an OK in the manager did to the macros that were in the file when it opened; buttons
// hold copies of macros, found by name.
struct MacroEdits {
    std::vector<ButtonRecord> Changed;   // as stored now, where their keys, loop or delay differ
    std::vector<std::u16string> Deleted; // names
    bool Empty() const { return Changed.empty() && Deleted.empty(); }
};

// Items of the key-sequence edit menu other than the mouse-button inserts.
enum class EditMenuAction : std::uint8_t { Delete, StartRecordBefore, StartRecordAfter };

// The macro manager without its widgets: the selected macro, the naming of a new macro, the rows
// of the key-sequence view with their edits and recordings, and what each control may do. The
// store's list observer keeps a list widget in step; everything else is read from here after
// each call.
class MacroManagerRules {
public:
    explicit MacroManagerRules(MacroStore& store) : store_(store) {}

    // Loads the macro file and selects the macro that record names, if any. Returns what the
    // user must be told of the file (MacroStore::LoadMacros).
    std::optional<FileProblem> Open(const ButtonRecord& record);

    void SelectMacro(int index);
    // The selected macro becomes the working record, whose repeat modes stay; with none selected,
    // a new macro's defaults.
    void LoadSelectedMacro();
    void SetEditingEnabled(bool on, bool includeView);

    // Appends an unnamed macro and waits for its name; false when the list is full.
    bool NewMacro();
    // Enter with the text typed, or Esc (cancelled): names the new macro, selects the existing
    // macro of that name instead, or drops the new one.
    void EndNaming(std::u16string_view text, bool cancelled);
    // After the user confirmed TextId::DeleteSelectedMacroQuestion.
    void DeleteSelectedMacro();

    void SetDelay(bool on);
    // The loop field's value, 1..255; stored into the macro's RepeatCount when it is accepted.
    void SetLoopCount(int times);

    // The record control was clicked: false when starting was refused (TextId::SelectMacroFirst).
    bool RecordClicked();
    // A captured key; true while the recording still runs afterwards (the capture swallows the
    // key only then).
    bool OnCapturedKey(unsigned virtualKey, std::uint8_t flags, bool repeat);
    // The view to scroll after the last captured key: to its end, or to the inserted row.
    const MacroRecorder::KeyResult& LastKey() const { return lastKey_; }
    // What the end of the last recording did to the keys still held then.
    const MacroRecorder::StopResult& LastStop() const { return lastStop_; }

    bool CanOpenEditMenu(bool rightButton) const;
    // Both act on the selected row and do nothing without one.
    void OnEditMenu(EditMenuAction action);
    void OnEditMenuMouse(std::uint8_t button, MouseEdit edit);

    // OK: the rows become the selected macro's events and the file is written, also when the
    // result is false (no macro selected or too many rows).
    bool Accept();
    // Why the file could not be written by the last Accept; none when it was.
    const std::optional<FileProblem>& SaveProblem() const { return saveProblem_; }
    // Since opening, as the last Accept left the file; empty before one.
    const MacroEdits& Edits() const { return edits_; }
    // Cancel, Exit, or OK after Accept: ends a recording without storing it.
    void Close();

    int SelectedMacro() const { return selected_; }
    bool HasSelection() const { return selected_ >= 0 && selected_ < store_.Count(); }
    bool Naming() const { return naming_; }
    bool Recording() const { return recorder_.Recording(); }
    bool CaptureWanted() const { return recorder_.Recording(); }
    RecordControlLook RecordControl() const { return RecordControlLookFor(Recording()); }
    const MacroManagerControls& Controls() const { return controls_; }
    const KeySequence& Sequence() const { return sequence_; }
    void SelectRow(int row) { sequence_.Select(row); }
    int LoopCount() const { return loopCount_; }
    bool DelayChecked() const { return store_.WorkingRecord.DelayOn != 0; }
    const ButtonRecord& WorkingRecord() const { return store_.WorkingRecord; }

private:
    void RefreshViews();
    void StartRecording(int insertPosition);
    void StopRecording();
    bool ApplyDialog(bool save);

    MacroStore& store_;
    KeySequence sequence_;
    MacroRecorder recorder_;
    MacroRecorder::KeyResult lastKey_;
    MacroRecorder::StopResult lastStop_;
    MacroManagerControls controls_;
    std::vector<ButtonRecord> opened_; // the macros as the file held them on opening
    MacroEdits edits_;
    int selected_ = -1;
    bool naming_ = false;
    int loopCount_ = 1;
    std::optional<FileProblem> saveProblem_;
};
