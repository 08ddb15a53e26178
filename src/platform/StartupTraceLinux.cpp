#include "platform/StartupTrace.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(StartupLog, "quilbra.startup", QtWarningMsg)

namespace {

double ClockMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// When the kernel started this process, in milliseconds of the boot clock (which /proc uses);
// 0 when /proc cannot tell. Only as fine as the kernel's clock tick.
double ProcessStartBootMilliseconds()
{
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields are counted after it.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    // starttime is field 22 of the file, the 20th after the name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!fields || ticksPerSecond <= 0)
        return 0;
    return std::stod(field) * 1e3 / static_cast<double>(ticksPerSecond);
}

} // namespace

void TraceStartupPhase(std::string_view phase, std::string_view detail)
{
    if (!StartupLog().isDebugEnabled())
        return;
    const double monotonic = ClockMilliseconds(CLOCK_MONOTONIC);
    static const double kStartBoot = ProcessStartBootMilliseconds();
    const double sinceStart = ClockMilliseconds(CLOCK_BOOTTIME) - kStartBoot;
    const double threadCpu = ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const auto thread = static_cast<long>(syscall(SYS_gettid));
    const bool mainThread = thread == static_cast<long>(getpid());
    qCDebug(StartupLog, "phase %.*s at %.1f ms, monotonic %.3f ms, thread %s%ld (cpu %.1f ms)%s%.*s",
            static_cast<int>(phase.size()), phase.data(), sinceStart, monotonic, mainThread ? "main " : "", thread,
            threadCpu, detail.empty() ? "" : ", ", static_cast<int>(detail.size()), detail.data());
}
