// Speed of the exports: the all-laws cam written as DXF, SVG and CSV at the default chord
// tolerance of 0.001 mm (goal: under 50 ms each), against the profile synthesis at the
// finest step as the reference measured in the same run; the ratios are printed at the end.
// Then the DXF writer against its floor, the DXF of arcs against the chords' and the CSV at a
// fine against a coarse tolerance.
#include "bench/bench_cam.h"
#include "bench/bench_ratio.h"
#include "bench/ratio_reporter.h"
#include "export/dxfwriter.h"
#include "export/exportfile.h"
#include "platform/archive.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A private folder for the files written, removed when the program ends.
class ScratchDir {
  public:
    ScratchDir() {
        char pattern[] = "/tmp/lobrix-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    std::string operator/(const char* name) const {
        return (path_.empty() ? std::string("/tmp") : path_) + "/" + name;
    }

  private:
    std::string path_;
};

std::string ScratchPath(const char* name) {
    static const ScratchDir dir;
    return dir / name;
}

void BM_Export(benchmark::State& state, cam_export::Format format, const char* name,
               double cutter = 0.0) {
    CLobrix m = AllLawsCam(2.0);
    m.Compute();
    cam_export::ExportOptions options; // 0.001 mm
    options.CutterRadius = cutter;
    const std::string path = ScratchPath(name);
    for (auto _ : state) {
        const cam_export::ExportResult r = cam_export::ExportToFile(m, format, options, path);
        if (!r.written) state.SkipWithError("the export was not written");
    }
    std::remove(path.c_str());
}
BENCHMARK_CAPTURE(BM_Export, dxf, cam_export::Format::Dxf, "cam.dxf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, svg, cam_export::Format::Svg, "cam.svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, dxf_cutter_2mm, cam_export::Format::Dxf, "cutter.dxf", 2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, csv, cam_export::Format::Csv, "cam.csv")
    ->Unit(benchmark::kMillisecond);

// The reference: the profile synthesis of the same cam at 0.01 degrees, 36 000 rows.
void BM_ReferenceCompute(benchmark::State& state) {
    CLobrix m = AllLawsCam(CLobrix::MinCalcStep);
    for (auto _ : state) {
        m.Compute();
        benchmark::DoNotOptimize(m.Profile.ProfileTable.data());
    }
}
BENCHMARK(BM_ReferenceCompute)->Unit(benchmark::kMillisecond);

// The DXF of the all-laws cam (and of its 2 mm cutter path) at a tolerance, its shape built
// before and outside the timing of both: the writer against its floor, the same vertices
// (every curve's x and y) put into one buffer by std::to_chars and saved through the same
// safe save, fsync included.
// baseRadius (mm) above the all-laws cam's 80 mm makes a larger drawing of the same laws.
void BM_DxfVsFloor(benchmark::State& state, double tolerance, double cutter,
                   double baseRadius = 0.0) {
    CLobrix m = AllLawsCam(2.0);
    if (baseRadius > 0) m.Rg = baseRadius;
    m.Compute();
    cam_export::ExportOptions options;
    options.Tolerance = tolerance;
    options.CutterRadius = cutter;
    options.Entities = cam_export::DxfEntities::Chords; // the floor writes the chords' vertices
    cam_export::CamShape shape;
    if (const cam_export::ShapeError e = cam_export::BuildCamShape(m, options, shape);
        e.kind != cam_export::ShapeError::None) {
        state.SkipWithError(cam_export::DescribeError(e).c_str());
        return;
    }
    const std::string dxfPath = ScratchPath("writer.dxf"), floorPath = ScratchPath("floor.txt");
    std::string buffer;
    MeasureAgainst(
        state,
        [&] {
            return Seconds([&] {
                platform::Archive ar(dxfPath, platform::Archive::Mode::Store);
                if (!cam_export::WriteDxf(shape, ar) || !ar.Close())
                    state.SkipWithError("the DXF was not written");
            });
        },
        [&] {
            return Seconds([&] {
                buffer.clear();
                char text[64];
                for (const cam_export::Polyline* p : {&shape.Contour, &shape.Pitch, &shape.Cutter})
                    for (const cam_export::Vertex& v : *p) {
                        char* end = std::to_chars(text, text + sizeof text, v.x).ptr;
                        *end++ = '\n';
                        end = std::to_chars(end, text + sizeof text, v.y).ptr;
                        *end++ = '\n';
                        buffer.append(text, end);
                    }
                platform::Archive ar(floorPath, platform::Archive::Mode::Store);
                if (!ar.Write(buffer.data(), buffer.size()) || !ar.Close())
                    state.SkipWithError("the floor was not written");
            });
        });
    state.counters["vertices"] =
        static_cast<double>(shape.Contour.size() + shape.Pitch.size() + shape.Cutter.size());
    std::remove(dxfPath.c_str());
    std::remove(floorPath.c_str());
}
BENCHMARK_CAPTURE(BM_DxfVsFloor, tol0_001, 0.001, 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfVsFloor, tol0_0001, 0.0001, 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfVsFloor, tol0_00001, 0.00001, 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfVsFloor, tol0_00001_cutter_2mm, 0.00001, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_DxfVsFloor, tol0_00001_base_8m, 0.00001, 0.0, 8000.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole DXF export of tangent arcs (sampling, fitting, writing) against the same export of
// the chord polyline, at a tolerance (goal: at most 2 times the chords' time).
void BM_BiarcDxfVsChords(benchmark::State& state, double tolerance, double cutter) {
    CLobrix m = AllLawsCam(2.0);
    m.Compute();
    const std::string path = ScratchPath("arcs.dxf");
    auto exportAs = [&](cam_export::DxfEntities entities) {
        cam_export::ExportOptions options;
        options.Tolerance = tolerance;
        options.CutterRadius = cutter;
        options.Entities = entities;
        return Seconds([&] {
            if (!cam_export::ExportToFile(m, cam_export::Format::Dxf, options, path).written)
                state.SkipWithError("the export was not written");
        });
    };
    MeasureAgainst(
        state, [&] { return exportAs(cam_export::DxfEntities::Bulges); },
        [&] { return exportAs(cam_export::DxfEntities::Chords); });
    std::remove(path.c_str());
}
BENCHMARK_CAPTURE(BM_BiarcDxfVsChords, tol0_001, 0.001, 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BiarcDxfVsChords, tol0_001_cutter_2mm, 0.001, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The CSV export, the whole of it, at 0.00001 mm against the same at 0.001 mm: it samples no
// curve, so the tolerance does not change its time (ratio close to 1).
void BM_CsvFineVsCoarse(benchmark::State& state) {
    CLobrix m = AllLawsCam(2.0);
    m.Compute();
    const std::string path = ScratchPath("tolerance.csv");
    auto exportAt = [&](double tolerance) {
        cam_export::ExportOptions options;
        options.Tolerance = tolerance;
        return Seconds([&] {
            if (!cam_export::ExportToFile(m, cam_export::Format::Csv, options, path).written)
                state.SkipWithError("the export was not written");
        });
    };
    MeasureAgainst(
        state, [&] { return exportAt(0.00001); }, [&] { return exportAt(0.001); });
    std::remove(path.c_str());
}
BENCHMARK(BM_CsvFineVsCoarse)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    const auto ref = reporter.ms.find("BM_ReferenceCompute");
    if (ref == reporter.ms.end()) return 0;
    for (const char* name :
         {"BM_Export/dxf", "BM_Export/svg", "BM_Export/dxf_cutter_2mm", "BM_Export/csv"}) {
        const auto it = reporter.ms.find(name);
        if (it == reporter.ms.end()) continue;
        std::printf("%s: %.2f ms (goal under 50 ms), %.2f x the reference (%.2f ms)\n", name,
                    it->second, it->second / ref->second, ref->second);
    }
    return 0;
}
