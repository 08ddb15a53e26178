#pragma once

#include "device/BatteryWarnings.h"
#include "device/DeviceLinkView.h"
#include "platform/DesktopNotifications.h"

// Tells the desktop when the mouse's battery runs low and when it is almost empty, once per
// discharge each, in the current language; takes the notice away when charging starts. Never a
// dialog.
class BatteryNotices {
public:
    BatteryNotices(QDBusConnection bus, int lowPercent, int criticalPercent);

    void BatteryShown(const BatteryDisplay& battery);

private:
    BatteryWarnings warnings_;
    DesktopNotifications notifications_;
    bool charging_ = false;
};
