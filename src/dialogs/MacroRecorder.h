#pragma once

#include "dialogs/KeySequence.h"
#include "platform/NativeKeys.h"

#include <cstdint>

// Turns captured key presses and releases into rows of the key-sequence view while recording:
// appended to a fresh sequence, or inserted in order from a chosen row on.
class MacroRecorder {
public:
    // What one captured key did to the view.
    struct KeyResult {
        int InsertedRow = -1; // -1 when no row was made
        bool ScrollToEnd = false; // else bring InsertedRow near the middle of the view
        bool LimitReached = false; // the recording must stop now
    };

    bool Recording() const { return recording_; }
    int InsertPosition() const { return insertPosition_; }

    // insertPosition -1 appends every row; a row index inserts there and moves on with each row.
    void Start(int insertPosition);
    void Stop();

    // repeat: the capture saw the same key and flags just before (a held key); it makes no row.
    KeyResult OnKey(KeySequence& sequence, unsigned virtualKey, std::uint8_t flags, bool repeat, bool delayOn);

private:
    bool recording_ = false;
    int insertPosition_ = -1;
};

// Rows at which a recording stops by itself.
constexpr int RecordingRowLimit(bool delayOn) { return delayOn ? 39 : 40; }
