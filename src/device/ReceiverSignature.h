#pragma once

#include "device/ReportDescriptor.h"

#include <cstdint>
#include <span>
#include <string>

// What a HID collection declares when it is the receiver, whatever its USB identifiers.
inline constexpr std::uint16_t kReceiverUsagePage = 0xF1F2;
inline constexpr std::uint16_t kReceiverUsage = 0xF1F2;
inline constexpr std::uint16_t kReceiverInputReportLength = 6;
inline constexpr std::uint16_t kReceiverOutputReportLength = 7;
inline constexpr std::uint8_t kReceiverReportId = 5;

// The first reason why the collection does not declare the receiver, or an empty text when it does.
std::string SignatureMismatch(const TopLevelCollection& caps);

inline bool HasReceiverSignature(const TopLevelCollection& caps)
{
    return SignatureMismatch(caps).empty();
}

// Whether any top-level collection of a well-formed report descriptor declares the receiver.
bool DescriptorHasReceiverSignature(std::span<const std::uint8_t> descriptor);
