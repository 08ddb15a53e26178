#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"

#include "device/ReportDescriptor.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

// Real report descriptors stay far below this (Linux refuses more than 4096 bytes); the cap keeps
// a wrong path such as a device node or a huge file from being read without end.
constexpr std::size_t kMaxDescriptorBytes = 65536;

std::vector<std::uint8_t> ReadDescriptorFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw CliError("cannot open '" + path + "'");
    std::vector<std::uint8_t> bytes(kMaxDescriptorBytes + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad() || (file.fail() && !file.eof()))
        throw CliError("cannot read '" + path + "'");
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxDescriptorBytes)
        throw CliError("'" + path + "' is larger than " + std::to_string(kMaxDescriptorBytes)
                       + " bytes, not a report descriptor");
    return bytes;
}

} // namespace

int RunDescriptorCommand(const CliOptions&, const CommandArgs& args)
{
    ExpectArgumentCount(args, 1, "descriptor");
    const std::string& path = args.front();
    const ParsedDescriptor parsed = ParseReportDescriptor(ReadDescriptorFile(path));
    if (!parsed.Ok())
        throw CliError("'" + path + "': malformed report descriptor: " + parsed.error);
    for (const TopLevelCollection& collection : parsed.collections)
        std::cout << DescribeCollection(collection) << '\n';
    return 0;
}
