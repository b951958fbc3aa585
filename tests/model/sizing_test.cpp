// Sizing: the smallest Rg (and offset) against the textbook minimum computed here from the
// lift's central differences, and against the design check run on the grid around the optimum.
#include "computed_cam.h"
#include "model/check.h"
#include "model/follower.h"
#include "model/lobrix.h"
#include "model/sizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

namespace {

constexpr double Pi = 3.141592653589793;

struct SizingCase {
    const char* name;
    std::vector<LiftPoint> table;
    CamDesign design;
    SizingLimits limits;
    SizingParameter vary = SizingParameter::None;
};
void PrintTo(const SizingCase& c, std::ostream* os) {
    *os << c.name;
}

SizingLimits Limits(double rise, double ret, double k = 2.0) {
    SizingLimits l;
    l.pressureRise = rise;
    l.pressureReturn = ret;
    l.minRadiusRatio = k;
    return l;
}

const std::vector<LiftPoint> SixIntervals = {{60, 20, Cycloid},       {100, 20, Cycloid},
                                             {150, 35, ModSine},      {200, 35, Cycloid},
                                             {280, 10, ModTrapezoid}, {360, 0, Poly345}};
const std::vector<LiftPoint> RiseDwellReturn = {
    {90, 40, Cycloid}, {180, 40, Cycloid}, {300, 0, ModSine}};
const std::vector<LiftPoint> SteepRise = {{40, 30, Cycloid}, {160, 30, Cycloid}, {260, 0, Cycloid}};

CLobrix CamOf(const SizingCase& c) {
    return ComputedCam(c.table, c.design);
}

bool Passes(const CLobrix& cam, double rg, double param, SizingParameter p, const SizingLimits& l) {
    const CLobrix sized = Sized(cam, rg, p, param);
    return MeetsLimits(RunCheck(sized, std::max(l.pressureRise, l.pressureReturn)), sized, l);
}

// ---- the textbook minimum of a centred roller under the pressure limit alone ----

// Rg = max over the turn of (|y'| / tan(phi) - y) - Rr, y' per radian by central differences
// of the lift on a 0.001 degree scan, the rise's limit where y' > 0 and the return's where
// y' < 0.
double TextbookRg(const CLobrix& cam, double riseDeg, double returnDeg) {
    const double h = 1e-4; // degrees
    double worst = -1e9;
    for (int i = 0; i < 360000; ++i) {
        const double t = i * 0.001;
        const double dy = (cam.MotionAt(t + h).y - cam.MotionAt(t - h).y) / (2 * h * Pi / 180);
        if (t < h || std::fabs(dy) > 1e6) continue; // across a joint the difference is no slope
        const double limit = (dy > 0 ? riseDeg : returnDeg) * Pi / 180;
        worst = std::max(worst, std::fabs(dy) / std::tan(limit) - cam.MotionAt(t).y);
    }
    return worst - cam.Rr;
}

class TextbookMinimum : public ::testing::TestWithParam<SizingCase> {};

TEST_P(TextbookMinimum, CentredRollerMatchesTheClosedForm) {
    const SizingCase& c = GetParam();
    const CLobrix cam = CamOf(c);
    const SizingResult r = SizeCam(cam, c.limits, SizingParameter::None, {});
    ASSERT_TRUE(r.found);
    const double expected = TextbookRg(cam, c.limits.pressureRise, c.limits.pressureReturn);
    // The result is the textbook value rounded up to the 0.001 mm grid.
    EXPECT_GE(r.rg, expected - 1e-6);
    EXPECT_LT(r.rg, expected + 0.001 + 1e-6);
    EXPECT_TRUE(r.binding == SizingLimit::PressureRise || r.binding == SizingLimit::PressureReturn);
}

INSTANTIATE_TEST_SUITE_P(
    Sizing, TextbookMinimum,
    ::testing::Values(
        SizingCase{"RiseDwellReturn30", RiseDwellReturn, {40, 10, 0}, Limits(30, 30, 0)},
        SizingCase{"SixIntervals25", SixIntervals, {40, 8, 0}, Limits(25, 25, 0)},
        SizingCase{"RiseAndReturnApart", RiseDwellReturn, {40, 10, 0}, Limits(30, 45, 0)},
        SizingCase{"KnifeEdge", SteepRise, {40, 0, 0}, Limits(35, 35, 0)},
        SizingCase{
            "CounterClockwise", SixIntervals, {40, 5, 0, CounterClockwise}, Limits(28, 32, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the design check around the optimum ----

class CheckedOptimum : public ::testing::TestWithParam<SizingCase> {};

// The optimum passes the check and 0.001 mm less fails it; a scan of the check at 0.01 mm
// over the 0.2 mm below finds nothing that passes, and one at 5 mm down to 2 mm
// finds nothing either, so the first passing Rg of a 0.01 mm scan is the optimum rounded up.
TEST_P(CheckedOptimum, BruteForceOfTheCheckAgrees) {
    const SizingCase& c = GetParam();
    const CLobrix cam = CamOf(c);
    const SizingResult r = SizeCam(cam, c.limits, c.vary, {});
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(Passes(cam, r.rg, r.param, c.vary, c.limits));
    EXPECT_FALSE(Passes(cam, r.rg - RgResolution, r.param, c.vary, c.limits));
    const double firstOnScan = std::ceil(r.rg / 0.01 - 1e-9) * 0.01;
    EXPECT_TRUE(Passes(cam, firstOnScan, r.param, c.vary, c.limits));
    for (double rg = firstOnScan - 0.01; rg > std::max(r.rg - 0.2, 0.0); rg -= 0.01)
        ASSERT_FALSE(Passes(cam, rg, r.param, c.vary, c.limits)) << "Rg " << rg;
    for (double rg = std::floor(r.rg - 0.2); rg >= 2.0; rg -= 5.0)
        ASSERT_FALSE(Passes(cam, rg, r.param, c.vary, c.limits)) << "Rg " << rg;
    EXPECT_NE(r.binding, SizingLimit::RangeMin);
}

// With the offset: no offset on the 0.01 mm grid nearby, nor any on a 5 mm scan of both
// signs, lets a cam 0.001 mm smaller pass.
class CheckedOffset : public ::testing::TestWithParam<SizingCase> {};

TEST_P(CheckedOffset, NoOffsetGivesASmallerCam) {
    const SizingCase& c = GetParam();
    const CLobrix cam = CamOf(c);
    const SizingResult r = SizeCam(cam, c.limits, c.vary, {});
    ASSERT_TRUE(r.found);
    const double smaller = r.rg - RgResolution;
    for (int i = -10; i <= 10; ++i)
        ASSERT_FALSE(Passes(cam, smaller, r.param + 0.01 * i, c.vary, c.limits)) << "c step " << i;
    for (double off = -std::floor(r.rg + cam.Rr); off < r.rg + cam.Rr; off += 5.0)
        ASSERT_FALSE(Passes(cam, smaller, off, c.vary, c.limits)) << "c " << off;
}

const SizingCase RgAlone[] = {
    {"PressureBinds", RiseDwellReturn, {40, 10, 0}, Limits(30, 30)},
    // A large roller: the pitch radius of 2.5 Rr binds before the pressure angle.
    {"PitchRadiusBinds", SteepRise, {40, 25, 0}, Limits(45, 45, 2.5)},
    {"RiseAndReturnApart", SixIntervals, {40, 8, 3}, Limits(25, 35)},
    {"FlatFaceCusp", SteepRise, {40, -1, 0, Clockwise, FlatFaced}, Limits(30, 30)},
};
const SizingCase WithOffset[] = {
    {"OffsetRoller", RiseDwellReturn, {40, 10, 0}, Limits(30, 30), SizingParameter::Offset},
    {"OffsetCounterClockwise",
     SixIntervals,
     {40, 8, 0, CounterClockwise},
     Limits(25, 35),
     SizingParameter::Offset},
    {"OffsetPitchRadius", SteepRise, {40, 25, 0}, Limits(45, 45, 2.5), SizingParameter::Offset},
};
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(RgAlone, CheckedOptimum, ::testing::ValuesIn(RgAlone), CaseName);
INSTANTIATE_TEST_SUITE_P(WithOffset, CheckedOptimum, ::testing::ValuesIn(WithOffset), CaseName);
INSTANTIATE_TEST_SUITE_P(WithOffset, CheckedOffset, ::testing::ValuesIn(WithOffset), CaseName);

TEST(Sizing, TheBindingLimitIsTheOneThatFailsBelow) {
    const CLobrix pitch = CamOf(RgAlone[1]);
    const SizingResult r = SizeCam(pitch, RgAlone[1].limits, SizingParameter::None, {});
    EXPECT_EQ(r.binding, SizingLimit::PitchRadius);
    ASSERT_TRUE(r.at.has_value());
    // The tightest bend of the pitch curve lies on the steep cycloid rise's second half.
    EXPECT_GT(*r.at, 20.0);
    EXPECT_LT(*r.at, 40.0);
    const CLobrix flat = CamOf(RgAlone[3]);
    EXPECT_EQ(SizeCam(flat, RgAlone[3].limits, SizingParameter::None, {}).binding,
              SizingLimit::Cusp);
}

// ---- what binds, and what cannot be met ----

TEST(Sizing, TheOffsetTradesTheRiseAgainstTheReturn) {
    const CLobrix cam = ComputedCam(RiseDwellReturn, {40, 10, 0});
    const SizingLimits l = Limits(30, 30, 0);
    const SizingResult centred = SizeCam(cam, l, SizingParameter::None, {});
    const SizingResult offset = SizeCam(cam, l, SizingParameter::Offset, {});
    ASSERT_TRUE(centred.found && offset.found);
    // The cycloid rise is steeper than the modified-sine return: the follower moves to the
    // side that eases the rise, left of the centre turning clockwise.
    EXPECT_LT(offset.rg, centred.rg - 1.0);
    EXPECT_LT(offset.param, 0.0);
}

struct Unmet {
    const char* name;
    std::vector<LiftPoint> table;
    CamDesign design;
    SizingLimits limits;
    SizingRange range;
    SizingLimit limit;
};
void PrintTo(const Unmet& c, std::ostream* os) {
    *os << c.name;
}

class NoDesign : public ::testing::TestWithParam<Unmet> {};

TEST_P(NoDesign, NamesTheLimitThatCannotBeMet) {
    const Unmet& c = GetParam();
    const CLobrix cam = ComputedCam(c.table, c.design);
    const SizingResult r = SizeCam(cam, c.limits, SizingParameter::None, c.range);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(LimitKey(r.binding), std::string(LimitKey(c.limit)));
}

SizingRange UpTo(double rgMax) {
    SizingRange r;
    r.rgMax = rgMax;
    return r;
}
SizingLimits FaceOf(double width) {
    SizingLimits l;
    l.faceWidth = width;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Sizing, NoDesign,
    ::testing::Values(
        Unmet{"RangeTooSmall",
              RiseDwellReturn,
              {40, 10, 0},
              Limits(30, 30),
              UpTo(20),
              SizingLimit::PressureRise},
        // A constant velocity leaves a corner in the pitch curve: a radius of 0 at any size.
        Unmet{"CornerOfAConstantVelocity",
              {{90, 20, ConstVelocity}, {180, 20, Cycloid}, {300, 0, Cycloid}},
              {40, 10, 0},
              Limits(45, 45),
              {},
              SizingLimit::PitchRadius},
        // The face needs y' from -max to +max of the slope whatever the cam's size.
        Unmet{"FaceTooNarrow",
              RiseDwellReturn,
              {40, -1, 0, Clockwise, FlatFaced},
              FaceOf(10),
              {},
              SizingLimit::FaceWidth}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sizing, ATableWithNothingToSizeIsRefused) {
    EXPECT_TRUE(Sizable(ComputedCam(RiseDwellReturn, {40, 10, 0})));
    EXPECT_FALSE(Sizable(ComputedCam({}, {40, 10, 0})));
    EXPECT_FALSE(Sizable(ComputedCam({{90, 10, Cycloid}, {45, 0, Cycloid}}, {40, 10, 0})));
    EXPECT_FALSE(Sizable(ComputedCam({{90, 10, LawCode::FromFile(42)}}, {40, 10, 0})));
}

TEST(Sizing, ParameterGetterAndSetterOnTheDesign) {
    CLobrix cam = ComputedCam(RiseDwellReturn, {40, 10, 5});
    EXPECT_EQ(ParameterOf(cam, SizingParameter::Offset), 5.0);
    SetParameter(cam, SizingParameter::Offset, -7.5);
    EXPECT_EQ(cam.c, -7.5);
    EXPECT_STREQ(InfoOf(SizingParameter::Offset).jsonKey, "c_mm");
    cam.Follower = FlatFaced;
    EXPECT_FALSE(ParameterApplies(cam, SizingParameter::Offset));
}

// ---- oscillating followers: no closed form, so the check's own scans are the reference ----

struct ArmCase {
    const char* name;
    FollowerKind kind;
    int side;
    double pivot, length, rr, faceOffset;
    SizingLimits limits;
    SizingParameter vary = SizingParameter::None;
    // mm: the pivot distances to search; empty: the default range.
    std::optional<double> pivotMin = std::nullopt, pivotMax = std::nullopt;
};
void PrintTo(const ArmCase& c, std::ostream* os) {
    *os << c.name;
}

// Swings in degrees: a 20 degree rise and a steeper return.
const std::vector<LiftPoint> ArmSwing = {{90, 20, Cycloid}, {180, 20, Cycloid}, {270, 0, ModSine}};

CLobrix ArmCamOf(const ArmCase& c) {
    CLobrix m;
    m.Rg = 40;
    m.Rr = c.rr;
    m.Follower = c.kind;
    m.Arm.PivotDistance = c.pivot;
    m.Arm.ArmLength = c.length;
    m.Arm.FaceOffset = c.faceOffset;
    m.Arm.PivotSide = c.side;
    m.LiftTable = ArmSwing;
    m.CloseTurn();
    m.Compute();
    return m;
}

class ArmOptimum : public ::testing::TestWithParam<ArmCase> {};

// The optimum passes the check (the arm valid there) and 0.001 mm less fails; the check on a
// 0.01 mm scan over the 0.2 mm below and on a 4 mm scan down to the smallest Rg the arm reaches
// finds nothing that passes.
TEST_P(ArmOptimum, BruteForceOfTheCheckAgrees) {
    const ArmCase& c = GetParam();
    const CLobrix cam = ArmCamOf(c);
    const SizingResult r = SizeCam(cam, c.limits, c.vary, {});
    ASSERT_TRUE(r.found);
    EXPECT_NE(r.binding, SizingLimit::RangeMin);
    const CLobrix sized = Sized(cam, r.rg, c.vary, r.param);
    EXPECT_FALSE(RefuseFollower(sized).has_value());
    EXPECT_TRUE(Passes(cam, r.rg, r.param, c.vary, c.limits));
    EXPECT_FALSE(Passes(cam, r.rg - RgResolution, r.param, c.vary, c.limits));
    for (double rg = std::ceil(r.rg / 0.01 - 1e-9) * 0.01 - 0.01; rg > r.rg - 0.2; rg -= 0.01)
        ASSERT_FALSE(Passes(cam, rg, r.param, c.vary, c.limits)) << "Rg " << rg;
    for (double rg = std::floor(r.rg - 0.2); rg > 0.0; rg -= 4.0)
        ASSERT_FALSE(Passes(cam, rg, r.param, c.vary, c.limits)) << "Rg " << rg;
}

// With the pivot distance: no distance on the 0.01 mm grid nearby, nor any on a scan of 40
// steps over the range (a roller's: all the distances from which the arm reaches the base
// circle), lets a cam 0.001 mm smaller pass.
class ArmPivot : public ::testing::TestWithParam<ArmCase> {};

TEST_P(ArmPivot, NoPivotDistanceGivesASmallerCam) {
    const ArmCase& c = GetParam();
    const CLobrix cam = ArmCamOf(c);
    SizingRange range;
    range.paramMin = c.pivotMin;
    range.paramMax = c.pivotMax;
    const SizingResult r = SizeCam(cam, c.limits, SizingParameter::PivotDistance, range);
    ASSERT_TRUE(r.found);
    const double smaller = r.rg - RgResolution;
    for (int i = -10; i <= 10; ++i) {
        const double a = r.param + 0.01 * i;
        if (c.pivotMin && (a < *c.pivotMin || a > *c.pivotMax)) continue;
        ASSERT_FALSE(Passes(cam, smaller, a, SizingParameter::PivotDistance, c.limits))
            << "a step " << i;
    }
    const double from = c.pivotMin.value_or(1.0);
    const double top =
        c.pivotMax.value_or(IsFlatFace(c.kind) ? 2 * (r.rg + c.pivot) : r.rg + c.rr + c.length);
    for (int k = 0; k <= 40; ++k) {
        const double a = from + (top - from) * k / 40;
        ASSERT_FALSE(Passes(cam, smaller, a, SizingParameter::PivotDistance, c.limits))
            << "a " << a;
    }
    // The optimum passes and less fails, its distance on the 0.01 mm grid.
    EXPECT_TRUE(Passes(cam, r.rg, r.param, SizingParameter::PivotDistance, c.limits));
    EXPECT_NEAR(r.param * 100, std::round(r.param * 100), 1e-6);
    // The pivot distance moved from the design's: it is what the search found.
    EXPECT_NE(r.param, c.pivot);
}

const ArmCase ArmCases[] = {
    {"RollerPivotSideOne", OscillatingRoller, 1, 90, 70, 10, 0, Limits(30, 30)},
    {"RollerPivotSideMinusOne", OscillatingRoller, -1, 90, 70, 10, 0, Limits(30, 30)},
    {"RollerRiseAndReturnApart", OscillatingRoller, 1, 100, 80, 8, 0, Limits(25, 40)},
};
const ArmCase FlatArmCases[] = {
    {"FlatFace", OscillatingFlat, 1, 150, 0, 0, 5, Limits(30, 30)},
    {"FlatFacePivotSideMinusOne", OscillatingFlat, -1, 150, 0, 0, 0, Limits(30, 30)},
};
INSTANTIATE_TEST_SUITE_P(Arm, ArmOptimum, ::testing::ValuesIn(ArmCases), CaseName);
INSTANTIATE_TEST_SUITE_P(FlatArm, ArmOptimum, ::testing::ValuesIn(FlatArmCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Arm, ArmPivot, ::testing::ValuesIn(ArmCases), CaseName);
// A flat face through the pivot scales with it: the smaller the pivot distance, the smaller
// the cam, so its range is given; with a face offset the default range has an optimum.
const ArmCase FlatArmPivotCases[] = {
    {"FlatFaceOffset", OscillatingFlat, 1, 150, 0, 0, 5, Limits(30, 30)},
    {"FlatFaceInRange", OscillatingFlat, -1, 150, 0, 0, 0, Limits(30, 30), SizingParameter::None,
     120.0, 200.0},
};
INSTANTIATE_TEST_SUITE_P(FlatArm, ArmPivot, ::testing::ValuesIn(FlatArmPivotCases), CaseName);

TEST(Sizing, AnArmThatReachesNoBaseCircleInTheRangeIsNamed) {
    // A short arm far from the cam reaches only 175 mm < Rg + Rr < 215 mm.
    ArmCase c{"Far", OscillatingRoller, 1, 200, 20, 5, 0, Limits(30, 30)};
    const CLobrix cam = ArmCamOf(c);
    const SizingResult r = SizeCam(cam, c.limits, SizingParameter::None, UpTo(100));
    EXPECT_FALSE(r.found);
    EXPECT_STREQ(LimitKey(r.binding), "arm");
    // With the range reaching it, the arm is no longer what fails.
    const SizingResult there = SizeCam(cam, c.limits, SizingParameter::None, {});
    EXPECT_NE(there.binding, SizingLimit::Arm);
}

TEST(Sizing, ThePivotDistanceIsTheArmsParameter) {
    CLobrix cam = ArmCamOf(ArmCases[0]);
    EXPECT_TRUE(ParameterApplies(cam, SizingParameter::PivotDistance));
    EXPECT_FALSE(ParameterApplies(cam, SizingParameter::Offset));
    EXPECT_EQ(ParameterOf(cam, SizingParameter::PivotDistance), 90.0);
    SetParameter(cam, SizingParameter::PivotDistance, 84.25);
    EXPECT_EQ(cam.Arm.PivotDistance, 84.25);
    EXPECT_STREQ(InfoOf(SizingParameter::PivotDistance).jsonKey, "pivot_distance_mm");
    EXPECT_STREQ(InfoOf(SizingParameter::PivotDistance).token, "pivot");
    EXPECT_FALSE(ParameterApplies(ComputedCam(RiseDwellReturn, {40, 10, 0}),
                                  SizingParameter::PivotDistance));
}

} // namespace
