#pragma once

#include "device/HidDeviceEntry.h"

#include <cstdint>
#include <span>
#include <vector>

// The capabilities of each top-level collection, in descriptor order; none for a descriptor
// that cannot be understood.
std::vector<HidCaps> CapsFromReportDescriptor(std::span<const std::uint8_t> descriptor);
