// lobrix-cli as a whole process against what it cannot avoid: `lobrix-cli table` of a cam
// of 36 000 profile rows, timed from spawn to exit, against cli_floor (the same libraries
// started, the cam read, its profile and the laws of every row computed, the same text made
// on one thread through one buffer and written),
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs `program` with `args`, standard output to /dev/null; seconds from spawn to exit.
// `peakKb`, when given, takes the child's peak resident memory (getrusage of the child).
double Run(const char* program, std::vector<std::string> args, bool& ok, long* peakKb = nullptr) {
    args.insert(args.begin(), program);
    std::vector<char*> argv = SpawnVector(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int status = -1;
    const double seconds = Seconds([&] {
        pid_t pid = 0;
        struct rusage usage {};
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
            ::wait4(pid, &status, 0, &usage) == pid && peakKb != nullptr)
            *peakKb = usage.ru_maxrss;
    });
    posix_spawn_file_actions_destroy(&actions);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return seconds;
}

// The benchmark cam written to a file in a fresh temporary folder; empty when it could not
// be.
struct CamFile {
    std::string dir, path;
    explicit CamFile(const CLobrix& m) {
        char name[] = "/tmp/lobrix-bench-XXXXXX";
        if (::mkdtemp(name) == nullptr) return;
        dir = name;
        platform::Archive ar(dir + "/cam.txt", platform::Archive::Mode::Store);
        m.WriteText(ar);
        if (ar.Close()) path = dir + "/cam.txt";
    }
    ~CamFile() {
        if (!path.empty()) std::remove(path.c_str());
        if (!dir.empty()) ::rmdir(dir.c_str());
    }
};

void BM_CliTableVsModel(benchmark::State& state) {
    CLobrix m = AllLawsCam(CLobrix::MinCalcStep);
    m.Compute();
    const std::size_t rows = m.Profile.ProfileTable.size();
    const CamFile file(m);
    const std::string& cam = file.path;
    if (cam.empty()) {
        state.SkipWithError("cannot write the cam file");
        return;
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

// `lobrix-cli table --json` against `lobrix-cli table` (CSV) of the same 36 000 rows, both
// whole processes spawned in the same iteration: the time ratio, and the ratio of the
// children's peak resident memory (ratio_peak_memory, with json_peak_kb and csv_peak_kb).
void BM_CliTableJsonVsCsv(benchmark::State& state) {
    CLobrix m = AllLawsCam(CLobrix::MinCalcStep);
    const CamFile file(m);
    if (file.path.empty()) {
        state.SkipWithError("cannot write the cam file");
        return;
    }
    bool ok = true;
    long jsonKb = 0, csvKb = 0, jsonPeak = 0, csvPeak = 0;
    MeasureAgainst(
        state,
        [&] {
            const double t =
                Run(LOBRIX_CLI, {"table", "--json", "--step", "0.01", file.path}, ok, &jsonKb);
            jsonPeak = std::max(jsonPeak, jsonKb);
            return t;
        },
        [&] {
            const double t = Run(LOBRIX_CLI, {"table", "--step", "0.01", file.path}, ok, &csvKb);
            csvPeak = std::max(csvPeak, csvKb);
            return t;
        });
    if (!ok || csvPeak == 0) {
        state.SkipWithError("lobrix-cli failed");
        return;
    }
    state.counters["json_peak_kb"] = static_cast<double>(jsonPeak);
    state.counters["csv_peak_kb"] = static_cast<double>(csvPeak);
    state.counters["ratio_peak_memory"] =
        static_cast<double>(jsonPeak) / static_cast<double>(csvPeak);
}
BENCHMARK(BM_CliTableJsonVsCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
