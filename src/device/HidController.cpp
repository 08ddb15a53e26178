/*
 * Holds each claimed device in claimed_. Each device's input reports are forwarded as DeviceData,
 * and its unplugging as a queued DeviceChange. Claim and Release add and remove entries, and
 * subclasses report removals through MarkPathUnplugged.
 */
#include "device/HidController.h"

#include <algorithm>

HidController::~HidController() = default;

bool HidController::Claim(HidDevice*& device, const DeviceTest& test)
{
    for (const HidDeviceEntry& entry : Enumerate()) {
        // Paths already held are skipped, so a node is claimed once even when several of its
        // collections pass the test.
        if (IsClaimed(entry.path) || !test(entry))
            continue;
        std::unique_ptr<HidDevice> opened = OpenDevice(entry);
        if (!opened)
            continue;
        opened->claimed_ = true;
        HidDevice* raw = opened.get();
        connect(raw, &HidDevice::InputReport, this,
                [this, raw](quint8 reportId, QByteArray data) { emit DeviceData(raw, reportId, data); });
        // Queued, so DeviceChange is emitted from the event loop after Unplugged's emission
        // finishes.
        connect(raw, &HidDevice::Unplugged, this, &HidController::DeviceChange, Qt::QueuedConnection);
        claimed_.push_back(std::move(opened));
        device = raw;
        return true;
    }
    return false;
}

void HidController::Release(HidDevice*& device)
{
    const auto held =
        std::find_if(claimed_.begin(), claimed_.end(), [device](const auto& d) { return d.get() == device; });
    if (held != claimed_.end()) {
        (*held)->claimed_ = false;
        (*held)->Close();
        (*held)->disconnect(this);
        // Reports still queued for it must not reach anyone, so it is deleted from the event loop.
        held->release()->deleteLater();
        // release() comes first, so erasing the entry does not delete the device at once.
        claimed_.erase(held);
    }
    // Cleared whether or not the device was held.
    device = nullptr;
}

void HidController::MarkPathUnplugged(const std::string& path)
{
    for (const auto& device : claimed_)
        if (device->Entry().path == path)
            device->MarkUnplugged();
}

bool HidController::IsClaimed(const std::string& path) const
{
    return std::any_of(claimed_.begin(), claimed_.end(), [&path](const auto& d) { return d->Entry().path == path; });
}
