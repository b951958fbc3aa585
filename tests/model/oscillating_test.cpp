// The oscillating follower's exact geometry against constructions made here from the arm's
// own description: the pivot level with the cam centre at the distance a, on the side the
// cam's surface runs toward (+1) or away from (-1), mirrored for a counter-clockwise cam; the
// roller centre L from the pivot at the arm angle psi = psi0 + swing; the flat face the line
// on the arm e from the pivot. Each picture point is taken into the cam frame by turning the
// cam back by its angle, and the listing's frame puts the reference point at 0 degrees on +x.
#include "computed_cam.h"
#include "model/analysis.h"
#include "model/check.h"
#include "model/dynamics.h"
#include "model/follower.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180;

struct P2 {
    double x, y;
};
P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
P2 Scaled(P2 a, double k) {
    return {a.x * k, a.y * k};
}
double Dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(P2 a, P2 b) {
    return a.x * b.y - a.y * b.x;
}
double Norm(P2 a) {
    return std::hypot(a.x, a.y);
}
P2 Turned(P2 p, double rad) {
    return {p.x * std::cos(rad) - p.y * std::sin(rad), p.x * std::sin(rad) + p.y * std::cos(rad)};
}

struct ArmCase {
    const char* name;
    FollowerKind kind;
    double Rg, Rr, a, L, e;
    int side;
    Rotation direction;
    double swing = 20; // degrees, the table's rise
};

const ArmCase Rollers[] = {
    {"roller_toward_cw", OscillatingRoller, 40, 10, 90, 70, 0, 1, Clockwise},
    {"roller_away_cw", OscillatingRoller, 40, 10, 90, 70, 0, -1, Clockwise},
    {"roller_toward_ccw", OscillatingRoller, 40, 10, 90, 70, 0, 1, CounterClockwise},
    {"roller_away_ccw", OscillatingRoller, 40, 10, 90, 70, 0, -1, CounterClockwise},
    {"long_arm_beyond_the_centre", OscillatingRoller, 30, 8, 60, 85, 0, 1, Clockwise},
    {"knife_toward_cw", OscillatingRoller, 40, 0, 100, 80, 0, 1, Clockwise},
    {"knife_away_ccw", OscillatingRoller, 40, 0, 100, 80, 0, -1, CounterClockwise},
};
const ArmCase Flats[] = {
    {"flat_through_pivot_cw", OscillatingFlat, 40, 0, 110, 0, 0, 1, Clockwise, 8},
    {"flat_offset_away_cw", OscillatingFlat, 40, 0, 110, 0, -15, -1, Clockwise, 8},
    {"flat_offset_toward_ccw", OscillatingFlat, 40, 0, 110, 0, 10, 1, CounterClockwise, 8},
    {"flat_offset_away_ccw", OscillatingFlat, 40, 0, 110, 0, 10, -1, CounterClockwise, 8},
};

CLobrix ArmCam(const ArmCase& c, std::vector<LiftPoint> table) {
    CLobrix m;
    m.Rg = c.Rg;
    m.Rr = c.Rr;
    m.Follower = c.kind;
    m.Arm = {c.a, c.L, c.e, c.side};
    m.Direction = c.direction;
    m.LiftTable = std::move(table);
    m.CloseTurn();
    m.Compute();
    return m;
}

// The mechanism as the picture shows it (y up, cam centre at the origin) at one swing.
struct Picture {
    const ArmCase& c;
    double sense() const { return c.direction == Clockwise ? 1.0 : -1.0; }
    bool flat() const { return c.kind == OscillatingFlat; }
    P2 pivot() const { return {sense() * c.side * c.a, 0.0}; }
    double psi0() const {
        if (flat()) return std::asin((c.Rg + c.e) / c.a);
        const double r = c.Rg + c.Rr;
        return std::acos((c.a * c.a + c.L * c.L - r * r) / (2 * c.a * c.L));
    }
    // The unit vector along the arm: the pivot's line to the centre, turned upward by psi.
    P2 arm(double psi) const {
        const P2 toCentre = Scaled(P2{0, 0} - pivot(), 1 / c.a);
        const P2 up1 = Turned(toCentre, psi), up2 = Turned(toCentre, -psi);
        return up1.y > up2.y ? up1 : up2;
    }
    P2 roller(double psi) const { return pivot() + Scaled(arm(psi), c.L); }
    // The face's unit normal pointing away from the cam centre, and its distance from it.
    P2 faceNormal(double psi) const {
        const P2 u = arm(psi);
        P2 n{-u.y, u.x};
        if (Dot(n, pivot()) < 0) n = Scaled(n, -1);
        return n;
    }
    double faceDistance(double psi) const { return Dot(faceNormal(psi), pivot()) - c.e; }
    // Cam frame to picture and back at the cam angle theta (degrees): the cam turned by theta
    // in its sense, the listing's frame by alpha.
    double alpha(const CLobrix& m) const {
        const double psi = psi0() + m.MotionAt(0).y * Deg;
        // The tables here dwell at 0 degrees: a face touches at the foot of the perpendicular
        // from the centre.
        const P2 ref = flat() ? Scaled(faceNormal(psi), faceDistance(psi)) : roller(psi);
        return std::atan2(ref.y, ref.x);
    }
    P2 ToCam(P2 p, double thetaDeg, double alpha) const {
        return Turned(Turned(p, sense() * thetaDeg * Deg), -alpha);
    }
    P2 ToPicture(const CLobrix&, P2 q, double thetaDeg, double alpha) const {
        return Turned(Turned(q, alpha), -sense() * thetaDeg * Deg);
    }
};

const std::vector<double> kAngles = {3, 20, 45, 60, 88, 119, 150, 185, 200, 222, 250, 275, 299};

// A rise, dwell, return: convex and concave stretches, both signs of velocity.
std::vector<LiftPoint> Swing(double h) {
    return {{30, 0, Cycloid}, {130, h, Cycloid}, {170, h, ConstVelocity}, {290, 0, ModSine}};
}

// The curvature radius from central differences of a curve, positive where it bends round the
// cam centre.
template <class F> double RadiusByDifferences(F point, double t) {
    const double h = 1e-3; // degrees
    const P2 a = point(t - h), b = point(t), c = point(t + h);
    const P2 d = Scaled(c - a, 1 / (2 * h));
    const P2 dd = Scaled(c - Scaled(b, 2) + a, 1 / (h * h));
    const double cross = Cross(d, dd), speed = Norm(d);
    const double r = speed * speed * speed / std::fabs(cross);
    return (cross > 0) == (Cross(b, d) > 0) ? r : -r;
}

class ArmGeometryTest : public testing::TestWithParam<ArmCase> {
  protected:
    const ArmCase& c = GetParam();
    CLobrix cam = ArmCam(c, Swing(c.swing));
    Picture pic{c};
    double alpha = pic.alpha(cam);
    P2 Pitch(double t) const {
        const CurvePoint p = PitchPointAt(cam, t);
        return {p.x, p.y};
    }
    P2 Contour(double t) const {
        const CurvePoint p = ContourPointAt(cam, t);
        return {p.x, p.y};
    }
    double Psi(double t) const { return pic.psi0() + cam.MotionAt(t).y * Deg; }
};

TEST_P(ArmGeometryTest, ListingFramePutsTheReferencePointOnPlusX) {
    const P2 ref = pic.flat() ? Contour(0) : Pitch(0);
    EXPECT_NEAR(ref.y, 0.0, 1e-9);
    EXPECT_GT(ref.x, 0.0);
}

class RollerArmTest : public ArmGeometryTest {};
class FlatArmTest : public ArmGeometryTest {};

// The roller centre where the arm puts it, at every angle.
TEST_P(RollerArmTest, PitchPointIsTheRollerCentre) {
    for (double t : kAngles) {
        const P2 expected = pic.ToCam(pic.roller(Psi(t)), t, alpha);
        const P2 got = Pitch(t);
        EXPECT_NEAR(got.x, expected.x, 1e-9) << t;
        EXPECT_NEAR(got.y, expected.y, 1e-9) << t;
    }
}

// The roller circle touches the contour where the model says and never cuts into it: every
// contour point of the turn lies Rr or more from the roller centre at each angle.
TEST_P(RollerArmTest, RollerTouchesAndNeverCutsTheContour) {
    std::vector<P2> contour;
    for (double t = 0; t < 360; t += 0.05)
        contour.push_back(Contour(t));
    for (double t : kAngles) {
        SCOPED_TRACE(std::to_string(t) + " degrees");
        const P2 centre = Pitch(t);
        EXPECT_NEAR(Norm(Contour(t) - centre), c.Rr, 1e-9);
        double nearest = HUGE_VAL;
        for (const P2& q : contour)
            nearest = std::min(nearest, Norm(q - centre));
        EXPECT_GT(nearest, c.Rr - 1e-6);
        EXPECT_LT(nearest, c.Rr + 1e-3);
    }
}

// The face touches the contour at the model's point and no contour point lies beyond it.
TEST_P(FlatArmTest, FaceTouchesAndNeverCutsTheContour) {
    std::vector<P2> contour;
    for (double t = 0; t < 360; t += 0.05) {
        contour.push_back(Contour(t));
        ASSERT_GT(ContourRadiusAt(cam, t), 0) << "a cusp at " << t << " degrees";
    }
    for (double t : kAngles) {
        SCOPED_TRACE(std::to_string(t) + " degrees");
        const double psi = Psi(t);
        const P2 n = pic.faceNormal(psi);
        const double d = pic.faceDistance(psi);
        EXPECT_NEAR(Dot(n, pic.ToPicture(cam, Contour(t), t, alpha)), d, 1e-9);
        double farthest = -HUGE_VAL;
        for (const P2& q : contour)
            farthest = std::max(farthest, Dot(n, pic.ToPicture(cam, q, t, alpha)));
        EXPECT_LT(farthest, d + 1e-6);
    }
}

TEST_P(ArmGeometryTest, RadiiMatchTheCurvesThemselves) {
    for (double t : kAngles) {
        SCOPED_TRACE(std::to_string(t) + " degrees");
        if (!pic.flat()) {
            const double pitch = RadiusByDifferences([&](double u) { return Pitch(u); }, t);
            EXPECT_NEAR(PitchRadiusAt(cam, t), pitch, 1e-4 * (1 + std::fabs(pitch)));
        } else {
            EXPECT_TRUE(std::isnan(PitchRadiusAt(cam, t)));
        }
        const double contour = RadiusByDifferences([&](double u) { return Contour(u); }, t);
        EXPECT_NEAR(ContourRadiusAt(cam, t), contour, 1e-4 * (1 + std::fabs(contour)));
    }
}

// The angle from the way the arm moves the contact point to the contact normal, the normal
// taken from the constructed contour's tangent, clockwise positive in a clockwise cam's
// picture and mirrored with it.
TEST_P(ArmGeometryTest, PressureAngleFromTheNormalAndTheArmsMotion) {
    for (double t : kAngles) {
        SCOPED_TRACE(std::to_string(t) + " degrees");
        const double h = 1e-4;
        const P2 tangent = pic.ToPicture(cam, Contour(t + h), t, alpha) -
                           pic.ToPicture(cam, Contour(t - h), t, alpha);
        const P2 contact = pic.ToPicture(cam, Contour(t), t, alpha);
        P2 normal = Scaled(P2{-tangent.y, tangent.x}, 1 / Norm(tangent));
        if (Dot(normal, contact) < 0) normal = Scaled(normal, -1);
        // The arm turned by a little more swing carries the contact point (a roller's centre)
        // along.
        const double psi = Psi(t);
        const P2 carried = pic.flat() ? contact : pic.roller(psi);
        const P2 arm0 = pic.arm(psi - 1e-6), arm1 = pic.arm(psi + 1e-6);
        const double turn = std::atan2(Cross(arm0, arm1), Dot(arm0, arm1)) / 2;
        const P2 motion =
            Turned(carried - pic.pivot(), turn) - Turned(carried - pic.pivot(), -turn);
        const double expected =
            pic.sense() * std::atan2(Cross(normal, motion), Dot(normal, motion)) / Deg;
        EXPECT_NEAR(cam.StateAt(t).Pressure, expected, 1e-5);
        EXPECT_NEAR(PressureAngleAt(cam, t), expected, 1e-5);
    }
}

// The profile rows are the exact contour, the swing and its derivatives per degree.
TEST_P(ArmGeometryTest, ListingRowsAreTheExactContour) {
    for (const ProfilePoint& row : cam.Profile.ProfileTable) {
        const P2 q = Contour(row.Theta);
        ASSERT_NEAR(row.X, q.x, 1e-9) << row.Theta;
        ASSERT_NEAR(row.Y, q.y, 1e-9) << row.Theta;
        ASSERT_NEAR(row.Lift, cam.MotionAt(row.Theta).y, 1e-12) << row.Theta;
    }
}

auto CaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Rollers, ArmGeometryTest, testing::ValuesIn(Rollers), CaseName);
INSTANTIATE_TEST_SUITE_P(Flats, ArmGeometryTest, testing::ValuesIn(Flats), CaseName);
INSTANTIATE_TEST_SUITE_P(Rollers, RollerArmTest, testing::ValuesIn(Rollers), CaseName);
INSTANTIATE_TEST_SUITE_P(Flats, FlatArmTest, testing::ValuesIn(Flats), CaseName);

// A dwell: the pitch curve is the circle of radius Rg + Rr, the contour the base circle, and
// the pressure angle is what the triangle pivot - cam centre - roller centre leaves between
// the radius and the square to the arm: the angle at the roller, by the law of cosines, less 90
// degrees, with the pivot side's sign.
TEST(ArmDwellTest, LawOfCosines) {
    std::vector<ArmCase> all(std::begin(Rollers), std::end(Rollers));
    all.insert(all.end(), std::begin(Flats), std::end(Flats));
    for (const ArmCase& c : all) {
        SCOPED_TRACE(c.name);
        const CLobrix m = ArmCam(c, {{360, 0, Cycloid}});
        const double r = c.Rg + c.Rr;
        for (double t : {0.0, 47.0, 180.0, 333.3}) {
            EXPECT_NEAR(ContourRadiusAt(m, t), c.Rg, 1e-9);
            const CurvePoint q = ContourPointAt(m, t);
            EXPECT_NEAR(std::hypot(q.x, q.y), c.Rg, 1e-9);
            if (c.kind == OscillatingFlat) {
                // The face's normal against the square to the pivot - contact line.
                const double q0 = std::sqrt(c.a * c.a - (c.Rg + c.e) * (c.Rg + c.e));
                EXPECT_NEAR(std::fabs(PressureAngleAt(m, t)), std::atan(std::fabs(c.e) / q0) / Deg,
                            1e-9);
                continue;
            }
            EXPECT_NEAR(PitchRadiusAt(m, t), r, 1e-9);
            const CurvePoint p = PitchPointAt(m, t);
            EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-9);
            const double atRoller =
                std::acos((r * r + c.L * c.L - c.a * c.a) / (2 * r * c.L)) / Deg;
            EXPECT_NEAR(PressureAngleAt(m, t), c.side * (atRoller - 90), 1e-9);
        }
    }
}

// The design check's extremes are those of the geometry at any angle: a sweep of 0.01
// degrees finds none beyond them, and none far inside.
TEST_P(ArmGeometryTest, CheckExtremesAreTheGeometrys) {
    const CheckReport r = RunCheck(cam, 30.0);
    ASSERT_TRUE(r.pressureMax && r.pressureMin && r.contourRadiusMin);
    double high = -HUGE_VAL, low = HUGE_VAL, contour = HUGE_VAL;
    for (double t = 0; t < 360; t += 0.01) {
        high = std::max(high, PressureAngleAt(cam, t));
        low = std::min(low, PressureAngleAt(cam, t));
        if (pic.flat() || PitchRadiusAt(cam, t) > 0)
            contour = std::min(contour, ContourRadiusAt(cam, t));
    }
    EXPECT_NEAR(r.pressureMax->value, high, 1e-6);
    EXPECT_NEAR(r.pressureMin->value, low, 1e-6);
    EXPECT_NEAR(r.contourRadiusMin->value, contour, 1e-6);
    EXPECT_TRUE(r.undercut.empty());
}

// ---- The arm's dynamics ----
// The torque the arm needs, J psi'' w^2 + c psi' w + k psi + T0 + T_ext, with psi' and psi''
// from central differences of the swing, over the lever of the contact normal about the pivot,
// the normal taken from the contour's tangent: the contact force. Its moment about the cam
// centre is the camshaft torque.
class ArmDynamicsTest : public ArmGeometryTest {
  protected:
    FollowerDynamics d = [] {
        FollowerDynamics v;
        v.Inertia = 0.02;
        v.Spring = 2.0;
        v.Preload = 3.0;
        v.Damping = 0.05;
        v.Load = 0.5;
        return v;
    }();
    double omega = 0.0;
    void SetUp() override {
        cam.Speed = 720; // 120 rpm
        omega = cam.Speed * Deg;
        cam.Dynamics = d;
    }
    // Contact normal and point in the picture at the cam angle t.
    void Contact(double t, P2& point, P2& normal) const {
        const double h = 1e-4;
        const P2 tangent = pic.ToPicture(cam, Contour(t + h), t, alpha) -
                           pic.ToPicture(cam, Contour(t - h), t, alpha);
        point = pic.ToPicture(cam, Contour(t), t, alpha);
        normal = Scaled(P2{-tangent.y, tangent.x}, 1 / Norm(tangent));
        if (Dot(normal, point) < 0) normal = Scaled(normal, -1);
    }
    double Force(double t) const {
        const double h = 1e-3; // degrees
        const double psi = Psi(t) - pic.psi0();
        const double rate = (Psi(t + h) - Psi(t - h)) / (2 * h * Deg);
        const double acc = (Psi(t + h) - 2 * Psi(t) + Psi(t - h)) / (h * h * Deg * Deg);
        const double c = 2 * d.Damping * std::sqrt(d.Spring * d.Inertia);
        const double torque = d.Inertia * acc * omega * omega + c * rate * omega + d.Spring * psi +
                              d.Preload + d.Load;
        P2 point, normal;
        Contact(t, point, normal);
        // The lever: the normal line's distance from the pivot, in metres.
        const double lever = std::fabs(Cross(normal, pic.pivot() - point)) * 1e-3;
        return torque / lever;
    }
};

TEST_P(ArmDynamicsTest, ContactForceIsTheArmsTorqueOverItsLever) {
    for (double t : kAngles) {
        const double expected = Force(t);
        EXPECT_NEAR(ContactForceAt(cam, d, cam.MotionAt(t), omega), expected,
                    1e-5 * std::fabs(expected))
            << t;
    }
}

TEST_P(ArmDynamicsTest, ReportTakesTheArmsValues) {
    const DynamicsReport r = RunDynamics(cam, d);
    EXPECT_NEAR(r.naturalFrequency, std::sqrt(d.Spring / d.Inertia) / (2 * Pi), 1e-12);
    // The smallest force of a sample of the turn is not below the report's.
    double least = HUGE_VAL;
    for (double t = 0.5; t < 360; t += 1)
        least = std::min(least, Force(t));
    EXPECT_LE(r.minContactForce.value, least + 1e-6 * std::fabs(least));
    EXPECT_NEAR(r.minContactForce.value, Force(r.minContactForce.at),
                1e-5 * std::fabs(r.minContactForce.value));
    // The camshaft torque: the contact force's moment about the cam centre.
    P2 point, normal;
    Contact(r.maxTorque.at, point, normal);
    const double moment = Force(r.maxTorque.at) * std::fabs(Cross(point, normal)) * 1e-3;
    EXPECT_NEAR(std::fabs(r.maxTorque.value), moment, 1e-5 * moment);
}

// Without spring, load or damping the preload needed is 1.5 times the largest pull of the
// inertia, J w^2 max(-psi''); two thirds of it is just enough to hold the arm on at the cam's
// speed.
TEST_P(ArmDynamicsTest, PreloadNeededHoldsTheArmOn) {
    FollowerDynamics bare;
    bare.Inertia = d.Inertia;
    const DynamicsReport r = RunDynamics(cam, bare);
    double pull = 0;
    const double h = 1e-3;
    for (double t = 0.005; t < 360; t += 0.01)
        pull = std::max(pull, -(Psi(t + h) - 2 * Psi(t) + Psi(t - h)) / (h * h * Deg * Deg));
    const double needed = 1.5 * bare.Inertia * omega * omega * pull;
    EXPECT_NEAR(r.preloadNeeded, needed, 1e-4 * needed);
    bare.Preload = r.preloadNeeded / 1.5;
    const DynamicsReport held = RunDynamics(cam, bare);
    ASSERT_TRUE(held.jumpSpeedRpm);
    EXPECT_NEAR(*held.jumpSpeedRpm, cam.Speed / 6, 1e-6 * cam.Speed);
}

INSTANTIATE_TEST_SUITE_P(Rollers, ArmDynamicsTest, testing::ValuesIn(Rollers), CaseName);
INSTANTIATE_TEST_SUITE_P(Flats, ArmDynamicsTest, testing::ValuesIn(Flats), CaseName);

// A knife edge's contour is its pitch curve.
TEST(ArmKnifeTest, ContourIsThePitchCurve) {
    const CLobrix m = ArmCam(Rollers[5], Swing(20));
    for (double t : kAngles) {
        EXPECT_NEAR(ContourPointAt(m, t).x, PitchPointAt(m, t).x, 1e-12);
        EXPECT_NEAR(ContourPointAt(m, t).y, PitchPointAt(m, t).y, 1e-12);
    }
}

} // namespace
