// Speed of the follower dynamics over a turn (contact force, torque, jump ranges, jump speed,
// preload) on the design check's grid, against the design check itself measured in the same
// run. The dynamics follow every edit with the check, so they must stay within its 10 ms.
#include "bench/bench_cam.h"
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

// The all-laws cam with a polynomial rise in place of the constant velocity, so no velocity
// step settles the jump speed at once; at 300 rpm.
CLobrix SmoothCam() {
    CLobrix m = AllLawsCam(2.0);
    m.LiftTable.front().Kind = MotionLaw::Poly345;
    m.Speed = 1800;
    m.Compute();
    return m;
}

// Damping ratio in hundredths: with damping the jump speed comes from the bisection.
void BM_RunDynamics(benchmark::State& state) {
    const CLobrix m = SmoothCam();
    const FollowerDynamics d{0.4, 8.0, 120.0, static_cast<double>(state.range(0)) / 100, 10.0};
    for (auto _ : state) {
        DynamicsReport r = RunDynamics(m, d);
        benchmark::DoNotOptimize(r.jump.data());
    }
}
BENCHMARK(BM_RunDynamics)->Arg(0)->Arg(15)->Unit(benchmark::kMillisecond);

// The reference: the design check of the same cam without dynamics.
void BM_RunCheckWithoutDynamics(benchmark::State& state) {
    const CLobrix m = SmoothCam();
    for (auto _ : state) {
        CheckReport r = RunCheck(m, 30.0);
        benchmark::DoNotOptimize(r.segments.data());
    }
}
BENCHMARK(BM_RunCheckWithoutDynamics)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    const auto reference = reporter.ms.find("BM_RunCheckWithoutDynamics");
    if (reference == reporter.ms.end()) return 0;
    for (const char* name : {"BM_RunDynamics/0", "BM_RunDynamics/15"}) {
        const auto run = reporter.ms.find(name);
        if (run == reporter.ms.end()) continue;
        std::printf("%s: %.3f ms per call, %.2f x the design check (%.3f ms); check plus "
                    "dynamics %.3f ms, goal %.0f ms: %s\n",
                    name, run->second, run->second / reference->second, reference->second,
                    run->second + reference->second, GoalMs,
                    run->second + reference->second <= GoalMs ? "met" : "missed");
    }
    return 0;
}
