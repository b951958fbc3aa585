// The chord sampler on curves with known shape: vertices on the curve, break angles kept,
// chords within the tolerance, and no more vertices than the tolerance asks for.
#include "export/sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using cam_export::Polyline;
using cam_export::SampleClosed;
using cam_export::Vertex;

constexpr double Deg = std::numbers::pi / 180.0;

struct Ellipse {
    double a, b;
    Vertex operator()(double t) const { return {t, a * std::cos(t * Deg), b * std::sin(t * Deg)}; }
};

// Largest distance of the curve from each chord, found on a fine grid of the chord's angles.
double WorstChordDeviation(const Polyline& p, const cam_export::CurveFn& f) {
    double worst = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vertex& a = p[i];
        const Vertex& b = i + 1 < p.size() ? p[i + 1] : Vertex{360.0, p[0].x, p[0].y};
        for (int k = 1; k < 64; ++k) {
            const Vertex q = f(a.theta + (b.theta - a.theta) * k / 64);
            worst = std::max(worst, cam_export::DistanceToSegment(q.x, q.y, a.x, a.y, b.x, b.y));
        }
    }
    return worst;
}

struct SamplerCase {
    const char* name;
    double a, b, tolerance;
};

class SamplerTest : public ::testing::TestWithParam<SamplerCase> {};

TEST_P(SamplerTest, VerticesOnTheCurveChordsWithinTolerance) {
    const SamplerCase& k = GetParam();
    const Ellipse e{k.a, k.b};
    const std::vector<double> breaks{0.0, 37.5, 90.0, 271.25};
    const Polyline p = SampleClosed(e, breaks, k.tolerance);

    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front().theta, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vertex exact = e(p[i].theta);
        EXPECT_EQ(p[i].x, exact.x);
        EXPECT_EQ(p[i].y, exact.y);
        if (i > 0) {
            EXPECT_LT(p[i - 1].theta, p[i].theta);
        }
    }
    for (double t : breaks)
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [t](const Vertex& v) { return v.theta == t; }))
            << "break " << t << " is not a vertex";
    EXPECT_LE(WorstChordDeviation(p, e), k.tolerance);

    // A circle of radius r needs chords of angle 2 acos(1 - tol / r): the sampler may use up to
    // twice as many (bisection halves a chord that is only just too long), never fewer.
    if (k.a == k.b) {
        const double ideal = 360.0 / (2 * std::acos(1 - k.tolerance / k.a) / Deg);
        EXPECT_GE(static_cast<double>(p.size()), ideal);
        EXPECT_LE(static_cast<double>(p.size()), 2 * ideal + breaks.size() + 180);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, SamplerTest,
                         ::testing::Values(SamplerCase{"circle_fine", 50, 50, 0.001},
                                           SamplerCase{"circle_coarse", 50, 50, 0.1},
                                           SamplerCase{"flat_ellipse", 100, 5, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the curve bends sharply the chords are short; where it is nearly straight, long.
TEST(Sampler, DenseWhereTheCurveBends) {
    const Ellipse e{100, 5}; // tightest at 0 and 180 degrees, flattest at 90 and 270
    const Polyline p = SampleClosed(e, {}, 0.001);
    auto countIn = [&](double from, double to) {
        return std::count_if(p.begin(), p.end(),
                             [&](const Vertex& v) { return v.theta >= from && v.theta < to; });
    };
    EXPECT_GT(countIn(0, 10), 3 * countIn(80, 90));
}

// A curve with a step (a lift that does not return to 0): the sampler must finish, with the
// step bracketed by vertices close in angle, so the polyline crosses it by a short chord.
TEST(Sampler, StepInTheCurveEnds) {
    auto stepped = [](double t) {
        const double r = t < 180.0 ? 50.0 : 60.0;
        return Vertex{t, r * std::cos(t * Deg), r * std::sin(t * Deg)};
    };
    const Polyline p = SampleClosed(stepped, {}, 0.001);
    ASSERT_GT(p.size(), 2u);
    EXPECT_LT(p.size(), 20000u);
    const auto after =
        std::find_if(p.begin(), p.end(), [](const Vertex& v) { return v.theta >= 180; });
    ASSERT_NE(after, p.begin());
    EXPECT_LT(after->theta - std::prev(after)->theta, 0.01);
}

} // namespace
