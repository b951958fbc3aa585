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
