#pragma once

#include "device/ReportDescriptor.h"

#include <cstdint>
#include <string>
#include <string_view>

// Why a device cannot be opened when access to it is refused.
inline constexpr std::string_view kNoPermission = "no permission";

// One HID device as Windows would list it: a device node and one of its top-level collections,
// with the capabilities Windows would report for that collection.
struct HidDeviceEntry {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    TopLevelCollection caps;
    std::string descriptorError; // why the report descriptor gave no capabilities
    std::string product;         // the product name the device gives, to name it to the user
};
