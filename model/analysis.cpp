// Exact geometry at any angle: jerk with the joint rules, the pitch curve and the contact
// point, their radii of curvature and the pressure angle, all from the laws' own derivatives.
#include "model/analysis.h"
#include "model/follower.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double Clamped(double r) {
    if (r > InfiniteMark) return InfiniteMark;
    if (r < -InfiniteMark) return -InfiniteMark;
    return r;
}

// The middle of a constant acceleration, where the acceleration steps from +4 to -4 (scaled):
// answered with the step's marker within 0.0005 degrees, so a grid that lands next to it by
// repeated addition still sees the step.
bool NearAccelStep(const turn::IntervalAt& i) {
    if (i.p1.Kind.Law() != MotionLaw::ConstAccel) return false;
    const double mid = 0.5 * (i.p0.Angle + i.p1.Angle);
    return std::fabs(i.angle - mid) < 0.0005;
}

// Jerk where two intervals meet: a velocity step is an acceleration pulse and an acceleration
// step an infinite jerk, both with the sign of the step. Two constant velocities of the same
// slope carry opposite pulses that cancel: no acceleration on either side.
double JointJerk(const MotionJerk& left, const MotionJerk& right) {
    if (Jumps(left.v, right.v)) return InfiniteMarker(right.v - left.v);
    if (IsInfinite(left.a) || IsInfinite(right.a)) return 0.0;
    if (Jumps(left.a, right.a)) return InfiniteMarker(right.a - left.a);
    return JoinValues(left.j, right.j);
}

// The follower's reference point (roller centre or face) in the frame of the follower's
// guide: x across the line of motion, F along it.
struct Guide {
    double x, F;
};

Guide GuideOf(const CLobrix& cam, const Motion& m) {
    return {Sign(cam.Direction) * cam.c, m.y + cam.Profile.Y0};
}

// From the guide's frame to the cam frame at theta = 0: a turn by theta - Alpha0, then the
// mirror of a counter-clockwise cam.
CurvePoint ToCamFrame(const CLobrix& cam, double thetaDeg, double gx, double gy) {
    const ArmVector p = GroundToCam(cam.Profile.Alpha0, cam.Direction, thetaDeg, {gx, gy});
    return {p.x, p.y};
}

} // namespace

bool Jumps(double left, double right) {
    const double scale = std::max({1.0, std::fabs(left), std::fabs(right)});
    return std::fabs(right - left) > 1e-9 * scale;
}

MotionJerk MotionJerkAt(const CLobrix& cam, double thetaDeg) {
    if (cam.LiftTable.empty()) return {0.0, 0.0, 0.0, 0.0};
    const turn::Place place = turn::Locate(cam.LiftTable, thetaDeg, cam.LiftTableAscending());
    if (!place.found) return {0.0, 0.0, 0.0, 0.0};
    const turn::IntervalAt& l = place.left;
    MotionJerk left = EvalIntervalJerk(l.angle, l.p0, l.p1);
    if (!place.joint) {
        if (NearAccelStep(l)) {
            const double before = CLobrix::EvalInterval(l.p0.Angle, l.p0, l.p1).a;
            const double after = CLobrix::EvalInterval(l.p1.Angle, l.p0, l.p1).a;
            if (Jumps(before, after)) left.j = InfiniteMarker(after - before);
        }
        return left;
    }
    const turn::IntervalAt& r = place.right;
    MotionJerk m = EvalIntervalJerk(r.angle, r.p0, r.p1);
    const Motion joined = JoinMotion({left.y, left.v, left.a}, {m.y, m.v, m.a});
    return {joined.y, joined.v, joined.a, JointJerk(left, m)};
}

double JerkPerDeg3(const MotionJerk& m) {
    return IsInfinite(m.j) ? m.j : m.j * (DegToRad * DegToRad * DegToRad);
}

double JerkAt(const CLobrix& cam, double thetaDeg) {
    return JerkPerDeg3(MotionJerkAt(cam, thetaDeg));
}

CurvePoint PitchPointFor(const CLobrix& cam, double thetaDeg, const Motion& m) {
    if (IsFlatFace(cam.Follower)) return {kNaN, kNaN};
    if (IsOscillating(cam.Follower)) {
        const ArmVector p = ArmStateFor(cam, m).centre;
        return ToCamFrame(cam, thetaDeg, p.x, p.y);
    }
    const Guide g = GuideOf(cam, m);
    return ToCamFrame(cam, thetaDeg, g.x, g.F);
}

// Roller: the pitch curve's tangent in the guide frame is (-F, x + v) (the cam turns the
// guide backwards), so the normal toward the cam is -(x + v, F) / |.|. Flat face: the
// envelope of the face lines, at y' along the face.
CurvePoint ContourPointFor(const CLobrix& cam, double thetaDeg, const Motion& m) {
    if (IsOscillating(cam.Follower)) {
        const ArmVector p = ArmStateFor(cam, m).contact;
        return ToCamFrame(cam, thetaDeg, p.x, p.y);
    }
    const Guide g = GuideOf(cam, m);
    if (IsFlatFace(cam.Follower)) {
        const double t = thetaDeg * DegToRad;
        const double s = std::sin(t), c = std::cos(t);
        return {g.F * c - m.v * s, Sign(cam.Direction) * (g.F * s + m.v * c)};
    }
    const double nx = g.x + m.v, ny = g.F;
    const double len = std::hypot(nx, ny);
    const double k = cam.Rr > 0 ? cam.Rr / len : 0.0;
    return ToCamFrame(cam, thetaDeg, g.x - k * nx, g.F - k * ny);
}

// With P' = (-F, x + v) and P'' = (-x - 2v, a - F) in the guide frame, the curvature is
// (P' x P'') / |P'|^3; positive for a bend round the cam centre.
double PitchRadiusFor(const CLobrix& cam, const Motion& m) {
    if (IsOscillating(cam.Follower)) return ArmPitchRadius(cam, m);
    if (IsFlatFace(cam.Follower)) return kNaN;
    const Guide g = GuideOf(cam, m);
    const double u = g.x + m.v;
    if (IsInfinite(m.a)) {
        // A velocity step: a corner, concave where the velocity steps up.
        return std::isnan(g.F) ? kNaN : std::copysign(0.0, -m.a);
    }
    const double tangent2 = g.F * g.F + u * u;
    const double cross = g.F * g.F + u * (g.x + 2 * m.v) - m.a * g.F;
    return Clamped(tangent2 * std::sqrt(tangent2) / cross);
}

double ContourRadiusFor(const CLobrix& cam, const Motion& m) {
    if (IsOscillating(cam.Follower)) return ArmContourRadius(cam, m);
    if (IsFlatFace(cam.Follower)) return Clamped(cam.Rg + m.y + m.a);
    return PitchRadiusFor(cam, m) - cam.Rr;
}

double PressureAngleTangentFor(const CLobrix& cam, const Motion& m) {
    if (IsOscillating(cam.Follower)) return std::tan(ArmPressureAngle(cam, m) * DegToRad);
    if (IsFlatFace(cam.Follower)) return 0.0;
    const Guide g = GuideOf(cam, m);
    return (g.x + m.v) / g.F;
}

double PressureAngleFor(const CLobrix& cam, const Motion& m) {
    if (IsOscillating(cam.Follower)) return ArmPressureAngle(cam, m);
    return std::atan(PressureAngleTangentFor(cam, m)) * RadToDeg;
}

CurvePoint PitchPointAt(const CLobrix& cam, double thetaDeg) {
    return PitchPointFor(cam, thetaDeg, cam.MotionAt(thetaDeg));
}

CurvePoint ContourPointAt(const CLobrix& cam, double thetaDeg) {
    return ContourPointFor(cam, thetaDeg, cam.MotionAt(thetaDeg));
}

double PitchRadiusAt(const CLobrix& cam, double thetaDeg) {
    return PitchRadiusFor(cam, cam.MotionAt(thetaDeg));
}

double ContourRadiusAt(const CLobrix& cam, double thetaDeg) {
    return ContourRadiusFor(cam, cam.MotionAt(thetaDeg));
}

double PressureAngleAt(const CLobrix& cam, double thetaDeg) {
    return PressureAngleFor(cam, cam.MotionAt(thetaDeg));
}
