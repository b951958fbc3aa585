// lobrix-cli as a whole process against what it cannot avoid: `lobrix-cli table` of a cam
// of 36 000 profile rows, timed from spawn to exit, against cli_floor (the same libraries
// started, the cam read, its profile and the laws of every row computed, no text made),
// spawned in the same iteration. Counters: figure_ms (the command), reference_ms (the
// floor) and their ratio; and the parts of the floor on their own: start_ms (lobrix-cli
// --version) and compute_ms (Compute in this process), with ratio_start_compute, the
// command against their sum.
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "bench/bench_spawn.h"
#include "model/lobrix.h"
#include "platform/archive.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs `program` with `args`, standard output to /dev/null; seconds from spawn to exit.
double Run(const char* program, std::vector<std::string> args, bool& ok) {
    args.insert(args.begin(), program);
    std::vector<char*> argv = SpawnVector(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int status = -1;
    const double seconds = Seconds([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            ::waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return seconds;
}

void BM_CliTableVsModel(benchmark::State& state) {
    CLobrix m = AllLawsCam(CLobrix::MinCalcStep);
    m.Compute();
    const std::size_t rows = m.Profile.ProfileTable.size();
    char dir[] = "/tmp/lobrix-bench-XXXXXX";
    if (::mkdtemp(dir) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string cam = std::string(dir) + "/cam.txt";
    {
        platform::Archive ar(cam, platform::Archive::Mode::Store);
        m.WriteText(ar);
        if (!ar.Close()) {
            state.SkipWithError("cannot write the cam file");
            return;
        }
    }

    double start = 0, compute = 0;
    bool ok = true;
    MeasureAgainst(
        state,
        [&] {
            return Run(LOBRIX_CLI, {"table", "--step", "0.01", cam}, ok);
        },
        [&] {
            start += Run(LOBRIX_CLI, {"--version"}, ok);
            compute += Seconds([&] {
                m.Compute();
                benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
            });
            return Run(LOBRIX_CLI_FLOOR, {cam, "0.01"}, ok);
        });
    std::remove(cam.c_str());
    ::rmdir(dir);
    if (!ok) {
        state.SkipWithError("lobrix-cli or cli_floor failed");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["start_ms"] = start / n * 1e3;
    state.counters["compute_ms"] = compute / n * 1e3;
    state.counters["ratio_start_compute"] =
        state.counters["figure_ms"] / ((start + compute) / n * 1e3);
}
BENCHMARK(BM_CliTableVsModel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
