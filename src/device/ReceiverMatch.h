#pragma once

#include "device/HidDeviceEntry.h"

#include <cstdint>
#include <string>

inline constexpr std::uint16_t ReceiverUsagePage = 0xF1F2;
inline constexpr std::uint16_t ReceiverUsage = 0xF1F2;
inline constexpr std::uint16_t ReceiverInputReportLength = 6;
inline constexpr std::uint16_t ReceiverOutputReportLength = 7;

struct ReceiverIdentity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// The first reason why the entry is not the receiver, or an empty text when it is.
std::string ReceiverMismatch(const HidDeviceEntry& entry, const ReceiverIdentity& identity);

inline bool IsReceiver(const HidDeviceEntry& entry, const ReceiverIdentity& identity)
{
    return ReceiverMismatch(entry, identity).empty();
}
