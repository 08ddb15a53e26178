/*
 * Turns each battery update into at most one desktop notification, leaving the low and critical
 * thresholds to the warning tracker and closing the shown notice when charging begins.
 */
#include "app/BatteryNotices.h"

#include "i18n/LangText.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/QtText.h"
#include "platform/ApplicationId.h"

BatteryNotices::BatteryNotices(QDBusConnection bus, int lowPercent, int criticalPercent)
    : warnings_(lowPercent, criticalPercent),
      notifications_(std::move(bus), QString::fromLatin1(kProgramTitle), QString::fromLatin1(kApplicationId))
{
}

void BatteryNotices::BatteryShown(const BatteryDisplay& battery)
{
    // A full battery counts as charging, so reaching full also closes the notice.
    const bool charging = battery.charging || battery.full;
    // The notice is closed only on the change from discharging to charging, not on every update
    // while charging.
    if (charging && !charging_)
        notifications_.Close();
    charging_ = charging;
    // The tracker decides whether this reading crosses a threshold; None is the usual answer and
    // shows nothing.
    const BatteryWarnings::Notice notice = warnings_.Update(battery.percent, charging);
    if (notice == BatteryWarnings::Notice::None)
        return;
    const bool critical = notice == BatteryWarnings::Notice::Critical;
    // The title and urgency follow the severity, while the body carries the percentage, for
    // example 9 for a 9 % reading.
    notifications_.Show({ToQString(LangText(critical ? TextId::BatteryCriticalNotice : TextId::BatteryLowNotice)),
                         ToQString(LangTextWith(TextId::BatteryNoticeBody, battery.percent)),
                         critical ? DesktopNotifications::Urgency::Critical : DesktopNotifications::Urgency::Normal});
}
