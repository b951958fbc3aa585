// The follower's dynamics against hand-worked cases: a dwell-only cam, a cycloid rise and
// return whose jump speed, jump ranges and preload follow from the cycloid's peak
// deceleration, the closed form against the bisection, the contact force against central
// differences of the lift in time, and the torque's integral over a turn.
#include "computed_cam.h"
#include "model/check.h"
#include "model/dynamics.h"
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

constexpr double Pi = 3.141592653589793;

CLobrix Cam(std::vector<LiftPoint> table, double speedRadPerSec, FollowerDynamics d) {
    CLobrix cam = ComputedCam(std::move(table),
                              {50, 10, 0, Rotation::Clockwise, FollowerKind::RollerOrKnife, 2.0});
    cam.Speed = speedRadPerSec * 180 / Pi;
    cam.Dynamics = d;
    return cam;
}

double Rpm(double omega) {
    return omega * 30 / Pi;
}

// Cycloid rise of 20 mm over 0-90 degrees, dwell to 180, cycloid return over 180-270. Its
// peak deceleration is 2 pi h / beta^2 (per radian squared) at T = 3/4 of the rise and
// T = 1/4 of the return.
const std::vector<LiftPoint> CycloidRiseReturn = {
    {90, 20, Cycloid}, {180, 20, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}};
const double PeakDecel = 2 * Pi * 0.020 / (Pi / 2 * Pi / 2); // m per rad^2

// Independent contact force: central differences of the lift in time.
double ForceByDifferences(const CLobrix& cam, const FollowerDynamics& d, double theta) {
    const double omega = std::fabs(cam.Speed) * Pi / 180;
    const double h = 1e-3; // degrees
    const double dt = h * Pi / 180 / omega;
    const double y0 = cam.MotionAt(theta - h).y * 1e-3, y1 = cam.MotionAt(theta).y * 1e-3,
                 y2 = cam.MotionAt(theta + h).y * 1e-3;
    const double vel = (y2 - y0) / (2 * dt), acc = (y2 - 2 * y1 + y0) / (dt * dt);
    const double k = d.Spring * 1000, c = 2 * d.Damping * std::sqrt(k * d.Mass);
    return d.Mass * acc + c * vel + k * y1 + d.Preload + d.Load;
}

// The smallest independent force on a 0.05-degree scan, away from the table points.
double ScanMinForce(const CLobrix& cam, const FollowerDynamics& d, double* at = nullptr) {
    double lowest = std::numeric_limits<double>::infinity();
    for (double t = 0.025; t < 360; t += 0.05) {
        const double f = ForceByDifferences(cam, d, t);
        if (f < lowest) {
            lowest = f;
            if (at != nullptr) *at = t;
        }
    }
    return lowest;
}

TEST(DynamicsTest, ValuesAreValidated) {
    const struct {
        const char* name;
        FollowerDynamics d;
        bool valid;
    } cases[] = {
        {"typical", {0.5, 10, 50, 0.1, -5}, true},
        {"no spring, no preload, no damping", {0.5, 0, 0, 0, 0}, true},
        {"zero mass", {0, 10, 50, 0, 0}, false},
        {"negative mass", {-1, 10, 50, 0, 0}, false},
        {"negative spring", {1, -1, 50, 0, 0}, false},
        {"negative preload", {1, 10, -1, 0, 0}, false},
        {"negative damping", {1, 10, 50, -0.1, 0}, false},
        {"damping of 1", {1, 10, 50, 1, 0}, false},
        {"mass not a number", {std::nan(""), 10, 50, 0, 0}, false},
        {"infinite load", {1, 10, 50, 0, std::numeric_limits<double>::infinity()}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidDynamics(c.d), c.valid) << c.name;
}

// k = 10 N/mm, m = 0.5 kg: fn = sqrt(10000 / 0.5) / 2 pi = 22.508 Hz. No motion: the force
// is F0 + F_ext everywhere and no torque is needed.
TEST(DynamicsTest, DwellOnlyCamCarriesItsPreloadAndLoad) {
    const FollowerDynamics d{0.5, 10, 50, 0.2, -30};
    const CLobrix cam = Cam({{120, 0, Cycloid}, {360, 0, ModSine}}, 50, d);
    const DynamicsReport r = RunDynamics(cam, d);
    EXPECT_NEAR(r.naturalFrequency, 22.507907903927652, 1e-9);
    EXPECT_NEAR(r.minContactForce.value, 20, 1e-12);
    EXPECT_TRUE(r.jump.empty());
    EXPECT_FALSE(r.jumpSpeedRpm) << "nothing pulls the follower off";
    EXPECT_EQ(r.maxTorque.value, 0);
    EXPECT_EQ(r.meanTorque, 0);
    EXPECT_NEAR(r.preloadNeeded, 30, 1e-12) << "F0 must at least make up the load";

    // A load that outweighs the preload lifts the follower off at rest.
    const FollowerDynamics off{0.5, 10, 50, 0, -60};
    const DynamicsReport lifted = RunDynamics(Cam({{360, 0, Cycloid}}, 50, off), off);
    ASSERT_EQ(lifted.jump.size(), 1u);
    EXPECT_EQ(lifted.jump[0].from, 0);
    EXPECT_EQ(lifted.jump[0].to, 360);
    ASSERT_TRUE(lifted.jumpSpeedRpm);
    EXPECT_EQ(*lifted.jumpSpeedRpm, 0);
}

// No spring rate: w^2 = F0 / (m * peak deceleration), by hand 44.31 rad/s for F0 = 100 N,
// m = 1 kg. At sqrt(2) times that speed the force is negative where sin 2 pi T < -1/2:
// T in (7/12, 11/12) of the rise (52.5-82.5 degrees) and (1/12, 5/12) of the return
// (187.5-217.5 degrees). The preload for a safety of 1.5 is 1.5 m w^2 peak deceleration.
TEST(DynamicsTest, CycloidWithoutSpringRateJumpsWhereHandWorked) {
    const FollowerDynamics d{1.0, 0.0, 100.0, 0.0, 0.0};
    const double jumpOmega = std::sqrt(100.0 / PeakDecel);
    ASSERT_NEAR(jumpOmega, 44.31134627, 1e-6);
    const double omega = std::sqrt(2.0) * jumpOmega;
    const CLobrix cam = Cam(CycloidRiseReturn, omega, d);
    const DynamicsReport r = RunDynamics(cam, d);
    ASSERT_TRUE(r.jumpSpeedRpm);
    EXPECT_NEAR(*r.jumpSpeedRpm, Rpm(jumpOmega), 1e-9 * Rpm(jumpOmega));
    ASSERT_EQ(r.jump.size(), 2u);
    EXPECT_NEAR(r.jump[0].from, 52.5, 1e-4);
    EXPECT_NEAR(r.jump[0].to, 82.5, 1e-4);
    EXPECT_NEAR(r.jump[1].from, 187.5, 1e-4);
    EXPECT_NEAR(r.jump[1].to, 217.5, 1e-4);
    // Smallest force 100 - 2 * 100 = -100 N at T = 3/4 (67.5 degrees) or T = 1/4 of the
    // return (202.5 degrees): the same value, either angle.
    EXPECT_NEAR(r.minContactForce.value, -100, 1e-6);
    EXPECT_TRUE(std::fabs(r.minContactForce.at - 67.5) < 1e-3 ||
                std::fabs(r.minContactForce.at - 202.5) < 1e-3)
        << r.minContactForce.at;
    EXPECT_NEAR(r.preloadNeeded, 1.5 * omega * omega * PeakDecel, 1e-6);

    const CheckReport check = RunCheck(cam, 30);
    ASSERT_TRUE(check.dynamics);
    EXPECT_TRUE(check.Has(CheckCode::Jump));
    // Below the jump speed the same design runs clear.
    const CLobrix slow = Cam(CycloidRiseReturn, 0.9 * jumpOmega, d);
    const CheckReport fine = RunCheck(slow, 30);
    ASSERT_TRUE(fine.dynamics);
    EXPECT_TRUE(fine.dynamics->jump.empty());
    EXPECT_FALSE(fine.Has(CheckCode::Jump));
    EXPECT_GT(fine.dynamics->minContactForce.value, 0);
    // With the preload it asks for, the follower stays on with a third of the pull to spare.
    FollowerDynamics preloaded = d;
    preloaded.Preload = r.preloadNeeded;
    const DynamicsReport kept = RunDynamics(cam, preloaded);
    EXPECT_TRUE(kept.jump.empty());
    EXPECT_NEAR(kept.minContactForce.value, r.preloadNeeded / 3, 1e-6);
}

// A steep cycloid rise (20 mm over 5 degrees) against a spring: the preload needed,
// 1.5 m w^2 (-y'') - k y, peaks where its slope in T vanishes, by hand at
// cos 2 pi T = k / (k - 6 pi^2 m w^2 / beta^2) (y'' = 2 pi h sin(2 pi T) / beta^2, y = h (T -
// sin(2 pi T) / 2 pi)). The spring takes most of the pull there, so an angle 0.005 degrees
// off costs 8e-5 of the answer: it must be refined, not read from the 0.01-degree grid.
TEST(DynamicsTest, PreloadNeededIsRefinedToItsWorstAngle) {
    const FollowerDynamics d{0.5, 10.0, 0.0, 0.0, 0.0};
    const double omega = 4, h = 0.020, beta = 5 * Pi / 180, k = 1e4; // rad/s, m, rad, N/m
    const CLobrix cam =
        Cam({{5, 20, Cycloid}, {180, 20, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}}, omega, d);
    const double b = 6 * Pi * Pi * d.Mass * omega * omega / (beta * beta);
    const double T = 1 - std::acos(k / (k - b)) / (2 * Pi); // in (1/2, 3/4): sin 2 pi T < 0
    const double pull = -d.Mass * omega * omega * 2 * Pi * h * std::sin(2 * Pi * T) / (beta * beta);
    const double expected = 1.5 * pull - k * h * (T - std::sin(2 * Pi * T) / (2 * Pi));
    ASSERT_NEAR(expected, 19.2411, 1e-4);
    const DynamicsReport r = RunDynamics(cam, d);
    EXPECT_NEAR(r.preloadNeeded, expected, 1e-9 * expected);
}

// With a spring rate the minimum moves off the peak deceleration; the closed form and the
// bisection on the speed must agree, and at that speed the independent force touches zero.
TEST(DynamicsTest, ClosedFormJumpSpeedAgreesWithBisection) {
    for (const FollowerDynamics& d : {FollowerDynamics{0.8, 5.0, 40.0, 0.0, 0.0},
                                      FollowerDynamics{2.0, 0.5, 10.0, 0.0, 15.0}}) {
        const CLobrix cam = Cam(CycloidRiseReturn, 10, d);
        std::vector<MotionSample> samples;
        for (double t = 0; t <= 360; t += 0.01)
            samples.push_back({t, cam.MotionAt(t)});
        const std::optional<double> closed = JumpSpeedClosedForm(d, samples);
        const std::optional<double> bisected = JumpSpeedBisection(d, samples);
        ASSERT_TRUE(closed && bisected);
        EXPECT_NEAR(*closed, *bisected, 1e-9 * *closed);
        const CLobrix below = Cam(CycloidRiseReturn, *closed * 0.999, d);
        const CLobrix above = Cam(CycloidRiseReturn, *closed * 1.001, d);
        EXPECT_GT(ScanMinForce(below, d), 0);
        EXPECT_LT(ScanMinForce(above, d), 0);
    }
}

// Damping: only the bisection applies; the independent force changes sign at its answer.
// The smallest force and its angle match the scan by differences.
TEST(DynamicsTest, DampedJumpSpeedAndSmallestForce) {
    const FollowerDynamics d{0.6, 4.0, 30.0, 0.3, 5.0};
    const DynamicsReport slow = RunDynamics(Cam(CycloidRiseReturn, 1, d), d);
    ASSERT_TRUE(slow.jumpSpeedRpm);
    const double omega = *slow.jumpSpeedRpm * Pi / 30;
    EXPECT_GT(ScanMinForce(Cam(CycloidRiseReturn, omega * 0.999, d), d), 0);
    EXPECT_LT(ScanMinForce(Cam(CycloidRiseReturn, omega * 1.001, d), d), 0);

    const CLobrix fast = Cam(CycloidRiseReturn, omega * 1.3, d);
    const CheckReport check = RunCheck(fast, 30);
    ASSERT_TRUE(check.dynamics);
    const DynamicsReport& r = *check.dynamics;
    ASSERT_TRUE(r.jumpSpeedRpm);
    EXPECT_NEAR(*r.jumpSpeedRpm, *slow.jumpSpeedRpm, 1e-9 * *slow.jumpSpeedRpm);
    double at = 0;
    const double scanned = ScanMinForce(fast, d, &at);
    EXPECT_NEAR(r.minContactForce.value, scanned, 1e-3 * std::fabs(scanned));
    EXPECT_NEAR(r.minContactForce.at, at, 0.05);
    EXPECT_TRUE(check.Has(CheckCode::Jump));
    EXPECT_FALSE(r.jump.empty());
}

// Without damping the work of the cam over a turn is zero: the spring, the preload, the load
// and the inertia give back what they take, also across the velocity steps of a constant
// velocity. Damping takes work: the mean torque is then positive.
TEST(DynamicsTest, TorqueIntegralOverATurnIsZeroWithoutDamping) {
    const std::vector<LiftPoint> smooth = {{60, 12, Poly345},      {120, 12, Cycloid},
                                           {200, 4, ModSine},      {260, 15, Poly4567},
                                           {330, 0, ModTrapezoid}, {360, 0, Cycloid}};
    const std::vector<LiftPoint> steps = {{40, 0, Cycloid},
                                          {100, 10, ConstVelocity},
                                          {150, 10, Cycloid},
                                          {250, 0, ConstAccel},
                                          {360, 0, Cycloid}};
    for (const auto& table : {smooth, steps}) {
        const FollowerDynamics d{0.7, 3.0, 60.0, 0.0, 12.0};
        const CLobrix cam = Cam(table, 25, d);
        const DynamicsReport r = RunDynamics(cam, d);
        // A typical torque: the spring's force at 10 mm times a lift of 10 mm per radian.
        const double scale = (3.0 * 10 + 60) * 0.01;
        EXPECT_NEAR(r.meanTorque, 0.0, 1e-7 * scale);
        EXPECT_GT(std::fabs(r.maxTorque.value), scale * 0.1);
        FollowerDynamics damped = d;
        damped.Damping = 0.2;
        EXPECT_GT(RunDynamics(cam, damped).meanTorque, 1e-4 * scale);
    }
}

// The largest torque with its sign: at the cycloid's steepest point (T = 1/2, 45 degrees)
// with no spring rate, Fc = F0 and y' = 2 h / beta, so T = 100 N * 25.46 mm = 2.546 N m.
TEST(DynamicsTest, LargestTorqueOfASlowCycloid) {
    const FollowerDynamics d{1e-6, 0.0, 100.0, 0.0, 0.0};
    const CLobrix cam = Cam(CycloidRiseReturn, 1, d);
    const DynamicsReport r = RunDynamics(cam, d);
    const double expected = 100 * 2 * 0.020 / (Pi / 2);
    EXPECT_NEAR(std::fabs(r.maxTorque.value), expected, 1e-6 * expected);
    if (r.maxTorque.value > 0)
        EXPECT_NEAR(r.maxTorque.at, 45, 1e-3);
    else
        EXPECT_NEAR(r.maxTorque.at, 225, 1e-3);
}

// A constant velocity rise from a dwell ends in an infinite deceleration: it jumps at any
// speed.
TEST(DynamicsTest, VelocityStepDownJumpsAtAnySpeed) {
    const FollowerDynamics d{0.5, 10, 200, 0, 0};
    const CLobrix cam =
        Cam({{90, 10, ConstVelocity}, {180, 10, ConstVelocity}, {270, 0, Cycloid}}, 1, d);
    const DynamicsReport r = RunDynamics(cam, d);
    EXPECT_EQ(r.minContactForce.value, -InfiniteMark);
    EXPECT_NEAR(r.minContactForce.at, 90, 1e-9);
    ASSERT_TRUE(r.jumpSpeedRpm);
    EXPECT_EQ(*r.jumpSpeedRpm, 0);
    EXPECT_EQ(r.preloadNeeded, InfiniteMark);
}

} // namespace
