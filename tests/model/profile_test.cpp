// Profile synthesis: reference position, rows of the profile table, contour points and
// pressure angles for each follower kind, offset and direction, and bounded tables from any
// input.
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

namespace {

// Serves twice: in an expected value it marks a field as not checked, and as input it is one of
// the damaged angles, lifts and steps.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The values below are given to nine significant digits.
void ExpectNine(double actual, double expected, const char* what) {
    // A NaN expectation passes whatever the actual value is, so a result that must be NaN has to
    // be tested with std::isnan instead.
    if (std::isnan(expected)) return;
    // Rounding to nine digits shifts a value by at most 5e-9 of itself, which 6e-9 covers. That
    // relative tolerance would shrink to nothing at an expected 0, hence the absolute 1e-9 there.
    const double tol = expected == 0 ? 1e-9 : 6e-9 * std::fabs(expected);
    EXPECT_NEAR(actual, expected, tol) << what;
}

// Each point closes the interval that began at the point before: a rise to 10 by 90 degrees, a
// dwell to 180, a return to 0 by 270. The turn is left open, so callers add the last dwell with
// CloseTurn.
std::vector<LiftPoint> ExampleTable() {
    return {{90, 10, Cycloid}, {180, 10, SimpleHarmonic}, {270, 0, Cycloid}};
}

// The same strokes as ExampleTable, but with velocity jumping at 0, 90, 180 and 270 degrees, which
// gives infinite accelerations at those joints.
std::vector<LiftPoint> ConstVelocityTable() {
    return {{90, 10, ConstVelocity}, {180, 10, SimpleHarmonic}, {270, 0, ConstVelocity}};
}

// The angle is compared exactly, which works for the whole-degree steps used here. The pointer
// leads into m's own table, so m must outlive it and must not be computed again while it is in
// use. It is null when no row has that angle.
const ProfilePoint* RowAt(const CLobrix& m, double theta) {
    for (const ProfilePoint& row : m.Profile.ProfileTable)
        if (row.Theta == theta) return &row;
    return nullptr;
}

struct XYP {
    double X, Y, Pressure; // NaN: not checked
};

// One cam of Rg 100 and Rr 10 with its expected results. For a roller Y0 is sqrt((Rg + Rr)^2 -
// c^2): with c = 20, sqrt(12100 - 400) = 108.166538. For a flat face it is Rg alone, 100. Alpha0
// is in radians.
struct ExampleCase {
    const char* name;
    FollowerKind follower;
    double c;
    Rotation direction;
    double Y0, Alpha0, MaxRadius;
    XYP at0, at44, at90;
};

// GoogleTest builds the test's name from this, so each case name must be unique and made of
// letters and digits, without spaces.
std::string ExampleName(const testing::TestParamInfo<ExampleCase>& info) {
    return info.param.name;
}

// Alpha0 of a follower without offset, whose reference point lies straight above the cam centre.
constexpr double HalfPi = 1.5707963267948966;

// Counter-clockwise rotation mirrors the whole mechanism: with the offset mirrored as well
// (c -> -c) the cam is the clockwise one reflected in its X axis, so X and the pressure angle
// stay and Y changes sign. The offset does not enter a flat-faced contour.
// clang-format off
const ExampleCase Examples[] = {
    {"RollerCW", RollerOrKnife, 0, Clockwise, 110, HalfPi, 120,
     {100, 0, 0}, {74.6496699, 73.6192214, 6.32233657}, {0, 110, 0}},
    {"RollerOffsetCW", RollerOrKnife, 20, Clockwise, 108.166538, 1.38796119, 119.847114,
     {100, 0, 10.4756817}, {74.0453679, 74.1164048, 16.1548484}, {Nan, Nan, Nan}},
    {"FlatCW", FlatFaced, 0, Clockwise, 100, HalfPi, 110,
     {100, 0, 0}, {66.5369982, 81.9325865, 0}, {0, 110, 0}},
    {"FlatOffsetCW", FlatFaced, 20, Clockwise, 100, HalfPi, 110,
     {100, 0, 0}, {66.5369982, 81.9325865, 0}, {0, 110, 0}},
    {"RollerCCW", RollerOrKnife, 0, CounterClockwise, 110, HalfPi, 120,
     {100, 0, 0}, {74.6496699, -73.6192214, 6.32233657}, {0, -110, 0}},
    {"RollerMirroredOffsetCCW", RollerOrKnife, -20, CounterClockwise, 108.166538, 1.38796119, 119.847114,
     {100, 0, 10.4756817}, {74.0453679, -74.1164048, 16.1548484}, {Nan, Nan, Nan}},
    {"FlatCCW", FlatFaced, 0, CounterClockwise, 100, HalfPi, 110,
     {100, 0, 0}, {66.5369982, -81.9325865, 0}, {0, -110, 0}},
};
// clang-format on

class ExampleTest : public testing::TestWithParam<ExampleCase> {};

// Runs the whole path from a lift table to the profile, then looks at the start of the turn, a
// point inside the rise and the joint where the dwell begins.
TEST_P(ExampleTest, MatchesTheWorkedExample) {
    const ExampleCase& e = GetParam();
    CLobrix m;
    m.Rg = 100;
    m.Rr = 10;
    m.c = e.c;
    m.Follower = e.follower;
    m.Direction = e.direction;
    m.LiftTable = ExampleTable();
    // Must come before Compute, which does not close the turn itself; otherwise the rows would end
    // before 270 degrees.
    m.CloseTurn();
    m.Compute();

    // Three given points and the closing one. ASSERT stops here if the table is empty, before
    // back() is called.
    ASSERT_EQ(m.LiftTable.size(), 4u);
    EXPECT_EQ(m.LiftTable.back().Angle, 360.0);
    EXPECT_EQ(m.LiftTable.back().Lift, 0.0);
    EXPECT_EQ(m.LiftTable.back().Kind, SimpleHarmonic);
    ExpectNine(m.Profile.Y0, e.Y0, "Y0");
    ExpectNine(m.Profile.Alpha0, e.Alpha0, "Alpha0");
    // For a roller this is the distance of the roller centre, not of the contour: 100 + 10 + 10 =
    // 120 without offset, and hypot(20, 108.166538 + 10) = 119.847114 with an offset of 20.
    ExpectNine(m.Profile.MaxRadius, e.MaxRadius, "MaxRadius");
    EXPECT_EQ(m.Profile.MaxLift, 10.0);
    // 360 degrees at the default step of 2; the table points at 90, 180 and 270 fall on that grid
    // and add no rows.
    ASSERT_EQ(m.Profile.ProfileTable.size(), 180u);

    const ProfilePoint* r0 = RowAt(m, 0);
    ASSERT_NE(r0, nullptr);
    EXPECT_EQ(r0->Lift, 0.0);
    EXPECT_EQ(r0->Vel, 0.0);
    EXPECT_EQ(r0->Acc, 0.0);
    ExpectNine(r0->X, e.at0.X, "X at 0");
    ExpectNine(r0->Y, e.at0.Y, "Y at 0");
    ExpectNine(r0->Pressure, e.at0.Pressure, "Pressure at 0");

    // One step short of the middle of the rise, so that lift, velocity and acceleration are all
    // different from zero.
    const ProfilePoint* r44 = RowAt(m, 44);
    ASSERT_NE(r44, nullptr);
    // The cycloid at 44/90 of its stroke: 10 * (0.488889 - sin(2 pi * 0.488889) / (2 pi)) =
    // 4.77787.
    ExpectNine(r44->Lift, 4.77786801, "Lift at 44");
    ExpectNine(r44->Vel, 0.221951561, "Vel at 44");
    // Not per degree squared: the second derivative per radian squared is multiplied by pi/180
    // once. Here 0.00054110 per degree squared times 180/pi gives 0.0310029.
    ExpectNine(r44->Acc, 0.0310028772, "Acc at 44");
    // The roller's contact point lies Rr back from its centre, along the path direction less the
    // pressure angle: 44 - 6.32 = 37.68 degrees for RollerCW. A flat face gives F cos - v sin,
    // with F = 104.778 and v = 12.717 per radian: 75.371 - 8.834 = 66.537.
    ExpectNine(r44->X, e.at44.X, "X at 44");
    ExpectNine(r44->Y, e.at44.Y, "Y at 44");
    // For a clockwise roller the tangent is (v + c) / (Y0 + lift). With c = 20 that is (12.717 +
    // 20) / 112.944 = 0.28967, or 16.155 degrees; a flat face gives 0.
    ExpectNine(r44->Pressure, e.at44.Pressure, "Pressure at 44");

    const ProfilePoint* r90 = RowAt(m, 90);
    ASSERT_NE(r90, nullptr);
    // Exact, because a row on a table point carries the table's own lift.
    EXPECT_EQ(r90->Lift, 10.0);
    ExpectNine(r90->X, e.at90.X, "X at 90");
    ExpectNine(r90->Y, e.at90.Y, "Y at 90");
    ExpectNine(r90->Pressure, e.at90.Pressure, "Pressure at 90");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, testing::ValuesIn(Examples), ExampleName);

// Rg stays at its default of 100, the radius the worked examples use, so an offset is possible up
// to 110 either way.
CLobrix ComputedExample(FollowerKind follower, double c, Rotation direction) {
    CLobrix m;
    m.Rr = 10;
    m.c = c;
    m.Follower = follower;
    m.Direction = direction;
    m.LiftTable = ExampleTable();
    m.CloseTurn();
    m.Compute();
    return m;
}

// Offset 0 checks the mirroring of the direction alone; the other two check that the offset's sign
// is mirrored along with it, for both signs.
TEST(ProfileTest, CounterClockwiseIsTheMirrorOfClockwiseWithMirroredOffset) {
    for (double c : {0.0, 20.0, -35.0}) {
        SCOPED_TRACE("c = " + std::to_string(c));
        const CLobrix ccw = ComputedExample(RollerOrKnife, c, CounterClockwise);
        const CLobrix cw = ComputedExample(RollerOrKnife, -c, Clockwise);
        // The loop below indexes both tables with one counter, so their sizes must agree first.
        ASSERT_EQ(ccw.Profile.ProfileTable.size(), cw.Profile.ProfileTable.size());
        EXPECT_EQ(ccw.Profile.MaxRadius, cw.Profile.MaxRadius);
        for (std::size_t i = 0; i < cw.Profile.ProfileTable.size(); ++i) {
            const ProfilePoint &a = ccw.Profile.ProfileTable[i], &b = cw.Profile.ProfileTable[i];
            EXPECT_EQ(a.Lift, b.Lift);
            EXPECT_NEAR(a.X, b.X, 1e-9);
            EXPECT_NEAR(a.Y, -b.Y, 1e-9);
            EXPECT_NEAR(a.Pressure, b.Pressure, 1e-9);
        }
    }
}

// The row count alone would not show a shifted grid, so each angle is compared. 360 degrees is
// left out because it is the same cam position as 0.
TEST(ProfileTest, RowsRestartAtEveryTablePointAndStopBelow360) {
    CLobrix m = ComputedExample(RollerOrKnife, 0, Clockwise);
    ASSERT_EQ(m.Profile.ProfileTable.size(), 180u);
    for (std::size_t i = 0; i < m.Profile.ProfileTable.size(); ++i)
        EXPECT_EQ(m.Profile.ProfileTable[i].Theta, 2.0 * i);
    EXPECT_NE(RowAt(m, 180), nullptr);
    EXPECT_NE(RowAt(m, 270), nullptr);
    EXPECT_EQ(RowAt(m, 360), nullptr);
}

TEST(ProfileTest, PressureIsNegativeOnTheReturn) {
    const CLobrix m = ComputedExample(RollerOrKnife, 0, Clockwise);
    EXPECT_GT(RowAt(m, 44)->Pressure, 0);
    EXPECT_LT(RowAt(m, 224)->Pressure, 0);
    // 224 lies 44 degrees into the return, where the lift is 10 - 4.778 = 5.222, the same as at 46
    // on the rise, with the velocity reversed. The equality needs c = 0, since an offset adds to
    // the velocity with a fixed sign.
    EXPECT_NEAR(RowAt(m, 224)->Pressure, -RowAt(m, 46)->Pressure, 1e-9); // 224 mirrors 46
}

// An infinite acceleration is stored as 1e30 with the sign of the velocity's jump: plus at 0,
// where the rise starts out of the closing dwell, and minus at 90, where it stops.
TEST(ProfileTest, ConstantVelocityRowsKeepTheirMarkers) {
    CLobrix m;
    m.LiftTable = ConstVelocityTable();
    m.CloseTurn();
    m.Compute();
    ASSERT_EQ(m.Profile.ProfileTable.size(), 180u);
    struct Expect {
        double theta, lift, vel, acc;
    };
    // 10 / 90 per degree inside a stroke; half of it where a stroke meets a dwell.
    const Expect rows[] = {
        {0, 0, 0.0555555556, 1e30},      {44, 4.88888889, 0.111111111, 0},
        {90, 10, 0.0555555556, -1e30},   {134, 10, 0, 0},
        {180, 10, -0.0555555556, -1e30}, {224, 5.11111111, -0.111111111, 0},
        {270, 0, -0.0555555556, 1e30},   {358, 0, 0, 0},
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE("theta " + std::to_string(e.theta));
        const ProfilePoint* r = RowAt(m, e.theta);
        ASSERT_NE(r, nullptr);
        ExpectNine(r->Lift, e.lift, "Lift");
        ExpectNine(r->Vel, e.vel, "Vel");
        // A marker has to come back unscaled and with its sign, so it is compared exactly; inside
        // a constant-velocity stroke or a dwell the acceleration is exactly 0.
        EXPECT_EQ(r->Acc, IsInfinite(e.acc) ? e.acc : 0.0);
    }
}

// 90 is not a multiple of 7, so the grid cannot simply run on from 84 to 91. Rows 0 to 84 make 13,
// and rows 90 to 356 make 39, 52 together.
TEST(ProfileTest, CalcStepSevenRestartsTheGridAtTheTablePoint) {
    CLobrix m;
    m.CalcStep = 7;
    m.LiftTable = {{90, 10, Cycloid}};
    m.CloseTurn();
    m.Compute();
    ASSERT_EQ(m.Profile.ProfileTable.size(), 52u);
    std::vector<double> expected;
    for (double t = 0; t <= 84; t += 7)
        expected.push_back(t);
    // 356 is 90 + 38 * 7; the next step, 363, would be past the turn.
    for (double t = 90; t <= 356; t += 7)
        expected.push_back(t);
    ASSERT_EQ(expected.size(), 52u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m.Profile.ProfileTable[i].Theta, expected[i]);
}

TEST(ProfileTest, PointAtZeroMakesNoIntervalAndNoMaxLift) {
    CLobrix m;
    m.Rr = 10;
    m.LiftTable = ExampleTable();
    // The interval from 0 to 0 has no length. Its lift of 50 must reach neither MaxLift nor the
    // start of the rise that follows.
    m.LiftTable.insert(m.LiftTable.begin(), {0, 50, ConstVelocity});
    m.CloseTurn();
    m.Compute();
    EXPECT_EQ(m.Profile.MaxLift, 10.0);
    ASSERT_EQ(m.Profile.ProfileTable.size(), 180u);
    // The same cam without the extra point, as the reference for the rows.
    const CLobrix plain = ComputedExample(RollerOrKnife, 0, Clockwise);
    for (std::size_t i = 0; i < plain.Profile.ProfileTable.size(); ++i) {
        EXPECT_EQ(m.Profile.ProfileTable[i].Lift, plain.Profile.ProfileTable[i].Lift);
        EXPECT_EQ(m.Profile.ProfileTable[i].Acc, plain.Profile.ProfileTable[i].Acc);
    }
}

// Closing may be repeated without harm to the table, and a table that already ends at 360 degrees
// stays as given.
TEST(ProfileTest, ClosingTheTurnAddsThePointOnce) {
    CLobrix m;
    m.LiftTable = ExampleTable();
    m.CloseTurn();
    ASSERT_EQ(m.LiftTable.size(), 4u);
    m.CloseTurn();
    EXPECT_EQ(m.LiftTable.size(), 4u);
    m.Compute();
    EXPECT_EQ(m.Profile.ProfileTable.size(), 180u);

    CLobrix closed;
    closed.LiftTable = {{90, 10, Cycloid}, {360, 0, Cycloid}};
    closed.CloseTurn();
    EXPECT_EQ(closed.LiftTable.size(), 2u);

    CLobrix almost;
    // A last point just short of 360 is not taken for the closing one: a third point follows, 0.1
    // degrees later.
    almost.LiftTable = {{90, 10, Cycloid}, {359.9, 0, Cycloid}};
    almost.CloseTurn();
    ASSERT_EQ(almost.LiftTable.size(), 3u);
    EXPECT_EQ(almost.LiftTable[2].Angle, 360.0);
    EXPECT_EQ(almost.LiftTable[2].Lift, 0.0);
    EXPECT_EQ(almost.LiftTable[2].Kind, SimpleHarmonic);

    // With no points there is nothing to close, so no lone point at 360 is made up.
    CLobrix empty;
    empty.CloseTurn();
    EXPECT_TRUE(empty.LiftTable.empty());
}

TEST(ProfileTest, ComputeLeavesTheTableAsItIs) {
    // Short of 360 degrees: the rows stop below the last point, and the table keeps its rows.
    CLobrix m;
    m.Rr = 10;
    m.LiftTable = ExampleTable();
    const std::vector<LiftPoint> given = m.LiftTable;
    // CloseTurn is left out on purpose: the table ends at 270, and Compute has to work with that.
    m.Compute();
    ASSERT_EQ(m.LiftTable.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(m.LiftTable[i].Angle, given[i].Angle);
        EXPECT_EQ(m.LiftTable[i].Lift, given[i].Lift);
        EXPECT_EQ(m.LiftTable[i].Kind, given[i].Kind);
    }
    // Rows 0 to 268 in steps of 2 are 135. The last point's own angle gets no row, just as 360
    // gets none in a closed table.
    ASSERT_EQ(m.Profile.ProfileTable.size(), 135u);
    EXPECT_EQ(m.Profile.ProfileTable.back().Theta, 268.0);
}

TEST(ProfileTest, EmptyTableGivesNoRowsButTheReferencePosition) {
    CLobrix m;
    m.Rr = 10;
    m.c = 20;
    // Values left as if from an earlier computation; Compute must replace them even when it makes
    // no rows.
    m.Profile.MaxRadius = 5;
    m.Profile.MaxLift = 5;
    m.Compute();
    EXPECT_TRUE(m.LiftTable.empty());
    EXPECT_TRUE(m.Profile.ProfileTable.empty());
    // With no row to raise it, the largest radius is the default Rg, without the roller's radius.
    EXPECT_EQ(m.Profile.MaxRadius, 100.0);
    EXPECT_EQ(m.Profile.MaxLift, 0.0);
    ExpectNine(m.Profile.Y0, 108.166538, "Y0");
}

TEST(ProfileTest, FlatTableHasZeroMaxLift) {
    CLobrix m;
    // The change from 0 to 0.0005 is too small to count as a stroke, so no ModSine motion is made
    // of it, yet MaxLift still reports the table's 0.0005.
    m.LiftTable = {{90, 0, Cycloid}, {200, 0.0005, ModSine}};
    m.CloseTurn();
    m.Compute();
    EXPECT_EQ(m.Profile.MaxLift, 0.0005);
    // Both intervals are dwells: each keeps the lift it starts with.
    for (const ProfilePoint& r : m.Profile.ProfileTable) {
        EXPECT_EQ(r.Lift, r.Theta < 200 ? 0.0 : 0.0005) << r.Theta;
        EXPECT_EQ(r.Vel, 0.0);
    }
    // The same object computed again: the earlier maximum must not survive.
    m.LiftTable = {{90, 0, Cycloid}};
    m.CloseTurn();
    m.Compute();
    EXPECT_EQ(m.Profile.MaxLift, 0.0);
}

// An offset beyond Rg + Rr = 110 leaves no position where the roller can touch the base circle,
// and Y0 becomes the root of a negative number. NaN then spreads to every value built on Y0, while
// lift, velocity and acceleration do not depend on it.
TEST(ProfileTest, ImpossibleOffsetLeavesOnlyTheLiftColumnsValid) {
    const CLobrix good = ComputedExample(RollerOrKnife, 0, Clockwise);
    for (double c : {111.0, -200.0}) {
        SCOPED_TRACE("c = " + std::to_string(c));
        const CLobrix m = ComputedExample(RollerOrKnife, c, Clockwise);
        EXPECT_TRUE(std::isnan(m.Profile.Y0));
        EXPECT_TRUE(std::isnan(m.Profile.Alpha0));
        EXPECT_TRUE(std::isnan(m.Profile.MaxRadius));
        ASSERT_EQ(m.Profile.ProfileTable.size(), good.Profile.ProfileTable.size());
        for (std::size_t i = 0; i < m.Profile.ProfileTable.size(); ++i) {
            const ProfilePoint& r = m.Profile.ProfileTable[i];
            EXPECT_EQ(r.Lift, good.Profile.ProfileTable[i].Lift);
            EXPECT_EQ(r.Vel, good.Profile.ProfileTable[i].Vel);
            EXPECT_EQ(r.Acc, good.Profile.ProfileTable[i].Acc);
            EXPECT_TRUE(std::isnan(r.X) && std::isnan(r.Y) && std::isnan(r.Pressure));
        }
        // MakeProfilePoint reads the Y0 that Compute stored, so a direct call gives NaN as well.
        const ContourPoint p = m.MakeProfilePoint(10, 1, 2, 3);
        EXPECT_TRUE(std::isnan(p.R));
    }
}

// At the limit 110^2 - 110^2 leaves Y0 exactly 0. At zero lift and velocity only the offset
// remains in the tangent, over a zero denominator, so the angle is 90 degrees with the offset's
// sign.
TEST(ProfileTest, OffsetAtTheLimitGivesRightAnglePressureAtZeroLift) {
    for (double c : {110.0, -110.0}) {
        const CLobrix m = ComputedExample(RollerOrKnife, c, Clockwise);
        EXPECT_EQ(m.Profile.Y0, 0.0);
        const ProfilePoint* r = RowAt(m, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Pressure, c > 0 ? 90.0 : -90.0) << "c = " << c;
    }
}

TEST(MakeProfilePointTest, KnifeEdgeAndFlatFaceAtHandDerivedPositions) {
    CLobrix m;
    // Compute normally sets this; setting it by hand lets the single point be tested without a
    // lift table.
    m.Profile.Y0 = 100;
    // Knife edge, no offset, at 90 degrees with lift 10 and zero velocity: straight up.
    ContourPoint p = m.MakeProfilePoint(90, 10, 0, 0);
    EXPECT_NEAR(p.row.X, 0, 1e-12);
    EXPECT_NEAR(p.row.Y, 110, 1e-12);
    EXPECT_EQ(p.R, 110);
    // v = F gives a 45 degree pressure angle.
    p = m.MakeProfilePoint(0, 0, 100, 2);
    EXPECT_NEAR(p.row.Pressure, 45, 1e-12);
    // Velocity and acceleration go in per radian; the row holds both multiplied by pi/180, so 100
    // becomes 1.745 per degree.
    EXPECT_NEAR(p.row.Vel, 100 * 0.017453292519943295, 1e-15);
    EXPECT_NEAR(p.row.Acc, 2 * 0.017453292519943295, 1e-15);
    // Markers are stored unscaled.
    EXPECT_EQ(m.MakeProfilePoint(0, 0, 0, -1e30).row.Acc, -1e30);
    // A marker need not be exactly 1e30: a larger value is also passed through unscaled.
    EXPECT_EQ(m.MakeProfilePoint(0, 0, 0, 5e30).row.Acc, 5e30);
    // Flat face at 0 degrees: the contact point is v along the face; R to the contact point.
    m.Follower = FlatFaced;
    // With the face at F = 100 and v = 30 per radian, the contact point is (100, 30) and R is
    // hypot(100, 30) = 104.4, more than the face's own distance.
    p = m.MakeProfilePoint(0, 0, 30, 0);
    EXPECT_NEAR(p.row.X, 100, 1e-12);
    EXPECT_NEAR(p.row.Y, 30, 1e-12);
    EXPECT_NEAR(p.R, std::hypot(100, 30), 1e-12);
    EXPECT_EQ(p.row.Pressure, 0);
}

// CalcStep is the editor's field; Compute works with a step of at least MinCalcStep and
// treats one not above 0 as 2, without changing the field.
struct StepCase {
    const char* name;
    double step;
    // The smallest step gives about 360 / 0.01 = 36000 rows. The bounds leave two either way,
    // because rounding can add or drop a row at an interval's end.
    std::size_t minRows, maxRows;
};

TEST(ProfileTest, CalcStepIsMended) {
    // A step longer than every interval still gives one row at the start of each, here at 0 and 90
    // degrees, hence the 2 rows.
    const StepCase cases[] = {
        {"zero", 0.0, 180, 180},
        {"negative", -5.0, 180, 180},
        {"NaN", Nan, 180, 180},
        {"minus infinity", -Inf, 180, 180},
        {"tiny", 1e-300, 35998, 36002},
        {"below the minimum", 0.005, 35998, 36002},
        {"the minimum", CLobrix::MinCalcStep, 35998, 36002},
        {"larger than the turn", 400.0, 2, 2},
        {"infinity", Inf, 2, 2},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLobrix m;
        m.CalcStep = c.step;
        m.LiftTable = {{90, 10, Cycloid}};
        m.CloseTurn();
        m.Compute();
        EXPECT_GE(m.Profile.ProfileTable.size(), c.minRows);
        EXPECT_LE(m.Profile.ProfileTable.size(), c.maxRows);
        // NaN is not equal to itself, so an unchanged NaN field needs its own test.
        EXPECT_TRUE(std::isnan(c.step) ? std::isnan(m.CalcStep) : m.CalcStep == c.step);
        ASSERT_FALSE(m.Profile.ProfileTable.empty());
        EXPECT_EQ(m.Profile.ProfileTable.front().Theta, 0.0);
        EXPECT_NE(RowAt(m, 90), nullptr);
    }
}

struct DamagedCase {
    const char* name;
    std::vector<LiftPoint> table;
};

std::vector<LiftPoint> Repeated(std::vector<LiftPoint> unit, int times) {
    std::vector<LiftPoint> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// Ends exactly at 360 degrees, with lifts alternating between 5 and 0 and the kind codes cycling
// from 0 to 6. With n = 100000 the points are 0.0036 degrees apart, closer than the smallest step.
std::vector<LiftPoint> DenseAscending(int n) {
    std::vector<LiftPoint> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({i * 360.0 / n, (i % 2) * 5.0, LawCode::FromFile(i % 7)});
    return out;
}

// Tables only a damaged file can hold: every one computes quickly into an ascending table of
// rows in [0, 360) with at most 36000 rows plus one per table point.
TEST(ProfileTest, DamagedTablesGiveBoundedAscendingRows) {
    const DamagedCase cases[] = {
        {"NaN angle", {{90, 10, Cycloid}, {Nan, 5, ModSine}, {270, 0, Cycloid}}},
        {"infinite angle", {{90, 10, Cycloid}, {Inf, 5, ModSine}, {270, 0, Cycloid}}},
        {"minus infinite angle", {{-Inf, 10, Cycloid}, {270, 0, Cycloid}}},
        {"huge angle", {{90, 10, Cycloid}, {1e300, 5, ModTrapezoid}}},
        {"angles beyond the turn", {{90, 10, Cycloid}, {360, 5, Cycloid}, {4000, 0, ConstAccel}}},
        {"negative first angle", {{-1e9, 10, ConstAccel}, {90, 10, Cycloid}}},
        {"descending", {{270, 10, Cycloid}, {180, 5, SimpleHarmonic}, {90, 0, Cycloid}}},
        {"back and forth", Repeated({{350, 10, Cycloid}, {10, 0, ModConstVelocity}}, 2000)},
        {"one angle repeated", Repeated({{90, 10, Cycloid}}, 5000)},
        {"NaN and infinite lifts",
         {{90, Nan, Cycloid}, {180, Inf, ModSine}, {270, -Inf, ConstAccel}}},
        {"garbage kinds",
         {{90, 10, LawCode::FromFile(1 << 30)},
          {180, 5, LawCode::FromFile(-7)},
          {270, 0, LawCode::FromFile(12345)}}},
        {"dense", DenseAscending(100000)},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLobrix m;
        m.Rr = 5;
        m.c = 3;
        // The finest step allowed gives the most rows, so the bound below is tested at its
        // hardest.
        m.CalcStep = CLobrix::MinCalcStep;
        m.LiftTable = c.table;
        m.CloseTurn();
        m.Compute();
        EXPECT_EQ(m.LiftTable.back().Angle, 360.0);
        // Each interval restarts the grid and so can add one row beyond the 36000 of an undivided
        // turn; the dense table needs this allowance.
        EXPECT_LE(m.Profile.ProfileTable.size(), 36000 + m.LiftTable.size() + 1);
        for (std::size_t i = 0; i < m.Profile.ProfileTable.size(); ++i) {
            const double t = m.Profile.ProfileTable[i].Theta;
            // Written so that a NaN angle fails too. ASSERT ends the test at the first bad row
            // instead of reporting thousands.
            ASSERT_TRUE(t >= 0 && t < 360) << "row " << i << " at " << t;
            if (i > 0) {
                // Strictly greater, so a repeated angle fails as well as a descending one.
                ASSERT_GT(t, m.Profile.ProfileTable[i - 1].Theta) << "row " << i;
            }
        }
    }
}

TEST(ProfileTest, OutOfOrderIntervalContinuesAfterTheLastRow) {
    CLobrix m;
    // The intervals 270 to 180 and 180 to 90 run backwards and add no rows; only the first
    // interval and the closing one do.
    m.LiftTable = {{270, 10, Cycloid}, {180, 5, SimpleHarmonic}, {90, 0, Cycloid}};
    m.CloseTurn();
    m.Compute();
    // 0..268 from the first interval; the closing interval 90..360 resumes one step on.
    ASSERT_EQ(m.Profile.ProfileTable.size(), 180u);
    // Row 134 is at 2 * 134 = 268, the last below 270. The closing interval starts at 90, but its
    // angles up to 268 already have rows.
    EXPECT_EQ(m.Profile.ProfileTable[134].Theta, 268.0);
    EXPECT_EQ(m.Profile.ProfileTable[135].Theta, 270.0);

    CLobrix neg;
    // The interval from -90 to 90 begins before the turn, so only its part from 0 on gives rows:
    // 45 up to 88, then 135 from 90 to 358.
    neg.LiftTable = {{-90, 0, SimpleHarmonic}, {90, 10, Cycloid}};
    neg.CloseTurn();
    neg.Compute();
    ASSERT_EQ(neg.Profile.ProfileTable.size(), 180u);
    EXPECT_EQ(neg.Profile.ProfileTable.front().Theta, 0.0);
}

} // namespace
