// quilbra-mouse (virtual receiver, default skins) on a virtual X screen, interleaved in one run
// with a bare Qt window of the same size:
// - start-up: process start to the mapped main window, and the excess over the bare window plus
//   the 100 ms pause the program makes when the receiver arrives; resident memory 2 s later;
// - started with Hide, as at login: resident memory 2 s after start-up, then the time from a
//   show request (as a later start sends it) to the mapped window, and the memory 2 s after.
// quilbra-mouse traces its start-up phases; each is reported as the median time from the launch
// (from the show request, for a window started hidden), beside the totals.
// Every figure is the median of the runs. QUILBRA_BENCH_BASELINE=/path/to/quilbra-mouse adds an
// older build to the same interleaved runs (its skins beside it), to compare a change.
#include "XScreen.h"

#include "platform/SingleInstance.h"
#include "support/PrivateBus.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMainWindowWidth = 988;
constexpr std::chrono::seconds kWindowTimeout{20};
constexpr unsigned long kSettleBeforeMemoryMs = 2000;
// A start with Hide maps nothing: this covers its start-up (well under a second) and the 2 s.
constexpr unsigned long kHiddenSettleMs = 2500;
constexpr double kReceiverPauseMs = 100;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double ResidentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Figures by name, one value per run.
using Samples = std::map<std::string, std::vector<double>>;

// The phases of the trace in the order of a start, numbered so that the counters list in order.
constexpr const char* kPhases[] = {
    "main",     "application", "settings",     "instance-check", "skin-files",  "profiles", "window", "receiver",
    "prepared", "picture",     "device-check", "mapped",         "first-paint", "bus",      "tray"};

// Each phase's instant on the monotonic clock, in the order traced.
using PhaseTimes = std::vector<std::pair<std::string, double>>;

// Takes the trace's lines out of a program's standard error and passes the rest on.
PhaseTimes ReadTrace(const QByteArray& standardError)
{
    static const QRegularExpression line(QStringLiteral(R"(phase (\S+) at .* monotonic ([0-9.]+) ms)"));
    PhaseTimes phases;
    for (const QByteArray& text : standardError.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
        if (match.hasMatch())
            phases.emplace_back(match.captured(1).toStdString(), match.captured(2).toDouble());
        else if (!text.isEmpty())
            std::fprintf(stderr, "%s\n", text.constData());
    }
    return phases;
}

double MonotonicMilliseconds(Clock::time_point at)
{
    return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// Each phase's time from origin, the first of its name; for pictures, the last one decoded before
// the window was mapped. Phases before origin are left out; those after the mapping (the work
// that waits for the first paint) are kept.
void AddPhases(Samples& samples, const std::string& name, const PhaseTimes& phases, Clock::time_point origin)
{
    const double from = MonotonicMilliseconds(origin);
    std::map<std::string, double> at;
    for (const auto& [phase, monotonic] : phases) {
        if (monotonic < from || (phase == "picture" && at.contains("mapped")))
            continue;
        if (phase == "picture" || !at.contains(phase))
            at[phase] = monotonic - from;
    }
    for (std::size_t i = 0; i < std::size(kPhases); ++i) {
        if (const auto found = at.find(kPhases[i]); found != at.end()) {
            char counter[64];
            std::snprintf(counter, sizeof counter, "%s_at%02zu_%s_ms", name.c_str(), i + 1, kPhases[i]);
            samples[counter].push_back(found->second);
        }
    }
}

void ReportMedians(benchmark::State& state, const Samples& samples)
{
    for (const auto& [name, values] : samples)
        state.counters[name] = Median(values);
}

class StartupRun {
public:
    StartupRun() : application_(argc_, argv_)
    {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment_.insert(QStringLiteral("DISPLAY"), screen_.Display());
        environment_.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        // A desktop has a session bus: without one, every program's first use of it would try to
        // launch one.
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
        environment_.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quilbra.startup.debug=true"));
        // Not the journal: the trace is read from standard error.
        environment_.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    }

    bool Ready() const
    {
        return screen_.Ready() && runtime_.isValid() && config_.isValid() && !bus_.Address().isEmpty();
    }

    // The programs of quilbra-mouse to compare: this build, and the baseline when one is given.
    static std::vector<std::pair<std::string, QString>> QuilbraBuilds()
    {
        std::vector<std::pair<std::string, QString>> builds{{"quilbra", QStringLiteral(QUILBRA_MOUSE_PATH)}};
        const QString baseline = qEnvironmentVariable("QUILBRA_BENCH_BASELINE");
        if (!baseline.isEmpty())
            builds.emplace_back("baseline", baseline);
        return builds;
    }

    struct Shown {
        double ms = 0;
        double megabytes = 0; // with measureMemory
        PhaseTimes phases;
        Clock::time_point started;
    };

    // Milliseconds to the mapped window and, with measureMemory, megabytes 2 s after; none when
    // no window appeared.
    std::optional<Shown> StartShown(const QString& program, const QStringList& arguments, bool measureMemory)
    {
        QProcess process;
        const Clock::time_point started = Clock::now();
        Launch(process, program, arguments);
        const bool shown = screen_.WaitForWindow(kMainWindowWidth, kWindowTimeout);
        const double ms = Milliseconds(started);
        double mb = 0;
        if (shown && measureMemory) {
            QThread::msleep(kSettleBeforeMemoryMs);
            mb = ResidentMegabytes(process.processId());
        }
        Stop(process);
        PhaseTimes phases = ReadTrace(process.readAllStandardError());
        return shown ? std::optional(Shown{ms, mb, std::move(phases), started}) : std::nullopt;
    }

    // Started with Hide: memory while hidden, the time from a show request to the mapped window,
    // and the memory once shown; false when the window did not come.
    bool StartHidden(const QString& program, const std::string& name, Samples& samples)
    {
        QProcess process;
        Launch(process, program, QuilbraArguments() << QStringLiteral("Hide"));
        QThread::msleep(kHiddenSettleMs);
        samples[name + "_hidden_rss_MB"].push_back(ResidentMegabytes(process.processId()));
        std::unique_ptr<RunningInstance> running = SingleInstance(runtime_.path()).ConnectToRunning();
        screen_.Watch();
        const Clock::time_point asked = Clock::now();
        const bool shown =
            running && running->Send(InstanceRequest::Show) && screen_.WaitForWindow(kMainWindowWidth, kWindowTimeout);
        samples[name + "_reopen_ms"].push_back(Milliseconds(asked));
        if (shown) {
            QThread::msleep(kSettleBeforeMemoryMs);
            samples[name + "_reopened_rss_MB"].push_back(ResidentMegabytes(process.processId()));
        }
        running.reset();
        Stop(process);
        AddPhases(samples, name + "_reopen", ReadTrace(process.readAllStandardError()), asked);
        return shown;
    }

    QStringList QuilbraArguments() const
    {
        return {QStringLiteral("--config-dir"), config_.path(), QStringLiteral("--virtual-receiver")};
    }

private:
    void Launch(QProcess& process, const QString& program, const QStringList& arguments)
    {
        process.setProcessEnvironment(environment_);
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        screen_.Watch();
        process.start(program, arguments);
    }

    static void Stop(QProcess& process)
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }

    int argc_ = 1;
    char name_[16] = "bench_startup";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication application_;
    XScreen screen_;
    PrivateBus bus_;
    QTemporaryDir runtime_;
    QTemporaryDir config_;
    QProcessEnvironment environment_;
};

void BM_StartupBesideBareQtWindow(benchmark::State& state)
{
    StartupRun run;
    if (!run.Ready()) {
        state.SkipWithError("no virtual X screen (Xvfb) or session bus (dbus-daemon) to start the programs on");
        return;
    }
    const QString bare = QStringLiteral(QUILBRA_BARE_WINDOW_PATH);
    const auto builds = StartupRun::QuilbraBuilds();
    // The first start seeds the user folder; later starts find it, as every start but the first does.
    for (const auto& [name, program] : builds) {
        if (!run.StartShown(program, run.QuilbraArguments(), false)) {
            state.SkipWithError("quilbra-mouse did not show its window");
            return;
        }
    }
    if (!run.StartShown(bare, {}, false)) {
        state.SkipWithError("the bare window did not show");
        return;
    }

    Samples samples;
    std::size_t turn = 0;
    for (auto _ : state) {
        // Rotate the order so that no program always finds the caches warmed by another.
        std::vector<std::pair<std::string, QString>> order = builds;
        order.emplace_back("bare_qt", bare);
        std::rotate(order.begin(), order.begin() + static_cast<long>(turn++ % order.size()), order.end());
        std::map<std::string, double> ms;
        for (const auto& [name, program] : order) {
            const bool quilbra = name != "bare_qt";
            const auto figures = run.StartShown(program, quilbra ? run.QuilbraArguments() : QStringList(), true);
            if (!figures) {
                state.SkipWithError("a program did not show its window");
                return;
            }
            ms[name] = figures->ms;
            samples[name + "_ms"].push_back(figures->ms);
            samples[name + "_rss_MB"].push_back(figures->megabytes);
            if (quilbra)
                AddPhases(samples, name, figures->phases, figures->started);
        }
        for (const auto& [name, program] : builds)
            samples[name + "_excess_ms"].push_back(ms[name] - ms["bare_qt"] - kReceiverPauseMs);
        state.SetIterationTime(ms["quilbra"] / 1000.0);
    }
    ReportMedians(state, samples);
}

void BM_HiddenInTrayThenShown(benchmark::State& state)
{
    StartupRun run;
    if (!run.Ready()) {
        state.SkipWithError("no virtual X screen (Xvfb) or session bus (dbus-daemon) to start the programs on");
        return;
    }
    const auto builds = StartupRun::QuilbraBuilds();
    Samples samples;
    std::size_t turn = 0;
    for (auto _ : state) {
        std::vector<std::pair<std::string, QString>> order = builds;
        std::rotate(order.begin(), order.begin() + static_cast<long>(turn++ % order.size()), order.end());
        for (const auto& [name, program] : order) {
            if (!run.StartHidden(program, name, samples)) {
                state.SkipWithError("the show request did not bring the window");
                return;
            }
        }
        state.SetIterationTime(samples["quilbra_reopen_ms"].back() / 1000.0);
    }
    ReportMedians(state, samples);
}

BENCHMARK(BM_StartupBesideBareQtWindow)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenInTrayThenShown)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
