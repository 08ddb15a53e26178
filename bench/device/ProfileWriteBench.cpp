// A full profile write against the virtual receiver at 1 ms latency, beside the protocol's
// floor: one latency per command plus the 100 ms settle of every command 49, 82 and 83.
#include "VirtualReceiverRig.h"

#include "profiles/FunctionTemplates.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int LatencyMs = 1;

// Profile 0 of the factory set with every button slot given the macro template's action, filled to
// kMaxEventCount events: value 1 + (i / 2) % 26, pressed at even i and released at the odd i after
// it, so events 0 and 1 press and release 1, and events 52 and 53 wrap back to 1.
ProfileRecord MacroProfile()
{
    ProfileRecord p = FactoryProfile(0);
    for (ButtonRecord& button : p.ButtonSlots) {
        ButtonAction& a = button.Action;
        a = kFunctionTemplates[kMacroTemplateRow].Action;
        a.EventCount = kMaxEventCount;
        for (std::size_t i = 0; i < kMaxEventCount; ++i) {
            a.Events[i] = static_cast<std::uint8_t>(1 + i / 2 % 26);
            a.SetPress(i, i % 2 == 0);
        }
    }
    return p;
}

void WriteProfile(benchmark::State& state, const ProfileRecord& profile)
{
    VirtualReceiverRig rig(LatencyMs);
    rig.profiles.Profiles[0] = profile;
    DeviceLink& link = rig.link;
    ProfileWriter& writer = rig.writer;

    int commands = 0;
    int settles = 0;
    // Counts every command the link reports and those whose code needs settle time; both are
    // zeroed each iteration, so the figures after the loop are those of the last write.
    link.SetCommandObserver([&](const CommandReport& report, bool) {
        ++commands;
        settles += NeedsSettleTime(report.Code) ? 1 : 0;
    });
    std::chrono::duration<double, std::milli> spent{};
    for (auto _ : state) {
        commands = settles = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!writer.SendProfile())
            state.SkipWithError("the virtual receiver did not take the profile");
        spent += std::chrono::steady_clock::now() - start;
    }
    // For example, 300 commands with 3 settling, at 1 ms and a 100 ms settle, give a floor of 600
    // ms.
    const double floorMs = commands * LatencyMs + settles * DeviceLink::kSettleTimeMs;
    // The mean wall time of one write, from the time summed over all iterations.
    const double measuredMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["commands"] = commands;
    state.counters["floor_ms"] = floorMs;
    state.counters["measured_ms"] = measuredMs;
    state.counters["overhead_pct"] = 100.0 * (measuredMs - floorMs) / floorMs;
}

void BM_WriteFactoryProfile(benchmark::State& state)
{
    WriteProfile(state, FactoryProfile(0));
}

void BM_WriteMacroProfile(benchmark::State& state)
{
    WriteProfile(state, MacroProfile());
}

// Five writes each, timed on the wall clock.
BENCHMARK(BM_WriteFactoryProfile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WriteMacroProfile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
