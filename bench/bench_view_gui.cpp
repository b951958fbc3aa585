// Speed of the cam view: one OnDraw of a 748 x 488 view for a coarse and the finest
// profile, and start-up (application, frame, view, document) to the first paint.
#include "app/lobrixapp.h"
#include "bench/bench_gui_main.h"
#include "app/mainfrm.h"
#include "doc/lobrixdoc.h"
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
        m.LiftTable = {{120, 40, Cycloid}, {180, 40, Cycloid}, {300, 0, Cycloid}, {360, 0, Cycloid}};
        m.CalcStep = step;
        m.Theta = 37;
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
    platform::QtSurface window(rc.Width(), rc.Height());
    for (auto _ : state) {
        p.view->OnDraw(window);
        benchmark::DoNotOptimize(window.Image().constBits());
    }
    state.counters["rows"] = static_cast<double>(p.view->GetDocument()->Lobrix.ProfileTable.size());
    state.counters["width"] = rc.Width();
    state.counters["height"] = rc.Height();
}

void BM_OnDraw_180Rows(benchmark::State& state) { OnDrawFor(state, 2.0); }
void BM_OnDraw_36000Rows(benchmark::State& state) { OnDrawFor(state, 0.01); }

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
BENCHMARK(BM_StartupToFirstPaint)->Name("BM_StartupToFirstPaint_Cold")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OnDraw_180Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnDraw_36000Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks<QApplication>(argc, argv); }
