#pragma once

#include "device/HidController.h"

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
    bool CanOpen(const HidDeviceEntry&) override { return true; }

protected:
    std::unique_ptr<HidDevice> OpenDevice(const HidDeviceEntry& entry) override;

private:
    void OnRemoved(VirtualReceiver* receiver);

    std::vector<VirtualReceiver*> receivers_;
    std::vector<HidDeviceEntry> inert_;
};
