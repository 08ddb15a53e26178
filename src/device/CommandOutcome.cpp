/*
 * Turns a command's outcome into readable text. Each result kind gets a phrase, filled in with the
 * byte counts, the time-out and the codes. A prefix can give the stopped command's place in a
 * longer write. Known codes print as their names, and any other code prints in hex.
 */
#include "device/CommandOutcome.h"

#include "device/CommandReport.h"

#include <cstdio>

namespace {

std::string Hex(std::uint8_t code)
{
    // "0x", two digits and the terminator need five bytes, so eight leaves room.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

// Whole seconds when the time-out is a whole number of them, as the default 3000 ms is.
std::string Duration(int ms)
{
    // Example: 3000 gives "3 s", 2500 gives "2500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

std::string DescribeCommandOutcome(const CommandOutcome& o)
{
    switch (o.Result) {
    case CommandOutcome::Acknowledged:
        return "acknowledged";
    case CommandOutcome::NotSent:
        return "not sent: no receiver, or another command still waiting";
    case CommandOutcome::ShortWrite:
        return "short write: " + std::to_string(o.BytesWritten) + " of " + std::to_string(o.ReportLength) + " bytes";
    case CommandOutcome::ReceiverRemoved:
        return "the receiver was removed";
    case CommandOutcome::NoAcknowledgement:
        return "no acknowledgement within " + Duration(o.TimeoutMs);
    case CommandOutcome::WrongAnswer:
        // WaitEnd chooses WrongAnswer only when Answer holds a value, so the 0 fallback is not
        // what shows there.
        return "wrong answer " + Hex(o.Answer.value_or(0)) + " instead of " + Hex(o.Code)
               + ", no acknowledgement within " + Duration(o.TimeoutMs);
    case CommandOutcome::Interrupted:
        return "interrupted: the program is ending";
    }
    // Reached only for a Kind outside the enumerators, which yields an empty string.
    return {};
}

std::string DescribeStoppedWrite(std::size_t number, std::size_t total, const CommandOutcome& outcome)
{
    return "command " + std::to_string(number) + " of " + std::to_string(total) + " (" + CommandName(outcome.Code)
           + "): " + DescribeCommandOutcome(outcome);
}

std::string CommandName(std::uint8_t code)
{
    // A byte that matches no enumerator falls past the switch to the hex form.
    switch (static_cast<CommandCode>(code)) {
    case CommandCode::LightingCommand:
        return "LightingCommand";
    case CommandCode::ButtonDataCommand:
        return "ButtonDataCommand";
    case CommandCode::ButtonEndCommand:
        return "ButtonEndCommand";
    case CommandCode::ButtonKeyCommand:
        return "ButtonKeyCommand";
    case CommandCode::CpiLevelCommand:
        return "CpiLevelCommand";
    }
    // Example: 66 gives "command 0x42".
    return "command " + Hex(code);
}
