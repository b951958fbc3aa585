// The main of the GUI benchmarks: the Qt application object (offscreen unless told
// otherwise) that must exist before any widget or painter, then Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

template <class Application> int RunGuiBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
