#pragma once

#include "device/CommandReport.h"

#include <array>
#include <cstdint>

using InputReportData = std::array<std::uint8_t, kInputReportDataLength>;

// The receiver's own reports (battery, CPI level) and what connection changes do to them.
class DeviceReportHandler {
public:
    virtual ~DeviceReportHandler() = default;
    virtual void HandleDeviceReport(const InputReportData& report) = 0;
    virtual void ReceiverConnected() = 0;
    virtual void ReceiverLost() = 0;
};
