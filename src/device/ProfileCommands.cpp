/*
 * Builds the commands that write a ProfileRecord to the receiver. Each CPI level, the lighting and
 * each button become their own commands, with table lookups turning record fields into device
 * codes. ProfileCommandsFor then collects them in sending order.
 */
#include "device/ProfileCommands.h"

#include "profiles/KeyTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace {

// Indexed by CpiLevel::CpiIndex to get the code sent for that level.
constexpr std::array<std::uint8_t, 6> kCpiDeviceCode = {4, 0, 1, 2, 5, 3};
// Indexed by the brightness, or by kBreathingStep when breathing.
constexpr std::array<std::uint8_t, 4> kLightingCode = {0x00, 0x01, 0x02, 0x04};
// Indexed by BreathSpeed when breathing.
constexpr std::array<std::uint8_t, 4> kBreathSpeedCode = {0x00, 0x10, 0x20, 0x40};
constexpr std::uint8_t kBreathingStep = 3;
constexpr std::uint8_t kMotionWakeupBit = 0x08;
constexpr std::uint8_t kButtonEndMarker = 0x80;
// Button data goes out in pieces of this many bytes, each tagged with its byte offset.
constexpr std::size_t kPieceSize = 4;

// Records are brought into range when read from a file, so the fields index the tables directly.

// The ButtonAction bytes the receiver is told, from ButtonIndex on.
std::vector<std::uint8_t> ButtonData(const ButtonAction& stored, int button)
{
    // Works on a copy, so the stored record keeps its own index and check byte.
    ButtonAction action = stored;
    action.ButtonIndex = static_cast<std::uint8_t>(button);
    // The check byte is recomputed for the event count actually sent.
    action.CheckByte = CheckByteFor(action.EventCount);
    // The copy's bytes are read raw from ButtonIndex for kButtonDataHeader + EventCount bytes, so
    // ButtonAction's field layout is exactly what the receiver gets.
    const auto* from = reinterpret_cast<const std::uint8_t*>(&action) + offsetof(ButtonAction, ButtonIndex);
    return {from, from + kButtonDataHeader + action.EventCount};
}

} // namespace

Command CpiLevelCommandFor(const ProfileRecord& profile, int level, CpiIndicator cpiIndicatorMode)
{
    const CpiLevel& l = profile.CpiLevels[level];
    // Only modes that show level colours use the level's RGB; the others use the profile colour.
    const bool own = ShowsCpiColors(cpiIndicatorMode);
    return {ByteOf(CommandCode::CpiLevelCommand), static_cast<std::uint8_t>(level),
            own ? l.R : profile.ProfileColor[0],  own ? l.G : profile.ProfileColor[1],
            own ? l.B : profile.ProfileColor[2],  kCpiDeviceCode[l.CpiIndex]};
}

Command LightingCommandFor(const ProfileRecord& profile)
{
    // Breathing needs both a light mode and a non-zero speed; otherwise the brightness picks the
    // code.
    const bool breathing = profile.LightMode != 0 && profile.BreathSpeed != 0;
    const std::uint8_t step = breathing ? kBreathingStep : profile.Brightness;
    const auto lighting =
        static_cast<std::uint8_t>(kLightingCode[step] | (profile.MotionWakeup ? kMotionWakeupBit : 0));
    return {ByteOf(CommandCode::LightingCommand),
            profile.ReportRate,
            lighting,
            breathing ? kBreathSpeedCode[profile.BreathSpeed] : std::uint8_t(0),
            0,
            0};
}

std::vector<Command> ButtonCommandsFor(const ProfileRecord& profile, int button)
{
    const ButtonAction& action = profile.ButtonSlots[button].Action;
    const auto k = static_cast<std::uint8_t>(button);
    // A single key takes precedence over an event list. With neither, the button gets an all-zero
    // key command.
    if (action.SingleKey != 0)
        return {{ByteOf(CommandCode::ButtonKeyCommand), k, 0xFF, 0xA5, KeyIndexToDeviceCode(action.SingleKey), 0}};
    if (action.EventCount == 0)
        return {{ByteOf(CommandCode::ButtonKeyCommand), k, 0, 0, 0, 0}};

    const std::vector<std::uint8_t> data = ButtonData(action, button);
    std::vector<Command> commands;
    // For example, 10 data bytes give pieces at offsets 0, 4 and 8, and the last piece holds two
    // bytes and two zeros.
    for (std::size_t offset = 0; offset < data.size(); offset += kPieceSize) {
        Command piece{ByteOf(CommandCode::ButtonDataCommand), static_cast<std::uint8_t>(offset), 0, 0, 0, 0};
        const std::size_t length = std::min(kPieceSize, data.size() - offset);
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t byte = data[offset + i];
            // The choice is made per piece: every byte of a piece whose offset is at least
            // kButtonDataHeader goes through KeyIndexToDeviceCode, and the others go as stored.
            piece[2 + i] = offset >= kButtonDataHeader ? KeyIndexToDeviceCode(byte) : byte;
        }
        commands.push_back(piece);
    }
    // Closes every button sent as data pieces.
    commands.push_back({ByteOf(CommandCode::ButtonEndCommand), kButtonEndMarker, 0, 0, 0, 0});
    return commands;
}

std::vector<Command> ProfileCommandsFor(const ProfileRecord& profile, CpiIndicator cpiIndicatorMode)
{
    std::vector<Command> commands;
    for (int level = 0; level < static_cast<int>(kCpiLevelCount); ++level)
        commands.push_back(CpiLevelCommandFor(profile, level, cpiIndicatorMode));
    commands.push_back(LightingCommandFor(profile));
    for (int button = 0; button < static_cast<int>(kButtonCount); ++button)
        std::ranges::copy(ButtonCommandsFor(profile, button), std::back_inserter(commands));
    commands.push_back(CpiLevelCommandFor(profile, profile.CurrentCpiLevel, cpiIndicatorMode));
    return commands;
}
