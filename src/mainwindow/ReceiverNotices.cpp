/*
 * Builds localized receiver texts by filling language templates with the device name, its vendor
 * and product identity and, for devices that cannot be opened, their path and reason.
 */
#include "mainwindow/ReceiverNotices.h"

#include "i18n/LangText.h"

namespace {

std::string DeviceName(const HidDeviceEntry& entry)
{
    // An entry with an empty product name is shown as "HID device".
    return entry.product.empty() ? "HID device" : entry.product;
}

} // namespace

std::string ReceiverOfferQuestion(const HidDeviceEntry& entry)
{
    return FormatText(LangText(TextId::ReceiverOfferQuestion), {DeviceName(entry), VendorProduct(IdentityOf(entry))});
}

std::string WaitingNotice(bool inTray, const std::vector<UnopenedReceiver>& unopened)
{
    std::string text(LangText(inTray ? TextId::WaitingInTray : TextId::WaitingWithoutTray));
    for (const UnopenedReceiver& device : unopened) {
        // Only kNoPermission is replaced by a localized reason; any other problem is shown as its
        // own text.
        const std::string reason =
            device.problem == kNoPermission ? std::string(LangText(TextId::NoPermissionReason)) : device.problem;
        // One line per unopened device; an empty list leaves the waiting text alone.
        text += '\n';
        text +=
            FormatText(LangText(TextId::ReceiverCannotOpen),
                       {DeviceName(device.entry), VendorProduct(IdentityOf(device.entry)), device.entry.path, reason});
    }
    return text;
}
