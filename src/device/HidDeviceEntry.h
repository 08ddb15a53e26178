#pragma once

#include "device/ReportDescriptor.h"

#include <cstdint>
#include <string>

// One HID device as Windows would list it: a device node and one of its top-level collections,
// with the capabilities Windows would report for that collection.
struct HidDeviceEntry {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    TopLevelCollection caps;
    std::string descriptorError;  // why the report descriptor gave no capabilities
};
