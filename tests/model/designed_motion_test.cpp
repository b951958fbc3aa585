// The laws from data: the polynomial meets its conditions and reproduces the closed-form
// polynomials, a match makes a joint continuous, bad sets are refused; the spline passes
// through its points, is C4 inside and C2 at its ends, and reproduces a cycloid it samples.
// Derivatives are checked against central differences of the lift, never against the
// solver's own sums.
#include "model/analysis.h"
#include "model/check.h"
#include "model/designed_motion.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using enum MotionLaw;
using Place = MotionCondition::Place;

namespace {

std::shared_ptr<const DesignedMotion> Defined(IntervalDesign d) {
    auto m = std::make_shared<DesignedMotion>();
    m->design = std::move(d);
    return m;
}

// A dwell to 60 degrees, a rise of 20 mm to 150 by the law under test (row 1), a rise to
// 240 by `next`, a dwell, the return by a cycloid.
CLobrix Cam(LawCode law, IntervalDesign d, LawCode next = Cycloid, LawCode before = Cycloid) {
    CLobrix cam;
    cam.LiftTable = {
        {60, 0, before}, {150, 20, law}, {240, 30, next}, {280, 30, Cycloid}, {360, 0, Cycloid}};
    cam.LiftTable[1].Design = Defined(std::move(d));
    cam.CloseTurn();
    return cam;
}

// Lift and its per-degree derivatives of the interval ending at `row`, at `angle`.
struct PerDegree {
    double y, v, a, j;
};
PerDegree At(const CLobrix& cam, std::size_t row, double angle) {
    const LiftPoint& p0 = row == 0 ? LiftPoint{0, 0, SimpleHarmonic} : cam.LiftTable[row - 1];
    MotionJerk m = EvalIntervalJerk(angle, p0, cam.LiftTable[row]);
    // The pulses of a constant velocity at its ends belong to the joint, not to its inside.
    if (IsInfinite(m.a)) m.a = m.j = 0.0;
    const double d = DegToRad;
    return {m.y, m.v * d, m.a * d * d, m.j * d * d * d};
}

// Central differences of the lift of the row's interval, per degree, at an inner angle.
PerDegree Differences(const CLobrix& cam, std::size_t row, double t, double h) {
    auto y = [&](double u) { return At(cam, row, u).y; };
    return {y(t), (y(t + h) - y(t - h)) / (2 * h), (y(t + h) - 2 * y(t) + y(t - h)) / (h * h),
            (y(t + 2 * h) - 2 * y(t + h) + 2 * y(t - h) - y(t - 2 * h)) / (2 * h * h * h)};
}

// v, a and j of row 1's interval agree with differences of its lift at the angles.
void ExpectTheLiftsOwnDerivatives(const CLobrix& cam, std::initializer_list<double> angles) {
    for (double t : angles) {
        const PerDegree exact = At(cam, 1, t), diff = Differences(cam, 1, t, 1e-2);
        EXPECT_NEAR(exact.v, diff.v, 1e-6) << t;
        EXPECT_NEAR(exact.a, diff.a, 1e-6) << t;
        EXPECT_NEAR(exact.j, diff.j, 1e-5) << t;
    }
}

double Get(const PerDegree& p, int order) {
    const double v[] = {p.y, p.v, p.a, p.j};
    return v[order];
}

TEST(PolynomialFromConditions, MeetsEveryConditionAndItsDerivativesAreTheLiftsOwn) {
    IntervalDesign d;
    d.conditions = {{1, Place::Start, 0, false, 0.0},    {2, Place::Start, 0, false, 0.0},
                    {1, Place::End, 0, false, 0.05},     {2, Place::End, 0, false, -0.002},
                    {0, Place::Inside, 100, false, 5.0}, {1, Place::Inside, 120, false, 0.3},
                    {3, Place::End, 0, false, 1e-4}};
    const CLobrix cam = Cam(MotionLaw::Conditions, d);
    ASSERT_TRUE(cam.LiftTable[1].Design->Solved())
        << DescribeProblem(cam.LiftTable[1].Design->problem);
    EXPECT_EQ(cam.LiftTable[1].Design->Degree(), 8);
    for (const MotionCondition& c : d.conditions) {
        const double at = c.place == Place::Start ? 60 : c.place == Place::End ? 150 : c.angle;
        const double got = Get(At(cam, 1, at), c.order);
        EXPECT_NEAR(got, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)))
            << OrderName(c.order) << " at " << at;
    }
    EXPECT_NEAR(At(cam, 1, 60).y, 0.0, 1e-12);
    EXPECT_NEAR(At(cam, 1, 150).y, 20.0, 1e-9 * 20);
    ExpectTheLiftsOwnDerivatives(cam, {70.0, 95.0, 133.0});
}

// v and a zero at both ends give the 3-4-5 polynomial; with the jerk too, the 4-5-6-7.
TEST(PolynomialFromConditions, ReproducesTheClosedFormPolynomials) {
    struct Case {
        MotionLaw law;
        std::vector<int> orders;
    };
    for (const Case& c : {Case{Poly345, {1, 2}}, Case{Poly4567, {1, 2, 3}}}) {
        IntervalDesign d;
        for (Place place : {Place::Start, Place::End})
            for (int order : c.orders)
                d.conditions.push_back({order, place, 0, false, 0.0});
        const CLobrix designed = Cam(MotionLaw::Conditions, d);
        CLobrix closed = designed;
        closed.LiftTable[1].Kind = c.law;
        closed.LiftTable[1].Design = nullptr;
        for (int i = 0; i <= 200; ++i) {
            const double t = 60 + 90.0 * i / 200;
            const PerDegree a = At(designed, 1, t), b = At(closed, 1, t);
            // Scaled to the law's size: 20 mm over 90 degrees.
            EXPECT_NEAR(a.y, b.y, 1e-12 * 20) << t;
            EXPECT_NEAR(a.v, b.v, 1e-12 * 20 / 90) << t;
            EXPECT_NEAR(a.a, b.a, 1e-12 * 20 / (90 * 90) * 10) << t;
            EXPECT_NEAR(a.j, b.j, 1e-12 * 20 / (90 * 90 * 90) * 100) << t;
        }
    }
}

// Whatever law the interval before has, a match of v and a at the start joins it smoothly.
TEST(PolynomialFromConditions, MatchIsContinuousAcrossTheJointWhateverTheNeighbour) {
    IntervalDesign d;
    d.conditions = {{1, Place::Start, 0, true, 0},
                    {2, Place::Start, 0, true, 0},
                    {1, Place::End, 0, true, 0},
                    {2, Place::End, 0, true, 0}};
    // Laws that end with a velocity or an acceleration, so the joint has something to match.
    for (MotionLaw next : {ConstVelocity, SimpleHarmonic, ConstAccel}) {
        SCOPED_TRACE(Describe(next).english);
        const CLobrix cam = Cam(MotionLaw::Conditions, d, next, SimpleHarmonic);
        // The joint at 150 between row 1 and the changing row 2 and at 60 with row 0.
        const PerDegree left = At(cam, 1, 150), right = At(cam, 2, 150);
        EXPECT_NEAR(left.v, right.v, 1e-9 * std::max(1.0, std::fabs(right.v)));
        EXPECT_NEAR(left.a, right.a, 1e-9 * std::max(1.0, std::fabs(right.a)));
        const PerDegree before = At(cam, 0, 60), start = At(cam, 1, 60);
        EXPECT_NEAR(before.v, start.v, 1e-9 * std::max(1.0, std::fabs(before.v)));
        EXPECT_NEAR(before.a, start.a, 1e-9 * std::max(1.0, std::fabs(before.a)));
        EXPECT_GT(std::fabs(right.v) + std::fabs(right.a), 1e-3) << "nothing to match";
    }
}

TEST(PolynomialFromConditions, RefusesContradictoryAndSingularSetsNamingThem) {
    struct Case {
        const char* name;
        std::vector<MotionCondition> conditions;
        MotionProblem::Kind kind;
        int first, second;
    };
    const Case cases[] = {
        {"two velocities at the start",
         {{1, Place::Start, 0, false, 0},
          {2, Place::End, 0, false, 0},
          {1, Place::Inside, 60, false, 1}},
         MotionProblem::Duplicate,
         1,
         3},
        {"a lift at an end, which the table gives",
         {{0, Place::End, 0, false, 20}},
         MotionProblem::Duplicate,
         0,
         1},
        // S = c1 T + c2 T^2 with S(1) = 1 has S'(1/2) = 1 always.
        {"the mid velocity of a quadratic",
         {{1, Place::Inside, 105, false, 0.3}},
         MotionProblem::Singular,
         1,
         0},
        {"a match inside", {{1, Place::Inside, 100, true, 0}}, MotionProblem::MatchInside, 1, 0},
        {"an angle outside", {{1, Place::Inside, 200, false, 0}}, MotionProblem::Outside, 1, 0},
    };
    for (const Case& c : cases) {
        IntervalDesign d;
        d.conditions = c.conditions;
        const CLobrix cam = Cam(MotionLaw::Conditions, d);
        const DesignedMotion& m = *cam.LiftTable[1].Design;
        EXPECT_EQ(m.problem.kind, c.kind) << c.name;
        EXPECT_EQ(m.problem.first, c.first) << c.name;
        if (c.second != 0) {
            EXPECT_EQ(m.problem.second, c.second) << c.name;
        }
        EXPECT_FALSE(m.Solved()) << c.name;
        EXPECT_EQ(m.design, d) << c.name << ": the definition is kept as given";
        // It moves by the 3-4-5 polynomial: the middle at half the lift.
        EXPECT_NEAR(At(cam, 1, 105).y, 10.0, 1e-12) << c.name;
    }
    IntervalDesign many;
    for (int i = 0; i < 15; ++i)
        many.conditions.push_back({1, Place::Inside, 61.0 + i, false, 0});
    EXPECT_EQ(Cam(MotionLaw::Conditions, many).LiftTable[1].Design->problem.kind,
              MotionProblem::TooMany);
}

// Points from the cycloid's own formula, the interval between dwells.
std::vector<SplinePoint> CycloidPoints(int count, double from, double to, double h) {
    std::vector<SplinePoint> pts;
    for (int i = 1; i <= count; ++i) {
        const double T = static_cast<double>(i) / (count + 1);
        pts.push_back({from + (to - from) * T,
                       h * (T - std::sin(2 * std::numbers::pi * T) / (2 * std::numbers::pi))});
    }
    return pts;
}

TEST(SplineThroughPoints, PassesThroughItsPointsC4InsideC2AtTheEnds) {
    IntervalDesign d;
    d.points = {{70, 1.0}, {82, 4.5}, {101, 9.0}, {120, 16.0}, {141, 19.5}};
    const CLobrix cam = Cam(MotionLaw::Spline, d, SimpleHarmonic, SimpleHarmonic);
    ASSERT_TRUE(cam.LiftTable[1].Design->Solved());
    for (const SplinePoint& p : d.points)
        EXPECT_NEAR(At(cam, 1, p.angle).y, p.lift, 1e-9 * 20) << p.angle;
    // C2 at both ends: after a dwell, and before the simple harmonic, whose acceleration is
    // not 0 there.
    for (auto [left, right, at] : {std::tuple{0, 1, 60.0}, std::tuple{1, 2, 150.0}}) {
        const PerDegree l = At(cam, left, at), r = At(cam, right, at);
        EXPECT_NEAR(l.y, r.y, 1e-9 * 20) << at;
        EXPECT_NEAR(l.v, r.v, 1e-9) << at;
        EXPECT_NEAR(l.a, r.a, 1e-9) << at;
    }
    EXPECT_GT(std::fabs(At(cam, 2, 150).a), 1e-4);
    // The fourth derivative, from differences of the jerk on either side of a knot, has no
    // jump there: the sides agree to far less than its own size.
    const double h = 1e-2;
    auto jerk = [&](double t) { return At(cam, 1, t).j; };
    double largest = 0.0;
    for (const SplinePoint& p : d.points)
        largest = std::max(largest, std::fabs(jerk(p.angle + h) - jerk(p.angle)) / h);
    ASSERT_GT(largest, 1e-5);
    for (const SplinePoint& p : d.points) {
        const double left = (jerk(p.angle) - jerk(p.angle - h)) / h;
        const double right = (jerk(p.angle + h) - jerk(p.angle)) / h;
        EXPECT_NEAR(left, right, 1e-2 * largest) << p.angle;
    }
    // And up to the jerk the derivatives are the lift's own (no hidden step in lower orders).
    ExpectTheLiftsOwnDerivatives(cam, {75.0, 101.0, 130.0});
}

TEST(SplineThroughPoints, ReproducesTheCycloidItSamples) {
    CLobrix cam;
    cam.LiftTable = {{60, 0, Cycloid}, {150, 20, MotionLaw::Spline}, {360, 0, Cycloid}};
    IntervalDesign d;
    d.points = CycloidPoints(17, 60, 150, 20);
    cam.LiftTable[1].Design = Defined(d);
    cam.CloseTurn();
    ASSERT_TRUE(cam.LiftTable[1].Design->Solved());
    for (int i = 0; i <= 900; ++i) {
        const double t = 60 + 90.0 * i / 900, T = (t - 60) / 90;
        const double cycloid =
            20 * (T - std::sin(2 * std::numbers::pi * T) / (2 * std::numbers::pi));
        EXPECT_NEAR(At(cam, 1, t).y, cycloid, 1e-4 * 20) << t;
    }
}

TEST(SplineThroughPoints, RefusesBadPointsNamingTheRow) {
    struct Case {
        const char* name;
        std::vector<SplinePoint> points;
        MotionProblem::Kind kind;
        int first;
    };
    const Case cases[] = {
        {"outside", {{70, 1}, {160, 2}}, MotionProblem::Outside, 2},
        {"at an end", {{60, 0}}, MotionProblem::Outside, 1},
        {"unsorted", {{90, 5}, {80, 3}}, MotionProblem::Unsorted, 2},
        {"duplicated", {{90, 5}, {100, 6}, {100, 7}}, MotionProblem::DuplicateAngle, 2},
        {"not a number", {{90, std::nan("")}}, MotionProblem::NotFinite, 1},
    };
    for (const Case& c : cases) {
        IntervalDesign d;
        d.points = c.points;
        const CLobrix cam = Cam(MotionLaw::Spline, d);
        EXPECT_EQ(cam.LiftTable[1].Design->problem.kind, c.kind) << c.name;
        EXPECT_EQ(cam.LiftTable[1].Design->problem.first, c.first) << c.name;
    }
}

TEST(SplineThroughPoints, PointsReadAsASpreadsheetCopiesThem) {
    const PointsText tabs = ParsePoints("angle_deg\tlift_mm\n70\t1.5\r\n80\t2\n\n90,3.25\n");
    EXPECT_EQ(tabs.badLine, 0);
    EXPECT_EQ(tabs.points, (std::vector<SplinePoint>{{70, 1.5}, {80, 2}, {90, 3.25}}));
    EXPECT_EQ(ParsePoints("70,1\n80,x\n").badLine, 2);
    EXPECT_EQ(ParsePoints("70,1\nnan,2\n").badLine, 2);
    EXPECT_EQ(ParsePoints("70,1,3\n").badLine, 1);
}

TEST(DefaultConditions, ZeroAtADwellMatchElsewhere) {
    CLobrix cam;
    cam.LiftTable = {
        {60, 0, Cycloid}, {150, 20, MotionLaw::Conditions}, {240, 30, Cycloid}, {360, 0, Cycloid}};
    const IntervalDesign d = DefaultConditions(cam.LiftTable, 1);
    ASSERT_EQ(d.conditions.size(), 4u);
    for (const MotionCondition& c : d.conditions)
        EXPECT_EQ(c.match, c.place == Place::End) << OrderName(c.order);
}

} // namespace

// The class of each joint from the laws' known ends: a constant velocity steps the velocity,
// a simple harmonic the acceleration, a cycloid the jerk (4 pi^2), the 4-5-6-7 polynomial
// none of them; and a match of v and a after a simple harmonic makes that joint C2.
TEST(JointContinuity, TheHighestContinuousDerivative) {
    struct Case {
        LawCode law;
        int expected;
    };
    for (const Case& c :
         {Case{ConstVelocity, 0}, Case{SimpleHarmonic, 1}, Case{Cycloid, 2}, Case{Poly4567, 3}}) {
        CLobrix cam;
        cam.LiftTable = {
            {60, 0, Cycloid}, {150, 20, c.law}, {240, 20, Cycloid}, {360, 0, Poly4567}};
        cam.CloseTurn();
        cam.Compute();
        const CheckReport r = RunCheck(cam, 30);
        ASSERT_EQ(r.joints.size(), 4u);
        EXPECT_EQ(r.joints[1].at, 60.0);
        EXPECT_EQ(r.joints[1].continuity, c.expected) << Describe(c.law.Law()).english;
        EXPECT_EQ(r.joints[2].continuity, c.expected) << Describe(c.law.Law()).english;
    }
    IntervalDesign d;
    d.conditions = {{1, Place::Start, 0, true, 0},
                    {2, Place::Start, 0, true, 0},
                    {1, Place::End, 0, false, 0},
                    {2, Place::End, 0, false, 0}};
    CLobrix cam = Cam(MotionLaw::Conditions, d, Cycloid, SimpleHarmonic);
    cam.LiftTable[0].Lift = 5; // so the simple harmonic before it moves
    cam.CloseTurn();
    cam.Compute();
    const CheckReport r = RunCheck(cam, 30);
    EXPECT_EQ(r.joints[1].continuity, 2) << "matched v and a, not the jerk";
    cam.LiftTable[1].Kind = Poly345;
    cam.Compute();
    EXPECT_EQ(RunCheck(cam, 30).joints[1].continuity, 1) << "without the match";
    // A lift step at the turn's end.
    cam.LiftTable.back().Lift = 3;
    cam.CloseTurn();
    cam.Compute();
    EXPECT_EQ(RunCheck(cam, 30).joints[0].continuity, -1);
}
