#pragma once

#include "device/HidDeviceEntry.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <span>

// A HID device the program holds: written from the UI thread, its input reports delivered there.
class HidDevice : public QObject {
    Q_OBJECT

public:
    explicit HidDevice(HidDeviceEntry entry) : entry_(std::move(entry)) {}

    const HidDeviceEntry& Entry() const { return entry_; }
    const TopLevelCollection& Capabilities() const { return entry_.caps; }
    std::uint16_t VendorId() const { return entry_.vendorId; }
    std::uint16_t ProductId() const { return entry_.productId; }

    bool IsPluggedIn() const { return pluggedIn_; }
    bool IsClaimed() const { return claimed_; }

    // Writes one output report; the number of bytes written, or -1 when the device is gone.
    virtual int WriteReport(std::span<const std::uint8_t> report) = 0;
    // Stops all traffic with the device; it delivers nothing afterwards.
    virtual void Close() = 0;

    void MarkUnplugged();

signals:
    void InputReport(quint8 reportId, QByteArray data);
    void Unplugged();

private:
    friend class HidController;

    HidDeviceEntry entry_;
    bool pluggedIn_ = true;
    bool claimed_ = false;
};
