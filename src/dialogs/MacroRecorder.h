#pragma once

#include "dialogs/KeySequence.h"
#include "platform/NativeKeys.h"

#include <cstdint>
#include <vector>

// Turns captured key presses and releases into rows of the key-sequence view while recording:
// appended to a fresh sequence, or inserted in order from a chosen row on.
class MacroRecorder {
public:
    // What one captured key did to the view.
    struct KeyResult {
        int InsertedRow = -1;      // -1 when no row was made
        bool ScrollToEnd = false;  // else bring InsertedRow near the middle of the view
        bool LimitReached = false; // the recording must stop now
    };

    // How a recording ended for the keys still held at its end.
    struct StopResult {
        int ReleasesAdded = 0;  // releases recorded for them where the macro had room
        int PressesLeftOut = 0; // their presses, taken out where it had none
        bool operator==(const StopResult&) const = default;
    };

    bool Recording() const { return recording_; }
    int InsertPosition() const { return insertPosition_; }

    // insertPosition -1 appends every row; a row index inserts there and moves on with each row.
    void Start(int insertPosition);
    // Ends the recording so that the macro leaves no key down: every key pressed in it and not
    // released yet gets its release, latest press first, while the sequence has room for it;
    // the presses of the others are taken out.
    StopResult Stop(KeySequence& sequence);
    // Ends the recording without touching its rows (they are dropped).
    void Abandon();

    // repeat: the capture saw the same key and flags just before (a held key); it makes no row.
    KeyResult OnKey(KeySequence& sequence, unsigned virtualKey, std::uint8_t flags, bool repeat, bool delayOn);

private:
    struct HeldKey {
        std::uint8_t Code;
        int Row;
    };

    void NoteKey(const SequenceRow& row, int index);

    bool recording_ = false;
    int insertPosition_ = -1;
    std::vector<HeldKey> held_; // pressed in this recording and not released yet, in press order
};

// Rows at which a recording stops by itself.
constexpr int RecordingRowLimit(bool delayOn)
{
    return delayOn ? 39 : 40;
}
