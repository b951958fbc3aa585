// The exact contour against an independent construction: the follower placed at each angle
// by the profile listing's own roller-centre position (or face line), then the contour must
// touch it there and nowhere cut into it. The listing's contour point fails the first check
// for an offset roller; the exact one passes both to 1e-6 mm.
#include "export_cases.h"

#include "model/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using enum FollowerKind;
using enum Rotation;

namespace {

constexpr double Deg = std::numbers::pi / 180.0;
constexpr double Tight = 1e-6; // mm

struct Case {
    const char* name;
    FollowerKind follower;
    double Rr, c;
    Rotation direction;
};

// Rg 50 with the export tests' table: a cycloid rise of 20 over 90 degrees, a dwell, a return.
CLobrix MakeCam(const Case& k) {
    return export_test::MakeCam({k.name, k.follower, 50, k.Rr, k.c, k.direction, 0});
}

// The roller centre as the profile listing places it: radius R = |(x, F)| at the polar angle
// theta + atan2(F, x) - Alpha0, y mirrored for a counter-clockwise cam.
CurvePoint RollerCentre(const CLobrix& cam, double theta) {
    const double x = Sign(cam.Direction) * cam.c;
    const double F = cam.MotionAt(theta).y + cam.Profile.Y0;
    const double polar = theta * Deg + std::atan2(F, x) - cam.Profile.Alpha0;
    const double R = std::hypot(F, x);
    return {R * std::cos(polar), Sign(cam.Direction) * R * std::sin(polar)};
}

// Unit tangent of the exact contour by central differences.
CurvePoint Tangent(const CLobrix& cam, double theta) {
    const double h = 1e-5;
    const CurvePoint a = ContourPointAt(cam, theta - h), b = ContourPointAt(cam, theta + h);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.x - a.x) / len, (b.y - a.y) / len};
}

class ExactContourTest : public ::testing::TestWithParam<Case> {};

TEST_P(ExactContourTest, RollerTouchesTheContourAndNeverCutsIntoIt) {
    const CLobrix cam = MakeCam(GetParam());
    double worstTouch = 0, worstNormal = 0, worstCut = 0;
    for (double theta = 0.5; theta < 360.0; theta += 1.0) {
        const CurvePoint centre = RollerCentre(cam, theta);
        const CurvePoint q = ContourPointAt(cam, theta);
        const double d = std::hypot(q.x - centre.x, q.y - centre.y);
        worstTouch = std::max(worstTouch, std::fabs(d - cam.Rr));
        // Touching, not crossing: the contour's tangent is square to the radius there.
        const CurvePoint t = Tangent(cam, theta);
        worstNormal =
            std::max(worstNormal, std::fabs(t.x * (q.x - centre.x) + t.y * (q.y - centre.y)));
        // Nowhere inside the roller: finely near the contact, coarsely over the whole turn.
        auto check = [&](double phi) {
            const CurvePoint p = ContourPointAt(cam, phi);
            worstCut = std::max(worstCut, cam.Rr - std::hypot(p.x - centre.x, p.y - centre.y));
        };
        for (double phi = theta - 3.0; phi <= theta + 3.0; phi += 0.002)
            check(phi);
        for (double phi = 0.0; phi < 360.0; phi += 0.25)
            check(phi);
    }
    EXPECT_LT(worstTouch, Tight);
    EXPECT_LT(worstNormal, Tight);
    EXPECT_LT(worstCut, Tight);
}

INSTANTIATE_TEST_SUITE_P(
    Rollers, ExactContourTest,
    ::testing::Values(Case{"offset_cw", RollerOrKnife, 10, 20, Clockwise},
                      Case{"offset_ccw", RollerOrKnife, 10, 20, CounterClockwise},
                      Case{"negative_offset_cw", RollerOrKnife, 10, -20, Clockwise},
                      Case{"no_offset_ccw", RollerOrKnife, 10, 0, CounterClockwise}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault the exact contour mends: with an offset the listing's point (the roller turned by
// atan(F v / R^2)) is not where the roller touches; by up to 0.38 mm on this cam (Rg 50, Rr
// 10, c 20). Without an offset the two agree.
TEST(ExactContour, ListingPointIsOffTheTouchingPointOnlyWithAnOffset) {
    for (const double c : {20.0, 0.0}) {
        CLobrix cam = MakeCam({"listing", RollerOrKnife, 10, c, Clockwise});
        cam.CalcStep = 0.5;
        cam.Compute();
        double worst = 0;
        for (const ProfilePoint& row : cam.Profile.ProfileTable) {
            const CurvePoint q = ContourPointAt(cam, row.Theta);
            worst = std::max(worst, std::hypot(row.X - q.x, row.Y - q.y));
        }
        if (c != 0) {
            EXPECT_GT(worst, 0.3);
            EXPECT_LT(worst, 0.4);
        } else {
            EXPECT_LT(worst, 1e-9);
        }
    }
}

// A flat face at each angle lies on the line p . u = F, u the line of motion in the cam frame:
// the contact point is on it and no contour point lies beyond it.
TEST(ExactContour, FlatFaceTouchesAndNeverCutsIn) {
    for (const Rotation direction : {Clockwise, CounterClockwise}) {
        const CLobrix cam = MakeCam({"flat", FlatFaced, 0, 0, direction});
        double worstTouch = 0, worstCut = -1;
        for (double theta = 0.5; theta < 360.0; theta += 1.0) {
            const double ux = std::cos(theta * Deg), uy = Sign(direction) * std::sin(theta * Deg);
            const double F = cam.MotionAt(theta).y + cam.Profile.Y0;
            const CurvePoint q = ContourPointAt(cam, theta);
            worstTouch = std::max(worstTouch, std::fabs(q.x * ux + q.y * uy - F));
            for (double phi = 0.0; phi < 360.0; phi += 0.1) {
                const CurvePoint p = ContourPointAt(cam, phi);
                worstCut = std::max(worstCut, p.x * ux + p.y * uy - F);
            }
        }
        EXPECT_LT(worstTouch, Tight) << "direction " << Sign(direction);
        EXPECT_LT(worstCut, Tight) << "direction " << Sign(direction);
    }
}

} // namespace
