// Whether a follower's arm can carry a cam: the one test the cam parameter dialog, the file
// reader and lobrix-cli refuse an oscillating design by, naming the value refused.
#pragma once

#include "model/lobrix.h"

#include <optional>
#include <string>
#include <string_view>

struct FollowerRefusal {
    enum class Value {
        PivotDistance, // a: finite and > 0
        ArmLength,     // L: finite and > 0 (roller)
        FaceOffset,    // e: finite (flat face)
        PivotSide,     // +1 or -1
        Reach,         // roller: Rg + Rr inside (|a - L|, a + L); flat face: Rg + e inside (0, a)
        Swing,         // the arm angle psi over the table inside (0, 180) (flat face: (0, 90))
    };
    Value value;
    double given = 0.0;           // mm; PivotSide's value; Swing: psi in degrees
    double low = 0.0, high = 0.0; // the open range `given` must lie in (nothing for PivotSide)
    double swing = 0.0;           // Swing: the table's swing in degrees that takes psi there
};

// Nothing for a translating follower or an arm the cam can be made for; else the first value
// refused, in the order of Value. Reads Rg, Rr, Follower, Arm and LiftTable's swings.
std::optional<FollowerRefusal> RefuseFollower(const CLobrix& cam);

// The refusal in English, naming the value with its unit (for lobrix-cli and the file
// reader's report).
std::string FollowerRefusalText(const FollowerRefusal& r);

// The file's and the command line's names of the kinds: "translating-roller",
// "translating-flat", "oscillating-roller", "oscillating-flat".
const char* FollowerKindName(FollowerKind k);
std::optional<FollowerKind> FollowerKindFromName(std::string_view name);

// ---- The arm's geometry ----
// In the follower's ground frame as a clockwise cam has it, mm, y up, the cam centre at the
// origin: the pivot B at (PivotSide a, 0), the arm at the angle psi from B's line to the cam
// centre, upwards. A counter-clockwise cam is the mirror image of the clockwise cam with the
// same arm, as the translating follower's offset is: its screen picture has x mirrored, its
// cam frame y (Sign(Direction)). Motions arrive as Motion: swing in degrees, per radian.
struct ArmVector {
    double x, y;
};

struct ArmState {
    double psi;     // rad, the arm angle at the pivot
    double psiRate; // d psi / d theta, rad per rad
    ArmVector pivot;
    // Roller: its centre; flat face: the foot of the perpendicular from the pivot on the face.
    ArmVector centre;
    ArmVector contact; // the contact point
    ArmVector normal;  // unit contact normal, from the cam toward the follower
    ArmVector motion;  // unit direction the arm moves the contact point as the swing grows
    // mm: normal . d contact / d psi, the lever of the contact force about the pivot; the arm's
    // torque (toward a larger swing) is the force times it.
    double lever;
    // Flat face: the contact point's distance along the face from the pivot's foot, toward the
    // cam side; 0 for a roller.
    double faceDistance;
};

// psi0: the arm angle at zero swing, rad (the arm must pass RefuseFollower), from the design.
double RestArmAngle(const CLobrix& cam);
// The functions below read psi0 and Alpha0 from the last Compute (Profile.ArmRest, Alpha0).
ArmState ArmStateFor(const CLobrix& cam, const Motion& m);
// Signed radii of curvature (positive convex), mm, for an oscillating follower: the pitch
// curve's (roller; NaN for a flat face) and the contour's (roller: pitch - Rr; flat face:
// the envelope's). A velocity step makes a corner: 0 with the sign of the corner (roller),
// +-InfiniteMark (flat face).
double ArmPitchRadius(const CLobrix& cam, const Motion& m);
double ArmContourRadius(const CLobrix& cam, const Motion& m);
// Degrees: the angle from the direction the arm moves the contact point to the contact normal,
// positive clockwise as a clockwise cam's picture shows it (the translating follower's sense,
// where tan phi = (v + c) / F).
double ArmPressureAngle(const CLobrix& cam, const Motion& m);
// The design check's values at one state, computed once: ArmPressureAngle, ArmPitchRadius,
// ArmContourRadius and ArmState::faceDistance.
struct ArmGeometry {
    double pressure, pitchRadius, contourRadius, faceDistance;
};
ArmGeometry ArmGeometryFor(const CLobrix& cam, const Motion& m);
// Compute's reference position of an arm: ArmRest (psi0), Alpha0 (the polar angle, in the
// ground frame, of the roller centre or a flat face's contact point at the cam angle 0,
// which the listing's frame turns onto +x) and Y0 (the reference point's radius at rest).
void ArmReference(const CLobrix& cam, CamProfile& out);
// A point of the ground frame above in the cam frame of the listing at the cam angle theta:
// turned by theta - alpha0, its y mirrored for a counter-clockwise cam.
ArmVector GroundToCam(double alpha0, Rotation direction, double thetaDeg, ArmVector g);
// The profile row of an oscillating follower at `angle` (degrees) about the reference
// position `reference` (ArmReference's): Lift the swing in degrees, Vel per degree, X and Y
// the contact point in the listing's frame, Pressure ArmPressureAngle; R the cam centre to the
// roller centre (a flat face: to the contact point).
ContourPoint ArmPointAbout(const CLobrix& cam, const CamProfile& reference, double angle,
                           const Motion& m);
// A point of the ground frame above as the picture shows it (y up, cam centre at the origin):
// mirrored in x for a counter-clockwise cam, as the cam itself is drawn.
inline ArmVector InPicture(const CLobrix& cam, ArmVector g) {
    return {Sign(cam.Direction) * g.x, g.y};
}
