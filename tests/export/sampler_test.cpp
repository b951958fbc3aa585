// The chord sampler on curves with known shape: vertices on the curve, break angles kept,
// chords within the tolerance, and no more vertices than the tolerance asks for; and on the
// exported cams, every chord within the tolerance of the exact curve at every point.
#include "export/sampler.h"

#include "export/camshape.h"
#include "model/analysis.h"
#include "model/computed_cam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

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

// The tolerance is a promise for every point between two vertices, not only for the few the
// sampler looks at: each chord of the exported contour and pitch curve against 256 exact
// points of its span, on cams whose steep rises put the largest deviation off the chord's
// middle and quarter points, and on gentle ones.
struct CamChordCase {
    const char* name;
    std::vector<LiftPoint> table;
    CamDesign design;
    double tolerance; // mm
};

std::ostream& operator<<(std::ostream& os, const CamChordCase& k) {
    return os << k.name;
}

class CamChordTest : public ::testing::TestWithParam<CamChordCase> {};

// Largest distance of the exact curve from its chord, over 256 points of every chord.
double DenseChordDeviation(const Polyline& p, CurvePoint (*exact)(const CLobrix&, double),
                           const CLobrix& cam) {
    constexpr int kPoints = 256;
    double worst = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vertex& a = p[i];
        const Vertex& b = i + 1 < p.size() ? p[i + 1] : Vertex{360.0, p[0].x, p[0].y};
        for (int k = 1; k < kPoints; ++k) {
            const CurvePoint q = exact(cam, a.theta + (b.theta - a.theta) * k / kPoints);
            worst = std::max(worst, cam_export::DistanceToSegment(q.x, q.y, a.x, a.y, b.x, b.y));
        }
    }
    return worst;
}

TEST_P(CamChordTest, EveryPointOfTheExactCurveLiesWithinTheToleranceOfItsChord) {
    const CamChordCase& k = GetParam();
    const CLobrix cam = ComputedCam(k.table, k.design);
    cam_export::ExportOptions options;
    options.Tolerance = k.tolerance;
    cam_export::CamShape shape;
    ASSERT_EQ(cam_export::BuildCamShape(cam, options, shape).kind, cam_export::ShapeError::None);
    EXPECT_LE(DenseChordDeviation(shape.Contour, ContourPointAt, cam), k.tolerance);
    EXPECT_LE(shape.Pitch.empty() ? 0.0 : DenseChordDeviation(shape.Pitch, PitchPointAt, cam),
              k.tolerance);
    // Still about as few vertices as a circle of the base radius needs at this tolerance.
    const double circle = 360.0 / (2 * std::acos(1 - k.tolerance / cam.Rg) / Deg);
    EXPECT_LE(static_cast<double>(shape.Contour.size()), 4 * circle);
}

// Steep rises and falls (up to 34 mm in 65 degrees, 13 mm in 24) between gentle stretches.
const std::vector<LiftPoint> kSteep{{64.81, 34.23, Cycloid},
                                    {94.32, 9.99, ModSine},
                                    {165.89, 17.11, Poly345},
                                    {256.66, 1.44, SimpleHarmonic},
                                    {360, 0, ModConstVelocity}};
const std::vector<LiftPoint> kMixed{{62.31, 0.38, Poly345},        {113.88, 11.29, Poly345},
                                    {137.68, 23.02, ModTrapezoid}, {171.55, 5.29, ModTrapezoid},
                                    {195.68, 7.84, Poly345},       {360, 0, Poly4567}};
const std::vector<LiftPoint> kSteepFine{{78.53, 27.45, ModConstVelocity},
                                        {169.62, 29.29, ModTrapezoid},
                                        {200.43, 8.91, Cycloid},
                                        {309.87, 8.30, SimpleHarmonic},
                                        {360, 0, Poly4567}};
const std::vector<LiftPoint> kFiveRises{
    {17.54, 5.64, Poly345},          {66.18, 18.50, Cycloid},  {114.21, 24.82, SimpleHarmonic},
    {221.48, 24.94, SimpleHarmonic}, {312.80, 38.21, Cycloid}, {360, 0, SimpleHarmonic}};
const std::vector<LiftPoint> kGentle{{90, 20, Cycloid},
                                     {180, 20, SimpleHarmonic},
                                     {270, 0, SimpleHarmonic},
                                     {360, 0, SimpleHarmonic}};

INSTANTIATE_TEST_SUITE_P(
    Cams, CamChordTest,
    ::testing::Values(
        CamChordCase{
            "steep_roller_offset", kSteep, {78.66, 4.43, -17.99, Clockwise, RollerOrKnife}, 0.001},
        CamChordCase{
            "mixed_knife_ccw", kMixed, {25.69, 0, -0.84, CounterClockwise, RollerOrKnife}, 0.001},
        CamChordCase{
            "steep_roller_fine", kSteepFine, {26.05, 6.52, 4.05, Clockwise, RollerOrKnife}, 0.0001},
        CamChordCase{"five_rises_roller_ccw_fine",
                     kFiveRises,
                     {72.93, 18.57, -15.33, CounterClockwise, RollerOrKnife},
                     0.0001},
        CamChordCase{"gentle_roller", kGentle, {50, 10, 20, Clockwise, RollerOrKnife}, 0.001},
        CamChordCase{"gentle_flat_fine", kGentle, {50, 0, 0, CounterClockwise, FlatFaced}, 0.0001},
        CamChordCase{
            "gentle_roller_coarse", kGentle, {50, 10, -20, CounterClockwise, RollerOrKnife}, 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
