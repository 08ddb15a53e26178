#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// How a command ended, so that a failure can be named.
struct CommandOutcome {
    enum Kind {
        Acknowledged,
        NotSent,           // no receiver, or another command still waiting
        ShortWrite,        // fewer bytes written than the report has
        ReceiverRemoved,   // gone before the write or during the wait
        NoAcknowledgement, // nothing answered within the time-out
        WrongAnswer,       // only reports of other command codes came back
        Interrupted,       // the program is ending
    };

    Kind Result = Acknowledged;
    int BytesWritten = 0;               // with ShortWrite
    int ReportLength = 0;               // with ShortWrite
    std::optional<std::uint8_t> Answer; // the last other command code the receiver sent in the wait
    std::uint8_t Code = 0;              // the command's own code
    int TimeoutMs = 0;                  // with NoAcknowledgement and WrongAnswer
};

// "no acknowledgement within 3 s", "short write: 3 of 7 bytes", ...
std::string DescribeCommandOutcome(const CommandOutcome& outcome);

// Where a write of several commands stopped: "command 3 of 15 (CpiLevelCommand): no
// acknowledgement within 3 s"; number counts from 1 and outcome is the failed command's.
std::string DescribeStoppedWrite(std::size_t number, std::size_t total, const CommandOutcome& outcome);

// "CpiLevelCommand" for 178; "command 0x42" for a code that is not ours.
std::string CommandName(std::uint8_t code);
