#pragma once

#include "device/DeviceLinkView.h"

#include <string>
#include <string_view>

// The tray icon's tooltip in the current language: the program's title, whether the receiver is
// there, and with it the battery's percentage and whether it charges.
std::string TrayToolTip(std::string_view title, bool receiverPresent, const BatteryDisplay& battery);
