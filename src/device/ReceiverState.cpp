/*
 * Applies decoded receiver commands to the stored CPI levels, lighting and buttons, and renders
 * them as text. Button data arrives in offset-addressed pieces that are buffered in pending_ and
 * take effect only when the end command commits them. CPI, lighting and key commands take effect
 * at once. Commands with unknown codes or out-of-range indexes change nothing.
 */
#include "device/ReceiverState.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string HexByte(std::uint8_t value)
{
    char text[8];
    // The buffer fits "0x", two hex digits and the terminator.
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

} // namespace

void ReceiverState::Apply(const Command& c)
{
    switch (static_cast<CommandCode>(c[0])) {
    case CommandCode::CpiLevelCommand:
        // The index is zero-based; an index of 6 or more leaves both the entry and the level in
        // use unchanged.
        if (c[1] < kLevelCount) {
            cpiLevels_[c[1]] = CpiLevelEntry{c[2], c[3], c[4], c[5]};
            levelInUse_ = c[1];
        }
        break;
    case CommandCode::LightingCommand:
        lighting_ = Lighting{c[1], c[2], c[3]};
        break;
    case CommandCode::ButtonDataCommand:
        StorePiece(c);
        break;
    case CommandCode::ButtonEndCommand:
        CommitButtonData();
        break;
    case CommandCode::ButtonKeyCommand:
        if (c[1] < kButtonCount) {
            Button& b = buttons_[c[1]];
            // Resetting first drops any earlier key code or data, so the button holds only what
            // this command sets.
            b = {};
            // Any other pair of bytes clears the button instead of setting a key, and the key code
            // stays 0.
            const bool key = c[2] == 0xFF && c[3] == 0xA5;
            b.form = key ? Button::Form::Key : Button::Form::Cleared;
            b.keyCode = key ? c[4] : 0;
        }
        break;
    default:
        break;
    }
}

void ReceiverState::StorePiece(const Command& c)
{
    const std::size_t offset = c[1];
    // Each piece is taken to hold four bytes after the offset. With the 52-byte buffer, offset 48
    // is the last one accepted, and offset 49 drops the piece silently.
    if (offset + 4 > pending_.size())
        return;
    std::copy(c.begin() + 2, c.end(), pending_.begin() + offset);
    // Pieces may arrive out of order or overlap; the length is the furthest byte written, not the
    // sum of the pieces.
    pendingLength_ = std::max(pendingLength_, offset + 4);
}

void ReceiverState::CommitButtonData()
{
    const std::uint8_t index = pending_[0];
    // The count byte bounds the data, but never beyond what was written: if pieces reached byte 12
    // and header plus count is 20, 12 bytes are kept.
    const std::size_t length = std::min<std::size_t>(kButtonDataHeader + pending_[1], pendingLength_);
    // An end command with too few buffered bytes, or one naming a button past the seventh, leaves
    // the buttons unchanged.
    if (pendingLength_ >= kButtonDataHeader && index < kButtonCount) {
        Button& b = buttons_[index];
        b = {};
        b.form = Button::Form::Data;
        b.data.assign(pending_.begin(), pending_.begin() + length);
    }
    // The buffer is cleared whether or not the data was committed, so the next sequence starts
    // empty.
    pending_.fill(0);
    pendingLength_ = 0;
}

std::string ReceiverState::Describe() const
{
    std::string text;
    // Levels and buttons are stored zero-based but printed one-based.
    for (std::size_t j = 0; j < kLevelCount; ++j) {
        text += "cpi level " + std::to_string(j + 1) + ": ";
        if (const auto& l = cpiLevels_[j])
            text += "colour " + std::to_string(l->red) + "," + std::to_string(l->green) + "," + std::to_string(l->blue)
                    + " code " + std::to_string(l->code) + "\n";
        else
            text += "not set\n";
    }
    text += "level in use: " + (levelInUse_ ? std::to_string(*levelInUse_ + 1) : std::string("not set")) + "\n";
    text += "lighting: ";
    if (lighting_)
        text += "rate " + std::to_string(lighting_->reportRate) + " light " + HexByte(lighting_->lighting) + " speed "
                + HexByte(lighting_->breathSpeed) + "\n";
    else
        text += "not set\n";
    for (std::size_t k = 0; k < kButtonCount; ++k) {
        const Button& b = buttons_[k];
        text += "button " + std::to_string(k + 1) + ": ";
        switch (b.form) {
        case Button::Form::Unset:
            text += "not set";
            break;
        case Button::Form::Cleared:
            text += "cleared";
            break;
        case Button::Form::Key:
            text += "key " + std::to_string(b.keyCode);
            break;
        case Button::Form::Data:
            text += "data " + FormatReportBytes(b.data.data(), b.data.size());
            break;
        }
        text += "\n";
    }
    return text;
}
