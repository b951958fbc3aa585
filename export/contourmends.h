// The corners, lift steps and undercuts of a sampled contour put right: where the pitch
// curve's normal turns at once (a velocity step), where the follower is thrown along its
// line (a lift step), and a flat face's envelope cut back. Used by camshape.cpp.
#pragma once

#include "export/sampler.h"
#include "model/analysis.h"
#include "model/lobrix.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace cam_export {

// A flat face's outward unit normal in the cam frame: the line of motion turned by theta, or
// the normal of the face on an arm.
CurvePoint FaceNormalAt(const CLobrix& cam, double thetaDeg, const Motion& m);
// The face's distance from the cam centre along that normal, mm.
double FaceDistanceAt(const CLobrix& cam, const Motion& m);

// The outward unit normal of the contour. Roller and knife edge: the pitch curve's, found
// exactly as the step from the pitch point to the contact point of a roller of radius 1 on
// the same pitch curve. Flat face: the face's, the line of motion turned into the cam frame.
class ContourNormal {
  public:
    explicit ContourNormal(const CLobrix& cam) : cam_(cam) {
        unitRoller_.Follower = KindOf(FamilyOf(cam.Follower), false);
        unitRoller_.Direction = cam.Direction;
        unitRoller_.c = cam.c;
        unitRoller_.Arm = cam.Arm;
        unitRoller_.Profile.Y0 = cam.Profile.Y0;
        unitRoller_.Profile.Alpha0 = cam.Profile.Alpha0;
        unitRoller_.Profile.ArmRest = cam.Profile.ArmRest; // the same pitch curve
        unitRoller_.Rr = 1.0;
    }
    CurvePoint At(double thetaDeg, const Motion& m) const {
        if (IsFlatFace(cam_.Follower)) return FaceNormalAt(cam_, thetaDeg, m);
        const CurvePoint centre = PitchPointFor(cam_, thetaDeg, m);
        const CurvePoint unit = ContourPointFor(unitRoller_, thetaDeg, m);
        return {centre.x - unit.x, centre.y - unit.y};
    }

  private:
    const CLobrix& cam_;
    CLobrix unitRoller_; // only the fields the pitch geometry reads; nothing recomputed
};

// Where the velocity steps (the ends of a constant velocity) the pitch curve has a corner and
// its normal turns at once from one direction to another. A curve at a distance d along the
// normal (the contour -Rr, the cutter centre path rc - Rr) then either runs round the corner
// on an arc, on the side the corner opens to, or its two branches cross and end where they
// meet. As a function of the angle it only jumps there, so the sampler leaves a straight step
// across the corner that is put right here. A flat face needs nothing: its contact point
// slides along the one face line, which the step already is.
struct Corner {
    double theta;
    CurvePoint pitch;       // the corner point
    CurvePoint left, right; // outward unit normals before and after it
    bool convex;            // turning the way the contour runs
};

// The one-sided motions at every table point and at the start of the turn, where the table's
// end meets it.
struct Joint {
    double theta;
    Motion left, right;
};

std::vector<Joint> Joints(const CLobrix& cam);

// Steps smaller than this are rounding, not design.
constexpr double kStepLift = 1e-9; // mm

std::vector<Corner> PitchCorners(const CLobrix& cam);

// Where the lift itself steps the follower is thrown along its line of motion at one angle:
// the roller centre runs straight from one pitch point to the other.
struct LiftStep {
    double theta;
    CurvePoint from, to;      // pitch points before and after
    CurvePoint before, after; // outward unit normals of the pitch curve there
};

std::vector<LiftStep> LiftSteps(const CLobrix& cam);

// Puts every corner right in a closed polyline sampled at the distance d from the pitch
// curve. Each corner looks no further than its neighbours, so the work grows with the
// vertices and not with their square. False, with the size the mended polyline would have
// in `needed`, when that is more than `maxVertices`.
bool MendCorners(Polyline& p, const std::vector<Corner>& corners, double d, double tolerance,
                 std::size_t maxVertices, double& needed);

// Puts a lift step right in a contour sampled at the distance d = -Rr from the pitch curve,
// which leaves a straight chord across it: the roller about each of the two pitch points,
// turning from the pitch curve's normal to the normal of the straight run between them, and
// the run itself. Where these cut into the lands on either side, the loops that make are
// removed afterwards.
void MendStep(Polyline& p, const LiftStep& step, double d, Rotation rotation, double tolerance);

// A flat face thrown along its line of motion at one angle: the face at the lower of its two
// places cuts the land of the higher one back to where the land crosses it, and the contour
// runs along that face from there. u is the line of motion in the cam frame, F the face's
// distances from the centre before and after.
struct FaceStep {
    double theta;
    CurvePoint u;
    double before, after; // mm
};

std::vector<FaceStep> FaceSteps(const CLobrix& cam);

void MendFaceStep(Polyline& p, const FaceStep& step);

// A flat face leaves of the cam what every one of its places leaves: the intersection of the
// half-planes p . u(theta) <= F(theta), which is convex. Where an undercut makes the sampled
// envelope loop (the more wildly the steeper the design), that intersection over the
// sampled angles and the midpoints between them is the outline, each vertex where two
// neighbouring face lines meet: beyond the exact envelope by less than a chord of the
// tolerance strays inside it.
Polyline FaceIntersection(const CLobrix& cam, const Polyline& sampled);

} // namespace cam_export
