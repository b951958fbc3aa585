// The export's work is bounded before it is done: sizes no cam has are refused at once, a
// curve that would need more vertices than the budget is refused with a tolerance that fits,
// and mending a corner costs the branches' length, not its square. Each bound is shown in a
// child process limited in processor time and memory, never by a clock.
#include "export/camshape.h"
#include "model/computed_cam.h"
#include "support/allocation_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

using enum MotionLaw;

namespace {

using cam_export::BuildCamShape;
using cam_export::CamShape;
using cam_export::ExportOptions;
using cam_export::ShapeError;

constexpr std::size_t kMiB = std::size_t{1} << 20;

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Runs `work` in a child with `cpuSeconds` of processor time, no single allocation above
// `allocation` bytes and its resident memory growing by less than `growth` bytes. True when
// the child kept every bound and `work` answered true.
bool RunBounded(int cpuSeconds, std::size_t allocation, std::size_t growth,
                const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds + 1)};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const long before = ResidentBytes();
        bool ok = false;
        try {
            const testsupport::AllocationLimit limit(allocation);
            ok = work();
        } catch (...) {
            ::_exit(3);
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        if (usage.ru_maxrss * 1024 - before >= static_cast<long>(growth)) ::_exit(4);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    EXPECT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 3) << "an allocation went over the limit";
    EXPECT_NE(WEXITSTATUS(status), 4) << "the child's memory grew over the limit";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Five-line cam files with one value from a damaged file; each took seconds and gigabytes.
struct HugeCase {
    const char* name;
    double Rg, Rr, lift;
    ShapeError::Dimension large;
    double value;
};

void PrintTo(const HugeCase& k, std::ostream* os) {
    *os << k.name;
}

class HugeCamTest : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeCamTest, IsRefusedWithinASecondAnd100MB) {
    const HugeCase& k = GetParam();
    CamDesign d;
    d.Rg = k.Rg;
    d.Rr = k.Rr;
    const CLobrix cam = ComputedCam({{180, k.lift, Cycloid}, {360, 0, Cycloid}}, d);
    EXPECT_TRUE(RunBounded(1, 100 * kMiB, 100 * kMiB, [&] {
        CamShape shape;
        const ShapeError e = BuildCamShape(cam, ExportOptions{}, shape);
        return e.kind == ShapeError::TooLarge && e.Large == k.large && e.LargeValue == k.value &&
               (k.large != ShapeError::Lift || e.LargeAt == 180) && shape.Contour.empty();
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Exports, HugeCamTest,
    ::testing::Values(HugeCase{"lift_4e8", 100, 20, 4e8, ShapeError::Lift, 4e8},
                      HugeCase{"roller_1e11", 100, 1e11, 40, ShapeError::RollerRadius, 1e11},
                      HugeCase{"base_circle_1e9", 1e9, 20, 40, ShapeError::BaseRadius, 1e9},
                      HugeCase{"lift_2e31", 100, 20, 2e31, ShapeError::Lift, 2e31}),
    [](const ::testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

// Rg 10 m under sixty rises and falls of 10 m, followed by a knife edge (a roller would
// undercut them): at 0.000001 mm each curve needs some three million vertices.
CLobrix WavyCam() {
    std::vector<LiftPoint> table;
    for (int i = 0; i < 60; ++i) {
        table.push_back({6.0 * i + 3.0, 10000, Cycloid});
        table.push_back({6.0 * i + 6.0, 0, Cycloid});
    }
    CamDesign d;
    d.Rg = 10000;
    d.Rr = 0;
    return ComputedCam(table, d);
}

TEST(ExportBudget, ACurveOverTheBudgetIsRefusedNamingAToleranceThatFits) {
    const CLobrix cam = WavyCam();
    ExportOptions o;
    o.Tolerance = cam_export::MinTolerance;
    // The sampled curves' budget, before any arcs are fitted to them.
    o.Entities = cam_export::DxfEntities::Chords;
    // The curves the budget allows are 48 MB each; no more is ever asked for at once.
    EXPECT_TRUE(RunBounded(60, 64 * kMiB, 400 * kMiB, [&] {
        CamShape shape;
        const ShapeError e = BuildCamShape(cam, o, shape);
        if (e.kind != ShapeError::TooManyVertices || e.Tolerance != o.Tolerance ||
            e.MaxVertices != cam_export::MaxCurveVertices || !shape.Contour.empty())
            return false;
        // The tolerance named fits, and is not far coarser than needed.
        if (!(e.FitTolerance > o.Tolerance && e.FitTolerance <= 1e-4)) return false;
        ExportOptions fits = o;
        fits.Tolerance = e.FitTolerance;
        if (BuildCamShape(cam, fits, shape).kind != ShapeError::None) return false;
        return shape.Contour.size() <= cam_export::MaxCurveVertices &&
               shape.Pitch.size() <= cam_export::MaxCurveVertices;
    }));
}

// A velocity step at 180 degrees after ten rises and falls of 5 m on a 10 m base circle with
// a roller of 0.1 mm: the branches hold some 800 000 vertices within the 30 degrees searched
// for their crossing, and it is not among them. Comparing every pair took 30 s.
TEST(ExportCorners, DenseBranchesAreSearchedInLinearTime) {
    std::vector<LiftPoint> table{{100, 5000, Cycloid}, {150, 5000, ConstVelocity}};
    for (int i = 1; i <= 20; ++i)
        table.push_back({150 + 1.5 * i, i % 2 == 1 ? 10000.0 : 5000.0, Cycloid});
    table.push_back({270, 0, ConstVelocity});
    table.push_back({360, 0, Cycloid});
    CamDesign d;
    d.Rg = 10000;
    d.Rr = 0.1;
    const CLobrix cam = ComputedCam(table, d);
    ExportOptions o;
    o.Tolerance = cam_export::MinTolerance;
    o.Entities = cam_export::DxfEntities::Chords; // the corners' search, before any arcs
    EXPECT_TRUE(RunBounded(10, 64 * kMiB, 400 * kMiB, [&] {
        CamShape shape;
        return BuildCamShape(cam, o, shape).kind == ShapeError::None &&
               shape.Contour.size() > 800000;
    }));
}

} // namespace
