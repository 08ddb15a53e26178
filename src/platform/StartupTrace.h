#pragma once

#include <QLoggingCategory>

#include <string_view>

// The phases of start-up, one line each on standard error: the phase, milliseconds since the
// kernel started the process, the same instant on the monotonic clock (so that a program that
// launched this one can measure from its own start), the thread and the processor time it has
// used, which a busy machine changes less than the times. Off unless asked for with
// QT_LOGGING_RULES="quilbra.startup.debug=true"; bench_startup reads it.
Q_DECLARE_LOGGING_CATEGORY(StartupLog)

// One phase; detail (a file name) tells apart phases of the same name.
void TraceStartupPhase(std::string_view phase, std::string_view detail = {});
