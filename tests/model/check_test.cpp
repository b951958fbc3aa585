// The whole-turn design check: undercut and cusp ranges against independent scans and
// closed forms, extremes against dense scans of the listing's own pressure angle, segment
// peaks against the laws' known peaks, joint jumps, and every table warning.
#include "computed_cam.h"
#include "model/analysis.h"
#include "model/check.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180;

CLobrix Cam(std::vector<LiftPoint> table, double Rg, double Rr, double c = 0,
            FollowerKind follower = RollerOrKnife, double step = 2.0) {
    return ComputedCam(std::move(table), {Rg, Rr, c, Clockwise, follower, step});
}

// The first report of the issue: Rg 20, Rr 30, a cycloid rise of 40 in 30 degrees.
CLobrix UndercutRoller(double step = 2.0) {
    return Cam({{30, 40, Cycloid}, {180, 40, ConstVelocity}, {270, 0, Cycloid}}, 20, 30, 0,
               RollerOrKnife, step);
}

// Radius of the pitch curve from three of its points (the touching circle), signed by the
// side the cam centre lies on.
double TouchingCircleRadius(const CLobrix& m, double t) {
    const double h = 1e-3;
    const CurvePoint a = PitchPointAt(m, t - h), b = PitchPointAt(m, t), c = PitchPointAt(m, t + h);
    const double ab = std::hypot(b.x - a.x, b.y - a.y), bc = std::hypot(c.x - b.x, c.y - b.y),
                 ca = std::hypot(a.x - c.x, a.y - c.y);
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double round = b.x * (c.y - a.y) - b.y * (c.x - a.x);
    const double r = ab * bc * ca / (2 * std::fabs(cross));
    return (cross > 0) == (round > 0) ? r : -r;
}

// Runs of a condition on a fine scan, for comparison with the check's ranges.
template <class Holds> std::vector<AngleRange> Scan(Holds holds, double from, double to, double h) {
    std::vector<AngleRange> ranges;
    bool inside = false;
    for (double t = from; t <= to + 1e-12; t += h) {
        const bool now = holds(t);
        if (now && !inside) ranges.push_back({t, t});
        if (now) ranges.back().to = t;
        inside = now;
    }
    return ranges;
}

void ExpectRanges(const std::vector<AngleRange>& actual, const std::vector<AngleRange>& expected,
                  double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].from, expected[i].from, tolerance) << "range " << i;
        EXPECT_NEAR(actual[i].to, expected[i].to, tolerance) << "range " << i;
    }
}

TEST(UndercutTest, RollerTighterThanThePitchCurveIsFound) {
    const CLobrix m = UndercutRoller();
    const CheckReport r = RunCheck(m, 30);
    // Independent: where the touching circle of the pitch curve is convex and below Rr.
    const std::vector<AngleRange> scan = Scan(
        [&](double t) {
            const double rho = TouchingCircleRadius(m, t);
            return rho > 0 && rho < 30;
        },
        0.5, 60, 0.0005);
    ASSERT_EQ(scan.size(), 1u);
    ExpectRanges(r.undercut, scan, 0.002);
    EXPECT_TRUE(r.Has(CheckCode::Undercut));
    ASSERT_TRUE(r.pitchRadiusMin);
    EXPECT_LT(r.pitchRadiusMin->value, 30);
    EXPECT_GT(r.pitchRadiusMin->at, scan[0].from);
    EXPECT_LT(r.pitchRadiusMin->at, scan[0].to);
    EXPECT_NEAR(r.pitchRadiusMin->value, TouchingCircleRadius(m, r.pitchRadiusMin->at), 1e-3);
    EXPECT_LT(r.contourRadiusMin->value, 0); // the envelope turns back on itself
}

// Flat face, simple harmonic rise of 20 in 60 degrees on Rg 20: Rg + y + y'' is
// 30 + 10 (9 - 1) cos(3 theta) with theta in radians from the start, which is at most 0
// from acos(-3/8) / 3 to the end of the rise, where a dwell follows.
TEST(UndercutTest, FlatFaceCuspMatchesTheClosedForm) {
    const CLobrix m = Cam({{60, 20, SimpleHarmonic}, {180, 20, ConstVelocity}, {300, 0, Cycloid}},
                          20, 0, 0, FlatFaced);
    const CheckReport r = RunCheck(m, 30);
    const double from = std::acos(-0.375) / 3 / Deg;
    ExpectRanges(r.undercut, {{from, 60}}, 0.001);
    EXPECT_TRUE(r.Has(CheckCode::Undercut));
    // The smallest radius is where cos(3 theta) = -1, at the end of the rise: 30 - 80.
    ASSERT_TRUE(r.contourRadiusMin);
    EXPECT_NEAR(r.contourRadiusMin->value, -50, 1e-6);
    EXPECT_NEAR(r.contourRadiusMin->at, 60, 0.001);
    // The face must reach from the smallest to the largest y': the peaks of the laws,
    // 20 (pi/2) / (pi/3) on the rise and -2 * 20 / (2 pi/3) on the return.
    ASSERT_TRUE(r.faceWidth);
    EXPECT_NEAR(r.faceWidth->max, 30, 1e-9);
    EXPECT_NEAR(r.faceWidth->min, -60 / Pi, 1e-9);
    EXPECT_FALSE(r.pitchRadiusMin);
    EXPECT_FALSE(r.concaveRadiusMin);
}

// The check reads the laws, not the rows: the listing's step changes nothing.
TEST(UndercutTest, CoarseStepFindsTheSameRanges) {
    const CheckReport fine = RunCheck(UndercutRoller(0.01), 30);
    const CheckReport coarse = RunCheck(UndercutRoller(7), 30);
    ExpectRanges(coarse.undercut, fine.undercut, 1e-9);
    ExpectRanges(coarse.pressureExceeded, fine.pressureExceeded, 1e-9);
    EXPECT_EQ(coarse.pressureMax->at, fine.pressureMax->at);
}

// A dwell-only table is a circle: radius Rg + Rr, contour Rg, nothing concave, no pressure.
TEST(CircleCheckTest, BaseCircleOnly) {
    const CheckReport r = RunCheck(Cam({{180, 0, Cycloid}}, 40, 10), 30);
    EXPECT_TRUE(r.ok());
    ASSERT_TRUE(r.pitchRadiusMin && r.contourRadiusMin);
    EXPECT_NEAR(r.pitchRadiusMin->value, 50, 1e-9);
    EXPECT_NEAR(r.contourRadiusMin->value, 40, 1e-9);
    EXPECT_FALSE(r.concaveRadiusMin);
    EXPECT_TRUE(r.undercut.empty());
    EXPECT_EQ(r.pressureMax->value, 0);
}

// Extremes of the pressure angle against a dense scan of the listing's own pressure angle.
TEST(PressureTest, ExtremesAndRangesMatchADenseScan) {
    for (double c : {0.0, 15.0, -15.0}) {
        SCOPED_TRACE("offset " + std::to_string(c));
        const CLobrix m =
            Cam({{80, 25, ModSine}, {150, 25, ConstVelocity}, {230, 0, Cycloid}}, 30, 8, c);
        auto listed = [&](double t) {
            const Motion mo = m.MotionAt(t);
            return m.MakeProfilePoint(t, mo.y, mo.v, mo.a).row.Pressure;
        };
        double best = -1e9, at = 0, least = 1e9, leastAt = 0;
        for (double t = 0.0002; t < 360; t += 0.0005) {
            const double p = listed(t);
            if (p > best) best = p, at = t;
            if (p < least) least = p, leastAt = t;
        }
        const CheckReport r = RunCheck(m, 25);
        EXPECT_NEAR(r.pressureMax->value, best, 1e-6);
        EXPECT_NEAR(r.pressureMax->at, at, 0.001);
        EXPECT_NEAR(r.pressureMin->value, least, 1e-6);
        EXPECT_NEAR(r.pressureMin->at, leastAt, 0.001);
        const std::vector<AngleRange> over =
            Scan([&](double t) { return std::fabs(listed(t)) > 25; }, 0.0002, 359.9998, 0.0005);
        ExpectRanges(r.pressureExceeded, over, 0.001);
        EXPECT_EQ(r.Has(CheckCode::PressureAngle), !over.empty());
    }
}

// Constant velocity of 10 in 10 degrees down into 0 and up out of it: the pressure angle is
// atan((h / beta) / (Rg + Rr + y)) on both sides, beyond 30 degrees all along, so its range
// runs on through 0; the ends of the motion, where the velocity drops to 0, are convex
// corners (point undercuts), while the corner at 0, where it jumps up, is concave.
TEST(PressureTest, RangesRunOnThroughZero) {
    const CLobrix m =
        Cam({{10, 10, ConstVelocity}, {350, 10, ConstVelocity}, {360, 0, ConstVelocity}}, 20, 5);
    const CheckReport r = RunCheck(m, 30);
    const double psi = std::atan((10 / (10 * Deg)) / 25) / Deg;
    EXPECT_NEAR(r.pressureMax->value, psi, 1e-9);
    EXPECT_EQ(r.pressureMax->at, 0);
    EXPECT_NEAR(r.pressureMin->value, -psi, 1e-9);
    ExpectRanges(r.pressureExceeded, {{350, 10}}, 1e-9);
    ExpectRanges(r.undercut, {{10, 10}, {350, 350}}, 1e-9);
    EXPECT_TRUE(r.joints[0].infinite);
    EXPECT_NEAR(r.joints[0].velocityJump, 2.0, 1e-12); // from -1 to +1 mm/deg
}

// Peaks of the laws from their normalised peaks: v = Vmax h / beta, a = Amax h / beta^2,
// j = Jmax h / beta^3, per degree with beta in degrees; per second times the speed's powers.
TEST(SegmentTest, PeaksAreTheLawsKnownPeaks) {
    CLobrix m = Cam({{30, 40, Cycloid},
                     {60, 40, ConstVelocity},
                     {150, 0, SimpleHarmonic},
                     {200, 10, ConstAccel},
                     {240, 20, ConstVelocity}},
                    60, 10);
    m.Speed = 120; // degrees per second
    const CheckReport r = RunCheck(m, 30);
    ASSERT_EQ(r.segments.size(), 6u);
    const SegmentCheck& cyc = r.segments[0];
    EXPECT_EQ(cyc.law, Cycloid);
    EXPECT_EQ(cyc.from, 0);
    EXPECT_EQ(cyc.to, 30);
    EXPECT_EQ(cyc.liftFrom, 0);
    EXPECT_EQ(cyc.liftTo, 40);
    EXPECT_NEAR(cyc.peakVelocity, 2 * 40 / 30.0, 1e-9);
    EXPECT_NEAR(cyc.peakAcceleration, 2 * Pi * 40 / (30.0 * 30), 1e-9);
    EXPECT_NEAR(cyc.peakJerk, 4 * Pi * Pi * 40 / (30.0 * 30 * 30), 1e-9);
    EXPECT_NEAR(cyc.peakVelocityPerSec, 2 * 40 / 30.0 * 120, 1e-6);
    EXPECT_NEAR(cyc.peakAccelerationPerSec, 2 * Pi * 40 / (30.0 * 30) * 120 * 120, 1e-5);
    EXPECT_NEAR(cyc.peakJerkPerSec, 4 * Pi * Pi * 40 / (30.0 * 30 * 30) * 120 * 120 * 120, 1e-3);
    const SegmentCheck& dwell = r.segments[1];
    EXPECT_EQ(dwell.peakVelocity, 0);
    EXPECT_EQ(dwell.peakJerk, 0);
    const SegmentCheck& sh = r.segments[2];
    EXPECT_NEAR(sh.peakVelocity, Pi / 2 * 40 / 90, 1e-9);
    EXPECT_NEAR(sh.peakAcceleration, Pi * Pi / 2 * 40 / (90.0 * 90), 1e-9);
    EXPECT_NEAR(sh.peakJerk, Pi * Pi * Pi / 2 * 40 / (90.0 * 90 * 90), 1e-9);
    const SegmentCheck& ca = r.segments[3];
    EXPECT_NEAR(ca.peakAcceleration, 4 * 10 / (50.0 * 50), 1e-9);
    EXPECT_EQ(ca.peakJerk, InfiniteMark); // the step in its middle
    const SegmentCheck& cv = r.segments[4];
    EXPECT_NEAR(cv.peakVelocity, 10 / 40.0, 1e-12);
    EXPECT_EQ(cv.peakAcceleration, InfiniteMark);
    EXPECT_EQ(cv.peakJerk, InfiniteMark);
    EXPECT_EQ(cv.peakJerkPerSec, InfiniteMark);
}

// Jumps across the table points, 0 degrees included: a dwell into a simple harmonic steps
// the acceleration by (pi^2 / 2) h / beta^2, a constant velocity steps the velocity by h/beta.
TEST(JointTest, DwellToHarmonicIsFiniteConstantVelocityIsInfinite) {
    const CheckReport r = RunCheck(Cam({{90, 0, ConstVelocity},
                                        {180, 10, SimpleHarmonic},
                                        {200, 10, ConstVelocity},
                                        {290, 0, ConstVelocity}},
                                       50, 10),
                                   30);
    ASSERT_EQ(r.joints.size(), 5u);
    EXPECT_EQ(r.joints[0].at, 0);
    EXPECT_FALSE(r.joints[0].infinite); // a dwell meets a dwell at 360 = 0
    EXPECT_EQ(r.joints[0].accelerationJump, 0);
    const JointCheck& sh = r.joints[1];
    EXPECT_EQ(sh.at, 90);
    EXPECT_FALSE(sh.infinite);
    EXPECT_EQ(sh.velocityJump, 0);
    EXPECT_NEAR(sh.accelerationJump, Pi * Pi / 2 * 10 / (90.0 * 90), 1e-12);
    const JointCheck& shEnd = r.joints[2]; // into the dwell: minus the same
    EXPECT_NEAR(shEnd.accelerationJump, Pi * Pi / 2 * 10 / (90.0 * 90), 1e-12);
    const JointCheck& cvStart = r.joints[3];
    EXPECT_EQ(cvStart.at, 200);
    EXPECT_TRUE(cvStart.infinite);
    EXPECT_NEAR(cvStart.velocityJump, -10 / 90.0, 1e-12);
    EXPECT_EQ(cvStart.accelerationJump, -InfiniteMark);
    const JointCheck& cvEnd = r.joints[4];
    EXPECT_EQ(cvEnd.at, 290);
    EXPECT_NEAR(cvEnd.velocityJump, 10 / 90.0, 1e-12);
    EXPECT_EQ(cvEnd.accelerationJump, InfiniteMark);
}

struct WarningCase {
    const char* name;
    CLobrix cam;
    CheckCode code;
    int row;
};

// The table row a finding names; -1 for one that names none.
int RowOf(const CheckWarning& w) {
    return std::visit(
        [](const auto& f) {
            if constexpr (requires { f.row; })
                return f.row;
            else
                return -1;
        },
        w);
}

TEST(TableWarningTest, EachFaultIsNamed) {
    CLobrix unsorted = Cam({{90, 10, Cycloid}, {60, 5, Cycloid}, {270, 0, Cycloid}}, 50, 10);
    const WarningCase cases[] = {
        {"a table ending with a step", Cam({{90, 10, Cycloid}, {360, 10, ConstVelocity}}, 50, 10),
         CheckCode::LiftStep, -1},
        {"angles going back", unsorted, CheckCode::Unsorted, 1},
        {"a law code beyond 10", Cam({{90, 10, LawCode::FromFile(11)}, {270, 0, Cycloid}}, 50, 10),
         CheckCode::UnknownLaw, 0},
        {"an offset beyond Rg + Rr", Cam({{90, 10, Cycloid}, {270, 0, Cycloid}}, 50, 10, 70),
         CheckCode::NoContour, -1},
        {"an offset at Rg + Rr", Cam({{90, 10, Cycloid}, {270, 0, Cycloid}}, 50, 10, 60),
         CheckCode::NoContour, -1},
        {"a dwell of one degree at step 2",
         Cam({{90, 10, Cycloid}, {91, 10, ConstVelocity}, {270, 0, Cycloid}}, 50, 10),
         CheckCode::ShortDwell, 1},
        {"an empty table", Cam({}, 50, 10), CheckCode::NoTable, -1},
        {"undercut", UndercutRoller(), CheckCode::Undercut, -1},
        {"pressure angle", UndercutRoller(), CheckCode::PressureAngle, -1},
    };
    for (const WarningCase& c : cases) {
        const CheckReport r = RunCheck(c.cam, 30);
        EXPECT_FALSE(r.ok()) << c.name;
        const auto w = std::find_if(r.warnings.begin(), r.warnings.end(),
                                    [&](const CheckWarning& w) { return CodeOf(w) == c.code; });
        ASSERT_NE(w, r.warnings.end()) << c.name;
        EXPECT_EQ(RowOf(*w), c.row) << c.name;
    }
    const CheckReport step = RunCheck(cases[0].cam, 30);
    const auto* end = std::get_if<finding::TurnEndStep>(&step.warnings[0]);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->liftAt0, 0);
    EXPECT_EQ(end->liftAt360, 10);
    // The same tables without their faults give no warning of that kind.
    EXPECT_TRUE(RunCheck(Cam({{90, 10, Cycloid}, {360, 0, Cycloid}}, 50, 10), 30).ok());
    EXPECT_FALSE(
        RunCheck(Cam({{90, 10, Cycloid}, {92, 10, ConstVelocity}, {270, 0, Cycloid}}, 50, 10), 30)
            .Has(CheckCode::ShortDwell));
    EXPECT_FALSE(RunCheck(Cam({{90, 10, Poly345}, {270, 0, Poly4567}}, 50, 10), 30)
                     .Has(CheckCode::UnknownLaw));
}

// An interval shorter than 0.001 rad (here 0.01 degrees) that changes the lift: the laws hold
// its start's lift across it, so the contour steps by the whole change at its end. The check
// names the step with its size and angle, shows the interval's own lifts and the jump at its
// end, and no dwell.
TEST(LiftStepTest, AnIntervalTooShortToMoveIsALiftStepOfItsSize) {
    const CLobrix m = Cam({{90, 0, Cycloid}, {90.01, 20, Cycloid}, {360, 0, Cycloid}}, 50, 10);
    EXPECT_EQ(m.MotionAt(90.005).y, 0); // the evaluation rule stays
    EXPECT_EQ(m.MotionAt(90.01).y, 20);
    const CheckReport r = RunCheck(m, 30);
    EXPECT_FALSE(r.Has(CheckCode::ShortDwell));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(CodeOf(r.warnings[0]), CheckCode::LiftStep);
    const auto* w = std::get_if<finding::LiftStep>(&r.warnings[0]);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->row, 1);
    EXPECT_EQ(w->from, 90);
    EXPECT_EQ(w->to, 90.01);
    EXPECT_EQ(w->step, 20);
    ASSERT_EQ(r.segments.size(), 3u);
    EXPECT_EQ(r.segments[1].liftFrom, 0);
    EXPECT_EQ(r.segments[1].liftTo, 20);
    ASSERT_EQ(r.joints.size(), 3u);
    EXPECT_EQ(r.joints[0].liftJump, 0);
    EXPECT_EQ(r.joints[1].liftJump, 0);
    EXPECT_EQ(r.joints[2].at, 90.01);
    EXPECT_EQ(r.joints[2].liftJump, 20);

    // The same contour with its step at the turn's end instead, where a table that does not
    // return to 0 puts it: the same step, radii, pressure angles and undercut (a cycloid rise
    // of 20 in 30 degrees on Rg 20 undercuts a roller of 30, not one of 5).
    for (const double Rr : {5.0, 30.0}) {
        SCOPED_TRACE(Rr);
        const CheckReport shortStep = RunCheck(
            Cam({{30, 20, Cycloid}, {359.99, 20, ConstVelocity}, {360, 0, Cycloid}}, 20, Rr), 30);
        const CheckReport endStep =
            RunCheck(Cam({{30, 20, Cycloid}, {360, 20, ConstVelocity}}, 20, Rr), 30);
        ASSERT_TRUE(shortStep.Has(CheckCode::LiftStep));
        ASSERT_TRUE(endStep.Has(CheckCode::LiftStep));
        const auto* step = std::get_if<finding::LiftStep>(&shortStep.warnings[0]);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->step, -20);
        EXPECT_EQ(endStep.joints[0].liftJump, -20);
        EXPECT_EQ(shortStep.joints[0].liftJump, -20);
        ASSERT_TRUE(shortStep.pitchRadiusMin && endStep.pitchRadiusMin);
        EXPECT_NEAR(shortStep.pitchRadiusMin->value, endStep.pitchRadiusMin->value, 1e-9);
        EXPECT_NEAR(shortStep.pitchRadiusMin->at, endStep.pitchRadiusMin->at, 1e-6);
        EXPECT_NEAR(shortStep.pressureMax->value, endStep.pressureMax->value, 1e-9);
        EXPECT_NEAR(shortStep.pressureMin->value, endStep.pressureMin->value, 1e-9);
        ASSERT_EQ(shortStep.undercut.size(), endStep.undercut.size());
        EXPECT_EQ(endStep.undercut.empty(), Rr < 10);
        for (std::size_t i = 0; i < endStep.undercut.size(); ++i) {
            EXPECT_NEAR(shortStep.undercut[i].from, endStep.undercut[i].from, 1e-6);
            EXPECT_NEAR(shortStep.undercut[i].to, endStep.undercut[i].to, 1e-6);
        }
    }
}

// No contour: the lift and joint checks still run; the geometry has nothing to report.
TEST(TableWarningTest, NoContourLeavesTheGeometryEmpty) {
    const CheckReport r = RunCheck(Cam({{90, 10, Cycloid}, {270, 0, Cycloid}}, 50, 10, 70), 30);
    EXPECT_FALSE(r.hasContour);
    EXPECT_FALSE(r.pressureMax);
    EXPECT_FALSE(r.pitchRadiusMin);
    EXPECT_FALSE(r.contourRadiusMin);
    EXPECT_TRUE(r.undercut.empty());
    EXPECT_EQ(r.segments.size(), 3u);
    EXPECT_EQ(r.warnings.size(), 1u);
}

} // namespace
