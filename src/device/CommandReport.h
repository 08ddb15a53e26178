#pragma once

#include "device/ReceiverSignature.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The receiver's seven-byte output report and the first bytes of its input reports.

inline constexpr std::size_t kCommandReportLength = 7;   // report ID, code, five arguments
inline constexpr std::size_t kInputReportDataLength = 5; // after the report ID

enum class CommandCode : std::uint8_t {
    LightingCommand = 49,
    ButtonDataCommand = 81,
    ButtonEndCommand = 82,
    ButtonKeyCommand = 83,
    CpiLevelCommand = 178,
};

// First data byte of the reports the receiver sends on its own.
enum class DeviceReportCode : std::uint8_t {
    BatteryReport = 117,
    CpiLevelReport = 118,
};

// The byte a code is in a command or a report.
constexpr std::uint8_t ByteOf(CommandCode code)
{
    return static_cast<std::uint8_t>(code);
}
constexpr std::uint8_t ByteOf(DeviceReportCode code)
{
    return static_cast<std::uint8_t>(code);
}

// Second data byte of a BatteryReport that is no reading.
inline constexpr std::uint8_t kChargingReading = 0;
inline constexpr std::uint8_t kChargingFinishedReading = 255;

// Button data starts with ButtonIndex, EventCount, CheckByte and PressMask; the events follow.
inline constexpr std::size_t kButtonDataHeader = 8;

// Code and five arguments: what a command is, before it becomes a report.
using Command = std::array<std::uint8_t, 6>;

struct CommandReport {
    std::uint8_t ReportId;
    std::uint8_t Code;
    std::uint8_t Arguments[5];
};
static_assert(sizeof(CommandReport) == kCommandReportLength);
static_assert(offsetof(CommandReport, ReportId) == 0);
static_assert(offsetof(CommandReport, Code) == 1);
static_assert(offsetof(CommandReport, Arguments) == 2);

CommandReport MakeCommandReport(const Command& command);

// Commands after which the receiver needs a pause before it takes the next one.
bool NeedsSettleTime(std::uint8_t code);

// "05 b2 00 09 00 00 04": two lower-case hex digits per byte, space-separated.
std::string FormatReportBytes(const std::uint8_t* bytes, std::size_t length);
std::string FormatReport(const CommandReport& report);
