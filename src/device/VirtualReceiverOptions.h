#pragma once

#include "device/ReceiverMatch.h"

#include <cstdint>
#include <optional>
#include <string_view>

// What --virtual-receiver=OPTIONS asks of the emulated receiver. Command numbers count every
// write from 1; 0 means the fault is off.
struct VirtualReceiverOptions {
    int latencyMs = 2;                 // acknowledgement delay
    std::optional<int> batteryReading; // battery=V: a reading every second
    int drain = 0;                     // drain=N: each battery reading N below the one before
    bool charging = false;             // a charging report every second
    bool full = false;                 // charging finished (after the first charging report)
    std::optional<int> cpiLevel;       // cpi=N: a CPI-level report when connected
    int dropCommand = 0;               // drop=N: no acknowledgement
    int lateCommand = 0;               // late=N:MS: acknowledged after MS instead
    int lateMs = 0;
    int wrongCommand = 0;                   // wrong=N: acknowledged with another code
    int shortCommand = 0;                   // short=N: the write is short
    int unplugCommand = 0;                  // unplug=N: removed while it waits
    std::optional<std::uint16_t> vendorId;  // vid=HEX: another receiver than config.ini names
    std::optional<std::uint16_t> productId; // pid=HEX

    // Its identifiers: those asked for, else the configured ones.
    ReceiverIdentity IdentityOr(const ReceiverIdentity& configured) const
    {
        return {vendorId.value_or(configured.vendorId), productId.value_or(configured.productId)};
    }
};

// "latency=2,battery=230,drop=5,vid=1234"; an empty text gives the defaults. Throws std::invalid_argument
// naming the option it cannot read.
VirtualReceiverOptions ParseVirtualReceiverOptions(std::string_view text);
