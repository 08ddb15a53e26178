#pragma once

#include "device/HidDeviceEntry.h"

// What the window side does when the receiver comes, goes, reports or is written to. The main
// window implements it; the command-line tool has its own; NullDeviceLinkView does nothing.
struct BatteryDisplay {
    int level = -1;        // smoothed reading, -1 = no reading
    int imageIndex = 0;    // 0 = no reading, 1..7 empty to full or the charging frame
    int percent = -1;      // the level between the marks, 0..100; -1 = no reading
    bool charging = false; // the charging animation runs
    bool full = false;     // the mouse said charging has finished, and no reading came since
    int reading = -1;      // the raw reading of the report shown now; -1 = not shown for a report
};

// How ShowMainWindow brings the window up.
struct WindowShowOptions {
    bool visible = true;         // on screen; false leaves it hidden (a start with "Hide")
    bool reloadProfiles = false; // from their files also while the window is already up
};

class DeviceLinkView {
public:
    virtual ~DeviceLinkView() = default;

    // Tray icon, the tray's "Config" item, and hiding the window when the receiver is gone.
    virtual void UpdateConnectionState(bool receiverPresent) = 0;
    virtual void ShowMainWindow(WindowShowOptions options) = 0;
    // Closing only hides the window to the tray.
    virtual void CloseMainWindow() = 0;
    virtual void ShowBattery(const BatteryDisplay& battery) = 0;
    // The receiver changed the CPI level of the profile on screen.
    virtual void RefreshCpiLevels() = 0;
    // Off while a profile is written, so nothing starts a second write from the nested waits.
    virtual void SetUiEnabled(bool enabled) = 0;
    // A device with the receiver's signature but other identifiers than the settings name is
    // there and no receiver is: true when the user takes it into use (its identifiers are then
    // stored). Without a user to ask, nothing is taken.
    virtual bool OfferReceiver(const HidDeviceEntry& entry) = 0;
};

class NullDeviceLinkView : public DeviceLinkView {
public:
    void UpdateConnectionState(bool) override {}
    void ShowMainWindow(WindowShowOptions) override {}
    void CloseMainWindow() override {}
    void ShowBattery(const BatteryDisplay&) override {}
    void RefreshCpiLevels() override {}
    void SetUiEnabled(bool) override {}
    bool OfferReceiver(const HidDeviceEntry&) override { return false; }
};
