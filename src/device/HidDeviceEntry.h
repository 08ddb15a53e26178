#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the receiver test needs to know of one top-level collection: the figures Windows gives
// as HIDP_CAPS and through HidP_GetValueCaps, lengths counting the report ID byte.
struct HidCaps {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint16_t inputReportLength = 0;
    std::uint16_t outputReportLength = 0;
    std::uint16_t featureReportLength = 0;
    std::vector<std::uint8_t> inputValueReportIds;  // distinct, ascending
    std::vector<std::uint8_t> outputValueReportIds;
    std::vector<std::uint8_t> featureValueReportIds;
};

// One HID device as Windows would list it: a device node and one of its top-level collections.
struct HidDeviceEntry {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    HidCaps caps;
};
