// Hertz contact stress over the turn. Line contact: p = sqrt(F k / (pi w C)) and
// b = sqrt(4 F C / (pi w k)), with k the sum of the curvatures and C the compliance of the two
// materials. Point contact: the closed forms of Hamrock and Brewe for the elliptic integrals.
#include "model/stress.h"
#include "base/cnumbers.h"
#include "base/units.h"
#include "model/analysis.h"
#include "model/dynamics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double OnTurn(double t) {
    return t >= 360.0 ? t - 360.0 : t;
}

bool ValidMaterial(const Material& m) {
    return std::isfinite(m.eGPa) && m.eGPa > 0 && std::isfinite(m.nu) && m.nu >= 0 && m.nu < 0.5 &&
           std::isfinite(m.allowableMPa) && m.allowableMPa > 0;
}

// 1/rho: a straight stretch bends by nothing, a corner infinitely.
double Curvature(double radius) {
    if (IsInfinite(radius)) return 0.0;
    if (radius == 0.0) return std::numeric_limits<double>::infinity();
    return 1.0 / radius;
}

StressPoint StressAt(double theta, const ContactLoad& load, double rollerCurvature,
                     double crownCurvature, double faceWidth, double compliance) {
    if (std::isnan(load.force) || std::isnan(load.contourRadius)) return {theta, kNaN, kNaN, 0.0};
    if (!(load.force > 0)) return {theta, 0.0, 0.0, 0.0};
    const double kx = Curvature(load.contourRadius) + rollerCurvature;
    if (!(kx > 0)) return {theta, kNaN, kNaN, 0.0};
    if (IsInfinite(load.force) || std::isinf(kx)) return {theta, InfiniteMark, 0.0, 0.0};
    if (crownCurvature > 0) {
        const PointContact p = HertzPoint(load.force, kx, crownCurvature, compliance);
        return {theta, p.sigmaMax, p.halfWidth, p.axialSemi};
    }
    const LineContact l = HertzLine(load.force, kx, faceWidth, compliance);
    return {theta, l.sigmaMax, l.halfWidth, 0.0};
}

// Runs of the curve above the limit in turn order; an end lies where the stress, taken as
// linear between two samples, crosses the limit (at a marker, the marker's angle). A run
// that reaches 360 degrees goes on into one that starts at 0.
std::vector<AngleRange> OverRanges(const std::vector<StressPoint>& curve, double limit) {
    std::vector<AngleRange> ranges;
    auto over = [limit](const StressPoint& p) { return p.sigma > limit; };
    auto edge = [limit](const StressPoint& a, const StressPoint& b) {
        if (IsInfinite(a.sigma)) return a.theta;
        if (IsInfinite(b.sigma) || !(b.theta > a.theta) || std::isnan(a.sigma) ||
            std::isnan(b.sigma))
            return b.theta;
        return a.theta + (limit - a.sigma) / (b.sigma - a.sigma) * (b.theta - a.theta);
    };
    if (curve.empty()) return ranges;
    const bool firstOver = over(curve.front());
    bool inside = firstOver;
    double from = curve.front().theta;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const bool o = over(curve[i]);
        if (o == inside) continue;
        if (o)
            from = edge(curve[i - 1], curve[i]);
        else
            ranges.push_back({from, edge(curve[i - 1], curve[i])});
        inside = o;
    }
    if (inside) {
        if (firstOver && !ranges.empty())
            ranges.front().from = from;
        else if (firstOver)
            ranges.push_back({0.0, 360.0});
        else
            ranges.push_back({from, curve.back().theta});
    }
    for (AngleRange& r : ranges) {
        if (r.from >= 360.0) {
            r.from -= 360.0;
            if (r.to >= 360.0) r.to -= 360.0;
        }
    }
    return ranges;
}

} // namespace

std::optional<Material> ParseMaterial(std::string_view text) {
    text = cnum::detail::TrimBlanks(text);
    for (const MaterialRow& row : MaterialTable())
        if (text == row.key) return Material{row.key, row.eGPa, row.nu, row.allowableMPa};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',') : std::string_view::npos;
        if (i < 2 && comma == std::string_view::npos) return std::nullopt;
        const std::optional<double> v = cnum::ParseReal(text.substr(0, comma));
        if (!v) return std::nullopt;
        values[i] = *v;
        if (i < 2) text.remove_prefix(comma + 1);
    }
    Material m{std::string(), values[0], values[1], values[2]};
    if (!ValidMaterial(m)) return std::nullopt;
    return m;
}

std::string MaterialText(const Material& m) {
    if (!m.key.empty()) return m.key;
    return cnum::Shortest(m.eGPa) + "," + cnum::Shortest(m.nu) + "," +
           cnum::Shortest(m.allowableMPa);
}

bool ValidStressInputs(const StressInputs& s) {
    return std::isfinite(s.FaceWidth) && s.FaceWidth > 0 && std::isfinite(s.CrownRadius) &&
           s.CrownRadius >= 0 && ParseMaterial(s.CamMaterial) && ParseMaterial(s.RollerMaterial);
}

double ContactCompliance(const Material& a, const Material& b) {
    // GPa to MPa.
    return (1 - a.nu * a.nu) / (a.eGPa * 1e3) + (1 - b.nu * b.nu) / (b.eGPa * 1e3);
}

LineContact HertzLine(double forceN, double curvature, double faceWidth, double compliance) {
    const double perLength = forceN / faceWidth; // N/mm
    const double sigma = std::sqrt(perLength * curvature / (Pi * compliance));
    return {sigma, 2 * perLength / (Pi * sigma)}; // p = 2 F / (pi b w)
}

// Hamrock and Brewe, "Simplified solution for stresses and deformations", J. Lubrication
// Technology 105 (1983): with the radius ratio alpha = Ry/Rx >= 1, the ellipticity
// k = alpha^(2/pi) and the complete integral of the second kind E = 1 + (pi/2 - 1)/alpha;
// the semi-axes (6 k^2 E F R / (pi E'))^(1/3) along y and (6 E F R / (pi k E'))^(1/3)
// across, with 1/R = kx + ky and E' = 2 / compliance.
PointContact HertzPoint(double forceN, double kx, double ky, double compliance) {
    const bool swapped = ky > kx; // the formulas want the long axis along y
    const double alpha = swapped ? ky / kx : kx / ky;
    const double e2 = 1 + (Pi / 2 - 1) / alpha;
    // q^3 = 3 E F R / (pi E'): along = q k^(2/3), across = q k^(-1/3), through base-2
    // logarithms in single precision, far finer than the approximation and faster at every
    // sample of the turn.
    const float lq = std::log2(static_cast<float>(3 * e2 * forceN * compliance / (Pi * (kx + ky))));
    const float lk = static_cast<float>(2 / Pi) * std::log2(static_cast<float>(alpha));
    const double along = std::exp2((lq + 2 * lk) / 3), across = std::exp2((lq - lk) / 3);
    const double sigma = 3 * forceN / (2 * Pi * along * across);
    // along lies in the plane of the smaller curvature.
    if (swapped) return {sigma, across, along};
    return {sigma, along, across};
}

ContactLoad ContactLoadAt(const CLobrix& cam, const FollowerDynamics& d, const Motion& m,
                          double omega) {
    // An arm's force is already along the contact normal: its torque over the normal's lever.
    if (IsOscillating(cam.Follower))
        return {ContactForceAt(cam, d, m, omega), ContourRadiusFor(cam, m)};
    double force = ContactForce(d, m, omega);
    const double t = PressureAngleTangentFor(cam, m);
    if (!IsInfinite(force)) force *= std::sqrt(1 + t * t); // over cos(psi)
    return {force, ContourRadiusFor(cam, m)};
}

std::optional<StressSetup> StressSetupFor(const CLobrix& cam, const FollowerDynamics& d,
                                          const StressInputs& s) {
    const bool roller = IsRoller(cam.Follower);
    if (roller && !(cam.Rr > 0)) return std::nullopt;
    const std::optional<Material> camMaterial = ParseMaterial(s.CamMaterial);
    const std::optional<Material> rollerMaterial = ParseMaterial(s.RollerMaterial);
    if (!ValidDynamics(d, cam.Follower) || !ValidStressInputs(s) || !camMaterial || !rollerMaterial)
        return std::nullopt;
    return StressSetup{roller ? 1 / cam.Rr : 0.0,
                       roller && s.CrownRadius > 0 ? 1 / s.CrownRadius : 0.0,
                       s.FaceWidth,
                       ContactCompliance(*camMaterial, *rollerMaterial),
                       AngularSpeed(cam.Speed),
                       std::min(camMaterial->allowableMPa, rollerMaterial->allowableMPa)};
}

StressPoint StressAtMotion(const CLobrix& cam, const FollowerDynamics& d, const StressSetup& k,
                           double theta, const Motion& m) {
    return StressAt(theta, ContactLoadAt(cam, d, m, k.omega), k.rollerCurvature, k.crownCurvature,
                    k.faceWidth, k.compliance);
}

std::vector<StressPoint> StressCurve(const CLobrix& cam, const FollowerDynamics& d,
                                     const StressInputs& s) {
    std::vector<StressPoint> curve;
    const std::optional<StressSetup> k = StressSetupFor(cam, d, s);
    if (!k) return curve;
    // The grid's size: 0.01 degrees over the turn, the ends of each interval and its corner.
    curve.reserve(36001 + 3 * cam.LiftTable.size());
    CheckGridSamples(cam, [&](const MotionSample& g) {
        curve.push_back(StressAtMotion(cam, d, *k, g.theta, g.m));
    });
    return curve;
}

StressReport RunStress(const CLobrix& cam) {
    StressReport r;
    if (cam.Stress.Damaged || !cam.Stress.Inputs || !ValidStressInputs(*cam.Stress.Inputs)) {
        r.status = StressStatus::DamagedBlock;
        return r;
    }
    r.inputs = *cam.Stress.Inputs;
    r.cam = *ParseMaterial(r.inputs.CamMaterial);
    r.roller = *ParseMaterial(r.inputs.RollerMaterial);
    r.allowable = std::min(r.cam.allowableMPa, r.roller.allowableMPa);
    const bool roller = IsRoller(cam.Follower);
    r.pointContact = roller && r.inputs.CrownRadius > 0;
    if (roller && !(cam.Rr > 0)) {
        r.status = StressStatus::KnifeEdge;
        return r;
    }
    if (cam.DynamicsDamaged || !cam.Dynamics || !ValidDynamics(*cam.Dynamics, cam.Follower)) {
        r.status = StressStatus::NoDynamics;
        return r;
    }
    const std::vector<StressPoint> curve = StressCurve(cam, *cam.Dynamics, r.inputs);
    bool found = false;
    for (const StressPoint& p : curve) {
        if (std::isnan(p.sigma)) continue;
        if (!found || p.sigma > r.maxStress.value) {
            r.maxStress = {p.sigma, OnTurn(p.theta)};
            r.axialSemiAtMax = p.axialSemi;
        }
        if (!found || p.halfWidth > r.maxHalfWidth.value)
            r.maxHalfWidth = {p.halfWidth, OnTurn(p.theta)};
        found = true;
    }
    if (IsInfinite(r.maxStress.value))
        r.safetyFactor = 0.0;
    else if (r.maxStress.value > 0)
        r.safetyFactor = r.allowable / r.maxStress.value;
    else
        r.safetyFactor = InfiniteMark;
    r.over = OverRanges(curve, r.allowable);
    return r;
}
