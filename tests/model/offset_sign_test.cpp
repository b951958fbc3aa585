// What the offset's sign does, as the README and the cam parameter dialog say: c > 0 puts
// the follower's line of motion right of the cam centre (on screen, follower above); turning
// clockwise that raises the pressure angle of the rise, counter-clockwise it lowers it.
// The pressure angle is constructed here apart from the model: the roller centre's path on
// the cam (the pitch curve) by central differences, against the line of motion.
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRg = 40, kRr = 10, kLift = 20; // rise 0..90° by a cycloid

// The cycloid's lift at θ degrees into the 90° rise: h (u - sin(2πu) / 2π).
double RiseLift(double theta) {
    const double u = theta / 90;
    return kLift * (u - std::sin(2 * kPi * u) / (2 * kPi));
}

// The roller centre in the cam's own frame at cam angle θ (degrees), the follower's line
// x = c on screen (x right, y up) and the cam turned clockwise (cw) or counter-clockwise by θ:
// a fixed point p is the cam's point R(±θ) p.
struct Vec {
    double x, y;
};
Vec PitchPoint(double theta, double c, bool cw) {
    const double F = std::sqrt((kRg + kRr) * (kRg + kRr) - c * c) + RiseLift(theta);
    const double a = (cw ? 1 : -1) * theta * kPi / 180;
    return {c * std::cos(a) - F * std::sin(a), c * std::sin(a) + F * std::cos(a)};
}

// The pressure angle, degrees: between the pitch curve's normal and the line of motion,
// positive when the normal leans from the line towards the side the rise pushes; here only
// its size counts. The tangent is brought back to the fixed frame, where the line is y.
double ConstructedPressure(double theta, double c, bool cw) {
    const double h = 1e-4;
    const Vec p = PitchPoint(theta + h, c, cw), q = PitchPoint(theta - h, c, cw);
    const Vec t{p.x - q.x, p.y - q.y};
    const double a = -(cw ? 1 : -1) * theta * kPi / 180;
    const Vec fixed{t.x * std::cos(a) - t.y * std::sin(a), t.x * std::sin(a) + t.y * std::cos(a)};
    return std::atan(std::fabs(fixed.y / fixed.x)) * 180 / kPi;
}

double ModelPressure(double theta, double c, bool cw) {
    CLobrix m;
    m.Rg = kRg;
    m.Rr = kRr;
    m.c = c;
    m.Direction = cw ? Rotation::Clockwise : Rotation::CounterClockwise;
    m.CalcStep = 1;
    m.LiftTable = {{90, kLift, MotionLaw::Cycloid},
                   {180, kLift, MotionLaw::SimpleHarmonic},
                   {270, 0, MotionLaw::Cycloid}};
    m.CloseTurn();
    m.Compute();
    for (const ProfilePoint& row : m.Profile.ProfileTable)
        if (row.Theta == theta) return row.Pressure;
    ADD_FAILURE() << "no row at " << theta;
    return NAN;
}

struct SignCase {
    const char* name;
    double c;
    bool cw;
    bool steeperThanCentred;
};
const SignCase kCases[] = {{"PlusCClockwise", 15, true, true},
                           {"MinusCClockwise", -15, true, false},
                           {"PlusCCounterClockwise", 15, false, false},
                           {"MinusCCounterClockwise", -15, false, true}};

class OffsetSign : public ::testing::TestWithParam<SignCase> {};

TEST_P(OffsetSign, SideAndRiseAsTheTextsSay) {
    const SignCase& s = GetParam();
    for (double theta : {20.0, 45.0, 70.0}) {
        SCOPED_TRACE(theta);
        const double constructed = ConstructedPressure(theta, s.c, s.cw);
        EXPECT_NEAR(std::fabs(ModelPressure(theta, s.c, s.cw)), constructed, 1e-5);
        const double centred = ConstructedPressure(theta, 0, s.cw);
        if (s.steeperThanCentred)
            EXPECT_GT(constructed, centred + 1);
        else
            EXPECT_LT(constructed, centred - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetSign, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
