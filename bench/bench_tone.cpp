// Speed of the tone renderer: one revolution at 44100 samples per second and 1 rpm, the
// longest the display settings allow, which must render faster than it plays (60 s).
#include "bench/bench_cam.h"
#include "model/lobrix.h"
#include "sound/tone.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

CLobrix Cam(double step) {
    CLobrix m = AllLawsCam(step);
    m.Speed = 6; // 1 rpm
    m.Compute();
    return m;
}

void BM_RenderRevolution(benchmark::State& state, int bits, double step) {
    const CLobrix m = Cam(step);
    SoundSettings s;
    s.WaveBit = bits;
    s.WaveSample = 44100;
    const std::size_t samples = static_cast<std::size_t>(RoundInt(44100 * 360.0 / m.Speed));
    std::vector<unsigned char> buffer(samples * static_cast<std::size_t>(bits / 8));
    double phase = 0;
    for (auto _ : state) {
        RenderRevolution(s, m.Speed, m.ProfileTable, phase, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * samples));
    state.counters["samples_per_turn"] = static_cast<double>(samples);
    state.counters["rows"] = static_cast<double>(m.ProfileTable.size());
}
BENCHMARK_CAPTURE(BM_RenderRevolution, bits8_step2, 8, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderRevolution, bits16_step2, 16, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderRevolution, bits16_step0_01, 16, CLobrix::MinCalcStep)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
