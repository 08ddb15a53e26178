#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What Windows reports for a HID device (HIDP_CAPS and HidP_GetValueCaps), worked out from the
// raw report descriptor, because Linux gives us only the descriptor.

// In HIDP_REPORT_TYPE order.
enum class ReportType { Input = 0, Output = 1, Feature = 2 };
inline constexpr std::size_t kReportTypeCount = 3;

// One Variable main item of more than one bit that has a usage.
struct ValueCap {
    ReportType type = ReportType::Input;
    std::uint8_t reportId = 0; // 0 when the descriptor has no Report ID items
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0; // the item's first Usage (or Usage Minimum)
    std::uint32_t bitSize = 0;
    std::uint32_t reportCount = 0;
    std::int32_t logicalMin = 0;
    std::int32_t logicalMax = 0;
    std::int32_t physicalMin = 0;
    std::int32_t physicalMax = 0;
};

struct TopLevelCollection {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    // The report ID byte is always counted, as Windows does; 0 = no report of that type.
    std::array<std::uint16_t, kReportTypeCount> reportByteLength{};
    std::vector<ValueCap> valueCaps; // in descriptor order

    std::uint16_t ByteLength(ReportType type) const { return reportByteLength[static_cast<std::size_t>(type)]; }
    // The distinct report IDs of the value caps of one report type, ascending.
    std::vector<std::uint8_t> ValueReportIds(ReportType type) const;
};

struct ParsedDescriptor {
    std::vector<TopLevelCollection> collections; // in descriptor order
    std::string error;                           // empty when the whole descriptor was understood

    bool Ok() const { return error.empty(); }
};

// Never reads outside bytes; a malformed descriptor gives an error naming the byte offset.
ParsedDescriptor ParseReportDescriptor(std::span<const std::uint8_t> bytes);

// "0xF1F2": four upper-case hex digits, as usages are written in this program's output.
std::string UsageHex(std::uint16_t value);

// "collection usage_page=0xF1F2 usage=0xF1F2 input_len=6 ... feature_value_ids=": the form in which
// users and support compare a device's declaration with what Windows reports for it.
std::string DescribeCollection(const TopLevelCollection& collection);
