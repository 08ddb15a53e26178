/*
 * Presents virtual receivers and inert placeholder entries as HID devices. Plug hands a receiver
 * to the controller, and Enumerate lists the inert entries first, then the receivers still plugged
 * in. OpenDevice wraps a matching receiver in a device that opens it and relays its input reports,
 * and gives an inert device for any other entry. A receiver's Removed signal marks its path
 * unplugged and announces a device change.
 */
#include "device/VirtualHidController.h"

#include "device/VirtualReceiver.h"

#include <algorithm>

namespace {

class VirtualReceiverDevice final : public HidDevice {
public:
    explicit VirtualReceiverDevice(VirtualReceiver* receiver) : HidDevice(receiver->Entry()), receiver_(receiver)
    {
        connect(receiver_, &VirtualReceiver::InputReport, this, &HidDevice::InputReport);
        receiver_->Open();
    }
    // Closing in the destructor ensures that a discarded device releases its receiver.
    ~VirtualReceiverDevice() override { Close(); }

    // After Close, the device refuses writes with -1.
    int WriteReport(std::span<const std::uint8_t> report) override { return receiver_ ? receiver_->Write(report) : -1; }

    void Close() override
    {
        if (!receiver_)
            return;
        // Disconnecting before closing stops the receiver's reports from reaching this device, and
        // nulling the pointer makes a second Close do nothing.
        receiver_->disconnect(this);
        receiver_->Close();
        receiver_ = nullptr;
    }

private:
    VirtualReceiver* receiver_;
};

// Takes every write and never answers.
class InertDevice final : public HidDevice {
public:
    using HidDevice::HidDevice;
    int WriteReport(std::span<const std::uint8_t> report) override { return static_cast<int>(report.size()); }
    void Close() override {}
};

} // namespace

VirtualHidController::VirtualHidController(QObject* parent) : HidController(parent) {}

void VirtualHidController::Plug(VirtualReceiver* receiver)
{
    // The controller becomes the receiver's Qt parent and so deletes it along with itself.
    receiver->setParent(this);
    receivers_.push_back(receiver);
    // The connection's context is this, so it ends when the controller is destroyed.
    connect(receiver, &VirtualReceiver::Removed, this, [this, receiver] { OnRemoved(receiver); });
    emit DeviceChange();
}

void VirtualHidController::AddInertDevice(const HidDeviceEntry& entry)
{
    inert_.push_back(entry);
}

std::vector<HidDeviceEntry> VirtualHidController::Enumerate()
{
    std::vector<HidDeviceEntry> entries = inert_;
    for (VirtualReceiver* receiver : receivers_)
        if (receiver->IsPluggedIn())
            entries.push_back(receiver->Entry());
    return entries;
}

std::string VirtualHidController::OpenProblem(const HidDeviceEntry& entry)
{
    // Only paths listed in forbidden_ get a problem text; any other entry gets an empty one.
    return std::find(forbidden_.begin(), forbidden_.end(), entry.path) == forbidden_.end() ? std::string()
                                                                                           : std::string(kNoPermission);
}

std::unique_ptr<HidDevice> VirtualHidController::OpenDevice(const HidDeviceEntry& entry)
{
    if (!CanOpen(entry))
        return nullptr;
    // A receiver matches only while it is plugged in, so an unplugged receiver's path falls
    // through to an inert device.
    for (VirtualReceiver* receiver : receivers_)
        if (receiver->IsPluggedIn() && receiver->Entry().path == entry.path)
            return std::make_unique<VirtualReceiverDevice>(receiver);
    return std::make_unique<InertDevice>(entry);
}

void VirtualHidController::OnRemoved(VirtualReceiver* receiver)
{
    MarkPathUnplugged(receiver->Entry().path);
    emit DeviceChange();
}
