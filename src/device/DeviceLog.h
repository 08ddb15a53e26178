#pragma once

#include <QLoggingCategory>

// What the device link does with the receiver: hot-plug events, claiming and releasing, each
// command and its outcome, the battery shown. Off unless asked for with
// QT_LOGGING_RULES="quilbra.device.debug=true"; the kernel test reads it.
Q_DECLARE_LOGGING_CATEGORY(DeviceLog)
