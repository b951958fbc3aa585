// The units the windows show a lift and its derivatives in: mm, per degree of cam angle and
// per second for a translating follower; an oscillating follower's swing in degrees.
#pragma once

#include "model/kinds.h"

struct ShownLiftUnits {
    const char* lift;
    const char* velocity;     // per degree of cam angle
    const char* acceleration; // per degree squared
    const char* jerk;         // per degree cubed
    const char* velocityPerSec;
    const char* accelerationPerSec;
    const char* jerkPerSec;
};

inline ShownLiftUnits ShownUnitsOf(FollowerKind kind) {
    if (IsOscillating(kind))
        return {"°", "deg/deg", "deg/deg²", "deg/deg³", "deg/s", "deg/s²", "deg/s³"};
    return {"mm", "mm/°", "mm/°²", "mm/°³", "mm/s", "mm/s²", "mm/s³"};
}
