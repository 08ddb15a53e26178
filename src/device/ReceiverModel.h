#pragma once

#include "device/DeviceReportHandler.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiverOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The receiver's descriptor: vendor collection 0xF1F2 with report 5, five input bytes and six
// output bytes.
inline constexpr std::uint8_t kReceiverReportDescriptor[] = {
    0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01, 0x85, 0x05, 0x15, 0x00, 0x26, 0xFF, 0x00,
    0x75, 0x08, 0x95, 0x05, 0x09, 0x01, 0x81, 0x02, 0x95, 0x06, 0x09, 0x02, 0x91, 0x02, 0xC0,
};

// How the receiver behaves, apart from any clock or transport: what it answers to each output
// report (faults included) and the reports it sends on its own. The virtual receiver plays it on
// the event loop; tools/uhid-receiver plays it through the kernel's uhid.
class ReceiverModel {
public:
    static constexpr int kReportIntervalMs = 1000;

    // What the receiver does some time after it took a report: answer, or go away.
    struct Reply {
        int afterMs = 0;
        bool removal = false;
        InputReportData report{};
    };
    struct Outcome {
        int bytesTaken = 0;
        std::optional<Reply> reply;
    };

    explicit ReceiverModel(const VirtualReceiverOptions& options) : options_(options) {}

    const VirtualReceiverOptions& Options() const { return options_; }
    const ReceiverState& State() const { return state_; }
    int CommandsReceived() const { return commandCount_; }

    Outcome Take(std::span<const std::uint8_t> report);

    // The program opened it: the CPI level it reports at once, then the first scheduled reports.
    std::vector<InputReportData> Opened();
    // Whether it reports every kReportIntervalMs while open, and what it reports then.
    bool HasSchedule() const;
    std::vector<InputReportData> ScheduledReports();

private:
    VirtualReceiverOptions options_;
    ReceiverState state_;
    int commandCount_ = 0;
    bool chargingSent_ = false;
};

// A report the receiver sends on its own (battery, CPI level): its first two data bytes.
InputReportData MakeDeviceReport(std::uint8_t kind, std::uint8_t value);
