// Exact geometry of the cam at any angle, from the laws and not from the profile rows: jerk,
// the pitch curve (path of the roller centre), the contact point, radii of curvature and the
// pressure angle. Angles in degrees, lengths in mm; points in the cam frame at theta = 0, in
// the orientation of the profile listing's X and Y. Every function reads the design with its
// turn closed (CloseTurn) and the reference position of its last Compute (Profile.Y0, Alpha0).
#pragma once

#include "model/lobrix.h"

#include <cmath>
#include <limits>

// "No value": a radius or angle where the geometry has none (the views show "—").
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CurvePoint {
    double x, y; // mm; NaN when no contour exists
};

inline bool IsFinite(const CurvePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Lift and its first three derivatives per radian. a and j may be infinite markers.
struct MotionJerk {
    double y, v, a, j;
};

// EvalInterval with the jerk of the law: a marker at the ends of a constant velocity and at
// the middle of a constant acceleration (exactly there; see MotionJerkAt for the angles
// around it).
MotionJerk EvalIntervalJerk(double angle, const LiftPoint& p0, const LiftPoint& p1);

// MotionAt with the jerk. On a table point the jerk is a marker where the acceleration (or
// the velocity) jumps, with the sign of the jump, and the mean of the two sides elsewhere;
// within 0.0005 degrees of the middle of a constant acceleration it is that step's marker.
MotionJerk MotionJerkAt(const CLobrix& cam, double thetaDeg);

// Jerk in mm per degree cubed; markers pass unscaled.
double JerkAt(const CLobrix& cam, double thetaDeg);
double JerkPerDeg3(const MotionJerk& m);

// A velocity or acceleration step across a point, with the scale of the two sides.
bool Jumps(double left, double right);

// From a given motion state (v, a per radian) at an angle: for the At functions below and for
// callers that need one-sided limits at a joint.
CurvePoint PitchPointFor(const CLobrix& cam, double thetaDeg, const Motion& m);
CurvePoint ContourPointFor(const CLobrix& cam, double thetaDeg, const Motion& m);
double PitchRadiusFor(const CLobrix& cam, const Motion& m);
double ContourRadiusFor(const CLobrix& cam, const Motion& m);
double PressureAngleFor(const CLobrix& cam, const Motion& m);
// Its tangent, for the forces, which need no angle.
double PressureAngleTangentFor(const CLobrix& cam, const Motion& m);

// Roller centre path; for a knife edge the contour itself; NaN for a flat face, which has no
// pitch curve.
CurvePoint PitchPointAt(const CLobrix& cam, double thetaDeg);
// The contact point: roller, the pitch point moved by Rr along the pitch curve's normal
// toward the cam (the exact envelope); knife edge, the pitch point; flat face, the point of
// the face at the distance y' from the line of motion.
CurvePoint ContourPointAt(const CLobrix& cam, double thetaDeg);
// Signed radius of curvature, positive where the curve is convex (a circle of radius r
// gives +r), negative where concave. Where the velocity jumps the pitch curve has a corner:
// zero radius with the corner's sign. Straight stretches give +-InfiniteMark.
double PitchRadiusAt(const CLobrix& cam, double thetaDeg);
// Roller and knife edge: pitch radius - Rr; flat face: Rg + y + y'' (y'' per radian squared).
double ContourRadiusAt(const CLobrix& cam, double thetaDeg);
// Degrees, the profile listing's pressure angle at any angle.
double PressureAngleAt(const CLobrix& cam, double thetaDeg);
