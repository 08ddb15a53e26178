/*
 * Keeps the editable rows of a macro's key sequence and converts between them and a ButtonAction's
 * events. Load builds rows from the events. Insert, Remove and InsertMouseEvent edit the rows
 * while the selection stays on the same row, and StoreInto writes them back. EditMenuItemsFor
 * chooses the edit menu's items from the row count alone.
 */
#include "dialogs/KeySequence.h"

#include "profiles/KeyTables.h"

#include <algorithm>

namespace {

// The edit menu offers no more recording or inserting once a row more would pass the limit that
// recording with the delay switch on keeps.
constexpr int kEditMenuRowLimit = 39;

bool IsMouseButton(std::uint8_t code)
{
    return code >= kFirstMouseButtonKey && code <= kLastMouseButtonKey;
}

} // namespace

std::optional<SequenceRow> SequenceRowFor(std::uint8_t code, bool press)
{
    // The code fills the low byte and the press flag sits above it: code 5 pressed gives 0x105,
    // released 0x005, and Code() and IsPress() unpack these again.
    const std::uint16_t data = code | (press ? kRowPressFlag : 0);
    if (KeyIndexToVirtualKey(code))
        return SequenceRow{KeyIndexName(code), data, press ? RowImage::KeyPress : RowImage::KeyRelease};
    if (IsMouseButton(code))
        return SequenceRow{KeyIndexName(code), data, press ? RowImage::MousePress : RowImage::MouseRelease};
    return std::nullopt;
}

EditMenuItems EditMenuItemsFor(int rowCount)
{
    // With 38 rows, recording and mouse insertion are still offered; at 39 they are hidden. Delete
    // is always offered, and the two delay items never are.
    const bool roomLeft = rowCount < kEditMenuRowLimit;
    return {roomLeft, roomLeft, roomLeft, true, false, false};
}

void KeySequence::Load(const ButtonAction& action)
{
    rows_.clear();
    selected_ = -1;
    // A damaged record may count more events than it has room for.
    const std::size_t count = std::min<std::size_t>(action.EventCount, kMaxEventCount);
    for (std::size_t i = 0; i < count; ++i)
        if (const auto row = SequenceRowFor(action.Events[i], action.IsPress(i)))
            rows_.push_back(*row);
}

int KeySequence::Insert(int position, const SequenceRow& row)
{
    if (!IsRow(position))
        position = RowCount();
    rows_.insert(rows_.begin() + position, row);
    if (selected_ >= position)
        ++selected_;
    return position;
}

bool KeySequence::Remove(int row)
{
    if (!IsRow(row))
        return false;
    rows_.erase(rows_.begin() + row);
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
    return true;
}

void KeySequence::InsertMouseEvent(int row, std::uint8_t button, MouseEdit edit)
{
    if (!IsRow(row) || !IsMouseButton(button))
        return;
    // For a click the press goes in first and row moves past it, so the release lands right after
    // the press: Click at row 2 puts the press at 2 and the release at 3.
    if (edit != MouseEdit::Up)
        row = Insert(row, *SequenceRowFor(button, true)) + 1;
    if (edit != MouseEdit::Down)
        Insert(row, *SequenceRowFor(button, false));
}

bool KeySequence::StoreInto(ButtonAction& action) const
{
    if (rows_.size() > kMaxEventCount)
        return false;
    ClearEvents(action);
    for (const SequenceRow& row : rows_)
        AppendEvent(action, row.Code(), row.IsPress());
    return true;
}
