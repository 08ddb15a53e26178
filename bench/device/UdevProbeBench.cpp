// What udev waits for on every hidraw node: one run of quilbra-mouse-probe, from spawning it to its
// exit, on the receiver's descriptor and on the largest recorded one. Goal: a few milliseconds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace {

const std::filesystem::path kData = QUILBRA_TEST_DATA;

void RunProbe(benchmark::State& state, const std::filesystem::path& descriptor)
{
    std::string program = QUILBRA_PROBE_PATH;
    std::string argument = descriptor.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0
            || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe did not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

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
