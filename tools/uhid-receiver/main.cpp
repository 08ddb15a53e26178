// uhid-receiver: the receiver as a kernel HID device, for testing the real HID path without
// hardware. Needs /dev/uhid (module uhid) and the right to open it.
//
// usage: uhid-receiver [--vid HEX] [--pid HEX] [--replug MS] [--descriptor FILE] [OPTIONS]
//   OPTIONS are those of --virtual-receiver (latency=2,battery=230,drop=5,unplug=8,...);
//   --replug MS brings the receiver back MS after each removal; --descriptor FILE presents
//   another device's report descriptor (a keyboard, say) in place of the receiver's.
// Standard input takes "battery V", "cpi N", "unplug" and "plug", one per line. It runs until
// SIGINT or SIGTERM.

#include "ReceiverProgram.h"
#include "UhidDevice.h"

#include <linux/input.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadDescriptor(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || bytes.empty())
        throw std::invalid_argument("--descriptor: cannot read " + path);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    ReceiverArguments arguments;
    std::vector<std::uint8_t> descriptor(std::begin(kReceiverReportDescriptor), std::end(kReceiverReportDescriptor));
    try {
        arguments =
            ParseReceiverArguments(argc, argv, "uhid", [&descriptor](const std::string& option, const auto& value) {
                if (option != "--descriptor")
                    return false;
                descriptor = ReadDescriptor(value());
                return true;
            });
    } catch (const std::invalid_argument& e) {
        std::cerr << "uhid-receiver: " << e.what() << '\n';
        return 2;
    }
    UhidDevice uhid({BUS_USB, arguments.vendorId, arguments.productId, "Quilbra receiver (uhid)"}, descriptor);
    if (!uhid.OpenControl()) {
        std::cerr << "uhid-receiver: " << uhid.Error() << '\n';
        return 1;
    }
    ReceiverPlayer player(arguments.player, uhid, std::cout);
    return RunReceiver(player, uhid, "uhid-receiver");
}
