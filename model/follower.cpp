// The oscillating follower's arm: its validity and the kinds' names.
#include "model/follower.h"

#include "base/cnumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// psi0, the arm angle at zero swing in degrees (see FollowerArm), or NaN where the arm cannot
// reach the base circle.
double RestAngleDeg(const CLobrix& cam) {
    const FollowerArm& arm = cam.Arm;
    const double a = arm.PivotDistance;
    if (IsFlatFace(cam.Follower)) return std::asin((cam.Rg + arm.FaceOffset) / a) * RadToDeg;
    const double L = arm.ArmLength, r = cam.Rg + cam.Rr;
    return std::acos((a * a + L * L - r * r) / (2 * a * L)) * RadToDeg;
}

} // namespace

std::optional<FollowerRefusal> RefuseFollower(const CLobrix& cam) {
    using V = FollowerRefusal::Value;
    if (!IsOscillating(cam.Follower)) return std::nullopt;
    const FollowerArm& arm = cam.Arm;
    const bool flat = IsFlatFace(cam.Follower);
    const double a = arm.PivotDistance;
    if (!(std::isfinite(a) && a > 0)) return FollowerRefusal{V::PivotDistance, a, 0.0, HUGE_VAL};
    if (!flat && !(std::isfinite(arm.ArmLength) && arm.ArmLength > 0))
        return FollowerRefusal{V::ArmLength, arm.ArmLength, 0.0, HUGE_VAL};
    if (flat && !std::isfinite(arm.FaceOffset))
        return FollowerRefusal{V::FaceOffset, arm.FaceOffset, -HUGE_VAL, HUGE_VAL};
    if (arm.PivotSide != 1 && arm.PivotSide != -1)
        return FollowerRefusal{V::PivotSide, static_cast<double>(arm.PivotSide)};
    if (flat) {
        const double reach = cam.Rg + arm.FaceOffset;
        if (!(reach > 0 && reach < a)) return FollowerRefusal{V::Reach, reach, 0.0, a};
    } else {
        const double L = arm.ArmLength, reach = cam.Rg + cam.Rr;
        if (!(reach > std::fabs(a - L) && reach < a + L))
            return FollowerRefusal{V::Reach, reach, std::fabs(a - L), a + L};
    }
    const double psi0 = RestAngleDeg(cam);
    const double top = flat ? 90.0 : 180.0;
    // The laws move monotonically between table points, so the swing's extremes are among
    // them; a swing of 0 gives psi0, which the reach keeps inside.
    for (const LiftPoint& p : cam.LiftTable) {
        const double psi = psi0 + p.Lift;
        if (!(psi > 0 && psi < top)) return FollowerRefusal{V::Swing, psi, 0.0, top, p.Lift};
    }
    return std::nullopt;
}

std::string FollowerRefusalText(const FollowerRefusal& r) {
    using V = FollowerRefusal::Value;
    const auto num = [](double v) { return cnum::FormatReal(v); };
    switch (r.value) {
    case V::PivotDistance:
        return "the pivot distance a " + num(r.given) + " mm is not a length above 0 mm";
    case V::ArmLength:
        return "the arm length L " + num(r.given) + " mm is not a length above 0 mm";
    case V::FaceOffset:
        return "the face offset e " + num(r.given) + " mm is not a finite length";
    case V::PivotSide:
        return "the pivot side " + num(r.given) + " is neither 1 nor -1";
    case V::Reach:
        if (r.low == 0.0)
            return "Rg + e = " + num(r.given) +
                   " mm is not between 0 mm and the pivot distance a = " + num(r.high) +
                   " mm: the face cannot touch the base circle";
        return "Rg + Rr = " + num(r.given) + " mm is not between |a - L| = " + num(r.low) +
               " mm and a + L = " + num(r.high) + " mm: the arm cannot reach the base circle";
    case V::Swing:
        return "the swing " + num(r.swing) + " deg turns the arm to " + num(r.given) +
               " deg, outside (0 deg, " + num(r.high) + " deg)";
    }
    return {};
}

const char* FollowerKindName(FollowerKind k) {
    switch (k) {
    case FollowerKind::RollerOrKnife:
        return "translating-roller";
    case FollowerKind::FlatFaced:
        return "translating-flat";
    case FollowerKind::OscillatingRoller:
        return "oscillating-roller";
    case FollowerKind::OscillatingFlat:
        return "oscillating-flat";
    }
    return "";
}

std::optional<FollowerKind> FollowerKindFromName(std::string_view name) {
    for (FollowerKind k : {FollowerKind::RollerOrKnife, FollowerKind::FlatFaced,
                           FollowerKind::OscillatingRoller, FollowerKind::OscillatingFlat})
        if (name == FollowerKindName(k)) return k;
    return std::nullopt;
}

// ---- geometry ----
// With J the quarter turn (x, y) -> (-y, x), a point fixed to the arm at P(psi) and the cam
// frame turning by theta - Alpha0, the point's path in the cam frame is Rot(theta - Alpha0) P:
// its derivatives by theta there are Rot(.) T and Rot(.) A with T = J P + P', A = -P + 2 J P'
// + P'' (primes by theta), which the radii and normals use; rotations keep them.

namespace {

using V2 = ArmVector;
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(double k, V2 a) {
    return {k * a.x, k * a.y};
}
V2 Quarter(V2 a) {
    return {-a.y, a.x};
}
double Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}
V2 Unit(V2 a) {
    // Not std::hypot: the design check calls this for every sample, and no length here
    // comes near overflowing its square.
    const double n = std::sqrt(a.x * a.x + a.y * a.y);
    return {a.x / n, a.y / n};
}

struct Swing {
    double psi, rate, acc; // rad, rad per rad, rad per rad squared (acc may be a marker)
};

// rest: psi0 in radians.
Swing SwingOf(double rest, const Motion& m) {
    const double acc = IsInfinite(m.a) ? m.a : m.a * DegToRad;
    return {rest + m.y * DegToRad, m.v * DegToRad, acc};
}

double Side(const CLobrix& cam) {
    return cam.Arm.PivotSide < 0 ? -1.0 : 1.0;
}

// The roller centre and its derivatives by psi.
struct ArmPoint {
    V2 p, dp, ddp;
};
ArmPoint RollerCentre(const CLobrix& cam, double psi) {
    const double s = Side(cam), a = cam.Arm.PivotDistance, L = cam.Arm.ArmLength;
    const double c = std::cos(psi), n = std::sin(psi);
    return {{s * (a - L * c), L * n}, {s * L * n, L * c}, {s * L * c, -L * n}};
}

// The first and second derivatives by theta, in the turning frame, of the roller centre,
// and its derivative by psi.
struct PitchMotion {
    V2 p, T, A, dp;
};
PitchMotion RollerPath(const CLobrix& cam, const Swing& w) {
    const ArmPoint r = RollerCentre(cam, w.psi);
    const V2 d1 = w.rate * r.dp;
    const V2 d2 = (w.rate * w.rate) * r.ddp + w.acc * r.dp;
    return {r.p, Quarter(r.p) + d1, (-1.0 * r.p) + 2.0 * Quarter(d1) + d2, r.dp};
}

// The flat face's line n . X = d, n = (s sin psi, cos psi), d = a sin psi - e; the cam frame
// turns n at the rate 1 - s psi'.
struct FaceLine {
    V2 n;
    double d, dd, ddd;  // d and its derivatives by theta
    double turn, dturn; // the normal's turning rate by theta and its derivative
};
FaceLine FaceOf(const CLobrix& cam, const Swing& w) {
    const double s = Side(cam), a = cam.Arm.PivotDistance;
    const double c = std::cos(w.psi), n = std::sin(w.psi);
    const double ddd = IsInfinite(w.acc) ? w.acc : a * (c * w.acc - n * w.rate * w.rate);
    const double dturn = -s * w.acc;
    return {{s * n, c}, a * n - cam.Arm.FaceOffset, a * c * w.rate, ddd, 1.0 - s * w.rate, dturn};
}

double PressureOf(const ArmState& st) {
    return std::atan2(Cross(st.normal, st.motion), Dot(st.normal, st.motion)) * RadToDeg;
}

// The swing with the curve its face traces, each computed once for every value asked of it.
struct Solved {
    Swing w;
    bool flat;
    PitchMotion pm; // a roller's
    FaceLine f;     // a flat face's
};

Solved Solve(const CLobrix& cam, double rest, const Motion& m) {
    Solved v{};
    v.w = SwingOf(rest, m);
    v.flat = IsFlatFace(cam.Follower);
    if (v.flat)
        v.f = FaceOf(cam, v.w);
    else
        v.pm = RollerPath(cam, v.w);
    return v;
}

ArmState StateOf(const CLobrix& cam, const Solved& v) {
    const double s = Side(cam);
    ArmState st{};
    st.psi = v.w.psi;
    st.psiRate = v.w.rate;
    st.pivot = {s * cam.Arm.PivotDistance, 0.0};
    if (v.flat) {
        const FaceLine& f = v.f;
        const V2 t = Quarter(f.n);
        const double along = f.dd / f.turn; // the envelope's contact, along the face
        st.contact = f.d * f.n + along * t;
        st.centre = (f.d - Dot(f.n, st.pivot)) * f.n + st.pivot;
        st.normal = f.n;
        // The arm's direction from the pivot toward the cam: s J n.
        st.faceDistance = Dot(st.contact - st.pivot, s * t);
    } else {
        st.centre = v.pm.p;
        st.normal = Unit(-1.0 * Quarter(v.pm.T));
        st.contact = v.pm.p - cam.Rr * st.normal;
        st.faceDistance = 0.0;
    }
    // Turning about the pivot as psi grows (clockwise for s = +1): d X / d psi = -s J (X - B).
    const V2 ref = v.flat ? st.contact : st.centre;
    const V2 dX = -s * Quarter(ref - st.pivot);
    st.motion = Unit(dX);
    st.lever = Dot(st.normal, dX);
    return st;
}

double PitchRadiusOf(const Solved& v) {
    if (v.flat) return std::numeric_limits<double>::quiet_NaN();
    if (IsInfinite(v.w.acc)) return std::copysign(0.0, -v.w.acc);
    const double t2 = Dot(v.pm.T, v.pm.T);
    const double r = t2 * std::sqrt(t2) / Cross(v.pm.T, v.pm.A);
    return std::clamp(r, -InfiniteMark, InfiniteMark);
}

double ContourRadiusOf(const CLobrix& cam, const Solved& v) {
    if (!v.flat) return PitchRadiusOf(v) - cam.Rr;
    if (IsInfinite(v.w.acc)) return InfiniteMarker(v.w.acc);
    const FaceLine& f = v.f;
    // r = d + d^2 d / d beta^2 with beta the normal's polar angle in the cam frame.
    const double dbb = (f.ddd * f.turn - f.dd * f.dturn) / (f.turn * f.turn * f.turn);
    return std::clamp(f.d + dbb, -InfiniteMark, InfiniteMark);
}

double ReferenceAngle(const CLobrix& cam, double rest) {
    const ArmState st = StateOf(cam, Solve(cam, rest, cam.MotionAt(0.0)));
    const V2 ref = IsFlatFace(cam.Follower) ? st.contact : st.centre;
    return std::atan2(ref.y, ref.x);
}

} // namespace

double RestArmAngle(const CLobrix& cam) {
    return RestAngleDeg(cam) * DegToRad;
}

ArmState ArmStateFor(const CLobrix& cam, const Motion& m) {
    return StateOf(cam, Solve(cam, cam.Profile.ArmRest, m));
}

double ArmPitchRadius(const CLobrix& cam, const Motion& m) {
    return PitchRadiusOf(Solve(cam, cam.Profile.ArmRest, m));
}

double ArmContourRadius(const CLobrix& cam, const Motion& m) {
    return ContourRadiusOf(cam, Solve(cam, cam.Profile.ArmRest, m));
}

double ArmPressureAngle(const CLobrix& cam, const Motion& m) {
    return PressureOf(ArmStateFor(cam, m));
}

ArmGeometry ArmGeometryFor(const CLobrix& cam, const Motion& m) {
    const Solved v = Solve(cam, cam.Profile.ArmRest, m);
    if (v.flat) {
        const ArmState st = StateOf(cam, v);
        return {PressureOf(st), PitchRadiusOf(v), ContourRadiusOf(cam, v), st.faceDistance};
    }
    // A roller, as StateOf and PressureOf have it but lean, for the check's every sample: the
    // roller centre moves along dP/dpsi as the swing grows, and the normal is -J T / |T|.
    const V2 normal = -1.0 * Quarter(v.pm.T);
    const V2 motion = v.pm.dp;
    const double along = Dot(normal, motion), across = Cross(normal, motion);
    const double pressure =
        (along > 0 ? std::atan(across / along) : std::atan2(across, along)) * RadToDeg;
    const double pitch = PitchRadiusOf(v);
    return {pressure, pitch, pitch - cam.Rr, 0.0};
}

void ArmReference(const CLobrix& cam, CamProfile& out) {
    out.ArmRest = RestArmAngle(cam);
    out.Alpha0 = ReferenceAngle(cam, out.ArmRest);
    out.Y0 = IsFlatFace(cam.Follower) ? cam.Rg : cam.Rg + cam.Rr;
}

ArmVector GroundToCam(double alpha0, Rotation direction, double thetaDeg, ArmVector g) {
    const double phi = thetaDeg * DegToRad - alpha0;
    const double sn = std::sin(phi), cs = std::cos(phi);
    return {g.x * cs - g.y * sn, Sign(direction) * (g.x * sn + g.y * cs)};
}

ContourPoint ArmPointAbout(const CLobrix& cam, const CamProfile& reference, double angle,
                           const Motion& m) {
    const ArmState st = StateOf(cam, Solve(cam, reference.ArmRest, m));
    const V2 q = GroundToCam(reference.Alpha0, cam.Direction, angle, st.contact);
    const V2 ref = IsFlatFace(cam.Follower) ? st.contact : st.centre;
    const double acc = IsInfinite(m.a) ? m.a : m.a * DegToRad;
    return {{angle, m.y, m.v * DegToRad, acc, q.x, q.y, PressureOf(st)}, std::hypot(ref.x, ref.y)};
}
