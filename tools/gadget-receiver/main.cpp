// gadget-receiver: the receiver as a USB device, for testing the real USB path without hardware.
// It makes a composite USB gadget in configfs (a boot mouse, the receiver's vendor interface and a
// boot keyboard) and binds it to a USB device controller; with dummy_hcd that controller is
// wired to a host controller of the same kernel, where usbhid, hidraw and udev take the device.
// Needs root, configfs on /sys/kernel/config and the modules libcomposite, usb_f_hid and dummy_hcd.
//
// usage: gadget-receiver [--vid HEX] [--pid HEX] [--replug MS] [--udc NAME] [--no-out-endpoint]
//                        [OPTIONS]
//   OPTIONS are those of --virtual-receiver (latency=2,battery=230,drop=5,unplug=8,...);
//   --replug MS brings the receiver back MS after each removal (an unbind from the controller);
//   --udc NAME binds to that controller instead of the first; --no-out-endpoint leaves the vendor
//   interface without an interrupt OUT endpoint, so the host sends output reports as SET_REPORT
//   requests on the control pipe.
// Standard input takes "battery V", "cpi N", "unplug" and "plug", one per line. It runs until
// SIGINT or SIGTERM and takes the gadget down then.

#include "GadgetTransport.h"
#include "ReceiverProgram.h"

#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    ReceiverArguments arguments;
    GadgetTransport::Settings settings;
    try {
        arguments =
            ParseReceiverArguments(argc, argv, "a USB gadget", [&](const std::string& option, const auto& value) {
                if (option == "--udc")
                    settings.controller = value();
                else if (option == "--no-out-endpoint")
                    settings.noOutEndpoint = true;
                else
                    return false;
                return true;
            });
    } catch (const std::invalid_argument& e) {
        std::cerr << "gadget-receiver: " << e.what() << '\n';
        return 2;
    }
    settings.vendorId = arguments.vendorId;
    settings.productId = arguments.productId;
    GadgetTransport gadget(settings);
    if (!gadget.Build()) {
        std::cerr << "gadget-receiver: " << gadget.Error() << '\n';
        return 1;
    }
    ReceiverPlayer player(arguments.player, gadget, std::cout);
    return RunReceiver(player, gadget, "gadget-receiver");
}
