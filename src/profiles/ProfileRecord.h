#pragma once

#include "profiles/FunctionKind.h"
#include "profiles/LittleEndian.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

// The byte images of a profile, shared by the profile files, the macro file and the receiver
// commands. Every field is a byte or a little-endian byte array, so the structs carry no padding.

// EventCount is stored a second time, mixed with this constant, as a plausibility check for the
// receiver. Templates, reset records and the button commands all use this one value.
inline constexpr std::uint8_t kCheckByteConstant = 0x5A;

inline constexpr std::size_t kMaxEventCount = 40;
inline constexpr std::size_t kButtonCount = 7;
inline constexpr std::size_t kCpiLevelCount = 6;
inline constexpr std::size_t kProfileCount = 5;

constexpr std::uint8_t CheckByteFor(std::uint8_t eventCount)
{
    return static_cast<std::uint8_t>(eventCount ^ kCheckByteConstant);
}

struct ButtonAction {
    std::uint8_t Kind;        // function group in the low four bits
    std::uint8_t FunctionId;  // index of the function's caption in the language tables
    std::uint8_t SingleKey;   // key index, 0 = none
    std::uint8_t ButtonIndex; // button slot 0..6
    std::uint8_t EventCount;  // 0..40
    std::uint8_t CheckByte;   // EventCount ^ kCheckByteConstant
    std::uint8_t PressMask[5];
    std::uint8_t Events[kMaxEventCount];

    constexpr FunctionKind KindGroup() const { return FunctionKindOf(Kind); }
    constexpr bool IsPress(std::size_t event) const { return (PressMask[event / 8] >> (event % 8)) & 1; }
    constexpr void SetPress(std::size_t event, bool press)
    {
        const auto bit = static_cast<std::uint8_t>(1u << (event % 8));
        PressMask[event / 8] =
            static_cast<std::uint8_t>(press ? PressMask[event / 8] | bit : PressMask[event / 8] & ~bit);
    }
};

// Zeroes the event part of an action, its button slot and check byte included.
constexpr void ClearEvents(ButtonAction& action)
{
    action.ButtonIndex = 0;
    action.EventCount = 0;
    action.CheckByte = 0;
    std::fill(std::begin(action.PressMask), std::end(action.PressMask), 0);
    std::fill(std::begin(action.Events), std::end(action.Events), 0);
}

// Adds one event; ignored once the action holds the most events it can.
constexpr void AppendEvent(ButtonAction& action, std::uint8_t code, bool press)
{
    if (action.EventCount >= kMaxEventCount)
        return;
    action.Events[action.EventCount] = code;
    action.SetPress(action.EventCount, press);
    ++action.EventCount;
}

struct ButtonRecord {
    Utf16Text<16> Label; // macro name, or the modifier flags of a key combination
    std::uint8_t RepeatCount;
    std::uint8_t DelayOn;
    std::uint8_t RepeatMode1;
    std::uint8_t RepeatMode2;
    std::uint8_t RepeatMode3;
    ButtonAction Action;
};

struct CpiLevel {
    std::uint8_t Enabled;
    std::uint8_t R;
    std::uint8_t G;
    std::uint8_t B;
    std::uint8_t CpiIndex;
};

struct ProfileRecord {
    Utf16Text<21> ProfileName;
    Utf16Text<521> GameExePath;
    ButtonRecord ButtonSlots[kButtonCount];
    std::uint8_t ReportRate;
    std::uint8_t CurrentCpiLevel;
    std::uint8_t MotionWakeup;
    std::uint8_t BatteryLowLevel;
    std::uint8_t LightMode;
    std::uint8_t BreathSpeed;
    std::uint8_t Brightness;
    std::uint8_t ProfileColor[3];
    CpiLevel CpiLevels[kCpiLevelCount];
    S32Le PointerSpeed;
    std::uint8_t EnhancePointerPrecision;
    S32Le DoubleClickTime;
    S32Le WheelScrollLines;
    std::uint8_t ScrollOnePage;
    S32Le PointerTrailLength;
    std::uint8_t PointerTrails;
    U16Le Checksum;
};

// The checksum covers everything before it.
inline constexpr std::size_t kProfileChecksumSpan = 1759;

static_assert(sizeof(ButtonAction) == 51);
static_assert(offsetof(ButtonAction, Kind) == 0);
static_assert(offsetof(ButtonAction, FunctionId) == 1);
static_assert(offsetof(ButtonAction, SingleKey) == 2);
static_assert(offsetof(ButtonAction, ButtonIndex) == 3);
static_assert(offsetof(ButtonAction, EventCount) == 4);
static_assert(offsetof(ButtonAction, CheckByte) == 5);
static_assert(offsetof(ButtonAction, PressMask) == 6);
static_assert(offsetof(ButtonAction, Events) == 11);

static_assert(sizeof(ButtonRecord) == 88);
static_assert(offsetof(ButtonRecord, Label) == 0);
static_assert(offsetof(ButtonRecord, RepeatCount) == 32);
static_assert(offsetof(ButtonRecord, DelayOn) == 33);
static_assert(offsetof(ButtonRecord, RepeatMode1) == 34);
static_assert(offsetof(ButtonRecord, RepeatMode2) == 35);
static_assert(offsetof(ButtonRecord, RepeatMode3) == 36);
static_assert(offsetof(ButtonRecord, Action) == 37);

static_assert(sizeof(CpiLevel) == 5);
static_assert(offsetof(CpiLevel, Enabled) == 0);
static_assert(offsetof(CpiLevel, R) == 1);
static_assert(offsetof(CpiLevel, G) == 2);
static_assert(offsetof(CpiLevel, B) == 3);
static_assert(offsetof(CpiLevel, CpiIndex) == 4);

static_assert(sizeof(ProfileRecord) == 1761);
static_assert(offsetof(ProfileRecord, ProfileName) == 0);
static_assert(offsetof(ProfileRecord, GameExePath) == 42);
static_assert(offsetof(ProfileRecord, ButtonSlots) == 1084);
static_assert(offsetof(ProfileRecord, ReportRate) == 1700);
static_assert(offsetof(ProfileRecord, CurrentCpiLevel) == 1701);
static_assert(offsetof(ProfileRecord, MotionWakeup) == 1702);
static_assert(offsetof(ProfileRecord, BatteryLowLevel) == 1703);
static_assert(offsetof(ProfileRecord, LightMode) == 1704);
static_assert(offsetof(ProfileRecord, BreathSpeed) == 1705);
static_assert(offsetof(ProfileRecord, Brightness) == 1706);
static_assert(offsetof(ProfileRecord, ProfileColor) == 1707);
static_assert(offsetof(ProfileRecord, CpiLevels) == 1710);
static_assert(offsetof(ProfileRecord, PointerSpeed) == 1740);
static_assert(offsetof(ProfileRecord, EnhancePointerPrecision) == 1744);
static_assert(offsetof(ProfileRecord, DoubleClickTime) == 1745);
static_assert(offsetof(ProfileRecord, WheelScrollLines) == 1749);
static_assert(offsetof(ProfileRecord, ScrollOnePage) == 1753);
static_assert(offsetof(ProfileRecord, PointerTrailLength) == 1754);
static_assert(offsetof(ProfileRecord, PointerTrails) == 1758);
static_assert(offsetof(ProfileRecord, Checksum) == kProfileChecksumSpan);

// The records are copied as raw bytes to files and reports.
static_assert(std::is_trivially_copyable_v<ProfileRecord> && std::is_standard_layout_v<ProfileRecord>);
