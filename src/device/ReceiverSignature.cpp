/*
 * Checks a parsed top-level collection against the receiver's declared usage, report lengths and
 * report ID in a fixed order, and gives the first difference as text; an empty text means a match.
 * DescriptorHasReceiverSignature parses raw descriptor bytes and applies the same check to every
 * collection.
 */
#include "device/ReceiverSignature.h"

#include <algorithm>
#include <vector>

namespace {

std::string Differs(const char* what, std::uint16_t actual, std::uint16_t wanted)
{
    // Lengths are written in decimal, e.g. "input report length 8 is not 6".
    return std::string(what) + ' ' + std::to_string(actual) + " is not " + std::to_string(wanted);
}

std::string UsageDiffers(const char* what, std::uint16_t actual, std::uint16_t wanted)
{
    // Usages are written through UsageHex, e.g. "usage page 0xFF00 is not 0xF1F2".
    return std::string(what) + ' ' + UsageHex(actual) + " is not " + UsageHex(wanted);
}

bool HasReceiverReport(const TopLevelCollection& caps, ReportType type)
{
    const std::vector<std::uint8_t> ids = caps.ValueReportIds(type);
    // Only value caps count, so a report ID 5 that carries only one-bit or non-Variable fields
    // does not satisfy the check.
    return std::find(ids.begin(), ids.end(), kReceiverReportId) != ids.end();
}

} // namespace

std::string SignatureMismatch(const TopLevelCollection& caps)
{
    // Usage is checked before the lengths, so a foreign collection is named by its usage rather
    // than by its sizes.
    if (caps.usagePage != kReceiverUsagePage)
        return UsageDiffers("usage page", caps.usagePage, kReceiverUsagePage);
    if (caps.usage != kReceiverUsage)
        return UsageDiffers("usage", caps.usage, kReceiverUsage);
    const auto input = caps.ByteLength(ReportType::Input);
    const auto output = caps.ByteLength(ReportType::Output);
    if (input != kReceiverInputReportLength)
        return Differs("input report length", input, kReceiverInputReportLength);
    if (output != kReceiverOutputReportLength)
        return Differs("output report length", output, kReceiverOutputReportLength);
    if (!HasReceiverReport(caps, ReportType::Input))
        return "no input value report with ID 5";
    if (!HasReceiverReport(caps, ReportType::Output))
        return "no output value report with ID 5";
    return {};
}

bool DescriptorHasReceiverSignature(std::span<const std::uint8_t> descriptor)
{
    const ParsedDescriptor parsed = ParseReportDescriptor(descriptor);
    // A descriptor with any parse error gives false, even if an earlier collection matched.
    return parsed.Ok() && std::any_of(parsed.collections.begin(), parsed.collections.end(), HasReceiverSignature);
}
