// Speed of the cam view, each figure beside its reference in the same run: one OnDraw of
// a 748 x 488 view (reference: a fill and a block copy of that size), one animation tick
// at 36 000 rows (reference: one frame of a plain widget of the view's size), opening a
// cam with sound on (reference: the same open with sound off), and in-process start-up
// to the first paint.
#include "app/lobrixapp.h"
#include "app/mainfrm.h"
#include "base/units.h"
#include "bench/bench_cam.h"
#include "bench/bench_gui_main.h"
#include "bench/bench_ratio.h"
#include "doc/camfile.h"
#include "doc/lobrixdoc.h"
#include "platform/archive.h"
#include "platform/qtdialog.h"
#include "platform/qtsurface.h"
#include "view/lobrixview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string TempProfile() {
    char dir[] = "/tmp/lobrix-bench-XXXXXX";
    if (::mkdtemp(dir) == nullptr) return "lobrix-bench.ini";
    return std::string(dir) + "/lobrix.ini";
}

void RemoveProfile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
}

// The whole program, its view resized to a client area of 748 x 488.
struct Program {
    Program() : profile(TempProfile()), app(std::make_unique<CLobrixApp>(profile)) {
        app->InitInstance();
        frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
        view = dynamic_cast<CLobrixView*>(frame->GetActiveView());
        QCoreApplication::processEvents();
        QWidget* top = frame->GetWidget();
        const platform::Rect rc = view->GetClientRect();
        top->resize(top->width() + 748 - rc.Width(), top->height() + 488 - rc.Height());
        QCoreApplication::processEvents();
    }
    ~Program() {
        app->GetDocTemplate()->CloseAllDocuments();
        app.reset();
        QCoreApplication::processEvents();
        RemoveProfile(profile);
    }

    // A rise and return by cycloids under a roller, at the given calculation step.
    void LoadCam(double step) {
        CLobrix& m = view->GetDocument()->Lobrix;
        m.Rg = 100;
        m.Rr = 20;
        m.LiftTable = {{120, 40, MotionLaw::Cycloid},
                       {180, 40, MotionLaw::Cycloid},
                       {300, 0, MotionLaw::Cycloid},
                       {360, 0, MotionLaw::Cycloid}};
        m.CalcStep = step;
        m.Display.Theta = 37;
        m.Compute();
    }

    std::string profile;
    std::unique_ptr<CLobrixApp> app;
    CMainFrame* frame = nullptr;
    CLobrixView* view = nullptr;
};

void OnDrawFor(benchmark::State& state, double step) {
    platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
    Program p;
    p.LoadCam(step);
    const platform::Rect rc = p.view->GetClientRect();
    const int w = rc.Width(), h = rc.Height();
    platform::QtSurface window(w, h);
    const std::unique_ptr<platform::Surface> mem = window.CreateCompatibleSurface(w, h);
    const platform::Brush background = platform::Brush::Solid(p.view->GetWindowColor());
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                p.view->OnDraw(window);
                benchmark::DoNotOptimize(window.Image().constBits());
            });
        },
        [&] {
            return Seconds([&] {
                mem->FillRect({0, 0, w, h}, background);
                window.BitBlt(0, 0, w, h, *mem, 0, 0);
                benchmark::DoNotOptimize(window.Image().constBits());
            });
        });
    state.counters["rows"] =
        static_cast<double>(p.view->GetDocument()->Lobrix.Profile.ProfileTable.size());
    state.counters["width"] = w;
    state.counters["height"] = h;
}

// One tick of the running animation at 36 000 rows with the status bar shown and the
// diagram hidden: the timer's work and the paint it asks for. The reference is one frame
// of a plain widget of the view's size.
void BM_AnimationTick_36000Rows(benchmark::State& state) {
    platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
    Program p;
    p.LoadCam(0.01);
    p.view->InvalidateRect(true);
    QCoreApplication::processEvents();
    p.view->Start();
    const platform::Rect rc = p.view->GetClientRect();
    QWidget plain;
    plain.resize(rc.Width(), rc.Height());
    plain.show();
    QCoreApplication::processEvents();
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                p.view->OnTimer(CLobrixView::AnimationTimer);
                QCoreApplication::processEvents();
            });
        },
        [&] {
            return Seconds([&] {
                plain.update();
                QCoreApplication::processEvents();
            });
        });
    p.view->Stop();
    state.counters["rows"] =
        static_cast<double>(p.view->GetDocument()->Lobrix.Profile.ProfileTable.size());
}

// Opening a cam file (the finest step) with sound on at 8 bits, 44.1 kHz and 1 rpm, beside
// the same open with sound off. Only the open is timed: a tone still being made after it
// returns is waited for outside the timing, so every open starts alike.
void BM_OpenWithSound(benchmark::State& state) {
    platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
    Program p;
    p.LoadCam(0.01);
    p.view->GetDocument()->Lobrix.Speed = 6.0; // 1 rpm: a revolution of 60 s
    const std::string path = std::filesystem::path(p.profile).parent_path() / "cam.txt";
    {
        platform::Archive ar(path, platform::Archive::Mode::Store);
        p.view->GetDocument()->Lobrix.WriteText(ar);
        if (!ar.Close()) {
            state.SkipWithError("cannot write the cam file");
            return;
        }
    }
    p.view->GetDocument()->Tone.WaveBit = 8;
    p.view->GetDocument()->Tone.WaveSample = 44100;
    auto open = [&](int sound) {
        p.view->GetDocument()->Tone.Sound = sound;
        const double t = Seconds([&] { p.app->OpenDocumentFile(path); });
        p.view->GetDocument()->Engine.WaitForBuffers();
        return t;
    };
    MeasureAgainst(
        state, [&] { return open(1); }, [&] { return open(0); });
    state.counters["rpm"] = RpmFromDegPerSec(p.view->GetDocument()->Lobrix.Speed);
    state.counters["tone_bytes"] = p.view->GetDocument()->Engine.Length();
}

// Opening a clean cam of state.range(0) intervals: the read, Recalculate and the view's
// first update (the events the open leaves, its paint among them). The reference is the
// core's part alone in the same run: the same file read into a model, its turn closed and
// its profile computed.
void BM_OpenGrowth(benchmark::State& state) {
    platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
    Program p;
    const std::string path = std::filesystem::path(p.profile).parent_path() / "growth.txt";
    {
        CLobrix cam = RiseReturnCam(static_cast<int>(state.range(0)));
        platform::Archive ar(path, platform::Archive::Mode::Store);
        cam.WriteText(ar);
        if (!ar.Close()) {
            state.SkipWithError("cannot write the cam file");
            return;
        }
    }
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                p.app->OpenDocumentFile(path);
                QCoreApplication::processEvents();
            });
        },
        [&] {
            return Seconds([&] {
                CLobrix m;
                platform::Archive ar(path, platform::Archive::Mode::Load);
                if (ReadCamText(m, ar, nullptr)) m.CloseTurn();
                m.Compute();
                benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
            });
        });
    state.counters["intervals"] = static_cast<double>(state.range(0));
}

void BM_OnDraw_180Rows(benchmark::State& state) {
    OnDrawFor(state, 2.0);
}
void BM_OnDraw_36000Rows(benchmark::State& state) {
    OnDrawFor(state, 0.01);
}

// From nothing to the first paint of the shown main window (InitInstance shows it and
// paints at once), then everything is taken down again outside the timing.
void BM_StartupToFirstPaint(benchmark::State& state) {
    platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
    for (auto _ : state) {
        const std::string profile = TempProfile();
        auto app = std::make_unique<CLobrixApp>(profile);
        app->InitInstance();
        benchmark::DoNotOptimize(app->GetMainWnd());
        state.PauseTiming();
        app->GetDocTemplate()->CloseAllDocuments();
        app.reset();
        QCoreApplication::processEvents();
        RemoveProfile(profile);
        state.ResumeTiming();
    }
}

// The first start-up of the process meets Qt's own first-time work (fonts, styles).
BENCHMARK(BM_OpenGrowth)->Apply(GrowthArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstPaint)
    ->Name("BM_StartupToFirstPaint_Cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OnDraw_180Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnDraw_36000Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationTick_36000Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks<QApplication>(argc, argv);
}
