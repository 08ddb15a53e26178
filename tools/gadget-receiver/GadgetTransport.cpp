/*
 * Acts as the device side of a USB receiver, built with configfs as a gadget of three HID
 * functions. Build defines the gadget, and Arrive binds it to a controller and opens the vendor
 * function's node. Reports queued by Send go out one at a time. The poll loop uses PollFor and
 * OnReady to learn when the host has configured the device and when it has taken each report, and
 * these moments become Opened and Sent events. Output reports read from the node become Output
 * events. Remove and the destructor close the node, clearing the queue.
 */
#include "GadgetTransport.h"

#include "device/CommandReport.h"
#include "device/ReceiverModel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Boot mouse: three buttons, X, Y and wheel, four bytes.
constexpr std::uint8_t kBootMouseDescriptor[] = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00,
    0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x03, 0x05, 0x01, 0x09, 0x30,
    0x09, 0x31, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x03, 0x81, 0x06, 0xC0, 0xC0,
};

// Boot keyboard: modifiers, a reserved byte and six keys in, eight bytes; five LEDs out, one byte.
constexpr std::uint8_t kBootKeyboardDescriptor[] = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x03, 0x95, 0x05, 0x75, 0x01,
    0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x03, 0x95, 0x06,
    0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0,
};

constexpr std::uint8_t kBootSubclass = 1;
constexpr std::uint8_t kKeyboardProtocol = 1;
constexpr std::uint8_t kMouseProtocol = 2;
constexpr char kVendorFunction[] = "vendor";
// Long enough for either a command report or a byte plus the input data.
constexpr std::uint16_t kVendorReportLength = std::max(kCommandReportLength, 1 + kInputReportDataLength);

} // namespace

GadgetTransport::GadgetTransport(const Settings& settings)
    : settings_(settings), gadget_("/sys/kernel/config/usb_gadget/quilbra-receiver")
{
}

GadgetTransport::~GadgetTransport()
{
    CloseNode();
}

bool GadgetTransport::Build()
{
    // An empty controller setting means the first one found.
    if (settings_.controller.empty()) {
        const std::optional<std::string> first = UsbGadget::FirstController();
        if (!first)
            return FailWith("no USB device controller in /sys/class/udc (module dummy_hcd)");
        settings_.controller = *first;
    }
    // Interfaces 0, 1 and 2, the vendor one between the boot interfaces.
    const UsbGadget::HidFunction functions[] = {
        {"mouse", kBootSubclass, kMouseProtocol, 4, kBootMouseDescriptor, false},
        {kVendorFunction, 0, 0, kVendorReportLength, kReceiverReportDescriptor, settings_.noOutEndpoint},
        {"keyboard", kBootSubclass, kKeyboardProtocol, 8, kBootKeyboardDescriptor, false},
    };
    const UsbGadget::Identity identity{settings_.vendorId, settings_.productId, "Quilbra", "Receiver (USB gadget)",
                                       "gadget-receiver"};
    // On failure, the result of FailWith is returned, with a hint appended.
    return gadget_.Create(identity, functions)
           || FailWith(gadget_.Error() + " (are configfs and the modules libcomposite and usb_f_hid there?)");
}

std::string GadgetTransport::Describe() const
{
    char text[160];
    // Longer text is cut at 159 characters. node_ stays empty until Arrive succeeds.
    std::snprintf(text, sizeof text, "USB gadget %04x:%04x on %s, %s, vendor interface %s", settings_.vendorId,
                  settings_.productId, settings_.controller.c_str(),
                  settings_.noOutEndpoint ? "output reports by SET_REPORT" : "output reports on the OUT endpoint",
                  node_.c_str());
    return text;
}

bool GadgetTransport::Arrive()
{
    if (!gadget_.Bind(settings_.controller))
        return FailWith(gadget_.Error());
    const std::optional<std::filesystem::path> node = gadget_.DeviceNode(kVendorFunction);
    if (!node) {
        // Unbinds on each failure after binding, so the gadget is not left bound without an open
        // node.
        gadget_.Unbind();
        return FailWith(gadget_.Error());
    }
    node_ = *node;
    // Non-blocking, so ReadOutput and WriteNext can stop at EAGAIN instead of stalling the loop.
    fd_ = open(node_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        Fail(node_.string());
        gadget_.Unbind();
        return false;
    }
    return true;
}

// The node goes with the binding, so it is closed first.
bool GadgetTransport::Remove()
{
    CloseNode();
    return gadget_.Unbind() || FailWith(gadget_.Error());
}

bool GadgetTransport::Send(std::span<const std::uint8_t> report)
{
    // Queued first, so the report waits until the host has configured the device and taken the
    // previous one.
    queue_.emplace_back(report.begin(), report.end());
    return WriteNext();
}

// Writing is only waited for while the host has yet to configure the device or to take a report:
// otherwise the node is always writable.
pollfd GadgetTransport::PollFor() const
{
    const bool waitingForHost = !configured_ || inFlight_;
    return {fd_, static_cast<short>(POLLIN | (waitingForHost ? POLLOUT : 0)), 0};
}

bool GadgetTransport::OnReady(short revents)
{
    if (revents & POLLIN && !ReadOutput())
        return false;
    if (!(revents & POLLOUT))
        return true;
    // The first writable signal means the host has configured the device, and later ones mean the
    // in-flight report was taken.
    if (!configured_) {
        configured_ = true;
        Tell(Event::Kind::Opened);
    } else if (inFlight_) {
        Tell(Event::Kind::Sent, *inFlight_);
        inFlight_.reset();
    }
    return WriteNext();
}

bool GadgetTransport::ReadOutput()
{
    std::array<std::uint8_t, 64> report;
    for (;;) {
        const ssize_t n = read(fd_, report.data(), report.size());
        // Drains every pending output report, each read holding up to 64 bytes.
        if (n > 0)
            Tell(Event::Kind::Output, std::span(report.data(), static_cast<std::size_t>(n)));
        else if (n < 0 && errno == EAGAIN)
            return true;
        else
            return Fail("reading " + node_.string());
    }
}

bool GadgetTransport::WriteNext()
{
    // At most one report is in flight at a time.
    if (!configured_ || inFlight_ || queue_.empty())
        return true;
    const std::vector<std::uint8_t>& report = queue_.front();
    const ssize_t n = write(fd_, report.data(), report.size());
    // EAGAIN leaves the report at the front of the queue for the next writable signal.
    if (n < 0 && errno == EAGAIN)
        return true;
    // A short write counts as a failure.
    if (n != static_cast<ssize_t>(report.size()))
        return Fail("writing " + node_.string());
    // Kept until the host takes it, so that the Sent event carries its bytes.
    inFlight_ = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void GadgetTransport::CloseNode()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    // Resets the state so that the next Arrive starts unconfigured. Queued and in-flight reports
    // are dropped.
    configured_ = false;
    queue_.clear();
    inFlight_.reset();
}
