// Speed of the cam model: profile synthesis at the default and the finest step, and the
// motion at one angle as every animation frame asks for it.
#include "bench/bench_cam.h"
#include "model/lobrix.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

void BM_Compute(benchmark::State& state, double step) {
    CLobrix m = AllLawsCam(step);
    std::size_t rows = 0;
    for (auto _ : state) {
        m.Compute();
        rows += m.Profile.ProfileTable.size();
        benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
        benchmark::ClobberMemory();
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    state.counters["rows_per_turn"] = static_cast<double>(m.Profile.ProfileTable.size());
}
BENCHMARK_CAPTURE(BM_Compute, step_2, 2.0);
BENCHMARK_CAPTURE(BM_Compute, step_0_01, CLobrix::MinCalcStep);

void BM_MotionAt(benchmark::State& state) {
    CLobrix m = AllLawsCam(2.0);
    m.Compute();
    double angle = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.MotionAt(angle));
        angle += 0.7;
        if (angle >= 360) angle -= 360;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MotionAt);

} // namespace

BENCHMARK_MAIN();
