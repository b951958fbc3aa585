// Speed of the tone renderer: one revolution at 44100 samples per second and 1 rpm, the
// longest the display settings allow, which must render faster than it plays (60 s).
// Each is timed beside its floor: a bare loop of one std::sin and one store per sample.
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "model/lobrix.h"
#include "sound/tone.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// The floor: the one sine every sample needs, stored in the sample's format.
template <class Sample>
void BareSineLoop(Sample* out, std::size_t n, double step, double a, double zero) {
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<Sample>(std::sin(static_cast<double>(i) * step) * a + zero);
}

void BM_RenderRevolution(benchmark::State& state, int bits, double step) {
    const CLobrix m = Cam(step);
    SoundSettings s;
    s.WaveBit = bits;
    s.WaveSample = 44100;
    const std::size_t samples = static_cast<std::size_t>(RoundInt(44100 * 360.0 / m.Speed));
    std::vector<unsigned char> buffer(samples * static_cast<std::size_t>(bits / 8));
    std::vector<std::int16_t> wide(samples);
    double phase = 0;
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                RenderRevolution(s, m.Speed, m.Profile.ProfileTable, phase, buffer.data(),
                                 buffer.size());
                benchmark::DoNotOptimize(buffer.data());
                benchmark::ClobberMemory();
            });
        },
        [&] {
            return Seconds([&] {
                if (bits == 16)
                    BareSineLoop(wide.data(), samples, 0.1, 32000.0, 0.0);
                else
                    BareSineLoop(buffer.data(), samples, 0.1, 127.0, 128.0);
                benchmark::DoNotOptimize(buffer.data());
                benchmark::DoNotOptimize(wide.data());
                benchmark::ClobberMemory();
            });
        });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * samples));
    state.counters["samples_per_turn"] = static_cast<double>(samples);
    state.counters["rows"] = static_cast<double>(m.Profile.ProfileTable.size());
}
BENCHMARK_CAPTURE(BM_RenderRevolution, bits8_step2, 8, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderRevolution, bits16_step2, 16, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderRevolution, bits16_step0_01, 16, CLobrix::MinCalcStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
