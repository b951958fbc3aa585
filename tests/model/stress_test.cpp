// Contact stress against worked cases: a roller on a flat plate and two equal cylinders in the
// textbook's diameter form, a crowned roller against the exact Hertz ellipse solved with
// numerically computed elliptic integrals, and the stress curve against one built by hand
// from the polar form of the pitch curve for a dwell, a cycloid rise and a concave flank.
#include "computed_cam.h"
#include "model/check.h"
#include "model/stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using enum MotionLaw;

namespace {

constexpr double Pi = 3.141592653589793;

// E 200 GPa, nu 0.3 for both bodies: (1 - nu^2)/E twice, per MPa.
const std::string Steel200 = "200,0.3,1000";
constexpr double Compliance200 = 2 * (1 - 0.09) / 200e3;

// The textbook's form (diameters d, length l): b = sqrt(2F/(pi l) * C / (1/d1 + 1/d2)),
// p = 2F / (pi b l); a flat plate has 1/d = 0.
struct TextbookLine {
    double b, p;
};
TextbookLine ByDiameters(double force, double length, double d1, double invD2, double c) {
    const double b = std::sqrt(2 * force / (Pi * length) * c / (1 / d1 + invD2));
    return {b, 2 * force / (Pi * b * length)};
}

struct LineCase {
    const char* name;
    double force, width, d1, invD2;
};
const LineCase LineCases[] = {
    {"roller on a flat plate", 2000, 12, 30, 0.0},
    {"two equal cylinders", 5000, 20, 40, 1.0 / 40},
    {"a light load on a small roller", 15, 5, 8, 0.0},
};

class StressLine : public testing::TestWithParam<LineCase> {};

TEST_P(StressLine, MatchesTheTextbookForm) {
    const LineCase& c = GetParam();
    const TextbookLine want = ByDiameters(c.force, c.width, c.d1, c.invD2, Compliance200);
    const LineContact got =
        HertzLine(c.force, 2 / c.d1 + 2 * c.invD2, c.width,
                  ContactCompliance(*ParseMaterial(Steel200), *ParseMaterial(Steel200)));
    EXPECT_NEAR(got.sigmaMax, want.p, 1e-9 * want.p);
    EXPECT_NEAR(got.halfWidth, want.b, 1e-9 * want.b);
}

INSTANTIATE_TEST_SUITE_P(Cases, StressLine, testing::ValuesIn(LineCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// The exact Hertz ellipse for principal half-curvature sums A < B: the eccentricity from
// B/A = ((a/b)^2 E(e) - K(e)) / (K(e) - E(e)) by bisection, then
// a^3 = 3 P (K - E) / (2 pi E* e^2 A), b = a sqrt(1 - e^2), p0 = 3 P / (2 pi a b).
struct Ellipse {
    double a, b, p0;
};
Ellipse ExactEllipse(double force, double kSmall, double kLarge, double compliance) {
    const double A = kSmall / 2, B = kLarge / 2;
    auto ratio = [](double e) {
        const double K = std::comp_ellint_1(e), E = std::comp_ellint_2(e);
        return (E / (1 - e * e) - K) / (K - E);
    };
    double lo = 1e-9, hi = 1 - 1e-15;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (ratio(mid) < B / A ? lo : hi) = mid;
    }
    const double e = 0.5 * (lo + hi);
    const double K = std::comp_ellint_1(e), E = std::comp_ellint_2(e);
    const double eStar = 1 / compliance;
    const double a = std::cbrt(3 * force * (K - E) / (2 * Pi * eStar * e * e * A));
    const double b = a * std::sqrt(1 - e * e);
    return {a, b, 3 * force / (2 * Pi * a * b)};
}

struct PointCase {
    const char* name;
    double force, rollingRadius, crownRadius;
};
// Rolling radii 1/(1/rho_cam + 1/Rr); crowns from a common 762 mm to a sharp 40 mm.
const PointCase PointCases[] = {
    {"common crown on a small roller", 800, 8, 762},
    {"common crown on a large roller", 3000, 25, 762},
    {"sharp crown", 500, 10, 40},
    {"nearly round", 200, 10, 12},
};

class StressEllipse : public testing::TestWithParam<PointCase> {};

TEST_P(StressEllipse, WithinTheApproximationOfTheExactEllipse) {
    const PointCase& c = GetParam();
    const Ellipse exact =
        ExactEllipse(c.force, 1 / c.crownRadius, 1 / c.rollingRadius, Compliance200);
    const PointContact got =
        HertzPoint(c.force, 1 / c.rollingRadius, 1 / c.crownRadius, Compliance200);
    // Hamrock and Brewe give a few per cent at most.
    EXPECT_NEAR(got.sigmaMax, exact.p0, 0.03 * exact.p0);
    EXPECT_NEAR(got.axialSemi, exact.a, 0.03 * exact.a);
    EXPECT_NEAR(got.halfWidth, exact.b, 0.03 * exact.b);
    // The crown lies along the axis: the ellipse is long there.
    EXPECT_GE(got.axialSemi, got.halfWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, StressEllipse, testing::ValuesIn(PointCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(StressPointContact, ASphereOnAPlaneIsTheRoundHertzCase) {
    // a = (3 F R / (4 E*))^(1/3), p0 = 3 F / (2 pi a^2) for a ball of radius R on a plane.
    const double F = 100, R = 10;
    const double a = std::cbrt(3 * F * R / (4 / Compliance200));
    const PointContact got = HertzPoint(F, 1 / R, 1 / R, Compliance200);
    // Exact for a circle up to the single precision of its shape factors.
    EXPECT_NEAR(got.axialSemi, a, 1e-6 * a);
    EXPECT_NEAR(got.halfWidth, a, 1e-6 * a);
    EXPECT_NEAR(got.sigmaMax, 3 * F / (2 * Pi * a * a), 1e-6 * got.sigmaMax);
}

TEST(StressMaterials, KeysAndUserNumbers) {
    for (const char* key : {"steel", "hardened-steel", "case-hardened-steel", "grey-iron",
                            "ductile-iron", "bronze", "aluminium", "pom", "pa6"}) {
        const std::optional<Material> m = ParseMaterial(key);
        ASSERT_TRUE(m) << key;
        EXPECT_EQ(MaterialText(*m), key);
        EXPECT_GT(m->eGPa, 0) << key;
        EXPECT_GT(m->allowableMPa, 0) << key;
    }
    const std::optional<Material> user = ParseMaterial(" 210, 0.28 ,900 ");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->eGPa, 210);
    EXPECT_EQ(user->nu, 0.28);
    EXPECT_EQ(user->allowableMPa, 900);
    EXPECT_EQ(MaterialText(*user), "210,0.28,900");
    for (const char* bad :
         {"", "iron", "steel,", "210,0.3", "210,0.3,900,1", "0,0.3,900", "210,0.5,900",
          "210,-0.1,900", "210,0.3,0", "nan,0.3,900", "210,0.3,inf", "210;0.3;900"})
        EXPECT_FALSE(ParseMaterial(bad)) << bad;
}

// A roller cam on the centre line (c = 0): the pitch curve is r = Rg + Rr + y in polar form.
constexpr double Rg = 40, Rr = 10;
const FollowerDynamics Dyn{0.6, 4.0, 150.0, 0.0, 20.0};

CLobrix RollerCam(std::vector<LiftPoint> table, double rpm, std::optional<double> crown) {
    CLobrix cam = ComputedCam(std::move(table),
                              {Rg, Rr, 0, Rotation::Clockwise, FollowerKind::RollerOrKnife, 2.0});
    cam.Speed = rpm * 6;
    cam.Dynamics = Dyn;
    StressInputs s;
    s.FaceWidth = 8;
    s.CamMaterial = Steel200;
    s.RollerMaterial = Steel200;
    s.CrownRadius = crown.value_or(0.0);
    cam.Stress.Inputs = s;
    return cam;
}

// The stress a hand builds at one angle from y, y', y'' (per radian): the contact force along
// the line of motion, over the cosine of the pressure angle atan(r'/r); the contour radius,
// the polar curvature radius of the pitch curve less Rr.
struct HandStress {
    double sigma, halfWidth, contourRadius;
};
HandStress ByHand(double y, double v, double a, double omega, double width) {
    const double r = Rg + Rr + y;
    const double pitch = std::pow(r * r + v * v, 1.5) / (r * r + 2 * v * v - r * a);
    const double rho = pitch - Rr;
    const double along =
        Dyn.Mass * a * 1e-3 * omega * omega + Dyn.Spring * y + Dyn.Preload + Dyn.Load;
    const double normal = along / std::cos(std::atan(v / r));
    const double k = 1 / rho + 1 / Rr;
    return {std::sqrt(normal / width * k / (Pi * Compliance200)),
            std::sqrt(4 * normal / width * Compliance200 / (Pi * k)), rho};
}

double SigmaAt(const std::vector<StressPoint>& curve, double theta, double* halfWidth = nullptr) {
    for (const StressPoint& p : curve)
        if (std::fabs(p.theta - theta) < 1e-9) {
            if (halfWidth) *halfWidth = p.halfWidth;
            return p.sigma;
        }
    ADD_FAILURE() << "no sample at " << theta;
    return 0;
}

TEST(StressCurve, ADwellIsConstant) {
    const CLobrix cam = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    const std::vector<StressPoint> curve = StressCurve(cam, Dyn, *cam.Stress.Inputs);
    ASSERT_GT(curve.size(), 36000u);
    const double force = Dyn.Preload + Dyn.Load;
    const double want = std::sqrt(force / 8 * (1 / Rg + 1 / Rr) / (Pi * Compliance200));
    for (const StressPoint& p : curve)
        ASSERT_NEAR(p.sigma, want, 1e-9 * want) << p.theta;
    const StressReport r = RunStress(cam);
    EXPECT_EQ(r.status, StressStatus::Computed);
    EXPECT_NEAR(r.maxStress.value, want, 1e-9 * want);
    EXPECT_NEAR(r.safetyFactor, 1000 / want, 1e-6);
    EXPECT_TRUE(r.over.empty());
}

// Cycloid rise of h over beta from 0: y = h (T - sin(2 pi T)/(2 pi)), y' = h/beta (1 - cos 2 pi T),
// y'' = 2 pi h / beta^2 sin 2 pi T, by hand at theta (degrees).
HandStress CycloidByHand(double theta, double h, double betaDeg, double rpm) {
    const double beta = betaDeg * Pi / 180, T = theta / betaDeg;
    const double y = h * (T - std::sin(2 * Pi * T) / (2 * Pi));
    const double v = h / beta * (1 - std::cos(2 * Pi * T));
    const double a = 2 * Pi * h / (beta * beta) * std::sin(2 * Pi * T);
    return ByHand(y, v, a, rpm * 2 * Pi / 60, 8);
}

TEST(StressCurve, ACycloidRiseMatchesTheHandBuiltCurve) {
    const double h = 15, rpm = 300;
    const CLobrix cam =
        RollerCam({{90, h, Cycloid}, {180, h, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}}, rpm,
                  std::nullopt);
    const std::vector<StressPoint> curve = StressCurve(cam, Dyn, *cam.Stress.Inputs);
    for (double theta : {5.0, 22.5, 30.0, 45.0, 60.0, 67.5, 85.0}) {
        const HandStress want = CycloidByHand(theta, h, 90, rpm);
        double half = 0;
        const double got = SigmaAt(curve, theta, &half);
        EXPECT_NEAR(got, want.sigma, 1e-7 * want.sigma) << theta;
        EXPECT_NEAR(half, want.halfWidth, 1e-7 * want.halfWidth) << theta;
    }
}

// A small base circle under a steep rise: the pitch curve turns concave on the flank, where
// the same force presses less than on a convex contour of the same size.
TEST(StressCurve, AConcaveFlankStaysBelowTheConvexCase) {
    const double h = 30, rpm = 60;
    const CLobrix cam =
        RollerCam({{60, h, Cycloid}, {180, h, Cycloid}, {300, 0, Cycloid}, {360, 0, Cycloid}}, rpm,
                  std::nullopt);
    const std::vector<StressPoint> curve = StressCurve(cam, Dyn, *cam.Stress.Inputs);
    int concave = 0;
    for (double theta = 1; theta < 60; theta += 0.5) {
        const HandStress want = CycloidByHand(theta, h, 60, rpm);
        if (!(want.contourRadius < 0)) continue;
        ++concave;
        const double got = SigmaAt(curve, theta);
        EXPECT_NEAR(got, want.sigma, 1e-7 * want.sigma) << theta;
        // The convex contour of the same radius under the same force.
        const double convex = want.sigma * std::sqrt((1 / -want.contourRadius + 1 / Rr) /
                                                     (1 / want.contourRadius + 1 / Rr));
        EXPECT_LT(got, convex) << theta;
    }
    EXPECT_GT(concave, 5);
}

TEST(StressCurve, TheCrownedRollerUsesPointContact) {
    CLobrix cam = RollerCam({{360, 0, Cycloid}}, 120, 762.0);
    const std::vector<StressPoint> curve = StressCurve(cam, Dyn, *cam.Stress.Inputs);
    ASSERT_FALSE(curve.empty());
    const Ellipse exact =
        ExactEllipse(Dyn.Preload + Dyn.Load, 1.0 / 762, 1 / Rg + 1 / Rr, Compliance200);
    EXPECT_NEAR(curve.front().sigma, exact.p0, 0.03 * exact.p0);
    EXPECT_NEAR(curve.front().axialSemi, exact.a, 0.03 * exact.a);
}

TEST(StressReport, OverTheAllowableIsAFindingWithItsRanges) {
    // The dwell's stress is constant; an allowable just under it puts the whole turn over,
    // and the weaker material decides.
    CLobrix cam = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    const double force = Dyn.Preload + Dyn.Load;
    const double sigma = std::sqrt(force / 8 * (1 / Rg + 1 / Rr) / (Pi * Compliance200));
    cam.Stress.Inputs->RollerMaterial = "200,0.3," + std::to_string(sigma * 0.99);
    const CheckReport r = RunCheck(cam, 30);
    ASSERT_TRUE(r.stress);
    EXPECT_TRUE(r.Has(CheckCode::ContactStress));
    ASSERT_EQ(r.stress->over.size(), 1u);
    EXPECT_EQ(r.stress->over[0].from, 0);
    EXPECT_EQ(r.stress->over[0].to, 360);
    EXPECT_NEAR(r.stress->safetyFactor, 0.99, 1e-6);

    // Over the allowable near the peaks of rise and return: every sample over it lies in a
    // range, every sample 0.05 degrees inside a range is over it.
    CLobrix rise =
        RollerCam({{90, 15, Cycloid}, {180, 15, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}},
                  600, std::nullopt);
    const StressReport free = RunStress(rise);
    const double limit = free.maxStress.value * 0.95;
    rise.Stress.Inputs->CamMaterial = "200,0.3," + std::to_string(limit);
    const StressReport over = RunStress(rise);
    ASSERT_FALSE(over.over.empty());
    auto inside = [&](double t, double margin) {
        for (const AngleRange& g : over.over)
            if (t >= g.from + margin && t <= g.to - margin) return true;
        return false;
    };
    EXPECT_TRUE(inside(free.maxStress.at, 0.0));
    const std::vector<StressPoint> curve = StressCurve(rise, Dyn, *rise.Stress.Inputs);
    const double allowable = over.allowable; // the text's rounding of limit
    for (const StressPoint& p : curve) {
        if (p.sigma > allowable) {
            EXPECT_TRUE(inside(p.theta, 0.0)) << p.theta;
        }
        if (inside(p.theta, 0.05)) {
            EXPECT_GT(p.sigma, allowable) << p.theta;
        }
    }
    EXPECT_FALSE(RunCheck(cam, 30).ok());
}

TEST(StressReport, KnifeEdgeAndMissingDynamicsSayWhy) {
    CLobrix knife = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    knife.Rr = 0;
    knife.Compute();
    EXPECT_EQ(RunStress(knife).status, StressStatus::KnifeEdge);
    EXPECT_TRUE(StressCurve(knife, Dyn, *knife.Stress.Inputs).empty());

    CLobrix noForce = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    noForce.Dynamics.reset();
    const CheckReport r = RunCheck(noForce, 30);
    ASSERT_TRUE(r.stress);
    EXPECT_EQ(r.stress->status, StressStatus::NoDynamics);
    EXPECT_FALSE(r.Has(CheckCode::ContactStress));

    CLobrix none = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    none.Stress = {};
    EXPECT_FALSE(RunCheck(none, 30).stress);

    CLobrix damaged = RollerCam({{360, 0, Cycloid}}, 120, std::nullopt);
    damaged.Stress = {std::nullopt, true};
    const CheckReport d = RunCheck(damaged, 30);
    ASSERT_TRUE(d.stress);
    EXPECT_EQ(d.stress->status, StressStatus::DamagedBlock);
}

TEST(StressCurve, AFlatFaceIsLineContactOnTheContour) {
    // Flat face on a dwell: the contour is the base circle, the face adds no curvature.
    CLobrix cam = ComputedCam({{360, 0, Cycloid}},
                              {Rg, 0, 0, Rotation::Clockwise, FollowerKind::FlatFaced, 2.0});
    cam.Speed = 720;
    cam.Dynamics = Dyn;
    StressInputs s;
    s.FaceWidth = 8;
    s.CamMaterial = s.RollerMaterial = Steel200;
    s.CrownRadius = 762; // a flat face has no crown
    cam.Stress.Inputs = s;
    const std::vector<StressPoint> curve = StressCurve(cam, Dyn, s);
    ASSERT_FALSE(curve.empty());
    const double force = Dyn.Preload + Dyn.Load;
    const TextbookLine want = ByDiameters(force, 8, 2 * Rg, 0.0, Compliance200);
    EXPECT_NEAR(curve.front().sigma, want.p, 1e-9 * want.p);
    EXPECT_NEAR(curve.front().halfWidth, want.b, 1e-9 * want.b);
}

} // namespace

// An arm on a dwell: the roller centre C stays at one distance from the cam centre O, so the
// contour is a circle about O and the contact force lies on the line OC. By hand, from the
// triangle O, pivot B, C with the arm angle psi = psi0 + swing: |OC| by the law of cosines,
// the force's lever about B the triangle's height over OC (a L sin psi / |OC|), and the force
// the spring's torque over that lever.
struct ArmDwellCase {
    const char* name;
    int side;
    Rotation direction;
};
const ArmDwellCase ArmDwellCases[] = {
    {"TowardCw", 1, Rotation::Clockwise},
    {"AwayCw", -1, Rotation::Clockwise},
    {"TowardCcw", 1, Rotation::CounterClockwise},
    {"AwayCcw", -1, Rotation::CounterClockwise},
};
class StressArmDwell : public testing::TestWithParam<ArmDwellCase> {};

TEST_P(StressArmDwell, TheForceIsTheTorqueOverTheLeverOnAConstantRadius) {
    constexpr double a = 90, L = 70, width = 8;
    // J [kg m^2], k [N m/rad], T0 [N m], T_ext [N m].
    const FollowerDynamics arm{0.0, 2.0, 3.0, 0.0, 0.5, 0.002};
    CLobrix cam;
    cam.Rg = Rg;
    cam.Rr = Rr;
    cam.Follower = FollowerKind::OscillatingRoller;
    cam.Direction = GetParam().direction;
    cam.Arm = {a, L, 0.0, GetParam().side};
    cam.LiftTable = {{60, 0, Cycloid},
                     {150, 10, Cycloid},
                     {240, 10, Cycloid},
                     {330, 0, Cycloid},
                     {360, 0, Cycloid}};
    cam.CloseTurn();
    cam.Compute();
    cam.Speed = 600;
    cam.Dynamics = arm;
    StressInputs s;
    s.FaceWidth = width;
    s.CamMaterial = Steel200;
    s.RollerMaterial = Steel200;
    s.CrownRadius = 0;
    cam.Stress.Inputs = s;
    const std::vector<StressPoint> curve = StressCurve(cam, arm, s);
    ASSERT_FALSE(curve.empty());

    const double reach = Rg + Rr;
    const double psi0 = std::acos((a * a + L * L - reach * reach) / (2 * a * L));
    for (const auto& [theta, swingDeg] :
         {std::pair{30.0, 0.0}, std::pair{195.0, 10.0}, std::pair{345.0, 0.0}}) {
        const double psi = psi0 + swingDeg * Pi / 180;
        const double oc = std::sqrt(a * a + L * L - 2 * a * L * std::cos(psi));
        const double rho = oc - Rr;
        const double leverM = a * L * std::sin(psi) / oc * 1e-3;
        const double torque = arm.Spring * swingDeg * Pi / 180 + arm.Preload + arm.Load;
        const double force = torque / leverM;
        const double want = std::sqrt(force / width * (1 / rho + 1 / Rr) / (Pi * Compliance200));
        EXPECT_NEAR(SigmaAt(curve, theta), want, 1e-6 * want) << theta;
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, StressArmDwell, testing::ValuesIn(ArmDwellCases),
                         [](const auto& info) { return std::string(info.param.name); });
