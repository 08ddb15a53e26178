// quilbra-mouse (virtual receiver, default skins) on a virtual X screen, interleaved in one run
// with a bare Qt window of the same size:
// - start-up: process start to the mapped main window, and the excess over the bare window plus
//   the 100 ms pause the program makes when the receiver arrives; resident memory 2 s later;
// - started with Hide, as at login: resident memory 2 s after start-up, then the time from a
//   show request (as a later start sends it) to the mapped window, and the memory 2 s after.
// Every figure is the median of the runs. QUILBRA_BENCH_BASELINE=/path/to/quilbra-mouse adds an
// older build to the same interleaved runs (its skins beside it), to compare a change.
#include "XScreen.h"

#include "platform/SingleInstance.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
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
    }

    bool Ready() const { return screen_.Ready() && runtime_.isValid() && config_.isValid(); }

    // The programs of quilbra-mouse to compare: this build, and the baseline when one is given.
    static std::vector<std::pair<std::string, QString>> QuilbraBuilds()
    {
        std::vector<std::pair<std::string, QString>> builds{{"quilbra", QStringLiteral(QUILBRA_MOUSE_PATH)}};
        const QString baseline = qEnvironmentVariable("QUILBRA_BENCH_BASELINE");
        if (!baseline.isEmpty())
            builds.emplace_back("baseline", baseline);
        return builds;
    }

    // Milliseconds to the mapped window and, with measureMemory, megabytes 2 s after; none when
    // no window appeared.
    std::optional<std::pair<double, double>> StartShown(const QString& program, const QStringList& arguments,
                                                         bool measureMemory)
    {
        QProcess process;
        Launch(process, program, arguments);
        const Clock::time_point started = Clock::now();
        const bool shown = screen_.WaitForWindow(kMainWindowWidth, kWindowTimeout);
        const double ms = Milliseconds(started);
        double mb = 0;
        if (shown && measureMemory) {
            QThread::msleep(kSettleBeforeMemoryMs);
            mb = ResidentMegabytes(process.processId());
        }
        Stop(process);
        return shown ? std::optional(std::pair(ms, mb)) : std::nullopt;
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
        const bool shown = running && running->Send(InstanceRequest::Show)
                           && screen_.WaitForWindow(kMainWindowWidth, kWindowTimeout);
        samples[name + "_reopen_ms"].push_back(Milliseconds(asked));
        if (shown) {
            QThread::msleep(kSettleBeforeMemoryMs);
            samples[name + "_reopened_rss_MB"].push_back(ResidentMegabytes(process.processId()));
        }
        running.reset();
        Stop(process);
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
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    QTemporaryDir runtime_;
    QTemporaryDir config_;
    QProcessEnvironment environment_;
};

void BM_StartupBesideBareQtWindow(benchmark::State& state)
{
    StartupRun run;
    if (!run.Ready()) {
        state.SkipWithError("no virtual X screen (Xvfb) to start the programs on");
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
            ms[name] = figures->first;
            samples[name + "_ms"].push_back(figures->first);
            samples[name + "_rss_MB"].push_back(figures->second);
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
        state.SkipWithError("no virtual X screen (Xvfb) to start the programs on");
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
