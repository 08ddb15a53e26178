/*
 * The constructor returns early when a udev step fails, leaving the remaining handles null. The
 * notifier's activations run OnUdevEvent.
 */
#pragma once

#include "device/HidController.h"

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

// HID access through hidapi (hidraw backend); arrival and removal from a libudev monitor.
class HidapiController final : public HidController {
    Q_OBJECT

public:
    explicit HidapiController(QObject* parent = nullptr);
    ~HidapiController() override;

    std::vector<HidDeviceEntry> Enumerate() override;
    std::string OpenProblem(const HidDeviceEntry& entry) override;

protected:
    std::unique_ptr<HidDevice> OpenDevice(const HidDeviceEntry& entry) override;

private:
    void OnUdevEvent();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    // Null when setup stopped early. The destructor deletes it and unrefs only what was created.
    QSocketNotifier* notifier_ = nullptr;
};
