// Biarcs of closed curves known in closed form: every arc's points within the tolerance of
// the curve (its distance found here by a fine polyline of the curve itself), the same
// tangent on both sides of every joint but the curve's corner, far fewer arcs than chords,
// and the cutter's offset at its radius.
#include "export/biarc.h"
#include "export/sampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using cam_export::ArcPath;
using cam_export::ArcSegment;
using cam_export::Vertex;

constexpr double kTol = 0.001; // mm
constexpr double kPi = std::numbers::pi;

struct NamedCurve {
    const char* name;
    cam_export::CurveFn f;
    double cornerDeg; // the one corner, or -1 for none
};

double Rad(double deg) {
    return deg * kPi / 180.0;
}

Vertex Polar(double t, double r) {
    return {t, r * std::cos(Rad(t)), r * std::sin(Rad(t))};
}

const NamedCurve kCurves[] = {
    {"Circle", [](double t) { return Polar(t, 50.0); }, -1},
    {"Ellipse",
     [](double t) {
         return Vertex{t, 60.0 * std::cos(Rad(t)), 40.0 * std::sin(Rad(t))};
     },
     -1},
    // r = 50 + 10 |sin(t / 2)|: smooth but at 0, where its slope steps from -5 to +5 mm/rad.
    {"CornerAtZero", [](double t) { return Polar(t, 50.0 + 10.0 * std::sin(Rad(t) / 2)); }, 0},
    {"Wavy", [](double t) { return Polar(t, 60.0 + 4.0 * std::sin(3 * Rad(t))); }, -1},
};

class BiarcFit : public ::testing::TestWithParam<NamedCurve> {};

// The curve's distance from q, from a polyline of a quarter million points of it (its chords
// stray from it by far less than a micrometre).
class FineCurve {
  public:
    explicit FineCurve(const cam_export::CurveFn& f) {
        constexpr int kPoints = 1 << 18;
        p_.reserve(kPoints);
        for (int k = 0; k < kPoints; ++k)
            p_.push_back(f(360.0 * k / kPoints));
    }
    double Distance(double x, double y) const {
        // The nearest point, then the pieces on either side.
        std::size_t best = 0;
        double d2 = INFINITY;
        for (std::size_t k = 0; k < p_.size(); k += 64) {
            const double e = std::hypot(p_[k].x - x, p_[k].y - y);
            if (e < d2) d2 = e, best = k;
        }
        const std::size_t n = p_.size();
        double d = INFINITY;
        for (std::size_t j = best + n - 128; j < best + n + 128; ++j) {
            const Vertex& a = p_[j % n];
            const Vertex& b = p_[(j + 1) % n];
            d = std::min(d, cam_export::DistanceToSegment(x, y, a.x, a.y, b.x, b.y));
        }
        return d;
    }

  private:
    std::vector<Vertex> p_;
};

// The direction of travel at the start (t = 0) or end (t = 1) of a segment, from two points
// of it a millionth of its length apart.
double Heading(const ArcSegment& s, double t) {
    double x0, y0, x1, y1;
    s.PointAt(t == 0 ? 0.0 : 1.0 - 1e-6, x0, y0);
    s.PointAt(t == 0 ? 1e-6 : 1.0, x1, y1);
    return std::atan2(y1 - y0, x1 - x0);
}

double Turn(double a, double b) {
    return std::fabs(std::remainder(b - a, 2 * kPi));
}

TEST_P(BiarcFit, HoldsTheCurveWithTangentArcs) {
    const NamedCurve& c = GetParam();
    const cam_export::Polyline chords = cam_export::SampleClosed(c.f, {}, kTol);
    const ArcPath arcs = cam_export::FitBiarcs(chords, c.f, kTol);
    ASSERT_GE(arcs.Vertices.size(), 2u);
    // Far fewer arcs than chords (the example cams have ten times fewer, see check_arcs.py).
    EXPECT_LE(arcs.Vertices.size() * 5, chords.size()) << chords.size() << " chords";
    const FineCurve curve(c.f);
    const Vertex corner = c.cornerDeg >= 0 ? c.f(c.cornerDeg) : Vertex{0, INFINITY, INFINITY};
    double worst = 0;
    for (std::size_t i = 0; i < arcs.Vertices.size(); ++i) {
        const ArcSegment s = cam_export::SegmentOf(arcs, i);
        for (int k = 0; k <= 64; ++k) {
            double x, y;
            s.PointAt(k / 64.0, x, y);
            worst = std::max(worst, curve.Distance(x, y));
        }
        const ArcSegment before =
            cam_export::SegmentOf(arcs, (i + arcs.Vertices.size() - 1) % arcs.Vertices.size());
        const double turn = Turn(Heading(before, 1), Heading(s, 0));
        const bool atCorner = std::hypot(s.x0 - corner.x, s.y0 - corner.y) < 1e-9;
        if (atCorner) {
            // The slope's step of 10 mm/rad at r = 50 mm turns the direction by 2 atan(5 / 50).
            EXPECT_NEAR(turn, 2 * std::atan(5.0 / 50.0), 1e-3) << "the corner is kept";
        } else {
            EXPECT_LT(turn, 1e-5) << "joint " << i << " at (" << s.x0 << ", " << s.y0 << ")";
        }
    }
    EXPECT_LE(worst, kTol);
}

// The cutter's path round the arcs: every point at the cutter radius outside the curve.
TEST_P(BiarcFit, OffsetRunsAtTheCutterRadius) {
    const NamedCurve& c = GetParam();
    constexpr double kCutter = 3.0; // mm
    const ArcPath arcs = cam_export::FitBiarcs(cam_export::SampleClosed(c.f, {}, kTol), c.f, kTol);
    const ArcPath cutter = cam_export::OffsetOutside(arcs, kCutter);
    if (c.cornerDeg >= 0) {
        // Its corner turns inward: the offsets would cross there, and none is made.
        EXPECT_TRUE(cutter.Vertices.empty());
        return;
    }
    ASSERT_GE(cutter.Vertices.size(), arcs.Vertices.size());
    const FineCurve curve(c.f);
    double worst = 0;
    for (std::size_t i = 0; i < cutter.Vertices.size(); ++i)
        for (int k = 0; k <= 16; ++k) {
            double x, y;
            cam_export::SegmentOf(cutter, i).PointAt(k / 16.0, x, y);
            worst = std::max(worst, std::fabs(curve.Distance(x, y) - kCutter));
            EXPECT_GT(std::hypot(x, y), 35.0) << "outside, not inside";
        }
    EXPECT_LE(worst, kTol);
}

INSTANTIATE_TEST_SUITE_P(Curves, BiarcFit, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
