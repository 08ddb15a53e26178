#pragma once

#include "device/CommandReport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the receiver holds after the commands it took; the virtual receiver keeps one so that
// tests and `receiver-state` can read back what a profile write set.
class ReceiverState {
public:
    struct CpiLevelEntry {
        std::uint8_t red = 0, green = 0, blue = 0, code = 0;
    };
    struct Lighting {
        std::uint8_t reportRate = 0, lighting = 0, breathSpeed = 0;
    };
    // A button holds a receiver key code, nothing (cleared), or the reassembled button data.
    struct Button {
        enum class Form { Unset, Key, Cleared, Data } form = Form::Unset;
        std::uint8_t keyCode = 0;
        std::vector<std::uint8_t> data; // ButtonIndex, EventCount, CheckByte, PressMask, events
    };

    static constexpr std::size_t kButtonCount = 7;
    static constexpr std::size_t kLevelCount = 6;

    void Apply(const Command& command);

    const std::array<std::optional<CpiLevelEntry>, kLevelCount>& CpiLevels() const { return cpiLevels_; }
    std::optional<int> LevelInUse() const { return levelInUse_; }
    const std::optional<Lighting>& LightingState() const { return lighting_; }
    const std::array<Button, kButtonCount>& Buttons() const { return buttons_; }

    // One line per item, for people and for comparing in tests.
    std::string Describe() const;

private:
    void StorePiece(const Command& command);
    void CommitButtonData();

    std::array<std::optional<CpiLevelEntry>, kLevelCount> cpiLevels_;
    std::optional<int> levelInUse_;
    std::optional<Lighting> lighting_;
    std::array<Button, kButtonCount> buttons_;
    std::array<std::uint8_t, 52> pending_{}; // button data being reassembled
    std::size_t pendingLength_ = 0;
};
