#pragma once

#include <QLoggingCategory>

#include <ostream>

// The debug lines of the single-instance check (the wait for the running instance to end).
// Off unless enabled, for example with QT_LOGGING_RULES="quilbra.instance.debug=true".
Q_DECLARE_LOGGING_CATEGORY(InstanceLog)

// A stream that writes each line it is given to InstanceLog at debug level.
std::ostream& InstanceDebugStream();
