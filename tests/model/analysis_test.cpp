// Exact geometry at any angle: the jerk of every law and its markers, the pitch curve and the
// contact point, their radii of curvature, each against an independent construction
// (central differences of the model's own curves, a circle, the envelope condition).
#include "computed_cam.h"
#include "model/analysis.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180;

CLobrix Cam(std::vector<LiftPoint> table, double Rg = 40, double Rr = 0, double c = 0,
            Rotation direction = Clockwise, FollowerKind follower = RollerOrKnife) {
    return ComputedCam(std::move(table), {Rg, Rr, c, direction, follower});
}

struct LawCase {
    const char* name;
    MotionLaw kind;
};

const LawCase Laws[] = {
    {"ConstVelocity", ConstVelocity},
    {"ConstAccel", ConstAccel},
    {"SimpleHarmonic", SimpleHarmonic},
    {"Cycloid", Cycloid},
    {"ModTrapezoid", ModTrapezoid},
    {"ModSine", ModSine},
    {"ModConstVelocity", ModConstVelocity},
    {"Poly345", Poly345},
    {"Poly4567", Poly4567},
};

class JerkLawTest : public testing::TestWithParam<LawCase> {};

// Rise over 40-160 degrees and return over 200-320: the jerk at inner points (away from the
// segment boundaries, where the jerk itself steps) is the slope of the acceleration.
TEST_P(JerkLawTest, IsTheSlopeOfTheAcceleration) {
    const MotionLaw kind = GetParam().kind;
    const CLobrix m =
        Cam({{40, 0, SimpleHarmonic}, {160, 15, kind}, {200, 15, SimpleHarmonic}, {320, 0, kind}});
    const double Ts[] = {0.03, 0.1, 0.2, 0.3, 0.45, 0.55, 0.7, 0.8, 0.9, 0.97};
    const double h = 1e-4; // degrees
    for (double start : {40.0, 200.0}) {
        for (double T : Ts) {
            const double theta = start + 120 * T;
            SCOPED_TRACE(std::to_string(theta) + " degrees");
            const double slope = (m.MotionAt(theta + h).a - m.MotionAt(theta - h).a) / (2 * h);
            // a is per radian squared, the slope per degree: one more Deg^2 gives mm/deg^3.
            const double expected = slope * Deg * Deg;
            EXPECT_NEAR(JerkAt(m, theta), expected, 1e-6 * (1e-6 + std::fabs(expected)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLaws, JerkLawTest, testing::ValuesIn(Laws),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkerCase {
    const char* name;
    std::vector<LiftPoint> table;
    double angle;
    double jerk; // +-InfiniteMark, or a finite value in mm/deg^3
};

// Where the acceleration or the velocity steps the jerk is a marker with the step's sign.
TEST(JerkMarkerTest, StandsWhereTheAccelerationSteps) {
    // Cycloid 0 -> 10 over 90 degrees: jerk at the start is h/beta^3 * 4 pi^2.
    const double beta = Pi / 2;
    const double cycloidStart = 10 / (beta * beta * beta) * 4 * Pi * Pi * Deg * Deg * Deg;
    const MarkerCase cases[] = {
        {"constant acceleration rise, middle",
         {{40, 0, ConstVelocity}, {80, 10, ConstAccel}},
         60,
         -InfiniteMark},
        {"constant acceleration return, middle",
         {{40, 10, ConstAccel}, {100, 10, ConstVelocity}, {140, 0, ConstAccel}},
         120,
         InfiniteMark},
        {"constant acceleration after a dwell (start)",
         {{40, 0, ConstVelocity}, {80, 10, ConstAccel}},
         40,
         InfiniteMark},
        {"constant acceleration into a dwell (end)",
         {{40, 0, ConstVelocity}, {80, 10, ConstAccel}, {120, 10, ConstVelocity}},
         80,
         InfiniteMark},
        {"constant velocity rise after a dwell",
         {{40, 0, ConstVelocity}, {80, 10, ConstVelocity}},
         40,
         InfiniteMark},
        {"constant velocity rise into a dwell",
         {{40, 0, ConstVelocity}, {80, 10, ConstVelocity}, {120, 10, ConstVelocity}},
         80,
         -InfiniteMark},
        {"simple harmonic after a dwell",
         {{40, 0, ConstVelocity}, {80, 10, SimpleHarmonic}},
         40,
         InfiniteMark},
        {"simple harmonic return from a dwell, turn start",
         {{90, 10, SimpleHarmonic}, {180, 10, ConstVelocity}, {360, 0, SimpleHarmonic}},
         0,
         InfiniteMark},
        {"cycloid after a dwell at the turn start: finite, the mean of the two sides",
         {{90, 10, Cycloid}, {180, 10, ConstVelocity}, {270, 0, Cycloid}},
         0,
         cycloidStart / 2},
        // The return ends with a positive acceleration, the cycloid starts with none.
        {"cycloid after a simple harmonic return", {{90, 10, Cycloid}}, 0, -InfiniteMark},
        {"two constant velocities of one slope",
         {{40, 10, ConstVelocity}, {80, 20, ConstVelocity}},
         40,
         0.0},
    };
    for (const MarkerCase& c : cases) {
        const CLobrix m = Cam(c.table);
        if (IsInfinite(c.jerk)) {
            EXPECT_EQ(JerkAt(m, c.angle), c.jerk) << c.name;
        } else {
            EXPECT_NEAR(JerkAt(m, c.angle), c.jerk, 1e-12) << c.name;
        }
    }
}

// The point of a curve at angle t, as the test sees it: from central differences of the
// model's own curve, with the sign taken from the side the cam centre lies on.
template <class F> double RadiusByDifferences(F point, double t) {
    const double h = 1e-3; // degrees
    const CurvePoint a = point(t - h), b = point(t), c = point(t + h);
    const double dx = (c.x - a.x) / (2 * h), dy = (c.y - a.y) / (2 * h);
    const double ddx = (c.x - 2 * b.x + a.x) / (h * h), ddy = (c.y - 2 * b.y + a.y) / (h * h);
    const double cross = dx * ddy - dy * ddx;
    const double speed = std::hypot(dx, dy);
    // Convex when the curve turns the way it runs round the centre.
    const double round = b.x * dy - b.y * dx;
    const double r = speed * speed * speed / std::fabs(cross);
    return (cross > 0) == (round > 0) ? r : -r;
}

struct GeometryCase {
    const char* name;
    double Rr, c;
    Rotation direction;
};

const GeometryCase Geometries[] = {
    {"knife", 0, 0, Clockwise},
    {"knife_offset", 0, 12, Clockwise},
    {"knife_offset_neg_ccw", 0, -12, CounterClockwise},
    {"roller", 15, 0, Clockwise},
    {"roller_ccw", 15, 0, CounterClockwise},
    {"roller_offset", 15, 12, Clockwise},
    {"roller_offset_neg", 15, -12, Clockwise},
    {"roller_offset_ccw", 15, 12, CounterClockwise},
    {"roller_offset_neg_ccw", 15, -12, CounterClockwise},
};

class PitchGeometryTest : public testing::TestWithParam<GeometryCase> {
  protected:
    // Rise, dwell, return: convex and concave stretches both.
    CLobrix cam = Cam({{100, 20, Cycloid}, {150, 20, ConstVelocity}, {260, 0, ModSine}}, 40,
                      GetParam().Rr, GetParam().c, GetParam().direction);
    const std::vector<double> angles = {5,   20,  37,  50,  66,  80,  95,
                                        125, 160, 190, 215, 240, 255, 300};
};

TEST_P(PitchGeometryTest, RadiusMatchesTheCurveItself) {
    auto pitch = [&](double t) { return PitchPointAt(cam, t); };
    for (double t : angles) {
        const double expected = RadiusByDifferences(pitch, t);
        EXPECT_NEAR(PitchRadiusAt(cam, t), expected, 1e-4 * (1 + std::fabs(expected))) << t;
    }
}

// The contact point lies Rr from the roller centre and the contour there runs square to
// the line between them (the envelope condition); its radius is the pitch radius - Rr.
TEST_P(PitchGeometryTest, ContourIsTheEnvelopeOfTheRoller) {
    const double Rr = GetParam().Rr;
    auto contour = [&](double t) { return ContourPointAt(cam, t); };
    for (double t : angles) {
        SCOPED_TRACE(std::to_string(t) + " degrees");
        const CurvePoint p = PitchPointAt(cam, t), q = ContourPointAt(cam, t);
        EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), Rr, 1e-9);
        const CurvePoint a = contour(t - 1e-4), b = contour(t + 1e-4);
        const double tx = b.x - a.x, ty = b.y - a.y;
        if (Rr > 0) {
            EXPECT_NEAR((tx * (p.x - q.x) + ty * (p.y - q.y)) / (std::hypot(tx, ty) * Rr), 0, 1e-7);
        }
        const double expected = RadiusByDifferences(contour, t);
        EXPECT_NEAR(ContourRadiusAt(cam, t), expected, 1e-4 * (1 + std::fabs(expected)));
        // The pitch point itself: lift plus Y0 along the guide, offset across it.
        EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(cam.MotionAt(t).y + cam.Profile.Y0, cam.c),
                    1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Followers, PitchGeometryTest, testing::ValuesIn(Geometries),
                         [](const auto& info) { return std::string(info.param.name); });

// A dwell-only table is a circle: Rg + Rr round the centre, whatever the offset.
TEST(CircleTest, DwellOnlyTableGivesTheBaseCircle) {
    for (const GeometryCase& g : Geometries) {
        const CLobrix m = Cam({{180, 0, Cycloid}}, 40, g.Rr, g.c, g.direction);
        for (double t : {0.0, 33.0, 180.0, 291.5}) {
            EXPECT_NEAR(PitchRadiusAt(m, t), 40 + g.Rr, 1e-9) << g.name;
            EXPECT_NEAR(ContourRadiusAt(m, t), 40, 1e-9) << g.name;
            const CurvePoint q = ContourPointAt(m, t);
            EXPECT_NEAR(std::hypot(q.x, q.y), 40, 1e-9) << g.name;
        }
    }
    const CLobrix flat = Cam({{180, 0, Cycloid}}, 40, 0, 5, Clockwise, FlatFaced);
    EXPECT_NEAR(ContourRadiusAt(flat, 77), 40, 1e-12);
    EXPECT_TRUE(std::isnan(PitchRadiusAt(flat, 77)));
    EXPECT_TRUE(std::isnan(PitchPointAt(flat, 77).x));
}

// Flat face: Rg + y + y'' is the contour's own radius, and the contour point is the listing's.
TEST(FlatFaceTest, RadiusAndPointMatchTheContour) {
    for (Rotation direction : {Clockwise, CounterClockwise}) {
        const CLobrix m = Cam({{100, 20, Cycloid}, {150, 20, ConstVelocity}, {260, 0, ModSine}}, 40,
                              0, 0, direction, FlatFaced);
        auto contour = [&](double t) { return ContourPointAt(m, t); };
        for (double t : {20.0, 50.0, 80.0, 200.0, 240.0}) {
            const double expected = RadiusByDifferences(contour, t);
            EXPECT_NEAR(ContourRadiusAt(m, t), expected, 1e-4 * (1 + std::fabs(expected))) << t;
        }
        for (const ProfilePoint& row : m.Profile.ProfileTable) {
            const CurvePoint q = ContourPointAt(m, row.Theta);
            EXPECT_NEAR(q.x, row.X, 1e-9);
            EXPECT_NEAR(q.y, row.Y, 1e-9);
        }
    }
}

// Without an offset the listing's contour is exact; with one it is not, by a measurable
// amount (the exact contact point differs from the listed one off the dwells).
TEST(ContourTest, AgreesWithTheListingOnlyWithoutOffset) {
    const std::vector<LiftPoint> table = {
        {90, 20, Cycloid}, {180, 20, ConstVelocity}, {270, 0, Cycloid}};
    const CLobrix centred = Cam(table, 50, 10, 0);
    for (const ProfilePoint& row : centred.Profile.ProfileTable) {
        const CurvePoint q = ContourPointAt(centred, row.Theta);
        EXPECT_NEAR(q.x, row.X, 1e-9) << row.Theta;
        EXPECT_NEAR(q.y, row.Y, 1e-9) << row.Theta;
    }
    const CLobrix offset = Cam(table, 50, 10, 20);
    double worst = 0;
    for (const ProfilePoint& row : offset.Profile.ProfileTable) {
        const CurvePoint q = ContourPointAt(offset, row.Theta);
        worst = std::max(worst, std::hypot(q.x - row.X, q.y - row.Y));
    }
    EXPECT_GT(worst, 0.1);
    EXPECT_LT(worst, 1.0);
}

// A velocity step makes a corner: concave where it steps up, convex where it steps down.
TEST(CornerTest, VelocityStepIsAZeroRadiusOfTheStepsSign) {
    const CLobrix m =
        Cam({{40, 0, ConstVelocity}, {80, 10, ConstVelocity}, {120, 10, ConstVelocity}}, 40, 0);
    EXPECT_EQ(PitchRadiusAt(m, 40), 0.0);
    EXPECT_TRUE(std::signbit(PitchRadiusAt(m, 40)));
    EXPECT_EQ(PitchRadiusAt(m, 80), 0.0);
    EXPECT_FALSE(std::signbit(PitchRadiusAt(m, 80)));
    const CLobrix flat =
        Cam({{40, 0, ConstVelocity}, {80, 10, ConstVelocity}, {120, 10, ConstVelocity}}, 40, 0, 0,
            Clockwise, FlatFaced);
    EXPECT_EQ(ContourRadiusAt(flat, 40), InfiniteMark);  // the face's own straight line
    EXPECT_EQ(ContourRadiusAt(flat, 80), -InfiniteMark); // a cusp
}

TEST(NoContourTest, OffsetBeyondTheRollerCircleGivesNaN) {
    const CLobrix m = Cam({{90, 10, Cycloid}}, 40, 10, 60);
    EXPECT_TRUE(std::isnan(PitchPointAt(m, 45).x));
    EXPECT_TRUE(std::isnan(ContourPointAt(m, 45).y));
    EXPECT_TRUE(std::isnan(PitchRadiusAt(m, 45)));
    EXPECT_TRUE(std::isnan(ContourRadiusAt(m, 45)));
    EXPECT_TRUE(std::isnan(PitchRadiusAt(m, 60.0))); // through the corner branch too
}

} // namespace
