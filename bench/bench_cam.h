// The cam the core benchmarks measure: every law once, with a roller and an offset so that
// each profile row takes the longest path.
#pragma once

#include "model/lobrix.h"

#include <benchmark/benchmark.h>

inline CLobrix AllLawsCam(double step) {
    CLobrix m;
    m.Rg = 80;
    m.Rr = 12;
    m.c = 6;
    m.CalcStep = step;
    m.LiftTable = {{40, 10, MotionLaw::ConstVelocity},   {80, 20, MotionLaw::ConstAccel},
                   {120, 5, MotionLaw::SimpleHarmonic},  {160, 25, MotionLaw::Cycloid},
                   {200, 15, MotionLaw::ModTrapezoid},   {240, 30, MotionLaw::ModSine},
                   {300, 0, MotionLaw::ModConstVelocity}};
    m.CloseTurn();
    return m;
}

// The growth tables' intervals: 2 to 1 M.
inline constexpr int GrowthIntervals[] = {2, 20, 200, 2000, 20000, 200000, 1000000};

inline void GrowthArgs(benchmark::internal::Benchmark* b) {
    for (int n : GrowthIntervals)
        b->Arg(n);
}

// A clean cam of `intervals` equal intervals: one rise of 10 mm and its return by cycloids
// under a roller, so the check finds nothing and every interval is evaluated.
inline CLobrix RiseReturnCam(int intervals) {
    CLobrix m;
    m.Rg = 80;
    m.Rr = 12;
    m.LiftTable.reserve(static_cast<std::size_t>(intervals));
    for (int i = 1; i <= intervals; ++i) {
        const double x = static_cast<double>(i) / intervals;
        m.LiftTable.push_back({360.0 * x, 20.0 * (x <= 0.5 ? x : 1.0 - x), MotionLaw::Cycloid});
    }
    m.CloseTurn();
    return m;
}
