/*
 * Device log category, showing only warnings and worse by default.
 */
#include "device/DeviceLog.h"

Q_LOGGING_CATEGORY(DeviceLog, "quilbra.device", QtWarningMsg)
