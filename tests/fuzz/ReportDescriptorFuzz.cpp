// The HID report descriptor parser on any bytes: it must stay inside them and describe whatever
// collections it finished.
#include "FuzzSupport.h"

#include "device/ReportDescriptor.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ParsedDescriptor parsed = ParseReportDescriptor({data, size});
    for (const TopLevelCollection& collection : parsed.collections) {
        FUZZ_CHECK(DescribeCollection(collection).starts_with("collection "));
        for (const ReportType type : {ReportType::Input, ReportType::Output, ReportType::Feature}) {
            const std::vector<std::uint8_t> ids = collection.ValueReportIds(type);
            FUZZ_CHECK(std::is_sorted(ids.begin(), ids.end()));
        }
    }
    return 0;
}
