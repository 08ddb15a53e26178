/*
 * Builds the tray tooltip as newline-separated lines: the title, the receiver's state, and a
 * battery line only while a receiver is present.
 */
#include "mainwindow/TrayToolTip.h"

#include "i18n/LangText.h"

std::string TrayToolTip(std::string_view title, bool receiverPresent, const BatteryDisplay& battery)
{
    std::string tip(title);
    tip.append("\n").append(LangText(receiverPresent ? TextId::ReceiverConnected : TextId::NoReceiver));
    if (!receiverPresent)
        return tip;
    // A negative percent counts as unknown, so only charging then earns a line.
    if (battery.percent >= 0)
        tip.append("\n").append(
            LangTextWith(battery.charging ? TextId::BatteryLevelCharging : TextId::BatteryLevel, battery.percent));
    else if (battery.charging)
        tip.append("\n").append(LangText(TextId::BatteryCharging));
    return tip;
}
