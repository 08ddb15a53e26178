/*
 * Converts the parsed top-level collections of a report descriptor into HidCaps records, one per
 * collection in the same order. Each record copies the usage page, the usage, the three report
 * byte lengths and the distinct value-cap report IDs of each report type.
 */
#include "device/ReportDescriptorCaps.h"

#include "device/ReportDescriptor.h"

std::vector<HidCaps> CapsFromReportDescriptor(std::span<const std::uint8_t> descriptor)
{
    const ParsedDescriptor parsed = parseReportDescriptor(descriptor);
    std::vector<HidCaps> result;
    // A descriptor with any error yields no records at all, not even the collections read before
    // the error.
    if (!parsed.ok())
        return result;
    for (const TopLevelCollection& c : parsed.collections) {
        HidCaps caps;
        caps.usagePage = c.usagePage;
        caps.usage = c.usage;
        caps.inputReportLength = c.byteLength(ReportType::Input);
        caps.outputReportLength = c.byteLength(ReportType::Output);
        caps.featureReportLength = c.byteLength(ReportType::Feature);
        caps.inputValueReportIds = c.valueReportIds(ReportType::Input);
        caps.outputValueReportIds = c.valueReportIds(ReportType::Output);
        caps.featureValueReportIds = c.valueReportIds(ReportType::Feature);
        result.push_back(std::move(caps));
    }
    return result;
}
