#include "dialogs/MacroRecorder.h"

#include "profiles/KeyTables.h"

void MacroRecorder::Start(int insertPosition)
{
    recording_ = true;
    insertPosition_ = insertPosition;
}

void MacroRecorder::Stop()
{
    recording_ = false;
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
    if (!row)
        return result;
    result.ScrollToEnd = insertPosition_ < 0;
    result.InsertedRow = sequence.Insert(insertPosition_, *row);
    if (insertPosition_ >= 0) {
        sequence.Select(result.InsertedRow);
        ++insertPosition_;
    }
    result.LimitReached = sequence.RowCount() >= RecordingRowLimit(delayOn);
    return result;
}
