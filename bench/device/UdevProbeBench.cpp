// What udev waits for on every hidraw node: one run of quilbra-mouse-probe, from spawning it to its
// exit, on the receiver's descriptor and on the largest recorded one, beside a run of /bin/true
// (the cost of any process). Goal: a few milliseconds, within 1 ms of /bin/true.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace {

const std::filesystem::path kData = QUILBRA_TEST_DATA;

// CPU time of the finished children so far, in ms: what a run costs on a machine busy with others.
double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Run(benchmark::State& state, std::string program, std::string argument)
{
    char* argv[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe did not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["cpu_ms"] = (ChildrenCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

void RunProbe(benchmark::State& state, const std::filesystem::path& descriptor)
{
    Run(state, QUILBRA_PROBE_PATH, descriptor.string());
}

void BM_TrueForComparison(benchmark::State& state)
{
    Run(state, "/bin/true", "");
}
BENCHMARK(BM_TrueForComparison)->Unit(benchmark::kMillisecond);

void BM_ProbeReceiver(benchmark::State& state)
{
    RunProbe(state, kData / "hid-receiver/descriptor.bin");
}
BENCHMARK(BM_ProbeReceiver)->Unit(benchmark::kMillisecond);

// The largest of the recorded descriptors.
void BM_ProbeLargestRecorded(benchmark::State& state)
{
    RunProbe(state, kData / "hid-vectors/17CC_1130_0000_FF01.bin");
}
BENCHMARK(BM_ProbeLargestRecorded)->Unit(benchmark::kMillisecond);

} // namespace
