// The whole-turn design check: pressure angle, radii of curvature, undercut, face width, the
// laws' peaks per interval, the jumps at the table points and the table's own faults. Every
// value comes from the laws at any angle (a grid of at most 0.01 degrees, every table point,
// extremes refined to 0.001 degrees), never from the profile rows. Angles in degrees, lengths
// in mm; the cam as Compute left it.
#pragma once

#include "model/lobrix.h"

#include <optional>
#include <vector>

namespace platform {
class Profile;
}

// Settings of the profile's section Check.
struct CheckSettings {
    double PressureLimit = 30.0; // degrees, in (0, 90)
};
void LoadCheckSettings(platform::Profile& profile, CheckSettings& s);
void SaveCheckSettings(platform::Profile& profile, const CheckSettings& s);
bool ValidPressureLimit(double degrees);

struct AngleValue {
    double value, at; // at in degrees on [0, 360)
};

// from > to: the range runs on through 0 degrees.
struct AngleRange {
    double from, to;
};

enum class CheckCode {
    Undercut,
    PressureAngle,
    LiftStep,
    Unsorted,
    UnknownLaw,
    NoContour,
    ShortDwell,
    Jump,
    DynamicsBlock,
    NoTable
};

// What each code fills in (row: index into LiftTable):
//   Undercut, PressureAngle: the ranges are the report's; value = the pressure limit.
//   LiftStep: row -1, the turn's end: from = lift at 0 degrees, to = lift at 360 degrees.
//     Otherwise an interval too short to move over (TooShortToMove) that changes the lift:
//     row (its end point); from, to = its angles; value = the step at `to`, mm (after minus
//     before).
//   Unsorted: row; from = the angle before it (0 for the first row), to = its angle.
//   UnknownLaw: row; value = the law code.
//   NoContour: value = |c|, to = Rg + Rr.
//   ShortDwell: row (the dwell's end point); from, to = the dwell's angles; value = step.
//   Jump: the report's dynamics name the ranges; value = the jump speed in rpm, to = the
//     cam's speed in rpm.
//   DynamicsBlock: the file's dynamics could not be read; none are computed.
//   NoTable: the displacement table is empty: there is no motion to check.
struct CheckWarning {
    CheckCode code;
    int row = -1;
    double from = 0.0, to = 0.0, value = 0.0;
};

// Peaks per degree (mm/deg, mm/deg^2, mm/deg^3) and per second at the cam's speed;
// InfiniteMark where the law itself is infinite (the ends of a constant velocity, the
// middle of a constant acceleration).
struct SegmentCheck {
    double from, to;
    LawCode law;
    double liftFrom, liftTo;
    double peakVelocity, peakAcceleration, peakJerk;
    double peakVelocityPerSec, peakAccelerationPerSec, peakJerkPerSec;
};

// Right limit minus left limit across a table point: mm/deg and mm/deg^2; a velocity jump
// makes the acceleration jump infinite (+-InfiniteMark, with the velocity jump's sign). The
// lift's jump in mm: a step at the turn's end or after an interval too short to move over.
struct JointCheck {
    double at;
    double velocityJump, accelerationJump;
    bool infinite;
    double liftJump = 0.0;
};

// The follower's dynamics over the turn at the cam's speed: forces in N, torques in N m,
// speeds in rpm. Infinite values (a velocity step, the pulses of a constant velocity) are
// +-InfiniteMark.
struct DynamicsReport {
    double naturalFrequency = 0.0; // Hz
    AngleValue minContactForce{0.0, 0.0};
    std::vector<AngleRange> jump;       // where the contact force is <= 0
    std::optional<double> jumpSpeedRpm; // empty: no speed makes the follower jump
    AngleValue maxTorque{0.0, 0.0};     // the torque of largest magnitude, with its sign
    double meanTorque = 0.0;
    // For no jump at this speed with a safety factor of 1.5: the largest PreloadNeededAt over
    // the turn, refined like the other extremes; at least 0.
    double preloadNeeded = 0.0;
};

// The dynamics of the cam as Compute left it with the given values (which must be valid),
// on the design check's grid.
DynamicsReport RunDynamics(const CLobrix& cam, const FollowerDynamics& d);

struct CheckReport {
    FollowerKind follower = FollowerKind::RollerOrKnife;
    bool knife = false;
    bool hasContour = true;
    double speed = 0.0; // degrees per second, for the per-second peaks
    double pressureLimit = 30.0;
    std::optional<AngleValue> pressureMax, pressureMin;
    std::vector<AngleRange> pressureExceeded;
    std::optional<AngleValue> pitchRadiusMin;   // smallest convex pitch radius
    std::optional<AngleValue> contourRadiusMin; // smallest contour radius where the pitch
                                                // curve is convex (flat face: everywhere)
    std::optional<AngleValue> concaveRadiusMin; // smallest concave contour radius, as a
                                                // positive length (it bounds the cutter)
    std::vector<AngleRange> undercut;
    std::optional<Range> faceWidth; // flat face: smallest and largest y' in mm
    std::vector<SegmentCheck> segments;
    std::vector<JointCheck> joints;
    std::optional<DynamicsReport> dynamics; // with the design's dynamics only
    std::vector<CheckWarning> warnings;

    bool ok() const { return warnings.empty(); }
    bool Has(CheckCode code) const;
};

CheckReport RunCheck(const CLobrix& cam, double pressureLimitDeg);
