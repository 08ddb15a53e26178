#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct uhid_event;

// A HID device made through the kernel's /dev/uhid: to everything above the kernel (HID core,
// hidraw, udev, hidapi) it is a device on the bus it claims.
class UhidDevice {
public:
    struct Identity {
        std::uint16_t bus = 0;
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        std::string name;
    };

    // What the kernel tells the device; Other covers start, stop and requests already answered.
    struct Event {
        enum class Kind { Open, Close, Output, Other } kind = Kind::Other;
        std::vector<std::uint8_t> data;  // an output report, report ID first
    };

    UhidDevice() = default;
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;
    ~UhidDevice();

    // Opens /dev/uhid; false with Error() set when it cannot.
    bool OpenControl();
    int Fd() const { return fd_; }
    const std::string& Error() const { return error_; }

    bool Create(const Identity& identity, std::span<const std::uint8_t> descriptor);
    bool Destroy();
    bool IsCreated() const { return created_; }
    bool SendInput(std::span<const std::uint8_t> report);

    // One event; none when the read fails. Feature requests are refused here.
    std::optional<Event> ReadEvent();

private:
    bool Refuse(const uhid_event& request);
    bool Send(const void* event, std::size_t size);
    bool Fail(const std::string& what);

    int fd_ = -1;
    bool created_ = false;
    std::string error_;
};
