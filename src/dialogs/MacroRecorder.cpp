/*
 * Keeps the state of one recording: whether it runs, where new rows go, and which keys pressed in
 * it are still down. OnKey turns each captured key into a row and tracks presses and releases.
 * Stop closes the held keys within the event limit, while Abandon just drops the state.
 */
#include "dialogs/MacroRecorder.h"

#include "profiles/KeyTables.h"

#include <algorithm>

void MacroRecorder::Start(int insertPosition)
{
    recording_ = true;
    insertPosition_ = insertPosition;
    held_.clear();
}

MacroRecorder::StopResult MacroRecorder::Stop(KeySequence& sequence)
{
    StopResult result;
    if (!recording_)
        return result;
    // Rows recorded earlier lie before those recorded later, so taking out the latest press
    // moves no other held key's row.
    while (!held_.empty() && static_cast<std::size_t>(sequence.RowCount()) + held_.size() > kMaxEventCount) {
        sequence.Remove(held_.back().Row);
        // Removing a row before the insert point moves that point back by one.
        if (insertPosition_ > held_.back().Row)
            --insertPosition_;
        held_.pop_back();
        ++result.PressesLeftOut;
    }
    for (auto key = held_.rbegin(); key != held_.rend(); ++key) {
        // Releases go in latest press first. Position -1 appends, and otherwise each release goes
        // after the previous one.
        sequence.Insert(insertPosition_, *SequenceRowFor(key->Code, false));
        if (insertPosition_ >= 0)
            ++insertPosition_;
        ++result.ReleasesAdded;
    }
    Abandon();
    return result;
}

void MacroRecorder::Abandon()
{
    recording_ = false;
    held_.clear();
}

void MacroRecorder::NoteKey(const SequenceRow& row, int index)
{
    if (row.IsPress()) {
        // Later rows go at or after insertPosition_, which lies past this row, so the noted index
        // does not shift.
        held_.push_back({row.Code(), index});
        return;
    }
    const auto pressed =
        std::find_if(held_.rbegin(), held_.rend(), [&row](const HeldKey& key) { return key.Code == row.Code(); });
    if (pressed != held_.rend())
        held_.erase(std::next(pressed).base());
}

MacroRecorder::KeyResult MacroRecorder::OnKey(KeySequence& sequence, unsigned virtualKey, std::uint8_t flags,
                                              bool repeat, bool delayOn)
{
    KeyResult result;
    if (!recording_ || repeat)
        return result;
    const bool press = (flags & kKeyReleaseFlag) == 0;
    const VirtualKeyRow key = VirtualKeyToKeyName(virtualKey, (flags & kKeyExtendedFlag) != 0);
    const std::optional<SequenceRow> row = SequenceRowFor(key.KeyIndex, press);
    // A key that SequenceRowFor has no row for makes no row.
    if (!row)
        return result;
    result.ScrollToEnd = insertPosition_ < 0;
    result.InsertedRow = sequence.Insert(insertPosition_, *row);
    NoteKey(*row, result.InsertedRow);
    if (insertPosition_ >= 0) {
        sequence.Select(result.InsertedRow);
        ++insertPosition_;
    }
    // With the delay on, the 39th row ends the recording; without it, the 40th.
    result.LimitReached = sequence.RowCount() >= RecordingRowLimit(delayOn);
    return result;
}
