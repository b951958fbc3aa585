// The current cam angle, the motion at any angle with the joint rules, and column ranges.
#include "model/analysis.h"
#include "model/check.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

// Serves both as an input that is not a number and, in the expected columns, as the mark for a
// value that is not checked or that should itself come out as not a number.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Peak = 12.732395447351628;  // cycloid: 2 h / beta with h 10 over 90 degrees
// At a joint the velocity is the mean of its two sides: a stroke of 10 / (pi/2) = 6.366 beside a
// dwell's 0 gives 3.183.
constexpr double HalfCv = 3.183098861837907; // half of 10 / (pi/2)

// The table has to be in place before CloseTurn, and CloseTurn before Compute, so that the profile
// rows come from the closed table. Assigning LiftTable afterwards needs both calls again.
CLobrix Computed(std::vector<LiftPoint> table) {
    CLobrix m;
    m.Rr = 10;
    m.LiftTable = std::move(table);
    m.CloseTurn();
    m.Compute();
    return m;
}

// Each row ends a segment, which starts where the row before it ended: a rise over 0-90, a dwell
// at 10 up to 180, a return by 270, then a dwell at 0 for the rest of the turn. The second row
// keeps its lift, so its law has no effect on the motion.
CLobrix Example() {
    return Computed({{90, 10, Cycloid}, {180, 10, SimpleHarmonic}, {270, 0, Cycloid}});
}

// The same lifts at constant velocity: the velocity steps at 0, 90, 180 and 270, so each of those
// joints carries an acceleration marker.
CLobrix ConstVelocityExample() {
    return Computed({{90, 10, ConstVelocity}, {180, 10, SimpleHarmonic}, {270, 0, ConstVelocity}});
}

struct AngleCase {
    const char* name;
    double angle, theta;
};

// Angles are reduced by the remainder of 360, and a negative remainder gets 360 added: -725 leaves
// -5 and becomes 355. With -1e-20 the sum rounds to 360.0, so the stored angle can equal 360 and
// is not strictly below it.
TEST(SetAngleTest, KeepsTheAngleOnTheTurn) {
    const AngleCase cases[] = {
        {"370", 370, 10},
        {"-30", -30, 330},
        {"720", 720, 0},
        {"tiny negative becomes exactly 360", -1e-20, 360.0},
        {"0", 0, 0},
        {"359.5", 359.5, 359.5},
        {"-725", -725, 355},
        {"1e20 (remainder 280)", 1e20, 280},
        {"NaN resets", Nan, 0},
        {"infinity resets", Inf, 0},
        {"minus infinity resets", -Inf, 0},
    };
    for (const AngleCase& c : cases) {
        CLobrix m;
        // A start value that no case expects, so a reset to 0 cannot be confused with an angle
        // left untouched.
        m.Display.Theta = 77;
        m.SetAngle(c.angle);
        EXPECT_EQ(m.Display.Theta, c.theta) << c.name;
    }
    CLobrix m;
    m.SetAngle(-360); // a remainder of negative zero is not below 0
    EXPECT_EQ(m.Display.Theta, 0.0);
    // The comparison above takes 0.0 and -0.0 as equal; only the sign bit shows that the negative
    // zero is kept.
    EXPECT_TRUE(std::signbit(m.Display.Theta));
}

// The sum goes round the turn as a set angle does: 2 - 5 = -3 becomes 357, and 359 + 1 = 360
// becomes 0.
TEST(StepAngleTest, StepsFromTheCurrentAngle) {
    const struct {
        double from, delta, theta;
    } cases[] = {{2, -5, 357}, {350, 20, 10}, {10, 0.5, 10.5}, {0, -360, 0}, {359, 1, 0}};
    for (const auto& c : cases) {
        CLobrix m;
        m.Display.Theta = c.from;
        m.StepAngle(c.delta);
        EXPECT_EQ(m.Display.Theta, c.theta) << c.from << " + " << c.delta;
    }
}

struct MotionCase {
    const char* name;
    double angle;
    double y, v, a; // NaN: not checked
};

void ExpectMotion(const Motion& m, const MotionCase& c) {
    SCOPED_TRACE(c.name);
    // Relative above 1 and absolute below it, so an expected 0 still has a usable tolerance.
    auto tol = [](double e) { return 1e-12 * std::max(1.0, std::fabs(e)); };
    if (!std::isnan(c.y)) {
        EXPECT_NEAR(m.y, c.y, tol(c.y));
    }
    if (!std::isnan(c.v)) {
        EXPECT_NEAR(m.v, c.v, tol(c.v));
    }
    // Markers are compared exactly, because the tolerance scaled to 1e30 would be 1e18 wide.
    if (IsInfinite(c.a)) {
        EXPECT_EQ(m.a, c.a);
    } else if (!std::isnan(c.a)) {
        EXPECT_NEAR(m.a, c.a, tol(c.a));
    }
}

TEST(MotionAtTest, ExampleTable) {
    const CLobrix m = Example();
    const MotionCase cases[] = {
        {"45", 45, 5, Peak, Nan},
        {"225", 225, 5, -Peak, Nan},
        {"90", 90, 10, 0, Nan},
        {"0", 0, 0, 0, 0},
        {"359.9995 is the start", 359.9995, 0, 0, 0},
        {"300 in the dwell", 300, 0, 0, 0},
        {"135 in the upper dwell", 135, 10, 0, 0},
        {"negative -315 is 45", -315, 5, Peak, Nan},
        {"negative -135 is 225", -135, 5, -Peak, Nan},
    };
    for (const MotionCase& c : cases)
        ExpectMotion(m.MotionAt(c.angle), c);

    // 89.9995 is close enough to the joint at 90 to be answered there, hence an exact comparison
    // and not a near one.
    EXPECT_EQ(m.MotionAt(89.9995).y, 10.0); // answered at the point itself
    // 725 is two whole turns plus 5, and the reduction is exact, so the results must be equal
    // without a tolerance.
    const Motion a = m.MotionAt(725), b = m.MotionAt(5);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.v, b.v);
    EXPECT_EQ(a.a, b.a);
}

// The marker's sign follows the velocity step. At 0 the velocity goes from 0 up to 6.366, giving
// +1e30; at 180 it goes from 0 down to -6.366, giving -1e30. Angles within 0.0005 of a joint get
// the joint's answer, also across the end of the turn.
TEST(MotionAtTest, ConstantVelocityTableJoinsMarkers) {
    const CLobrix m = ConstVelocityExample();
    const MotionCase cases[] = {
        {"0", 0, 0, HalfCv, 1e30},
        {"90", 90, 10, HalfCv, -1e30},
        {"180", 180, 10, -HalfCv, -1e30},
        {"270", 270, 0, -HalfCv, 1e30},
        {"just below 180 is the point", 179.9995, 10, -HalfCv, -1e30},
        {"just below 360 is the start", 359.9995, 0, HalfCv, 1e30},
        {"tiny negative is the start", -0.0005, 0, HalfCv, 1e30},
        {"360 is the start", 360, 0, HalfCv, 1e30},
        {"inside the stroke", 45, 5, 2 * HalfCv, 0},
        {"-90 is 270", -90, 0, -HalfCv, 1e30},
    };
    for (const MotionCase& c : cases)
        ExpectMotion(m.MotionAt(c.angle), c);
}

// Where two constant velocities meet, the velocity steps by v_right - v_left (per degree, by
// hand from the table's lifts and angles) and the acceleration is a pulse of that sign; only a
// constant velocity that goes on at the same speed has none. The motion at any angle, the
// listing's row at the joint, the pitch curve's corner and the check's joint say the same.
struct CvJointCase {
    const char* name;
    std::vector<LiftPoint> table;
    double at;         // degrees
    double stepPerDeg; // v_right - v_left, mm/deg; 0: the same speed goes on
};

// For the first case the step is 8.092 / 100.687 - 10 / 39.313 = 0.0804 - 0.2544 = -0.174 mm/deg,
// so the marker is negative.
TEST(MotionAtTest, ConstantVelocitiesOfDifferentSpeedsMeetWithAPulseOfTheStepsSign) {
    const CvJointCase cases[] = {
        {"slower after the joint at 39.313",
         {{39.313, 10, ConstVelocity}, {140, 18.092, ConstVelocity}, {300, 0, Cycloid}},
         39.313,
         8.092 / (140 - 39.313) - 10 / 39.313},
        {"faster after the joint at 60",
         {{60, 5, ConstVelocity}, {120, 20, ConstVelocity}, {300, 0, Cycloid}},
         60,
         15.0 / 60 - 5.0 / 60},
        {"the same speed goes on at 60",
         {{60, 10, ConstVelocity}, {180, 30, ConstVelocity}, {300, 0, Cycloid}},
         60,
         0},
        {"a rise into a return at 90",
         {{90, 10, ConstVelocity}, {180, 0, ConstVelocity}},
         90,
         -10.0 / 90 - 10.0 / 90},
    };
    for (const CvJointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 39.313 is a multiple of neither step, so its row exists only if the listing adds the
        // joints to its regular grid.
        for (double step : {2.0, 0.37}) {
            CLobrix m = Computed(c.table);
            m.CalcStep = step;
            m.Compute();
            // An unchanged speed has to give a plain 0, so that case is kept apart from the signed
            // marker.
            const double marker = c.stepPerDeg == 0 ? 0.0 : InfiniteMarker(c.stepPerDeg);
            const Motion at = m.MotionAt(c.at);
            EXPECT_EQ(at.a, marker) << "step " << step;
            const auto row =
                std::find_if(m.Profile.ProfileTable.begin(), m.Profile.ProfileTable.end(),
                             [&](const ProfilePoint& p) { return p.Theta == c.at; });
            ASSERT_NE(row, m.Profile.ProfileTable.end()) << "step " << step;
            EXPECT_EQ(row->Acc, marker) << "step " << step;
            EXPECT_EQ(JerkAt(m, c.at) != 0, c.stepPerDeg != 0) << "step " << step;
            if (c.stepPerDeg != 0) {
                // A corner of the pitch curve: concave where the velocity steps up.
                const double r = PitchRadiusAt(m, c.at);
                EXPECT_EQ(r, 0.0);
                // The radius is zero on either side, so convex and concave differ only in the sign
                // bit: a step up gives -0.0.
                EXPECT_EQ(std::signbit(r), c.stepPerDeg > 0);
            }
            const CheckReport report = RunCheck(m, 30);
            const auto joint =
                std::find_if(report.joints.begin(), report.joints.end(),
                             [&](const JointCheck& j) { return std::fabs(j.at - c.at) < 1e-9; });
            ASSERT_NE(joint, report.joints.end());
            // This jump is per degree, while the velocity from MotionAt is per radian.
            EXPECT_NEAR(joint->velocityJump, c.stepPerDeg, 1e-9);
            EXPECT_EQ(joint->accelerationJump, c.stepPerDeg == 0 ? 0.0 : marker);
        }
    }
}

TEST(MotionAtTest, AgreesWithTheProfileRowsOnTheGrid) {
    const CLobrix m = ConstVelocityExample();
    for (const ProfilePoint& row : m.Profile.ProfileTable) {
        const Motion s = m.MotionAt(row.Theta);
        ASSERT_EQ(s.y, row.Lift) << row.Theta;
        // The factor is pi / 180: MotionAt gives velocity per radian, the row holds it per degree.
        ASSERT_NEAR(s.v * 0.017453292519943295, row.Vel, 1e-15) << row.Theta;
    }
}

// Zeros come back both for a model without a table and for a filled one asked at an angle that is
// not finite.
TEST(MotionAtTest, NothingToAnswerGivesZeros) {
    const CLobrix empty;
    for (double angle : {0.0, 45.0, 359.9995, -10.0, 1e9}) {
        const Motion z = empty.MotionAt(angle);
        EXPECT_EQ(z.y, 0.0);
        EXPECT_EQ(z.v, 0.0);
        EXPECT_EQ(z.a, 0.0);
    }
    const CLobrix m = Example();
    for (double angle : {Nan, Inf, -Inf}) {
        const Motion z = m.MotionAt(angle);
        EXPECT_EQ(z.y, 0.0);
        EXPECT_EQ(z.v, 0.0);
        EXPECT_EQ(z.a, 0.0);
    }
}

// A table damaged after its first row: every answer is a number within the table's lifts,
// and the rise to the first row still follows its law.
TEST(MotionAtTest, DamagedTablesAnswerWithoutFault) {
    // CloseTurn is left out on purpose: the table stays as damaged as it was set, and no order is
    // recorded for it.
    CLobrix m;
    m.LiftTable = {
        {270, 10, Cycloid}, {Nan, 5, ModSine}, {90, 0, LawCode::FromFile(77)}, {-5, 3, ModSine}};
    m.Compute();
    // The sweep covers more than three turns, including negative angles, so the reduction to one
    // turn is exercised together with the damaged rows.
    for (double angle = -400; angle < 800; angle += 0.37) {
        const Motion r = m.MotionAt(angle);
        ASSERT_TRUE(std::isfinite(r.y) && std::isfinite(r.v) && std::isfinite(r.a)) << angle;
        ASSERT_GE(r.y, 0.0) << angle;
        ASSERT_LE(r.y, 10.0) << angle;
    }
    // Mid-rise of a cycloid is half its lift, at the peak velocity 2 h / beta (per radian).
    const Motion mid = m.MotionAt(135);
    // The first segment runs from lift 0 at angle 0 to 10 at 270, whatever the last row's lift of
    // 3, so 135 is its middle.
    EXPECT_NEAR(mid.y, 5.0, 1e-12);
    EXPECT_NEAR(mid.v, 2 * 10 / (270 * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(m.MotionAt(135 - 360).y, 5.0, 1e-12);
}

struct RangeCase {
    const char* name;
    std::vector<double> values;
    Range expected; // NaN in max: expected not a number
};

TEST(GetRangeTest, ExampleTables) {
    const CLobrix cv = ConstVelocityExample();
    // Column 0 is the lift, 1 the velocity and 2 the acceleration. Here the acceleration is 0 or a
    // marker, and with the markers skipped the range is empty.
    Range r = cv.GetRange(2);
    EXPECT_EQ(r.min, 0.0);
    EXPECT_EQ(r.max, 0.0);
    r = cv.GetRange(0);
    EXPECT_EQ(r.min, 0.0);
    EXPECT_EQ(r.max, 10.0);

    const CLobrix cy = Example();
    r = cy.GetRange(0);
    EXPECT_EQ(r.min, 0.0);
    EXPECT_EQ(r.max, 10.0);
    r = cy.GetRange(1); // the rows nearest the peaks, at 44 and 46 and at 224 and 226
    // At 44 degrees the cycloid gives 10/90 * (1 - cos(360 * 44/90)) = 0.1111 * 1.99756 = 0.22195
    // mm/deg, just under the true peak of 0.2222 at 45, which has no row.
    EXPECT_NEAR(r.min, -0.221951561, 2e-9);
    EXPECT_NEAR(r.max, 0.221951561, 2e-9);

    const CLobrix empty;
    for (int column : {0, 1, 2}) {
        r = empty.GetRange(column);
        EXPECT_EQ(r.min, 0.0);
        EXPECT_EQ(r.max, 0.0);
    }
}

// Both ends start at 0, so the range always includes it. Markers are recognised by size, as 5e30
// is skipped too. A NaN replaces the maximum and the next value replaces the NaN, so {5, NaN, 2}
// ends at 2 and the 5 is forgotten; the minimum is not affected.
TEST(GetRangeTest, SkipsMarkersKeepsZeroAndLetsNotANumberThrough) {
    const RangeCase cases[] = {
        {"markers only", {1e30, -1e30, 5e30}, {0, 0}},
        {"all negative keeps 0", {-3, -1, -2}, {-3, 0}},
        {"all positive keeps 0", {3, 1, 2}, {0, 3}},
        {"markers skipped", {2, 1e30, -4, -1e30}, {-4, 2}},
        {"NaN last replaces the maximum", {1, 5, Nan}, {0, Nan}},
        {"NaN then a value", {1, Nan, 2}, {0, 2}},
        {"NaN then a smaller value", {5, Nan, 2}, {0, 2}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int column : {0, 1, 2}) {
            CLobrix m;
            for (double v : c.values) {
                ProfilePoint row{0, 0, 0, 0, 0, 0, 0};
                (column == 0 ? row.Lift : column == 1 ? row.Vel : row.Acc) = v;
                // Rows are put in directly, without Compute, so the range depends on nothing but
                // these values.
                m.Profile.ProfileTable.push_back(row);
            }
            const Range r = m.GetRange(column);
            EXPECT_EQ(r.min, c.expected.min) << "column " << column;
            // NaN is unequal even to itself, so it needs its own check.
            if (std::isnan(c.expected.max)) {
                EXPECT_TRUE(std::isnan(r.max)) << "column " << column;
            } else {
                EXPECT_EQ(r.max, c.expected.max) << "column " << column;
            }
        }
    }
}

// The example has nonzero lifts and velocities, so the zeros here come from the column number and
// not from an empty table.
TEST(GetRangeTest, UnknownColumnHasNoRange) {
    const CLobrix m = Example();
    for (int column : {-1, 3, 6}) {
        const Range r = m.GetRange(column);
        EXPECT_EQ(r.min, 0.0);
        EXPECT_EQ(r.max, 0.0);
    }
}

} // namespace

// The search by halves answers as reading the table in order does, bit for bit; a table set
// after CloseTurn without closing it again, or a damaged one, is read in order.
struct OrderCase {
    const char* name;
    std::vector<LiftPoint> table;
    // CloseTurn does not sort the rows, so an unsorted table is still unsorted after it.
    bool ascending; // after CloseTurn
};

class LocateOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Two NaNs count as the same answer, which plain == would deny. Zeros of opposite sign also count
// as the same.
bool SameBits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

void ExpectSameMotion(const CLobrix& searched, const CLobrix& read, double t) {
    const MotionJerk x = MotionJerkAt(searched, t);
    const MotionJerk y = MotionJerkAt(read, t);
    EXPECT_TRUE(SameBits(x.y, y.y) && SameBits(x.v, y.v) && SameBits(x.a, y.a) &&
                SameBits(x.j, y.j))
        << "at " << t << " degrees";
}

TEST_P(LocateOrderTest, AnswersAsTheTableReadInOrder) {
    CLobrix searched;
    searched.LiftTable = GetParam().table;
    searched.CloseTurn();
    EXPECT_EQ(searched.LiftTableAscending(), GetParam().ascending);
    CLobrix read = searched;
    // The copy is taken after CloseTurn so both models hold the same closed rows; clearing the
    // recorded order then makes this one read its table in order.
    read.LiftOrder = {};
    std::vector<double> angles{0.0, 0.0005, -30.0, 400.0, 359.9995, 360.0, Nan, Inf};
    for (const LiftPoint& p : searched.LiftTable)
        for (double d : {-0.002, -0.001, -0.0005, 0.0, 0.0005, 0.002})
            angles.push_back(p.Angle + d);
    for (int k = 0; k <= 3600; ++k)
        angles.push_back(k * 0.1 + 0.03);
    for (double t : angles)
        ExpectSameMotion(searched, read, t);
}

// Repeated angles still count as ascending. An angle that is not a number, or one beyond 360, does
// not, even where the rows otherwise increase.
INSTANTIATE_TEST_SUITE_P(
    Tables, LocateOrderTest,
    ::testing::Values(
        OrderCase{
            "Ascending", {{90, 10, Cycloid}, {180, 10, SimpleHarmonic}, {270, 0, Cycloid}}, true},
        OrderCase{
            "RepeatedAngles",
            {{90, 10, Cycloid}, {90, 20, ConstVelocity}, {180, 5, ConstAccel}, {360, 0, Cycloid}},
            true},
        OrderCase{
            "Unsorted",
            {{180, 10, Cycloid}, {90, 20, ConstVelocity}, {270, 5, ConstAccel}, {120, 0, Cycloid}},
            false},
        OrderCase{"NotANumberAngle",
                  {{90, 10, Cycloid}, {Nan, 20, ConstVelocity}, {270, 5, ConstAccel}},
                  false},
        OrderCase{"BeyondTheTurn", {{90, 10, Cycloid}, {400, 20, ConstVelocity}}, false}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(LocateOrderTest, ATableSetWithoutClosingItIsReadInOrder) {
    CLobrix m = Example();
    ASSERT_TRUE(m.LiftTableAscending());
    m.LiftTable = {{90, 10, Cycloid}, {300, 10, SimpleHarmonic}, {270, 0, Cycloid}};
    EXPECT_FALSE(m.LiftTableAscending());
    // A single row is trivially in order, yet the answer stays false: what counts is that
    // CloseTurn has seen this very table, not the order alone.
    m.LiftTable = {{200, 10, Cycloid}};
    EXPECT_FALSE(m.LiftTableAscending());
    m.CloseTurn();
    EXPECT_TRUE(m.LiftTableAscending());
}
