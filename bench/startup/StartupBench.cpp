// Time from process start to the mapped main window of quilbra-mouse (virtual receiver, default
// skins), interleaved with a bare Qt window of the same size, and both programs' resident memory
// 2 s after their window appeared.
#include "XScreen.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMainWindowWidth = 988;
constexpr std::chrono::seconds kWindowTimeout{20};
constexpr unsigned long kSettleBeforeMemoryMs = 2000;

struct StartFigures {
    double milliseconds = 0;
    double residentMegabytes = 0;
};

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

    std::optional<StartFigures> Start(const QString& program, const QStringList& arguments, bool measureMemory)
    {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        screen_.Watch();
        const Clock::time_point started = Clock::now();
        process.start(program, arguments);
        const bool shown = screen_.WaitForWindow(kMainWindowWidth, kWindowTimeout);
        StartFigures figures;
        figures.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        if (shown && measureMemory) {
            QThread::msleep(kSettleBeforeMemoryMs);
            figures.residentMegabytes = ResidentMegabytes(process.processId());
        }
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
        return shown ? std::optional(figures) : std::nullopt;
    }

    QStringList QuilbraArguments() const
    {
        return {QStringLiteral("--config-dir"), config_.path(), QStringLiteral("--virtual-receiver")};
    }

private:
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
    const QString quilbra = QStringLiteral(QUILBRA_MOUSE_PATH);
    const QString bare = QStringLiteral(QUILBRA_BARE_WINDOW_PATH);
    // The first start seeds the user folder; later starts find it, as every start but the first does.
    if (!run.Start(quilbra, run.QuilbraArguments(), false) || !run.Start(bare, {}, false)) {
        state.SkipWithError("a program did not show its window");
        return;
    }

    double quilbraMs = 0, bareMs = 0, quilbraMb = 0, bareMb = 0;
    bool bareFirst = false;
    for (auto _ : state) {
        std::optional<StartFigures> ours, plain;
        // Alternate the order so that neither program always finds the caches warmed by the other.
        if (bareFirst) {
            plain = run.Start(bare, {}, true);
            ours = run.Start(quilbra, run.QuilbraArguments(), true);
        } else {
            ours = run.Start(quilbra, run.QuilbraArguments(), true);
            plain = run.Start(bare, {}, true);
        }
        bareFirst = !bareFirst;
        if (!ours || !plain) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        state.SetIterationTime(ours->milliseconds / 1000.0);
        quilbraMs += ours->milliseconds;
        bareMs += plain->milliseconds;
        quilbraMb += ours->residentMegabytes;
        bareMb += plain->residentMegabytes;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quilbra_ms"] = quilbraMs / n;
    state.counters["bare_qt_ms"] = bareMs / n;
    state.counters["ratio"] = quilbraMs / bareMs;
    state.counters["quilbra_rss_MB"] = quilbraMb / n;
    state.counters["bare_qt_rss_MB"] = bareMb / n;
}

BENCHMARK(BM_StartupBesideBareQtWindow)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
