#pragma once

#include "device/HidDevice.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The HID component: lists the devices, claims and releases them, and raises the arrival,
// removal and input-report events on the UI thread.
class HidController : public QObject {
    Q_OBJECT

public:
    using DeviceTest = std::function<bool(const HidDeviceEntry&)>;

    ~HidController() override;

    // Every HID device now present, one entry per top-level collection.
    virtual std::vector<HidDeviceEntry> Enumerate() = 0;
    // Why the program may not open the device, or an empty text when it may (the udev rule grants
    // it for the receiver); kNoPermission when access is refused.
    virtual std::string OpenProblem(const HidDeviceEntry& entry) = 0;
    bool CanOpen(const HidDeviceEntry& entry) { return OpenProblem(entry).empty(); }

    // Offers each device not yet claimed to the test and claims the first it accepts and that
    // opens. device is left untouched when none is claimed.
    bool Claim(HidDevice*& device, const DeviceTest& test);
    void Release(HidDevice*& device);

signals:
    void DeviceChange();
    void DeviceData(HidDevice* device, quint8 reportId, QByteArray data);

protected:
    explicit HidController(QObject* parent) : QObject(parent) {}

    // nullptr when the device cannot be opened (gone, or no access).
    virtual std::unique_ptr<HidDevice> OpenDevice(const HidDeviceEntry& entry) = 0;

    // Called when the system reports that the device at path has gone.
    void MarkPathUnplugged(const std::string& path);

private:
    bool IsClaimed(const std::string& path) const;

    std::vector<std::unique_ptr<HidDevice>> claimed_;
};
