/*
 * Holds the macro manager's state apart from its widgets. Open loads the macro file into the store
 * and keeps a snapshot of it. Selecting a macro copies it into the store's working record and its
 * events into the key-sequence rows. Each change of mode (naming, recording, closing) rewrites the
 * control flags through SetEditingEnabled. Recorded rows reach the store only through ApplyDialog,
 * and only Accept writes the file and compares it with the snapshot.
 */
#include "dialogs/MacroManagerRules.h"

#include "dialogs/MacroCopies.h"
#include "profiles/FunctionTemplates.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRecordingColour = 0x0000B4;
constexpr std::uint32_t kIdleColour = 0xFFFFFF;
constexpr int kMinLoopCount = 1;
constexpr int kMaxLoopCount = 255;

} // namespace

RecordControlLook RecordControlLookFor(bool recording)
{
    if (recording)
        return {TextId::StopRecording, kRecordingColour, true};
    return {TextId::StartRecording, kIdleColour, false};
}

std::optional<FileProblem> MacroManagerRules::Open(const ButtonRecord& record)
{
    // The record's repeat modes must be in the working record before SelectMacro runs, because it
    // keeps them when it copies in the found macro.
    store_.WorkingRecord = record;
    recorder_.Abandon();
    naming_ = false;
    // Back to the defaults: list, view and OK are enabled and the rest are off, until SelectMacro
    // and the New check below set them.
    controls_ = {};
    saveProblem_.reset();
    std::optional<FileProblem> loaded = store_.LoadMacros(true);
    // This snapshot is what Accept compares against to report deleted or changed macros.
    opened_.clear();
    for (int i = 0; i < store_.Count(); ++i)
        opened_.push_back(store_.Macro(i));
    edits_ = {};
    // Names are matched on at most kMaxMacroNameUnits units. When no macro matches, nothing is
    // selected.
    const std::u16string label = record.Label.Get().substr(0, kMaxMacroNameUnits);
    SelectMacro(store_.FindMacroByName(label));
    controls_.New = store_.Count() < static_cast<int>(kMaxMacros);
    return loaded;
}

void MacroManagerRules::SelectMacro(int index)
{
    // Any index outside the store, such as -1, clears the selection.
    selected_ = index >= 0 && index < store_.Count() ? index : -1;
    LoadSelectedMacro();
}

void MacroManagerRules::LoadSelectedMacro()
{
    ButtonRecord& working = store_.WorkingRecord;
    if (HasSelection()) {
        const ButtonRecord modes = working;
        working = store_.Macro(selected_);
        working.RepeatMode1 = modes.RepeatMode1;
        working.RepeatMode2 = modes.RepeatMode2;
        working.RepeatMode3 = modes.RepeatMode3;
    } else {
        store_.ResetWorkingMacro();
    }
    RefreshViews();
    controls_.Delete = controls_.LoopCount = controls_.Delay = HasSelection();
}

void MacroManagerRules::RefreshViews()
{
    sequence_.Load(store_.WorkingRecord.Action);
    // A stored RepeatCount of 0 is shown as a loop count of 1.
    loopCount_ = store_.WorkingRecord.RepeatCount != 0 ? store_.WorkingRecord.RepeatCount : 1;
}

void MacroManagerRules::SetEditingEnabled(bool on, bool includeView)
{
    controls_.MacroList = on;
    // While recording (on and includeView both false) the view keeps its current flag. Turning
    // editing on always enables the view.
    if (on || includeView)
        controls_.KeySequence = on;
    controls_.Delete = on && HasSelection();
    controls_.LoopCount = controls_.New = controls_.Delay = controls_.Confirm = on;
}

bool MacroManagerRules::NewMacro()
{
    const int index = store_.AddMacro();
    if (index < 0)
        return false;
    SelectMacro(index);
    // Everything but the name field stays off until EndNaming, including the view.
    SetEditingEnabled(false, true);
    naming_ = true;
    return true;
}

void MacroManagerRules::EndNaming(std::u16string_view text, bool cancelled)
{
    if (!naming_)
        return;
    const int index = selected_;
    // Empty or cancelled text looks up nothing. Otherwise the truncated text is matched against
    // the stored names.
    const int existing = cancelled || text.empty() ? -1 : store_.FindMacroByName(text.substr(0, kMaxMacroNameUnits));
    if (!cancelled && !text.empty() && existing < 0) {
        store_.RenameMacro(index, text);
    } else {
        if (existing >= 0)
            SelectMacro(existing);
        SelectMacro(store_.DeleteMacro(index, selected_));
    }
    naming_ = false;
    SetEditingEnabled(true, true);
}

void MacroManagerRules::DeleteSelectedMacro()
{
    if (!HasSelection())
        return;
    SelectMacro(store_.DeleteMacro(selected_, selected_));
    controls_.New = store_.Count() < static_cast<int>(kMaxMacros);
}

void MacroManagerRules::SetLoopCount(int times)
{
    // For example, 0 becomes 1 and 300 becomes 255.
    loopCount_ = std::clamp(times, kMinLoopCount, kMaxLoopCount);
}

void MacroManagerRules::SetDelay(bool on)
{
    store_.WorkingRecord.DelayOn = on ? 1 : 0;
}

bool MacroManagerRules::RecordClicked()
{
    if (Recording()) {
        StopRecording();
        return true;
    }
    if (!HasSelection() || naming_)
        return false;
    StartRecording(-1);
    return true;
}

void MacroManagerRules::StartRecording(int insertPosition)
{
    recorder_.Start(insertPosition);
    // A fresh recording replaces the events with the macro template's and starts from its rows. An
    // insertion keeps the rows already there.
    if (insertPosition < 0) {
        store_.WorkingRecord.Action = kFunctionTemplates[kMacroTemplateRow].Action;
        sequence_.Load(store_.WorkingRecord.Action);
    }
    SetEditingEnabled(false, false);
}

void MacroManagerRules::StopRecording()
{
    lastStop_ = recorder_.Stop(sequence_);
    SetEditingEnabled(true, false);
    // An empty sequence is not stored, so the reload below brings back the macro as it was. A
    // stored sequence reloads as stored.
    if (sequence_.RowCount() > 0)
        ApplyDialog(false);
    LoadSelectedMacro();
}

bool MacroManagerRules::OnCapturedKey(unsigned virtualKey, std::uint8_t flags, bool repeat)
{
    lastKey_ = recorder_.OnKey(sequence_, virtualKey, flags, repeat, DelayChecked());
    // At the row limit the recording stops here, so this returns false and the capture does not
    // swallow the key.
    if (lastKey_.LimitReached)
        StopRecording();
    return Recording();
}

bool MacroManagerRules::CanOpenEditMenu(bool rightButton) const
{
    return !Recording() && rightButton && sequence_.IsRow(sequence_.Selected());
}

void MacroManagerRules::OnEditMenu(EditMenuAction action)
{
    const int row = sequence_.Selected();
    if (!sequence_.IsRow(row))
        return;
    switch (action) {
    case EditMenuAction::Delete:
        sequence_.Remove(row);
        break;
    case EditMenuAction::StartRecordBefore:
        StartRecording(row);
        break;
    case EditMenuAction::StartRecordAfter:
        StartRecording(row + 1);
        break;
    }
}

void MacroManagerRules::OnEditMenuMouse(std::uint8_t button, MouseEdit edit)
{
    sequence_.InsertMouseEvent(sequence_.Selected(), button, edit);
}

bool MacroManagerRules::ApplyDialog(bool save)
{
    bool stored = false;
    ButtonRecord& working = store_.WorkingRecord;
    // When StoreInto refuses the rows nothing is stored, but the file is still written if save is
    // set.
    if (HasSelection() && sequence_.StoreInto(working.Action)) {
        // SetLoopCount keeps loopCount_ within 1..255, which fits this cast.
        working.RepeatCount = static_cast<std::uint8_t>(loopCount_);
        stored = store_.StoreMacro(selected_);
    }
    if (save)
        saveProblem_ = store_.SaveMacros().problem;
    return stored;
}

bool MacroManagerRules::Accept()
{
    const bool stored = ApplyDialog(true);
    edits_ = {};
    // Macros added since Open are not in the snapshot and are never reported. A snapshot macro
    // missing by name counts as deleted, and one whose playback differs counts as changed, taken
    // as it is stored now.
    for (const ButtonRecord& before : opened_) {
        const std::u16string name = MacroName(before);
        const int now = store_.FindMacroByName(name);
        if (now < 0)
            edits_.Deleted.push_back(name);
        else if (!SamePlayback(before, store_.Macro(now)))
            edits_.Changed.push_back(store_.Macro(now));
    }
    return stored;
}

void MacroManagerRules::Close()
{
    // The rows of a running recording stay in the view but are not stored.
    recorder_.Abandon();
    naming_ = false;
    SetEditingEnabled(true, false);
}
