#pragma once

#include "ReceiverTransport.h"
#include "UsbGadget.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The receiver as a USB device: a composite gadget with a boot mouse, the receiver's vendor
// interface and a boot keyboard, as a real receiver has them. Reports travel through the vendor
// function's /dev/hidgN. The device arrives and goes by binding the gadget to its controller and
// unbinding it, which the host sees as a plug and an unplug.
//
// What f_hid (Linux 6.1) does that shapes this:
// - /dev/hidgN is made when the gadget is bound and removed when it is unbound, so it is opened
//   after each bind and closed before each unbind.
// - It holds one input report at a time, until the host polls the endpoint; usbhid polls only
//   while a program holds the interface open, and drops what arrives in the first 50 ms after
//   an open (so the report that waited is lost). Writes do not block; the node turns writable
//   again when the host took the report, or when the host configured the device after a bind.
class GadgetTransport : public ReceiverTransport {
public:
    struct Settings {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        std::string controller;     // a USB device controller; the first when empty
        bool noOutEndpoint = false; // the host sends output reports as SET_REPORT
    };

    explicit GadgetTransport(const Settings& settings);
    GadgetTransport(const GadgetTransport&) = delete;
    GadgetTransport& operator=(const GadgetTransport&) = delete;
    ~GadgetTransport() override;

    // Makes the gadget in configfs, not bound yet; false with Error() set.
    bool Build();

    std::string Describe() const override;
    bool Arrive() override;
    bool Remove() override;
    bool Present() const override { return fd_ >= 0; }
    bool Send(std::span<const std::uint8_t> report) override;
    bool Drained() const override { return queue_.empty() && !inFlight_; }
    pollfd PollFor() const override;
    // The host configuring the device opens it; a report in flight has left once the host took it.
    bool OnReady(short revents) override;

private:
    bool ReadOutput();
    bool WriteNext();
    void CloseNode();

    Settings settings_;
    UsbGadget gadget_;
    std::filesystem::path node_;
    int fd_ = -1;
    bool configured_ = false;
    // f_hid holds one input report at a time until the host polls for it; the rest wait here.
    std::deque<std::vector<std::uint8_t>> queue_;
    std::optional<std::vector<std::uint8_t>> inFlight_;
};
