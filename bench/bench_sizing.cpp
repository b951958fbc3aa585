// Speed of sizing a six-interval roller cam, Rg alone and Rg with the offset, and a six-interval
// oscillating roller, Rg alone and Rg with the pivot distance, each against one design check of
// the same cam timed alternately in the same run. Goal: under 100 ms each.
#include "bench/bench_ratio.h"
#include "bench/ratio_reporter.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/sizing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double GoalMs = 100.0;

CLobrix SixIntervalCam() {
    CLobrix m;
    m.Rg = 40;
    m.Rr = 8;
    m.c = 3;
    m.LiftTable = {{60, 20, MotionLaw::Cycloid},       {100, 20, MotionLaw::Cycloid},
                   {150, 35, MotionLaw::ModSine},      {200, 35, MotionLaw::Cycloid},
                   {280, 10, MotionLaw::ModTrapezoid}, {360, 0, MotionLaw::Poly345}};
    m.CloseTurn();
    m.Compute();
    return m;
}

// The same intervals as swings of an arm (degrees), pivot 90 mm from the cam, arm 70 mm.
CLobrix SixIntervalArmCam() {
    CLobrix m;
    m.Rg = 40;
    m.Rr = 8;
    m.Follower = FollowerKind::OscillatingRoller;
    m.Arm.PivotDistance = 90;
    m.Arm.ArmLength = 70;
    m.LiftTable = {{60, 10, MotionLaw::Cycloid},      {100, 10, MotionLaw::Cycloid},
                   {150, 18, MotionLaw::ModSine},     {200, 18, MotionLaw::Cycloid},
                   {280, 5, MotionLaw::ModTrapezoid}, {360, 0, MotionLaw::Poly345}};
    m.CloseTurn();
    m.Compute();
    return m;
}

void Size(benchmark::State& state, SizingParameter vary, bool arm = false) {
    const CLobrix m = arm ? SixIntervalArmCam() : SixIntervalCam();
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                SizingResult r = SizeCam(m, SizingLimits{}, vary, SizingRange{});
                benchmark::DoNotOptimize(r.rg);
            });
        },
        [&] {
            return Seconds([&] {
                CheckReport r = RunCheck(m, 30.0);
                benchmark::DoNotOptimize(r.segments.data());
            });
        });
}

void BM_SizeRg(benchmark::State& state) {
    Size(state, SizingParameter::None);
}
BENCHMARK(BM_SizeRg)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SizeRgAndOffset(benchmark::State& state) {
    Size(state, SizingParameter::Offset);
}
BENCHMARK(BM_SizeRgAndOffset)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SizeArmRg(benchmark::State& state) {
    Size(state, SizingParameter::None, true);
}
BENCHMARK(BM_SizeArmRg)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SizeArmRgAndPivot(benchmark::State& state) {
    Size(state, SizingParameter::PivotDistance, true);
}
BENCHMARK(BM_SizeArmRgAndPivot)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    for (const char* name : {"BM_SizeRg/manual_time", "BM_SizeRgAndOffset/manual_time",
                             "BM_SizeArmRg/manual_time", "BM_SizeArmRgAndPivot/manual_time"}) {
        const auto it = reporter.ms.find(name);
        if (it == reporter.ms.end()) continue;
        std::printf("%s: %.3f ms per sizing; goal %.0f ms: %s\n", name, it->second, GoalMs,
                    it->second <= GoalMs ? "met" : "missed");
    }
    return 0;
}
