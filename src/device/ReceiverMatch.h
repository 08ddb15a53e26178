#pragma once

#include "device/HidDeviceEntry.h"
#include "device/ReceiverSignature.h"
#include "profiles/AppSettings.h"

#include <cstdint>
#include <string>

struct ReceiverIdentity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const ReceiverIdentity&) const = default;
};

// "VID" and "PID" of config.ini.
inline ReceiverIdentity ConfiguredIdentity(const AppSettings& settings)
{
    return {static_cast<std::uint16_t>(settings.VendorId), static_cast<std::uint16_t>(settings.ProductId)};
}

inline ReceiverIdentity IdentityOf(const HidDeviceEntry& entry)
{
    return {entry.vendorId, entry.productId};
}

// "1209:0001", as lsusb and `quilbra-mousectl use-receiver` write identifiers.
std::string VendorProduct(const ReceiverIdentity& identity);

// The first reason why the entry is not the receiver, or an empty text when it is.
std::string ReceiverMismatch(const HidDeviceEntry& entry, const ReceiverIdentity& identity);

inline bool IsReceiver(const HidDeviceEntry& entry, const ReceiverIdentity& identity)
{
    return ReceiverMismatch(entry, identity).empty();
}

// A device that looks like the receiver (its identifiers or its signature) but cannot be opened.
struct UnopenedReceiver {
    HidDeviceEntry entry;
    std::string problem; // kNoPermission or the system's reason
};

// A device that declares the receiver but carries other identifiers than the configured ones:
// the receiver of another batch, which the user may take into use.
inline bool IsSignatureCandidate(const HidDeviceEntry& entry, const ReceiverIdentity& identity)
{
    return entry.descriptorError.empty() && HasReceiverSignature(entry.caps) && IdentityOf(entry) != identity;
}
