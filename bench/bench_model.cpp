// Speed of the cam model: profile synthesis at the default and the finest step, and the
// motion at one angle as every animation frame asks for it.
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "model/lobrix.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using enum MotionLaw;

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

// A turn of laws from data (a polynomial of degree 7, a spline through 200 points) against
// the same table by the closed-form polynomials: the solution is read, never solved, per
// evaluation.
CLobrix DesignedCam(bool designed) {
    CLobrix m;
    m.LiftTable = {{40, 0, Cycloid},
                   {150, 20, designed ? LawCode(Conditions) : Poly4567},
                   {200, 20, Cycloid},
                   {330, 0, designed ? LawCode(Spline) : Poly345},
                   {360, 0, Cycloid}};
    if (designed) {
        using P = MotionCondition::Place;
        auto poly = std::make_shared<DesignedMotion>();
        for (P place : {P::Start, P::End})
            for (int order : {1, 2, 3})
                poly->design.conditions.push_back({order, place, 0, false, 0});
        m.LiftTable[1].Design = poly;
        auto spline = std::make_shared<DesignedMotion>();
        for (int i = 1; i <= 200; ++i) {
            const double T = i / 201.0;
            spline->design.points.push_back({200 + 130 * T, 20 * (1 - T * T * (3 - 2 * T))});
        }
        m.LiftTable[3].Design = spline;
    }
    m.CloseTurn();
    m.Compute();
    return m;
}

void BM_MotionAtDesignedLaws(benchmark::State& state) {
    const CLobrix designed = DesignedCam(true), closed = DesignedCam(false);
    auto turn = [](const CLobrix& m) {
        return Seconds([&] {
            for (int i = 0; i < 36000; ++i)
                benchmark::DoNotOptimize(m.MotionAt(i * 0.01));
        });
    };
    MeasureAgainst(
        state, [&] { return turn(designed); }, [&] { return turn(closed); });
}
BENCHMARK(BM_MotionAtDesignedLaws)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
