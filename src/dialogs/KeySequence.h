#pragma once

#include "profiles/ProfileRecord.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The rows of the key-sequence view: one per event of a macro, in order. Rows carry what the
// view shows and what goes back into the macro when it is accepted.

inline constexpr std::uint16_t kRowPressFlag = 0x100;

// Pictures of the view's state image list.
enum class RowImage : std::uint8_t { KeyPress = 0, KeyRelease = 1, MousePress = 3, MouseRelease = 4 };

struct SequenceRow {
    std::string_view Caption;
    std::uint16_t EventRowData; // event code, plus kRowPressFlag for a press
    RowImage StateImage;

    std::uint8_t Code() const { return static_cast<std::uint8_t>(EventRowData & 0xFF); }
    bool IsPress() const { return (EventRowData & kRowPressFlag) != 0; }
    bool operator==(const SequenceRow&) const = default;
};

// The row of an event: keys that have a virtual key and the five mouse buttons; no row for any
// other code.
std::optional<SequenceRow> SequenceRowFor(std::uint8_t code, bool press);

enum class MouseEdit : std::uint8_t { Down, Up, Click };

// What the right-click edit menu offers for a view of this many rows.
struct EditMenuItems {
    bool StartRecordBefore;
    bool StartRecordAfter;
    bool InsertMouseEvent;
    bool Delete;
    bool InsertDelay;
    bool EditDelay;
    bool operator==(const EditMenuItems&) const = default;
};
EditMenuItems EditMenuItemsFor(int rowCount);

class KeySequence {
public:
    // Rebuilds the rows from the action's events; the selection is cleared.
    void Load(const ButtonAction& action);
    // Inserts before row position when it is a row, else appends; returns the new row's index.
    // The selection stays on the row it was on.
    int Insert(int position, const SequenceRow& row);
    bool Remove(int row);
    // Inserts mouse-button rows before row: a press, a release, or both in that order.
    void InsertMouseEvent(int row, std::uint8_t button, MouseEdit edit);
    // The rows become the action's events; false, and the action untouched, when there are more
    // rows than an action holds.
    bool StoreInto(ButtonAction& action) const;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<SequenceRow>& Rows() const { return rows_; }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    int Selected() const { return selected_; }
    void Select(int row) { selected_ = IsRow(row) ? row : -1; }

private:
    std::vector<SequenceRow> rows_;
    int selected_ = -1;
};
