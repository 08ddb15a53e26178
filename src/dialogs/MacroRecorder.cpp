#include "dialogs/MacroRecorder.h"

#include "profiles/KeyTables.h"

void MacroRecorder::Start(int insertPosition)
{
    recording_ = true;
    insertPosition_ = insertPosition;
    haveLastKey_ = false;
}

void MacroRecorder::Stop()
{
    recording_ = false;
    haveLastKey_ = false;
}

MacroRecorder::KeyResult MacroRecorder::OnKey(KeySequence& sequence, unsigned virtualKey, std::uint8_t flags,
                                              bool delayOn)
{
    KeyResult result;
    const auto kept = static_cast<std::uint8_t>(flags & (kKeyExtendedFlag | kKeyReleaseFlag));
    if (!recording_ || (haveLastKey_ && virtualKey == lastKey_ && kept == lastFlags_))
        return result;
    haveLastKey_ = true;
    lastKey_ = virtualKey;
    lastFlags_ = kept;

    const bool press = (kept & kKeyReleaseFlag) == 0;
    const VirtualKeyRow key = VirtualKeyToKeyName(virtualKey, (kept & kKeyExtendedFlag) != 0);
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
