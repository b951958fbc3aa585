// Reading a cam text file with a note of the first place where it departs from what the
// program writes. ReadText takes such files all the same, as it always has; a script
// that turns a file into numbers wants to be told instead. And the part of a design the
// file stores, which the undo history keeps.
#pragma once

#include "model/lobrix.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Archive;
}

// What a cam file holds of a design, but for the angle, which turns with the animation: the
// parameters, speed, link length, colours, the displacement table with the step its listing
// is computed at, the dynamics, the stress inputs and the plate. A change of any of them is a
// change of the design.
struct StoredDesign {
    double Rg = 0.0, Rr = 0.0, c = 0.0;
    FollowerKind Follower = FollowerKind::RollerOrKnife;
    Rotation Direction = Rotation::Clockwise;
    double Speed = 0.0; // degrees per second
    double LinkLen = 0.0;
    std::array<int, 6> Color{};
    double CalcStep = 0.0;
    std::vector<LiftPoint> LiftTable;
    std::optional<FollowerDynamics> Dynamics;
    bool DynamicsDamaged = false;
    StressDesign Stress;
    FollowerArm Arm;
    bool FollowerDamaged = false;
    std::optional<CamPlate> Plate;

    static StoredDesign Of(const CLobrix& model);
    // Sets these fields of the model, the table closed as CloseTurn closes it; its computed
    // profile is left to Compute.
    void ApplyTo(CLobrix& model) const;
    // Bit for bit, so that a NaN read from a file equals itself and -0 is not 0.
    bool operator==(const StoredDesign& other) const;
};

struct CamTextProblem {
    enum Kind {
        None,
        NoHeader,      // line 1 is missing or does not start with the word "Lobrix"
        LineMissing,   // the file ends before `line`
        NotANumber,    // value number `value` of `line` does not parse
        ValueMissing,  // `line` ends before value number `value`
        NotFinite,     // value number `value` of `line` is NaN or infinite
        NegativeCount, // the row count of line 3 is below 0
        LineTooLong,   // `line` is longer than any cam file holds (Archive::kMaxLineLength)
    };
    Kind kind = None;
    int line = 0;  // from 1
    int value = 0; // from 1, the position of the value on its line
    int count = 0; // the row count of line 3, once read
    // Why the [Follower] block could not be used, in English: the file reads all the same, as
    // a translating follower (CLobrix::FollowerDamaged).
    std::string follower;
};

// CLobrix::ReadText, noting the first problem in `problem` when that is not null. Returns
// what ReadText returns: a file can read successfully and still have a problem.
bool ReadCamText(CLobrix& model, platform::Archive& ar, CamTextProblem* problem);
