// The plots' lanes: their curves over the turn against numerical derivatives of the lift,
// the one-sided limits at a joint and the marks of infinite values.
#include "model/plotlanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

CLobrix Design() {
    CLobrix m;
    m.Rg = 40;
    m.Rr = 10;
    // Dwell, a rise of 18 mm at constant velocity over 90°, dwell, a cycloid return, and a
    // constant-acceleration hump.
    m.LiftTable = {{30, 0, Cycloid},  {120, 18, ConstVelocity}, {180, 18, Cycloid},
                   {270, 0, Cycloid}, {315, 6, ConstAccel},     {360, 0, ConstAccel}};
    m.CloseTurn();
    m.Compute();
    return m;
}

const PlotLaneDef& Lane(const std::string& key) {
    const auto& lanes = PlotLanes();
    return *std::find_if(lanes.begin(), lanes.end(), [&](const auto& l) { return l.key == key; });
}

std::vector<double> ValuesAt(const PlotCurve& c, double t) {
    std::vector<double> v;
    for (const PlotPoint& p : c.points)
        if (std::fabs(p.t - t) < 1e-6) v.push_back(p.v);
    return v;
}

TEST(PlotLanesTest, VelocityAndAccelerationAreTheLiftsDerivativesPerDegree) {
    const CLobrix cam = Design();
    const PlotContext ctx{&cam, 30.0};
    auto lift = [&](double t) { return cam.MotionAt(t).y; };
    const PlotCurveDef& v = Lane("Velocity").curves[0];
    const PlotCurveDef& a = Lane("Acceleration").curves[0];
    const double h = 1e-3;
    for (double t : {47.0, 75.0, 200.0, 233.3, 251.0}) {
        const double dv = (lift(t + h) - lift(t - h)) / (2 * h);
        const double da = (lift(t + h) - 2 * lift(t) + lift(t - h)) / (h * h);
        EXPECT_NEAR(CurveValueAt(v, ctx, t), dv, 1e-6) << t;
        EXPECT_NEAR(CurveValueAt(a, ctx, t), da, 1e-4) << t;
    }
    EXPECT_EQ(Lane("Lift").unit(cam), "mm");
    EXPECT_EQ(Lane("Velocity").unit(cam), "mm/°");
    EXPECT_EQ(Lane("Acceleration").unit(cam), "mm/°²");
    EXPECT_EQ(Lane("Jerk").unit(cam), "mm/°³");
}

TEST(PlotLanesTest, AJointShowsBothOneSidedLimitsAndAnInfiniteValueAsAMark) {
    const CLobrix cam = Design();
    const PlotContext ctx{&cam, 30.0};
    const PlotCurve v = SampleCurve(Lane("Velocity"), Lane("Velocity").curves[0], ctx);
    // At 120° the constant velocity of 18 mm over 90° stops dead: 0.2 mm/° on the left, 0 on
    // the right, two points at one angle.
    // The joint itself repeats the left limit.
    const std::vector<double> at120 = ValuesAt(v, 120);
    ASSERT_EQ(at120.size(), 3u);
    EXPECT_NEAR(at120[0], 0.2, 1e-12);
    EXPECT_NEAR(at120[1], 0.2, 1e-12);
    EXPECT_NEAR(at120[2], 0.0, 1e-12);
    EXPECT_TRUE(v.infinite.empty());
    EXPECT_TRUE(std::is_sorted(v.points.begin(), v.points.end(),
                               [](const PlotPoint& l, const PlotPoint& r) { return l.t < r.t; }));

    // The velocity steps at 30° (up) and 120° (down): the acceleration is infinite there,
    // and no point of its line is.
    const PlotCurve a = SampleCurve(Lane("Acceleration"), Lane("Acceleration").curves[0], ctx);
    ASSERT_EQ(a.infinite.size(), 2u);
    EXPECT_DOUBLE_EQ(a.infinite[0].t, 30);
    EXPECT_GT(a.infinite[0].sign, 0);
    EXPECT_DOUBLE_EQ(a.infinite[1].t, 120);
    EXPECT_LT(a.infinite[1].sign, 0);
    for (const PlotPoint& p : a.points)
        EXPECT_TRUE(std::isnan(p.v) || std::fabs(p.v) < 1.0);

    // The constant acceleration turns over in the middle of each half of the hump: infinite
    // jerks at 292.5° and 337.5° among the marks, and the acceleration's step there is upright.
    const PlotCurve j = SampleCurve(Lane("Jerk"), Lane("Jerk").curves[0], ctx);
    auto marked = [&](double t) {
        return std::any_of(j.infinite.begin(), j.infinite.end(),
                           [&](const PlotMark& m) { return std::fabs(m.t - t) < 1e-9; });
    };
    EXPECT_TRUE(marked(292.5));
    EXPECT_TRUE(marked(337.5));
    // 4 h / beta^2 per degree squared for a rise of h = 6 mm over beta = 45°.
    const double peak = 4 * 6.0 / (45.0 * 45.0);
    double before = 0, after = 0;
    for (std::size_t i = 1; i < a.points.size(); ++i)
        if (a.points[i - 1].t < 292.5 && a.points[i].t > 292.5) {
            before = a.points[i - 1].v;
            after = a.points[i].v;
            EXPECT_LT(a.points[i].t - a.points[i - 1].t, 1e-6);
        }
    EXPECT_NEAR(before, peak, 1e-6);
    EXPECT_NEAR(after, -peak, 1e-6);
}

TEST(PlotLanesTest, LinesAndLanesFollowTheDesign) {
    CLobrix cam = Design();
    const PlotContext ctx{&cam, 25.0};
    const auto pressure = Lane("Pressure").lines(ctx);
    ASSERT_EQ(pressure.size(), 2u);
    EXPECT_EQ(pressure[0].value, 25.0);
    EXPECT_EQ(pressure[1].value, -25.0);
    const auto radius = Lane("Radius").lines(ctx);
    ASSERT_EQ(radius.size(), 2u);
    EXPECT_EQ(radius[0].value, 10.0);
    EXPECT_EQ(radius[1].value, 20.0);
    // A dwell's pitch curve is a circle about the cam's centre: Rg + Rr + lift.
    const PlotCurveDef& pitch = Lane("Radius").curves[0];
    EXPECT_NEAR(CurveValueAt(pitch, ctx, 150), 40 + 10 + 18, 1e-9);
    EXPECT_NEAR(CurveValueAt(Lane("Radius").curves[1], ctx, 150), 40 + 18, 1e-9);
    EXPECT_FALSE(Lane("ContactForce").available(cam));
    cam.Dynamics = FollowerDynamics{0.5, 2.0, 10.0, 0.0, 0.0};
    EXPECT_TRUE(Lane("ContactForce").available(cam));
    // At rest on the base circle: the preload alone.
    EXPECT_NEAR(CurveValueAt(Lane("ContactForce").curves[0], ctx, 10), 10.0, 1e-9);
}

// An arm's lift is its swing: the lanes read degrees and degrees per degree of cam angle.
TEST(PlotLanesTest, AnArmsLanesCarryTheSwingsUnits) {
    CLobrix cam = Design();
    const struct {
        const char* key;
        const char* translating;
        const char* arm;
    } units[] = {{"Lift", "mm", "°"},
                 {"Velocity", "mm/°", "deg/deg"},
                 {"Acceleration", "mm/°²", "deg/deg²"},
                 {"Jerk", "mm/°³", "deg/deg³"}};
    for (const auto& u : units) {
        cam.Follower = FollowerKind::RollerOrKnife;
        EXPECT_EQ(Lane(u.key).unit(cam), u.translating) << u.key;
        for (FollowerKind k : {FollowerKind::OscillatingRoller, FollowerKind::OscillatingFlat}) {
            cam.Follower = k;
            EXPECT_EQ(Lane(u.key).unit(cam), u.arm) << u.key;
        }
    }
}

} // namespace
