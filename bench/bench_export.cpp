// Speed of the exports: the all-laws cam written as DXF, SVG and CSV at the default chord
// tolerance of 0.001 mm (goal: under 50 ms each), against the profile synthesis at the
// finest step as the reference measured in the same run; the ratios are printed at the end.
#include "bench/bench_cam.h"
#include "bench/ratio_reporter.h"
#include "export/exportfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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
