// uhid-receiver: the receiver as a kernel HID device, for testing the real HID path without
// hardware. Needs /dev/uhid (module uhid) and the right to open it.
//
// usage: uhid-receiver [--vid HEX] [--pid HEX] [--replug MS] [OPTIONS]
//   OPTIONS are those of --virtual-receiver (latency=2,battery=230,drop=5,unplug=8,...);
//   --replug MS brings the receiver back MS after each removal.
// Standard input takes "battery V", "cpi N", "unplug" and "plug", one per line. It runs until
// SIGINT or SIGTERM.

#include "ReceiverProgram.h"
#include "UhidDevice.h"

#include <linux/input.h>

#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    ReceiverArguments arguments;
    try {
        arguments = ParseReceiverArguments(argc, argv, "uhid");
    } catch (const std::invalid_argument& e) {
        std::cerr << "uhid-receiver: " << e.what() << '\n';
        return 2;
    }
    UhidDevice uhid({BUS_USB, arguments.vendorId, arguments.productId, "Quilbra receiver (uhid)"},
                    kReceiverReportDescriptor);
    if (!uhid.OpenControl()) {
        std::cerr << "uhid-receiver: " << uhid.Error() << '\n';
        return 1;
    }
    ReceiverPlayer player(arguments.player, uhid, std::cout);
    return RunReceiver(player, uhid, "uhid-receiver");
}
