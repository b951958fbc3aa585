// The whole-turn design check: pressure angle, radii of curvature, undercut, face width, the
// laws' peaks per interval, the jumps at the table points and the table's own faults. Every
// value comes from the laws at any angle (a grid of at most 0.01 degrees, every table point,
// extremes refined to 0.001 degrees), never from the profile rows. Angles in degrees, lengths
// in mm; the cam as Compute left it.
#pragma once

#include "model/lobrix.h"

#include <optional>
#include <variant>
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
    NoTable,
    FollowerBlock
};

// One finding of the check per type; each carries what its messages say. Rows are indices
// into LiftTable; angles in degrees, lengths in mm.
namespace finding {
// The report's undercut ranges.
struct Undercut {
    static constexpr CheckCode code = CheckCode::Undercut;
    std::vector<AngleRange> ranges;
};
// The report's limit and pressureExceeded ranges.
struct PressureAngle {
    static constexpr CheckCode code = CheckCode::PressureAngle;
    double limit; // degrees
    std::vector<AngleRange> ranges;
};
// An interval too short to move over (TooShortToMove) that changes the lift: the contour
// steps at its end.
struct LiftStep {
    static constexpr CheckCode code = CheckCode::LiftStep;
    int row; // its end point
    double from, to;
    double step; // mm, the lift after `to` minus the lift before
};
// The lift at the turn's end differs from the lift at 0 degrees.
struct TurnEndStep {
    static constexpr CheckCode code = CheckCode::LiftStep;
    double liftAt0, liftAt360; // mm
};
struct Unsorted {
    static constexpr CheckCode code = CheckCode::Unsorted;
    int row;
    double before; // the angle of the row before it, 0 for the first row
    double angle;
};
struct UnknownLaw {
    static constexpr CheckCode code = CheckCode::UnknownLaw;
    int row;
    int law; // the code as the table holds it
};
// The offset reaches the roller's centre circle: no contour exists.
struct NoContour {
    static constexpr CheckCode code = CheckCode::NoContour;
    double offset; // |c|, mm
    double reach;  // Rg + Rr, mm
};
// A dwell shorter than the listing's step leaves no row inside it.
struct ShortDwell {
    static constexpr CheckCode code = CheckCode::ShortDwell;
    int row; // the dwell's end point
    double from, to;
    double step; // the calculation step, degrees
};
// The follower leaves the cam at the cam's speed: the report's dynamics jump ranges (empty
// when only the jump speed is below the cam's speed).
struct Jump {
    static constexpr CheckCode code = CheckCode::Jump;
    std::vector<AngleRange> ranges;
    std::optional<double> speedRpm; // empty: no speed makes the follower jump
    double camRpm;
};
// The file's dynamics could not be read; none are computed.
struct DynamicsBlock {
    static constexpr CheckCode code = CheckCode::DynamicsBlock;
};
// The file's [Follower] block could not be used: the design opened as a translating follower.
struct FollowerBlock {
    static constexpr CheckCode code = CheckCode::FollowerBlock;
};
// The displacement table is empty: there is no motion to check.
struct NoTable {
    static constexpr CheckCode code = CheckCode::NoTable;
};
} // namespace finding

using CheckWarning =
    std::variant<finding::Undercut, finding::PressureAngle, finding::LiftStep, finding::TurnEndStep,
                 finding::Unsorted, finding::UnknownLaw, finding::NoContour, finding::ShortDwell,
                 finding::Jump, finding::DynamicsBlock, finding::NoTable, finding::FollowerBlock>;

inline CheckCode CodeOf(const CheckWarning& w) {
    return std::visit([](const auto& f) { return f.code; }, w);
}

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
    // Flat face: the contact point's smallest and largest place along the face in mm, y' from
    // the line of motion (translating) or from the pivot's foot toward the cam (an arm).
    std::optional<Range> faceWidth;
    std::vector<SegmentCheck> segments;
    std::vector<JointCheck> joints;
    std::optional<DynamicsReport> dynamics; // with the design's dynamics only
    std::vector<CheckWarning> warnings;

    bool ok() const { return warnings.empty(); }
    bool Has(CheckCode code) const;
};

CheckReport RunCheck(const CLobrix& cam, double pressureLimitDeg);
