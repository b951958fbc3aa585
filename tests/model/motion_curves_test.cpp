// The nine motion-curve laws through EvalInterval, the dwell and zero-length rules, the
// infinite markers of the constant-velocity law and the joint rule.
#include "model/analysis.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

// Doubles as a sign in the tables: an infinite peak in LawCase, a value left unchecked in
// IntervalCase. Two tests also feed it in as input.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = 3.141592653589793;
// One radian in degrees: an interval this long with a lift of 1 gives y = S, v = V, a = A.
constexpr double UnitAngle = 57.29577951308232;

// One law's expected shape on the normalised interval. T runs from 0 to 1 and the lift rises by 1,
// so the peaks are pure numbers without h or the interval's length.
struct LawCase {
    const char* name;
    LawCode kind;
    double peakV, atV;              // peak normalised velocity and a T where it is reached
    double peakA, atA;              // peak normalised acceleration (NaN: infinite) and where
    // Places where the law changes formula. Acceleration may jump there, so the derivative test
    // steps around them and the continuity test looks right at them. Empty for a law with a single
    // formula.
    std::vector<double> boundaries; // segment boundaries in T
};

std::string LawName(const testing::TestParamInfo<LawCase>& info) {
    return info.param.name;
}

// Evaluates a law in normalised form through the public degree-based call. The law is taken from
// the end point; the SimpleHarmonic on the start point has no effect.
Motion Unit(LawCode kind, double T) {
    return CLobrix::EvalInterval(T * UnitAngle, {0.0, 0.0, SimpleHarmonic}, {UnitAngle, 1.0, kind});
}

// Peaks follow from each law's formula. ConstAccel, for example, has S = 2T^2 up to the middle, so
// V = 4T reaches 2 at T = 0.5 and A is 4. Its acceleration is probed at 0.25, away from the jump
// at 0.5.
const LawCase Laws[] = {
    {"ConstVelocity", ConstVelocity, 1.0, 0.3, Nan, 0.0, {}},
    {"ConstAccel", ConstAccel, 2.0, 0.5, 4.0, 0.25, {0.5}},
    {"SimpleHarmonic", SimpleHarmonic, 1.5707963267948966, 0.5, 4.934802200544679, 0.0, {}},
    {"Cycloid", Cycloid, 2.0, 0.5, 6.283185307179586, 0.25, {}},
    {"ModTrapezoid",
     ModTrapezoid,
     2.0,
     0.5,
     4.888123762813258,
     0.25,
     {0.125, 0.375, 0.5, 0.625, 0.875}},
    {"ModSine", ModSine, 1.7596033859537703, 0.5, 5.52795707054409, 0.125, {0.125, 0.5, 0.875}},
    {"ModConstVelocity",
     ModConstVelocity,
     1.2752581729027113,
     0.5,
     8.012683414843,
     0.0625,
     {0.0625, 0.25, 0.5, 0.75, 0.9375}},
    // Peak A where dA/dT = 0: T = 1/2 - sqrt(3)/6 gives 10/sqrt(3); for 4-5-6-7,
    // 5T^2 - 5T + 1 = 0, so T(1 - T) = 1/5 and A = 420 (1/25) (sqrt(5)/5).
    {"Poly345", Poly345, 1.875, 0.5, 10 / 1.7320508075688772, 0.5 - 1.7320508075688772 / 6, {}},
    {"Poly4567",
     Poly4567,
     2.1875,
     0.5,
     16.8 * 2.23606797749979 / 5,
     (5 - 2.23606797749979) / 10,
     {}},
};

class LawTest : public testing::TestWithParam<LawCase> {};

// The value at one half holds because the rise of each law listed is symmetric about its middle.
TEST_P(LawTest, PassesThroughZeroHalfAndOne) {
    const LawCase& law = GetParam();
    EXPECT_NEAR(Unit(law.kind, 0.0).y, 0.0, 1e-15);
    EXPECT_NEAR(Unit(law.kind, 0.5).y, 0.5, 1e-12);
    EXPECT_NEAR(Unit(law.kind, 1.0).y, 1.0, 1e-12);
}

// The two probes lie 2e-9 apart, so a sound curve moves by at most its peak slope times that:
// about 4e-9 in lift and 1.6e-8 in velocity, both inside the tolerances. Acceleration is left out
// because ConstAccel really does jump from 4 to -4.
TEST_P(LawTest, DisplacementAndVelocityAreContinuousAcrossSegments) {
    const LawCase& law = GetParam();
    const double eps = 1e-9;
    for (double b : law.boundaries) {
        SCOPED_TRACE("T = " + std::to_string(b));
        const Motion below = Unit(law.kind, b - eps);
        const Motion above = Unit(law.kind, b + eps);
        EXPECT_NEAR(below.y, above.y, 1e-8);
        EXPECT_NEAR(below.v, above.v, 1e-7);
    }
}

// Velocity is the slope of the displacement and acceleration the slope of velocity: a
// wrong constant in any segment shows here even where the curve stays continuous.
TEST_P(LawTest, VelocityAndAccelerationAreTheDerivatives) {
    const LawCase& law = GetParam();
    const double d = 1e-6;
    // The start and step keep T - d and T + d inside the interval, clear of the end markers, and
    // seldom land on round fractions.
    for (double T = 0.0137; T < 0.99; T += 0.0241) {
        bool nearBoundary = false;
        for (double b : law.boundaries)
            nearBoundary |= std::fabs(T - b) < 1e-4;
        // A central difference that straddles a boundary would average two formulas and fail at a
        // genuine acceleration jump.
        if (nearBoundary) continue;
        SCOPED_TRACE("T = " + std::to_string(T));
        const Motion lo = Unit(law.kind, T - d), mid = Unit(law.kind, T),
                     hi = Unit(law.kind, T + d);
        EXPECT_NEAR((hi.y - lo.y) / (2 * d), mid.v, 1e-6);
        EXPECT_NEAR((hi.v - lo.v) / (2 * d), mid.a, 1e-5);
    }
}

// Two checks are needed: the peak is met at the stated T, and a scan finds nothing larger. Either
// alone would let a wrong peak in the table through.
TEST_P(LawTest, ReachesItsPeakVelocityAndAcceleration) {
    const LawCase& law = GetParam();
    EXPECT_NEAR(Unit(law.kind, law.atV).v, law.peakV, 1e-12);
    if (!std::isnan(law.peakA)) {
        EXPECT_NEAR(Unit(law.kind, law.atA).a, law.peakA, 1e-12);
    }
    double maxV = 0, maxA = 0;
    // Both ends are left out, since the constant-velocity law returns its 1e30 markers there and
    // they would swamp the maximum.
    for (int i = 1; i < 20000; ++i) {
        const Motion m = Unit(law.kind, i / 20000.0);
        maxV = std::max(maxV, std::fabs(m.v));
        maxA = std::max(maxA, std::fabs(m.a));
    }
    EXPECT_LE(maxV, law.peakV * (1 + 1e-12));
    if (std::isnan(law.peakA)) {
        EXPECT_EQ(maxA, 0.0); // infinite only at the two ends
    } else {
        EXPECT_LE(maxA, law.peakA * (1 + 1e-12));
    }
}

// Mean-value bound: over any step the curve cannot change by more than its peak slope allows.
// A segment boundary in the wrong place leaves a jump that breaks this.
TEST_P(LawTest, NeverChangesFasterThanItsPeaks) {
    const LawCase& law = GetParam();
    // Inside the interval the constant-velocity law has no acceleration, so its velocity may
    // differ between steps by rounding alone.
    const double peakA = std::isnan(law.peakA) ? 0.0 : law.peakA;
    const int n = 1000000;
    const double dT = 1.0 / n;
    Motion prev = Unit(law.kind, dT);
    for (int i = 2; i < n; ++i) {
        const Motion m = Unit(law.kind, i * dT);
        // For ModSine, a step of 1e-6 allows the lift to change by about 1.76e-6. The small
        // absolute term covers rounding where the allowed change is itself near zero. ASSERT stops
        // at the first bad step instead of reporting up to a million.
        ASSERT_LE(std::fabs(m.y - prev.y), law.peakV * dT * (1 + 1e-6) + 1e-15) << i * dT;
        ASSERT_LE(std::fabs(m.v - prev.v), peakA * dT * (1 + 1e-6) + 1e-13) << i * dT;
        prev = m;
    }
}

TEST_P(LawTest, ReturnStrokeMirrorsTheRise) {
    const LawCase& law = GetParam();
    // The same law run downwards: the lift difference is -1, so velocity and acceleration change
    // sign and the lift is 1 minus that of the rise.
    const LiftPoint top{0.0, 1.0, SimpleHarmonic}, bottom{UnitAngle, 0.0, law.kind};
    for (double T : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        const Motion rise = Unit(law.kind, T);
        const Motion ret = CLobrix::EvalInterval(T * UnitAngle, top, bottom);
        EXPECT_NEAR(ret.y, 1.0 - rise.y, 1e-12);
        EXPECT_NEAR(ret.v, -rise.v, 1e-12);
        EXPECT_NEAR(ret.a, -rise.a, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, LawTest, testing::ValuesIn(Laws), LawName);

// The polynomial laws at their ends, their middle and their peaks, jerk included, from the
// polynomials worked by hand: S = 10T^3 - 15T^4 + 6T^5 and S = 35T^4 - 84T^5 + 70T^6 - 20T^7.
struct PolyPoint {
    const char* name;
    LawCode kind;
    double T, S, V, A, J;
};

// Middle jerks by hand: for 3-4-5, 60 - 180 + 90 = -30; for 4-5-6-7, 840 (1/4)(1 - 5/2 + 5/4) =
// -52.5.
const PolyPoint PolyPoints[] = {
    {"345 start", Poly345, 0.0, 0.0, 0.0, 0.0, 60.0},
    {"345 middle", Poly345, 0.5, 0.5, 1.875, 0.0, -30.0},
    {"345 end", Poly345, 1.0, 1.0, 0.0, 0.0, 60.0},
    // 1/4: S = 10/64 - 15/256 + 6/1024, V = 30 (1/16)(9/16), A = 60 (1/4)(3/4)(1/2).
    {"345 quarter", Poly345, 0.25, 0.103515625, 1.0546875, 5.625, -7.5},
    {"4567 start", Poly4567, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"4567 middle", Poly4567, 0.5, 0.5, 2.1875, 0.0, -52.5},
    {"4567 end", Poly4567, 1.0, 1.0, 0.0, 0.0, 0.0},
    // 1/4: S = 289/4096, V = 140 (1/64)(27/64), A = 420 (1/16)(9/16)(1/2),
    // J = 840 (3/16)(1 - 5/4 + 5/16).
    {"4567 quarter", Poly4567, 0.25, 0.070556640625, 0.9228515625, 7.3828125, 9.84375},
};

TEST(PolynomialLawTest, ValuesAtEndsMiddleAndQuarter) {
    for (const PolyPoint& p : PolyPoints) {
        SCOPED_TRACE(p.name);
        // With an interval of one radian and a lift of 1, the factor h/beta^3 on the jerk is 1 as
        // well, so the table's J compares directly.
        const MotionJerk m =
            EvalIntervalJerk(p.T * UnitAngle, {0.0, 0.0, SimpleHarmonic}, {UnitAngle, 1.0, p.kind});
        EXPECT_NEAR(m.y, p.S, 1e-9);
        EXPECT_NEAR(m.v, p.V, 1e-9);
        EXPECT_NEAR(m.a, p.A, 1e-9);
        EXPECT_NEAR(m.j, p.J, 1e-9);
    }
}

// Jerk peaks: 60 at the ends of 3-4-5 (the parabola J = 60 - 360T + 360T^2 is largest there),
// 52.5 in magnitude at the middle of 4-5-6-7; jerk is the slope of the acceleration.
TEST(PolynomialLawTest, JerkPeaksAndIsTheSlopeOfTheAcceleration) {
    const struct {
        LawCode kind;
        double peak;
    } laws[] = {{Poly345, 60.0}, {Poly4567, 52.5}};
    const LiftPoint p0{0.0, 0.0, SimpleHarmonic};
    for (const auto& law : laws) {
        const LiftPoint p1{UnitAngle, 1.0, law.kind};
        double peak = 0.0;
        // Both ends and the exact middle, i = 5000, are on this grid, so each law's peak is hit
        // itself and not merely approached.
        for (int i = 0; i <= 10000; ++i)
            peak = std::max(peak, std::fabs(EvalIntervalJerk(i / 10000.0 * UnitAngle, p0, p1).j));
        EXPECT_NEAR(peak, law.peak, 1e-9) << law.kind.Code();
        const double d = 1e-5;
        for (double T = 0.013; T < 1.0; T += 0.0517) {
            const double lo = EvalIntervalJerk((T - d) * UnitAngle, p0, p1).a;
            const double hi = EvalIntervalJerk((T + d) * UnitAngle, p0, p1).a;
            EXPECT_NEAR((hi - lo) / (2 * d), EvalIntervalJerk(T * UnitAngle, p0, p1).j, 1e-6)
                << law.kind.Code() << " T = " << T;
        }
    }
}

// Between two dwells: lift, velocity and acceleration run on smoothly at both joints; the jerk
// of 3-4-5 steps from 0 to 60 h/beta^3 (finite, no marker), that of 4-5-6-7 stays 0. A
// descending lift mirrors it.
TEST(PolynomialLawTest, MeetsADwellWithoutAStep) {
    // The moving interval runs from 60 to 150 degrees, which is π/2 radians. Jerk scales with
    // h/beta^3, so the 3-4-5 end value is 60 * 8 / (π/2)^3, about 123.8.
    const double beta = Pi / 2, h = 8.0;
    const double endJerk = 60 * h / (beta * beta * beta);
    for (MotionLaw kind : {Poly345, Poly4567}) {
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (sign > 0 ? " rise" : " return"));
            // Three intervals in a row: lift 10 held up to 60 degrees, a move to 18 or 2, and that
            // lift held up to 200. Each joint is evaluated twice, once from the interval on either
            // side.
            const LiftPoint dwell{60, 10, ConstVelocity};
            const LiftPoint moved{150, 10 + sign * h, kind};
            const LiftPoint after{200, 10 + sign * h, ConstVelocity};
            const MotionJerk startDwell = EvalIntervalJerk(60, {0, 10, ConstVelocity}, dwell);
            const MotionJerk start = EvalIntervalJerk(60, dwell, moved);
            const MotionJerk end = EvalIntervalJerk(150, dwell, moved);
            const MotionJerk endDwell = EvalIntervalJerk(150, moved, after);
            EXPECT_EQ(start.y, startDwell.y);
            EXPECT_NEAR(end.y, endDwell.y, 1e-12);
            for (const MotionJerk& m : {start, end}) {
                EXPECT_NEAR(m.v, 0.0, 1e-12);
                EXPECT_NEAR(m.a, 0.0, 1e-12);
            }
            EXPECT_EQ(startDwell.j, 0.0);
            EXPECT_EQ(endDwell.j, 0.0);
            // The jerk has the same sign at both ends of a 3-4-5 stroke, since 60 - 360T + 360T^2
            // gives 60 at T = 0 and at T = 1. One expected value therefore serves start and end.
            const double expected = kind == Poly345 ? sign * endJerk : 0.0;
            EXPECT_NEAR(start.j, expected, 1e-12);
            EXPECT_NEAR(end.j, expected, 1e-12);
        }
    }
}

// One interval in degrees with its true lift, evaluated at a single angle. Velocity and
// acceleration are expected per radian and per radian squared, not per degree.
struct IntervalCase {
    const char* name;
    LiftPoint p0, p1;
    double angle;
    double y, v, a; // NaN: not checked
};

std::string IntervalName(const testing::TestParamInfo<IntervalCase>& info) {
    return info.param.name;
}

// The slope of a lift of 10 over 90 degrees, the interval many rows below share.
constexpr double CvSpeed = 6.366197723675814; // 10 / (pi/2)

// Worked row: ConstAccel at 30 of 90 degrees has T = 1/3, so S = 2/9 gives 2.222, V = 4/3 gives
// 8.488 and A = 4 gives 16.211. Markers take the sign of the velocity step: +1e30 where a rise
// starts or a return ends, -1e30 at the other two. A lift difference of 0.0009 is a dwell and
// 0.0011 is not. An interval of 0.05 degrees, 0.00087 radian, counts as zero length and yields the
// start lift with no motion; 0.06 degrees, 0.00105 radian, is evaluated normally.
const IntervalCase Intervals[] = {
    {"ConstVelocityMiddle", {0, 0, ConstVelocity}, {90, 10, ConstVelocity}, 45, 5, CvSpeed, 0},
    {"ConstVelocityStartMarker",
     {0, 0, ConstVelocity},
     {90, 10, ConstVelocity},
     0,
     0,
     CvSpeed,
     1e30},
    {"ConstVelocityEndMarker",
     {0, 0, ConstVelocity},
     {90, 10, ConstVelocity},
     90,
     10,
     CvSpeed,
     -1e30},
    {"ConstVelocityReturnStart",
     {90, 10, ConstVelocity},
     {180, 0, ConstVelocity},
     90,
     10,
     -CvSpeed,
     -1e30},
    {"ConstVelocityReturnEnd",
     {90, 10, ConstVelocity},
     {180, 0, ConstVelocity},
     180,
     0,
     -CvSpeed,
     1e30},
    {"ConstVelocityReturnMiddle",
     {90, 10, ConstVelocity},
     {180, 0, ConstVelocity},
     135,
     5,
     -CvSpeed,
     0},
    {"UnknownKindIsConstVelocity",
     {0, 0, ConstVelocity},
     {90, 10, LawCode::FromFile(11)},
     45,
     5,
     CvSpeed,
     0},
    {"CodeSevenIsThe345Polynomial",
     {0, 0, ConstVelocity},
     {90, 10, Poly345},
     45,
     5,
     1.875 * 10 / (Pi / 2),
     0},
    {"CodeEightIsThe4567Polynomial", {0, 0, ConstVelocity}, {90, 10, Poly4567}, 0, 0, 0, 0},
    {"Poly345ReturnQuarter",
     {90, 10, ConstVelocity},
     {180, 2, Poly345},
     112.5,
     10 - 8 * 0.103515625,
     -8 * 1.0546875 / (Pi / 2),
     -8 * 5.625 / (Pi / 2 * Pi / 2)},
    {"Poly4567Dwell", {90, 10, ConstVelocity}, {180, 10.0009, Poly4567}, 135, 10, 0, 0},
    {"Poly345ZeroLength", {90, 0, ConstVelocity}, {90, 10, Poly345}, 90, 0, 0, 0},
    {"UnknownKindStartMarker",
     {0, 0, ConstVelocity},
     {90, 10, LawCode::FromFile(11)},
     0,
     0,
     CvSpeed,
     1e30},
    {"UnknownKindEndMarker",
     {0, 0, ConstVelocity},
     {90, 10, LawCode::FromFile(11)},
     90,
     10,
     CvSpeed,
     -1e30},
    {"NegativeKindIsConstVelocity",
     {0, 0, ConstVelocity},
     {90, 10, LawCode::FromFile(-1)},
     45,
     5,
     CvSpeed,
     0},
    {"CycloidMiddle", {0, 0, ConstVelocity}, {180, 20, Cycloid}, 90, 10, 12.732395447351628, Nan},
    {"ModTrapezoidPeak",
     {0, 0, ConstVelocity},
     {90, 10, ModTrapezoid},
     45,
     5,
     12.732395447351628,
     Nan},
    // clang-format off
    {"ConstAccelFirstHalf", {0, 0, ConstVelocity}, {90, 10, ConstAccel}, 30, 2.2222222222222223,
     8.48826363156775, 16.211389382774044},
    {"ConstAccelSecondHalf", {0, 0, ConstVelocity}, {90, 10, ConstAccel}, 60, 7.777777777777777, Nan,
     -16.211389382774044},
    // clang-format on
    {"SimpleHarmonicReturn", {180, 10, ConstVelocity}, {270, 0, SimpleHarmonic}, 225, 5, -10, Nan},
    {"DwellStart", {180, 10, ConstVelocity}, {270, 10.0005, ModTrapezoid}, 180, 10, 0, 0},
    {"DwellMiddle", {180, 10, ConstVelocity}, {270, 10.0005, ModTrapezoid}, 225, 10, 0, 0},
    {"DwellEnd", {180, 10, ConstVelocity}, {270, 10.0005, ModTrapezoid}, 270, 10, 0, 0},
    {"DwellConstVelocityHasNoMarker",
     {180, 10, ConstVelocity},
     {270, 9.9991, ConstVelocity},
     180,
     10,
     0,
     0},
    {"JustAboveDwell",
     {0, 0, ConstVelocity},
     {90, 0.0011, ConstVelocity},
     45,
     0.00055,
     0.0011 / (Pi / 2),
     0},
    {"ZeroLength", {90, 0, ConstVelocity}, {90, 10, Cycloid}, 90, 0, 0, 0},
    {"ZeroLengthElsewhere", {90, 0, ConstVelocity}, {90, 10, Cycloid}, 100, 0, 0, 0},
    {"BelowMilliradian", {10, 0, ConstVelocity}, {10.05, 10, SimpleHarmonic}, 10.025, 0, 0, 0},
    {"AboveMilliradian", {10, 0, ConstVelocity}, {10.06, 10, SimpleHarmonic}, 10.03, 5, Nan, Nan},
    {"ReversedInterval",
     {90, 0, ConstVelocity},
     {60, 10, ConstAccel},
     90,
     0,
     0,
     4 * 10 / (Pi / 6 * Pi / 6)},
};

class IntervalTest : public testing::TestWithParam<IntervalCase> {};

// The marker test has to come before the tolerance test: a tolerance relative to 1e30 would be
// about 1e18 and would accept a marker that had been altered.
TEST_P(IntervalTest, GivesLiftVelocityAcceleration) {
    const IntervalCase& c = GetParam();
    const Motion m = CLobrix::EvalInterval(c.angle, c.p0, c.p1);
    // Relative for values above 1 and absolute below, so that an expected 0 still has some
    // tolerance.
    auto tol = [](double e) { return 1e-12 * std::max(1.0, std::fabs(e)); };
    EXPECT_NEAR(m.y, c.y, tol(c.y));
    if (!std::isnan(c.v)) {
        EXPECT_NEAR(m.v, c.v, tol(c.v));
    }
    if (IsInfinite(c.a)) {
        EXPECT_EQ(m.a, c.a); // markers are exact, never scaled
    } else if (!std::isnan(c.a)) {
        EXPECT_NEAR(m.a, c.a, tol(c.a));
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, IntervalTest, testing::ValuesIn(Intervals), IntervalName);

// A row's law describes the interval that ends at that row. Whatever code the start row holds,
// even the unknown 42, ConstAccel at T = 1/3 lifts 10 * 2/9.
TEST(EvalIntervalTest, StartPointKindPlaysNoPart) {
    for (int k0 : {0, 3, 6, 42}) {
        const Motion m =
            CLobrix::EvalInterval(30, {0, 0, LawCode::FromFile(k0)}, {90, 10, ConstAccel});
        EXPECT_NEAR(m.y, 2.2222222222222223, 1e-12);
    }
}

// Both laws used here are split into segments, and each ordered comparison with NaN is false, so
// choosing a segment must still end in a result. NaN has to come out as NaN, not as a plausible
// number, whether it enters by the angle or by the end point.
TEST(EvalIntervalTest, NotANumberInputsDoNotCrash) {
    const Motion m = CLobrix::EvalInterval(Nan, {0, 0, ConstVelocity}, {90, 10, ModSine});
    EXPECT_TRUE(std::isnan(m.y));
    const Motion n = CLobrix::EvalInterval(45, {0, 0, ConstVelocity}, {Nan, 10, ModConstVelocity});
    EXPECT_TRUE(std::isnan(n.v));
}

// Values of one quantity at a joint, taken from the interval before it and the interval after it,
// with the single value to be used there.
struct JoinCase {
    const char* name;
    double left, right, joined;
};

// Finite values are averaged, but a lone infinite one wins outright: averaging 2 with 1e30 would
// give 5e29, which falls below the mark and would read as finite. Two markers average without
// loss, to the same marker when equal and to 0 when opposite. The mark itself, 1e30, counts as
// infinite.
TEST(JoinValuesTest, Cases) {
    const JoinCase cases[] = {
        {"finite values meet halfway", 2, 4, 3},
        {"marker on the right survives", 2, 1e30, 1e30},
        {"marker on the left survives", -1e30, 5, -1e30},
        {"opposite markers cancel", -1e30, 1e30, 0},
        {"equal markers stay", 1e30, 1e30, 1e30},
        {"equal negative markers stay", -1e30, -1e30, -1e30},
        {"larger magnitude counts as infinite", 2, 3e30, 3e30},
        {"just below the mark is finite", 9.9e29, 0, 4.95e29},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, because a marker is recognised by its size and even a small drift
        // downwards would turn it into a finite value.
        EXPECT_EQ(JoinValues(c.left, c.right), c.joined);
    }
    // A NaN on one side must not be replaced by the good value on the other.
    EXPECT_TRUE(std::isnan(JoinValues(Nan, 2)));
}

} // namespace
