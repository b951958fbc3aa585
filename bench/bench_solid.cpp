// Speed of the plate's STEP: the example cycloid-roller cam with a bore and keyway, and with a
// hub, built and written at the default tolerance of 0.001 mm (goal: under 1 s), timed against
// the DXF export of the same cam, measured alternately in the same run; the ratio is printed.
#include "bench/bench_ratio.h"
#include "bench/ratio_reporter.h"
#include "export/exportfile.h"
#include "export/solid.h"
#include "model/lobrix.h"
#include "platform/archive.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

CLobrix ExampleCam() {
    CLobrix m;
    platform::Archive ar(std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt",
                         platform::Archive::Mode::Load);
    m.ReadText(ar);
    m.CloseTurn();
    m.Compute();
    return m;
}

void BM_Step(benchmark::State& state, CamPlate plate) {
    const CLobrix m = ExampleCam();
    const cam_export::ExportOptions options; // 0.001 mm
    const std::string step = "/tmp/lobrix-bench-plate.stp", dxf = "/tmp/lobrix-bench-plate.dxf";
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                if (!cam_export::ExportPlateToFile(m, cam_export::SolidFormat::Step, options, plate,
                                                   step, "cam")
                         .written)
                    state.SkipWithError("the STEP was not written");
            });
        },
        [&] {
            return Seconds(
                [&] { cam_export::ExportToFile(m, cam_export::Format::Dxf, options, dxf); });
        });
    std::remove(step.c_str());
    std::remove(dxf.c_str());
}
BENCHMARK_CAPTURE(BM_Step, bore_keyway, CamPlate{10, 20, 6, 2.8, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Step, bore_keyway_hub, CamPlate{10, 20, 6, 2.8, 40, 15})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    for (const char* name :
         {"BM_Step/bore_keyway/manual_time", "BM_Step/bore_keyway_hub/manual_time"}) {
        const auto it = reporter.ms.find(name);
        if (it != reporter.ms.end())
            std::printf("%s: %.0f ms (goal under 1000 ms)\n", name, it->second);
    }
    return 0;
}
