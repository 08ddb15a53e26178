/*
 * Checks an entry against the configured receiver in a fixed order: vendor, product, descriptor
 * error, then signature. The first mismatch is returned as text.
 */
#include "device/ReceiverMatch.h"

#include <cstdio>

namespace {

std::string IdDiffers(const char* what, std::uint16_t actual, std::uint16_t wanted)
{
    return std::string(what) + ' ' + UsageHex(actual) + " is not " + UsageHex(wanted);
}

} // namespace

std::string VendorProduct(const ReceiverIdentity& identity)
{
    char text[16];
    // %04X pads each id to four upper-case hex digits. The nine characters and the terminator fit
    // in 16 bytes.
    std::snprintf(text, sizeof text, "%04X:%04X", identity.vendorId, identity.productId);
    return text;
}

std::string ReceiverMismatch(const HidDeviceEntry& entry, const ReceiverIdentity& identity)
{
    if (entry.vendorId != identity.vendorId)
        return IdDiffers("vendor", entry.vendorId, identity.vendorId);
    if (entry.productId != identity.productId)
        return IdDiffers("product", entry.productId, identity.productId);
    if (!entry.descriptorError.empty())
        return "report descriptor: " + entry.descriptorError;
    return SignatureMismatch(entry.caps);
}
