// Speed of the contact stress over a turn (the dynamics' contact force, the contour radius and
// Hertz line or point contact at every sample of the check's grid, with the extremes and the
// ranges over the allowable) against the follower dynamics alone, measured in the same run.
// The stress follows every edit with the dynamics: goal, within 1.2 times their time.
#include "bench/bench_cam.h"
#include "bench/ratio_reporter.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/stress.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double Goal = 1.2;

// The all-laws cam with a polynomial rise at 300 rpm, as the dynamics' benchmark has it; the
// crown radius in mm from the argument (0: line contact).
CLobrix StressCam(double crown) {
    CLobrix m = AllLawsCam(2.0);
    m.LiftTable.front().Kind = MotionLaw::Poly345;
    m.Speed = 1800;
    m.Dynamics = FollowerDynamics{0.4, 8.0, 120.0, 0.0, 10.0};
    m.Stress.Inputs = StressInputs{10.0, "steel", "hardened-steel", crown};
    m.Compute();
    return m;
}

void BM_RunStress(benchmark::State& state) {
    const CLobrix m = StressCam(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        StressReport r = RunStress(m);
        benchmark::DoNotOptimize(r.over.data());
    }
}
BENCHMARK(BM_RunStress)->Arg(0)->Arg(762)->Unit(benchmark::kMillisecond);

// The reference: the dynamics of the same cam, undamped as above.
void BM_RunDynamicsAlone(benchmark::State& state) {
    const CLobrix m = StressCam(0);
    for (auto _ : state) {
        DynamicsReport r = RunDynamics(m, *m.Dynamics);
        benchmark::DoNotOptimize(r.jump.data());
    }
}
BENCHMARK(BM_RunDynamicsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    const auto reference = reporter.ms.find("BM_RunDynamicsAlone");
    if (reference == reporter.ms.end()) return 0;
    for (const char* name : {"BM_RunStress/0", "BM_RunStress/762"}) {
        const auto run = reporter.ms.find(name);
        if (run == reporter.ms.end()) continue;
        const double ratio = run->second / reference->second;
        std::printf("%s: %.3f ms per call, %.2f x the dynamics alone (%.3f ms), goal %.1f x: %s\n",
                    name, run->second, ratio, reference->second, Goal,
                    ratio <= Goal ? "met" : "missed");
    }
    return 0;
}
