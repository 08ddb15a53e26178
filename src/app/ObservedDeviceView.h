#pragma once

#include "device/DeviceLinkView.h"

#include <functional>

// The main window's view of the receiver, with others told after it of what they follow: the
// receiver coming and going, and the battery as the window shows it.
class ObservedDeviceView final : public DeviceLinkView {
public:
    explicit ObservedDeviceView(DeviceLinkView& window) : window_(window) {}

    std::function<void(bool receiverPresent)> connectionChanged;
    std::function<void(const BatteryDisplay&)> batteryShown;

    void UpdateConnectionState(bool receiverPresent) override
    {
        window_.UpdateConnectionState(receiverPresent);
        if (connectionChanged)
            connectionChanged(receiverPresent);
    }
    void ShowMainWindow(WindowShowOptions options) override { window_.ShowMainWindow(options); }
    void CloseMainWindow() override { window_.CloseMainWindow(); }
    void ShowBattery(const BatteryDisplay& battery) override
    {
        window_.ShowBattery(battery);
        if (batteryShown)
            batteryShown(battery);
    }
    void RefreshCpiLevels() override { window_.RefreshCpiLevels(); }
    void SetUiEnabled(bool enabled) override { window_.SetUiEnabled(enabled); }
    bool OfferReceiver(const HidDeviceEntry& entry) override { return window_.OfferReceiver(entry); }

private:
    DeviceLinkView& window_;
};
