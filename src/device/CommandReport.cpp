/*
 * Builds the receiver's seven-byte output report from a command and writes report bytes as hex for
 * the log.
 */
#include "device/CommandReport.h"

#include <cstdio>

CommandReport MakeCommandReport(const Command& command)
{
    CommandReport report{};
    report.ReportId = kReceiverReportId;
    report.Code = command[0];
    // Command byte 0 is the code, and bytes 1 to 5 become the arguments.
    for (std::size_t i = 0; i < 5; ++i)
        report.Arguments[i] = command[i + 1];
    return report;
}

bool NeedsSettleTime(std::uint8_t code)
{
    const auto command = static_cast<CommandCode>(code);
    // DeviceLink pauses after only these three, once each is acknowledged.
    return command == CommandCode::LightingCommand || command == CommandCode::ButtonEndCommand
           || command == CommandCode::ButtonKeyCommand;
}

std::string FormatReportBytes(const std::uint8_t* bytes, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        if (i > 0)
            text += ' ';
        text += hex;
    }
    return text;
}

std::string FormatReport(const CommandReport& report)
{
    // Relies on the header's static_asserts: no padding and fields in order, so the struct's bytes
    // are the report's bytes.
    return FormatReportBytes(reinterpret_cast<const std::uint8_t*>(&report), sizeof report);
}
