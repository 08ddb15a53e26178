#pragma once

#include "ReceiverTransport.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct uhid_event;

// A HID device made through the kernel's /dev/uhid: to everything above the kernel (HID core,
// hidraw, udev, hidapi) it is a device on the bus it claims.
class UhidDevice : public ReceiverTransport {
public:
    struct Identity {
        std::uint16_t bus = 0;
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        std::string name;
    };

    UhidDevice(const Identity& identity, std::span<const std::uint8_t> descriptor);
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;
    ~UhidDevice() override;

    // Opens /dev/uhid; false with Error() set when it cannot.
    bool OpenControl();

    std::string Describe() const override;
    bool Arrive() override;
    bool Remove() override;
    bool Present() const override { return created_; }
    bool Send(std::span<const std::uint8_t> report) override;
    // The kernel passes a report on as it takes it.
    bool Drained() const override { return true; }
    pollfd PollFor() const override { return {fd_, POLLIN, 0}; }
    // Feature requests are refused here.
    bool OnReady(short revents) override;

private:
    bool Refuse(const uhid_event& request);
    bool Write(const void* event, std::size_t size);

    Identity identity_;
    std::vector<std::uint8_t> descriptor_;
    int fd_ = -1;
    bool created_ = false;
};
