// One full paint of the view as OnDraw does it: a memory surface of the client size filled
// with the window colour, the model's Draw, and one block copy to the window's image.
#include "bench/bench_gui_main.h"
#include "model/lobrix.h"
#include "platform/qtsurface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kW = 748, kH = 488;

// The worked example at the default scales; a step of 2 gives 180 rows, 0.01 gives 36 000.
CLobrix MakeCam(double step, bool filled) {
    CLobrix cam;
    cam.Rg = 100;
    cam.Rr = 10;
    cam.CalcStep = step;
    cam.LiftTable = {{90, 10, MotionLaw::Cycloid},
                     {180, 10, MotionLaw::SimpleHarmonic},
                     {270, 0, MotionLaw::Cycloid}};
    cam.CloseTurn();
    cam.Compute();
    cam.SetAngle(37);
    cam.Display.CentreX = kW / 2;
    cam.Display.CentreY = 2 * kH / 3;
    if (filled) cam.Display.Fill[0] = cam.Display.Fill[1] = cam.Display.Fill[2] = 1;
    return cam;
}

void BM_Paint(benchmark::State& state) {
    CLobrix cam = MakeCam(state.range(0) == 0 ? 2.0 : 0.01, state.range(1) != 0);
    QImage window(kW, kH, QImage::Format_RGB32);
    platform::QtSurface screen(window);
    const platform::Brush background = platform::Brush::Solid(platform::GetSysColorWindow());
    for (auto _ : state) {
        std::unique_ptr<platform::Surface> mem = screen.CreateCompatibleSurface(kW, kH);
        mem->FillRect({0, 0, kW, kH}, background);
        cam.Draw(*mem);
        screen.BitBlt(0, 0, kW, kH, *mem, 0, 0);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["rows"] = static_cast<double>(cam.Profile.ProfileTable.size());
}
BENCHMARK(BM_Paint)
    ->ArgNames({"fine", "filled"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// A damaged design: the lift jumps between 0 and 500 every 0.02 degrees, so the filled cam
// is a star whose rows each cross thousands of edges.
void BM_PaintJagged(benchmark::State& state) {
    CLobrix cam;
    cam.CalcStep = 0.01;
    for (int i = 1; i <= 18000; ++i)
        cam.LiftTable.push_back({i * 0.02, (i % 2 != 0) ? 500.0 : 0.0, MotionLaw::ConstVelocity});
    cam.CloseTurn();
    cam.Compute();
    cam.Display.CentreX = kW / 2;
    cam.Display.CentreY = 2 * kH / 3;
    cam.Display.Fill[0] = cam.Display.Fill[1] = 1;
    QImage window(kW, kH, QImage::Format_RGB32);
    platform::QtSurface screen(window);
    for (auto _ : state) {
        std::unique_ptr<platform::Surface> mem = screen.CreateCompatibleSurface(kW, kH);
        mem->FillRect({0, 0, kW, kH}, platform::Brush::Solid(0xFFFFFF));
        cam.Draw(*mem);
        screen.BitBlt(0, 0, kW, kH, *mem, 0, 0);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["rows"] = static_cast<double>(cam.Profile.ProfileTable.size());
}
BENCHMARK(BM_PaintJagged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks<QGuiApplication>(argc, argv);
}
