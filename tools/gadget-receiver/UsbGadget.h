#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A composite USB device made in configfs (usb_gadget, module libcomposite) from HID functions
// (module usb_f_hid), bound to a USB device controller. It takes down what it made when it goes.
class UsbGadget {
public:
    struct Identity {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        std::string manufacturer;
        std::string product;
        std::string serialNumber;
    };
    struct HidFunction {
        std::string name;          // its folder is functions/hid.NAME
        std::uint8_t subclass = 0; // 1: boot interface
        std::uint8_t protocol = 0; // of a boot interface: 1 keyboard, 2 mouse
        // The longest report with its ID; it is also the endpoints' packet size.
        std::uint16_t reportLength = 0;
        std::span<const std::uint8_t> descriptor;
        // Output reports come as SET_REPORT requests on the control pipe, not on an OUT endpoint.
        bool noOutEndpoint = false;
    };

    explicit UsbGadget(std::filesystem::path folder);
    UsbGadget(const UsbGadget&) = delete;
    UsbGadget& operator=(const UsbGadget&) = delete;
    ~UsbGadget();

    // One configuration with the functions as its interfaces, numbered in the order given.
    // False with Error() set when configfs refused a step.
    bool Create(const Identity& identity, std::span<const HidFunction> functions);
    bool Bind(const std::string& controller);
    bool Unbind();
    // The gadget side of a function, /dev/hidgN; the node is there while the gadget is bound.
    std::optional<std::filesystem::path> DeviceNode(std::string_view function);
    const std::string& Error() const { return error_; }

    // The first USB device controller the kernel has (dummy_udc.0 with dummy_hcd), if any.
    static std::optional<std::string> FirstController();

private:
    bool MakeFolder(const std::filesystem::path& path);
    bool Link(const std::filesystem::path& target, const std::filesystem::path& link);
    // Each attribute takes one write(): configfs keeps only the last piece of a split one.
    bool Write(const std::filesystem::path& attribute, std::span<const std::uint8_t> bytes);
    bool Write(const std::filesystem::path& attribute, std::string_view text);
    bool Fail(const std::string& what);

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> made_; // removed in the reverse order
    bool bound_ = false;
    std::string error_;
};
