// From the program in front changing to the first command of the tied profile's write, against
// the virtual receiver at 1 ms latency; the settle time is taken off.
#include "VirtualReceiverRig.h"

#include "app/GameProfileSwitcher.h"
#include "device/ProfileWriteQueue.h"
#include "profiles/GameMatch.h"
#include "profiles/GameTie.h"
#include "support/FakeForegroundWatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration brings a program to the front, waits until the switcher has worn a profile, and
// keeps the time from the change to the first command the link reports, less the switcher's
// default settle time.
void BM_FocusChangeToFirstCommand(benchmark::State& state)
{
    VirtualReceiverRig rig(1);
    ProfileSet& profiles = rig.profiles;
    ResetProfiles(profiles, -1);
    TieGame(profiles, 2, "/usr/games/xonotic");
    ProfileWriteQueue queue;
    FakeForegroundWatch watch;
    bool written = false;
    GameSwitchActions actions;
    actions.enabled = [] { return true; };
    actions.gamePaths = [&] { return GamePaths(profiles); };
    actions.chosenProfile = [] { return 0; };
    // Runs from within processEvents, and setting written is what ends the wait loop below.
    actions.wear = [&](int index) {
        profiles.CurrentProfileIndex = index;
        rig.writer.WearProfile();
        written = true;
    };
    GameProfileSwitcher switcher(watch, queue, actions);

    std::optional<Clock::time_point> firstCommand;
    // Only the first command after each reset counts; the rest of the write leaves the time as it
    // was.
    rig.link.SetCommandObserver([&](const CommandReport&, bool) {
        if (!firstCommand)
            firstCommand = Clock::now();
    });
    std::vector<double> beyondSettle;
    int round = 0;
    for (auto _ : state) {
        firstCommand.reset();
        written = false;
        const auto changed = Clock::now();
        // Odd rounds bring the tied game and even rounds the other program, so every Bring is a
        // change of foreground.
        watch.Bring(ProgramAt(++round % 2 ? QStringLiteral("/usr/games/xonotic") : QStringLiteral("/usr/bin/gedit")));
        while (!written)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!firstCommand) {
            state.SkipWithError("nothing was written");
            break;
        }
        const std::chrono::duration<double, std::milli> delay = *firstCommand - changed;
        // A write whose first command comes 3.2 ms after the settle time records 3.2.
        beyondSettle.push_back(delay.count() - GameProfileSwitcher::kDefaultSettleMs);
    }
    std::ranges::sort(beyondSettle);
    if (!beyondSettle.empty()) {
        // With the 20 iterations the median is element 10, the upper of the middle two.
        state.counters["beyond_settle_median_ms"] = beyondSettle[beyondSettle.size() / 2];
        state.counters["beyond_settle_max_ms"] = beyondSettle.back();
    }
}

} // namespace

BENCHMARK(BM_FocusChangeToFirstCommand)->Iterations(20)->Unit(benchmark::kMillisecond);
