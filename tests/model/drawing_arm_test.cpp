// The oscillating follower in the mechanism drawing: pivot, arm, roller and face where the
// arm built from its description in this test puts them, for both pivot sides and both
// senses of rotation; and the fit that holds the pivot.
#include "model/drawing_cams.h"
#include "model/lobrix.h"
#include "support/pixel_surface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using enum FollowerKind;
using enum Rotation;

using namespace testsupport;

namespace {

constexpr double kScale = 2.0;
constexpr int kCx = 400, kCy = 300;
constexpr double kDeg = std::numbers::pi / 180.0;

struct ArmCase {
    const char* name;
    FollowerKind kind;
    double rr;
    int side;
    Rotation direction;
};

void PrintTo(const ArmCase& c, std::ostream* os) {
    *os << c.name;
}

// Rg 40 on the example's table (a cycloid rise of 10 over 0..90): at 45 degrees the swing
// is exactly half of it, 5 degrees.
CLobrix ArmCam(const ArmCase& c) {
    CLobrix cam;
    cam.Rg = 40;
    cam.Rr = c.rr;
    cam.Follower = c.kind;
    cam.Direction = c.direction;
    cam.Arm = {90.0, 70.0, 6.0, c.side};
    SetExampleTable(cam);
    cam.Compute();
    cam.SetAngle(45);
    cam.Display.CamScale = kScale;
    cam.Display.CentreX = kCx;
    cam.Display.CentreY = kCy;
    return cam;
}

struct Mm {
    double x, y;
};

// Picture pixels of a point in mm (y up), mirrored for a counter-clockwise cam.
Mm Px(const ArmCase& c, Mm p) {
    const double mirror = c.direction == CounterClockwise ? -1.0 : 1.0;
    return {kCx + mirror * p.x * kScale, kCy - p.y * kScale};
}

// The pivot level with the cam centre at a on its side; the arm leaves it toward the cam,
// turned up by psi.
Mm Pivot(const ArmCase& c) {
    return {c.side * 90.0, 0.0};
}
Mm ArmDirection(const ArmCase& c, double psi) {
    return {-c.side * std::cos(psi), std::sin(psi)};
}

// A roller's psi0 from the triangle cam centre - pivot - roller centre (law of cosines).
double RollerPsi(const CLobrix& cam) {
    const double a = 90, L = 70, r = cam.Rg + cam.Rr;
    return std::acos((a * a + L * L - r * r) / (2 * a * L)) + 5 * kDeg;
}

double Distance(Mm p, int x, int y) {
    return std::hypot(p.x - x, p.y - y);
}

class DrawArm : public ::testing::TestWithParam<ArmCase> {};

TEST_P(DrawArm, PivotArmAndFollowerWhereTheArmPutsThem) {
    const ArmCase& c = GetParam();
    const CLobrix cam = ArmCam(c);
    ASSERT_FALSE(cam.Profile.ProfileTable.empty());
    ASSERT_DOUBLE_EQ(cam.MotionAt(45).y, 5.0);
    PixelSurface dc(800, 600, kWhite);
    cam.DrawFollower(dc);
    const PixelSet green = PixelsOf(dc, kDarkGreen), blue = PixelsOf(dc, kBlue);
    const Mm pivot = Px(c, Pivot(c));
    // The pivot's circle: 4 pixels about the pivot, nothing of the follower's green
    // elsewhere near it but the arm's or face's start.
    Bounds ring;
    for (auto [x, y] : green)
        if (Distance(pivot, x, y) < 5.5) ring = BoundsOf({{x, y}, {ring.left, ring.top}});
    PixelSet near;
    for (auto [x, y] : green)
        if (Distance(pivot, x, y) < 6) near.insert({x, y});
    const Bounds rb = BoundsOf(near);
    EXPECT_NEAR((rb.left + rb.right) / 2.0, pivot.x, 1.0);
    EXPECT_NEAR((rb.top + rb.bottom) / 2.0, pivot.y, 1.0);
    EXPECT_GE(rb.right - rb.left, 8);

    if (IsFlatFace(c.kind)) {
        // The face: the line on the arm at e = 6 from the pivot, on the cam's side; its
        // distance from the cam centre is a sin psi - e.
        const double psi = std::asin((cam.Rg + 6.0) / 90.0) + 5 * kDeg;
        const Mm u = ArmDirection(c, psi);
        Mm m{-u.y, u.x}; // square to the arm, toward the cam centre
        if (m.x * -Pivot(c).x + m.y * -Pivot(c).y < 0) m = {-m.x, -m.y};
        const double mirror = c.direction == CounterClockwise ? -1.0 : 1.0;
        int onFace = 0;
        for (auto [x, y] : green) {
            if (Distance(pivot, x, y) < 8) continue;
            const Mm p{mirror * (x - kCx) / kScale, (kCy - y) / kScale};
            const double offset = (p.x - Pivot(c).x) * m.x + (p.y - Pivot(c).y) * m.y;
            EXPECT_NEAR(offset, 6.0, 0.75) << x << "," << y;
            ++onFace;
        }
        // Long enough to cross the cam: past the cam centre's foot on it.
        EXPECT_GT(onFace, 2 * 90);
        const double toCentre = -(Pivot(c).x * m.x + Pivot(c).y * m.y) - 6.0;
        EXPECT_NEAR(toCentre, 90 * std::sin(psi) - 6.0, 1e-9);
        return;
    }
    const double psi = RollerPsi(cam);
    const Mm u = ArmDirection(c, psi);
    const Mm centre = Px(c, {Pivot(c).x + 70 * u.x, Pivot(c).y + 70 * u.y});
    // The arm from the pivot to the roller centre in the stem's blue: a pixel for the
    // rounding and one for the line's end pixel, which is left out.
    const Bounds ab = BoundsOf(blue);
    EXPECT_NEAR(std::min(pivot.x, centre.x), ab.left, 2.0);
    EXPECT_NEAR(std::max(pivot.x, centre.x), ab.right, 2.0);
    EXPECT_NEAR(std::min(pivot.y, centre.y), ab.top, 2.0);
    EXPECT_NEAR(std::max(pivot.y, centre.y), ab.bottom, 2.0);
    if (c.rr == 0) {
        for (auto [x, y] : green)
            EXPECT_LT(Distance(pivot, x, y), 6) << "a knife edge has no roller";
        return;
    }
    // The roller: a circle of Rr about the centre.
    PixelSet roller;
    for (auto [x, y] : green)
        if (Distance(pivot, x, y) > 6) roller.insert({x, y});
    const Bounds b = BoundsOf(roller);
    EXPECT_NEAR((b.left + b.right) / 2.0, centre.x, 1.0);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, centre.y, 1.0);
    EXPECT_NEAR(b.right - b.left, 2 * c.rr * kScale, 1.0);
    // It touches the cam's base circle at swing 0, so the roller's centre is Rg + Rr from the
    // cam centre at rest; at 5 degrees it has swung away from the cam.
    EXPECT_GT(std::hypot(centre.x - kCx, centre.y - kCy), (cam.Rg + c.rr) * kScale);
}

const ArmCase kArms[] = {
    {"RollerTowardCw", OscillatingRoller, 10, 1, Clockwise},
    {"RollerAwayCw", OscillatingRoller, 10, -1, Clockwise},
    {"RollerTowardCcw", OscillatingRoller, 10, 1, CounterClockwise},
    {"RollerAwayCcw", OscillatingRoller, 10, -1, CounterClockwise},
    {"KnifeTowardCw", OscillatingRoller, 0, 1, Clockwise},
    {"KnifeAwayCcw", OscillatingRoller, 0, -1, CounterClockwise},
    {"FaceTowardCw", OscillatingFlat, 0, 1, Clockwise},
    {"FaceAwayCw", OscillatingFlat, 0, -1, Clockwise},
    {"FaceTowardCcw", OscillatingFlat, 0, 1, CounterClockwise},
    {"FaceAwayCcw", OscillatingFlat, 0, -1, CounterClockwise},
};

INSTANTIATE_TEST_SUITE_P(Arms, DrawArm, ::testing::ValuesIn(kArms),
                         [](const auto& info) { return std::string(info.param.name); });

// The fit holds the pivot, which stands a = 90 from the centre, beyond the cam.
TEST(DrawArmFit, TheExtentHoldsThePivot) {
    for (const ArmCase& c : kArms) {
        const CLobrix cam = ArmCam(c);
        const CLobrix::Extent e = cam.DrawingExtent(kScale, false);
        const double x = (c.direction == CounterClockwise ? -1 : 1) * c.side * 90 * kScale;
        EXPECT_LE(e.left, x - 4) << c.name;
        EXPECT_GE(e.right, x + 4) << c.name;
    }
}

} // namespace
