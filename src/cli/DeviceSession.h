#pragma once

#include "CliOptions.h"

#include "device/DeviceLink.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceReports.h"
#include "device/HidController.h"
#include "platform/AppFolders.h"
#include "platform/PointerSettings.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class VirtualReceiver;

// The tool has no window: it says when the receiver goes away under a running command, and
// passes on what the window's battery display would show.
class CliDeviceView final : public NullDeviceLinkView {
public:
    void UpdateConnectionState(bool receiverPresent) override;
    void ShowBattery(const BatteryDisplay& battery) override;

    bool reportRemoval = true;
    std::function<void(const BatteryDisplay&)> batteryShown;
};

// Everything the device commands share within one run of the tool: the settings, the profiles,
// the HID controller (hidapi, or the virtual receiver when asked) and the device link. One per
// process, so that `receiver-state` sees what the command it ran did to the virtual receiver.
class DeviceSession {
    bool appMade_; // the application comes first and goes last

public:
    static DeviceSession& Get(const CliOptions& options);

    // Claims the first matching receiver; false when there is none.
    bool Connect();

    AppFolders folders;
    AppSettings settings;
    ProfileSet profiles;
    CliDeviceView view;
    std::unique_ptr<HidController> hid;
    VirtualReceiver* virtualReceiver = nullptr; // owned by hid
    std::unique_ptr<PointerSettings> pointer;
    std::unique_ptr<DeviceReports> reports;
    // Told of each receiver report before it is handled.
    std::function<void(const InputReportData&)> reportWatcher;
    std::unique_ptr<DeviceLink> link;

private:
    explicit DeviceSession(const CliOptions& options);

    std::unique_ptr<DeviceReportHandler> watchedReports_;
};
