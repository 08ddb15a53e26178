#include "device/ReceiverMatch.h"

#include "device/CommandReport.h"
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <vector>

namespace {

std::string Differs(const char* what, std::uint16_t actual, std::uint16_t wanted, bool hex)
{
    const auto show = [hex](std::uint16_t v) { return hex ? UsageHex(v) : std::to_string(v); };
    return std::string(what) + ' ' + show(actual) + " is not " + show(wanted);
}

bool HasReceiverReport(const TopLevelCollection& caps, ReportType type)
{
    const std::vector<std::uint8_t> ids = caps.ValueReportIds(type);
    return std::find(ids.begin(), ids.end(), ReceiverReportId) != ids.end();
}

} // namespace

std::string ReceiverMismatch(const HidDeviceEntry& entry, const ReceiverIdentity& identity)
{
    const TopLevelCollection& caps = entry.caps;
    if (entry.vendorId != identity.vendorId)
        return Differs("vendor", entry.vendorId, identity.vendorId, true);
    if (entry.productId != identity.productId)
        return Differs("product", entry.productId, identity.productId, true);
    if (!entry.descriptorError.empty())
        return "report descriptor: " + entry.descriptorError;
    if (caps.usagePage != ReceiverUsagePage)
        return Differs("usage page", caps.usagePage, ReceiverUsagePage, true);
    if (caps.usage != ReceiverUsage)
        return Differs("usage", caps.usage, ReceiverUsage, true);
    const auto input = caps.ByteLength(ReportType::Input);
    const auto output = caps.ByteLength(ReportType::Output);
    if (input != ReceiverInputReportLength)
        return Differs("input report length", input, ReceiverInputReportLength, false);
    if (output != ReceiverOutputReportLength)
        return Differs("output report length", output, ReceiverOutputReportLength, false);
    if (!HasReceiverReport(caps, ReportType::Input))
        return "no input value report with ID 5";
    if (!HasReceiverReport(caps, ReportType::Output))
        return "no output value report with ID 5";
    return {};
}
