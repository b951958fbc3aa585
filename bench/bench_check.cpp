// Speed of the whole-turn design check on the all-laws cam, per call, against the profile
// synthesis on the check's own grid (0.01 degrees) measured in the same run. The check
// follows every edit, so it must stay well below a visible pause (goal: 10 ms per call).
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "bench/ratio_reporter.h"
#include "model/check.h"
#include "model/lobrix.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double GoalMs = 10.0;

void BM_RunCheck(benchmark::State& state) {
    CLobrix m = AllLawsCam(2.0);
    m.Compute();
    for (auto _ : state) {
        CheckReport r = RunCheck(m, 30.0);
        benchmark::DoNotOptimize(r.segments.data());
    }
}
BENCHMARK(BM_RunCheck)->Unit(benchmark::kMillisecond);

// The reference: 36 000 profile rows, one per 0.01 degrees, as the finest listing makes them.
void BM_ComputeOnTheCheckGrid(benchmark::State& state) {
    CLobrix m = AllLawsCam(CLobrix::MinCalcStep);
    for (auto _ : state) {
        m.Compute();
        benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
    }
}
BENCHMARK(BM_ComputeOnTheCheckGrid)->Unit(benchmark::kMillisecond);

// The check of a table of state.range(0) intervals, against Compute of the same cam (its
// rows grow with the table, one per point past 36 000 at most) in the same run: linear in
// the table when the ratio stays flat down the growth table.
void BM_CheckGrowth(benchmark::State& state) {
    CLobrix m = RiseReturnCam(static_cast<int>(state.range(0)));
    m.Compute();
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                CheckReport r = RunCheck(m, 30.0);
                benchmark::DoNotOptimize(r.segments.data());
            });
        },
        [&] {
            return Seconds([&] {
                m.Compute();
                benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
            });
        });
    state.counters["intervals"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CheckGrowth)->Apply(GrowthArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    const auto at20k = reporter.ms.find("BM_CheckGrowth/20000/manual_time");
    const auto at200k = reporter.ms.find("BM_CheckGrowth/200000/manual_time");
    if (at20k != reporter.ms.end() && at200k != reporter.ms.end())
        std::printf("check growth: 200 k / 20 k intervals %.2f x (goal at most 12): %s\n",
                    at200k->second / at20k->second,
                    at200k->second <= 12.0 * at20k->second ? "met" : "missed");
    const auto check = reporter.ms.find("BM_RunCheck");
    const auto reference = reporter.ms.find("BM_ComputeOnTheCheckGrid");
    if (check == reporter.ms.end() || reference == reporter.ms.end()) return 0;
    std::printf("design check: %.3f ms per call, %.2f x the profile synthesis on its grid "
                "(%.3f ms); goal %.0f ms per call: %s\n",
                check->second, check->second / reference->second, reference->second, GoalMs,
                check->second <= GoalMs ? "met" : "missed");
    return 0;
}
