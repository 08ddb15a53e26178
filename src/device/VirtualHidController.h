#pragma once

#include "device/HidController.h"

#include <string>
#include <vector>

class VirtualReceiver;

// The HID component over emulated devices: virtual receivers that can be plugged and unplugged,
// and inert devices that only show up in the list (another interface of the same mouse, say).
class VirtualHidController final : public HidController {
    Q_OBJECT

public:
    explicit VirtualHidController(QObject* parent = nullptr);

    // Takes ownership; raises DeviceChange as an arrival would.
    void Plug(VirtualReceiver* receiver);
    void AddInertDevice(const HidDeviceEntry& entry);

    std::vector<HidDeviceEntry> Enumerate() override;
    std::string OpenProblem(const HidDeviceEntry& entry) override;

    // The device at path opens no more, as a node without the udev rule's access does not.
    void Forbid(const std::string& path) { forbidden_.push_back(path); }

protected:
    std::unique_ptr<HidDevice> OpenDevice(const HidDeviceEntry& entry) override;

private:
    void OnRemoved(VirtualReceiver* receiver);

    std::vector<VirtualReceiver*> receivers_;
    std::vector<HidDeviceEntry> inert_;
    std::vector<std::string> forbidden_;
};
