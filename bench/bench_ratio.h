// A figure and its reference timed alternately in every iteration of one benchmark, so
// both meet the same load of a shared machine. The benchmark's time is the figure's;
// the counters say the reference's time and the ratio of the two.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Seconds that f takes.
template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// figure() and reference() each return the seconds they measured (work outside the
// measured part, such as waiting for a worker, stays out of the figure). Register the
// benchmark with UseManualTime().
template <class Figure, class Reference>
void MeasureAgainst(benchmark::State& state, Figure&& figure, Reference&& reference) {
    double figureSum = 0.0, referenceSum = 0.0;
    for (auto _ : state) {
        referenceSum += reference();
        const double t = figure();
        figureSum += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || referenceSum <= 0.0) return;
    state.counters["figure_ms"] = figureSum / n * 1e3;
    state.counters["reference_ms"] = referenceSum / n * 1e3;
    state.counters["ratio"] = figureSum / referenceSum;
}
