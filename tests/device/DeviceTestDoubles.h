/*
 * Test doubles for the device link. RecordingView turns each window-side call into a short string
 * in the order the calls are made, so a test compares the whole sequence at once. RecordingReports
 * keeps every input report and counts receiver connections and losses. AwaitArrival pumps events
 * until the link no longer has an arrival pending.
 */
#pragma once

#include "device/DeviceLink.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceReportHandler.h"
#include "device/ReceiverMatch.h"
#include "support/EventWait.h"

#include <string>
#include <vector>

// Remembers what the device link asked of the window side, in order.
class RecordingView final : public DeviceLinkView {
public:
    void UpdateConnectionState(bool present) override { calls.push_back(present ? "connected" : "disconnected"); }
    void ShowMainWindow(WindowShowOptions options) override
    {
        calls.push_back(std::string("show ") + (options.visible ? "visible" : "hidden")
                        + (options.reloadProfiles ? " reload" : ""));
    }
    void CloseMainWindow() override { calls.push_back("close"); }
    void ShowBattery(const BatteryDisplay& b) override
    {
        calls.push_back("battery " + std::to_string(b.level) + " " + std::to_string(b.imageIndex));
    }
    void RefreshCpiLevels() override { calls.push_back("refresh cpi"); }
    void SetUiEnabled(bool enabled) override { calls.push_back(enabled ? "ui on" : "ui off"); }
    // Records the offer with the entry's path and its vendor/product text, then accepts or
    // declines as takeOffered says.
    bool OfferReceiver(const HidDeviceEntry& entry) override
    {
        calls.push_back("offer " + entry.path + " " + VendorProduct(IdentityOf(entry)));
        return takeOffered;
    }

    // A test sets this before an offer to choose the answer; false declines.
    bool takeOffered = false;
    std::vector<std::string> calls;
};

class RecordingReports final : public DeviceReportHandler {
public:
    void HandleDeviceReport(const InputReportData& report) override { reports.push_back(report); }
    void ReceiverConnected() override { ++connected; }
    void ReceiverLost() override { ++lost; }

    std::vector<InputReportData> reports;
    int connected = 0;
    int lost = 0;
};

// The window side hears of a claimed receiver after a pause; this lets it pass.
inline bool AwaitArrival(const DeviceLink& link)
{
    return ProcessEventsUntil([&link] { return !link.ArrivalPending(); });
}
