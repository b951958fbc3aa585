// Speed of an oscillating follower against the translating one, measured in the same run on
// the same table: the profile synthesis (36 000 rows) and the design check. The arm's
// geometry follows every edit as the translating follower's does, so it must stay within
// 1.5 times its time (bench/table.py prints the ratio against that goal).
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "model/check.h"
#include "model/follower.h"
#include "model/lobrix.h"

#include <benchmark/benchmark.h>

namespace {

// The all-laws table (its lifts, degrees of swing here, times `scale`) under a translating
// roller or on an arm of a 150, L 110.
CLobrix Cam(double step, bool arm, double scale = 1.0) {
    CLobrix m = AllLawsCam(step);
    for (LiftPoint& p : m.LiftTable)
        p.Lift *= scale;
    if (arm) {
        m.Follower = FollowerKind::OscillatingRoller;
        m.Arm = {150.0, 110.0, 0.0, 1};
    }
    m.Compute();
    return m;
}

void BM_ArmProfileVsTranslating(benchmark::State& state) {
    const CLobrix arm = Cam(0.01, true), translating = Cam(0.01, false);
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                CamProfile p = arm.ComputeProfile();
                benchmark::DoNotOptimize(p.ProfileTable.data());
            });
        },
        [&] {
            return Seconds([&] {
                CamProfile p = translating.ComputeProfile();
                benchmark::DoNotOptimize(p.ProfileTable.data());
            });
        });
}
BENCHMARK(BM_ArmProfileVsTranslating)->UseManualTime()->Unit(benchmark::kMillisecond);

// Half the lifts: then both cams have the same findings (one undercut, no pressure angle
// over the limit), so the check refines as many ranges in each.
void BM_ArmCheckVsTranslating(benchmark::State& state) {
    const CLobrix arm = Cam(2.0, true, 0.5), translating = Cam(2.0, false, 0.5);
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                CheckReport r = RunCheck(arm, 30.0);
                benchmark::DoNotOptimize(r.segments.data());
            });
        },
        [&] {
            return Seconds([&] {
                CheckReport r = RunCheck(translating, 30.0);
                benchmark::DoNotOptimize(r.segments.data());
            });
        });
}
BENCHMARK(BM_ArmCheckVsTranslating)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
