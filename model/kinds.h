// The follower's kind and the cam's sense of rotation. The cam file's parameter line has codes
// for neither: a negative roller radius marks a flat face, a flag 0 or 1 the sense; an
// oscillating follower is named by the file's [Follower] block (doc/block_follower.cpp).
#pragma once

// The follower's family and face in one: every place that asks "which follower?" asks this.
// Translating: a roller (a knife edge when its radius is 0) or a flat face square to the line
// of motion. Oscillating: the same two faces on an arm swinging about a fixed pivot.
enum class FollowerKind { RollerOrKnife, FlatFaced, OscillatingRoller, OscillatingFlat };

// A follower moving along a straight line, or swinging on an arm.
enum class FollowerFamily { Translating, Oscillating };

constexpr FollowerFamily FamilyOf(FollowerKind k) {
    return k == FollowerKind::OscillatingRoller || k == FollowerKind::OscillatingFlat
               ? FollowerFamily::Oscillating
               : FollowerFamily::Translating;
}
constexpr bool IsOscillating(FollowerKind k) {
    return FamilyOf(k) == FollowerFamily::Oscillating;
}
// A flat face of either family.
constexpr bool IsFlatFace(FollowerKind k) {
    return k == FollowerKind::FlatFaced || k == FollowerKind::OscillatingFlat;
}
// A roller or knife edge of either family: the follower has a pitch curve.
constexpr bool IsRoller(FollowerKind k) {
    return !IsFlatFace(k);
}
constexpr FollowerKind KindOf(FollowerFamily family, bool flatFace) {
    if (family == FollowerFamily::Oscillating)
        return flatFace ? FollowerKind::OscillatingFlat : FollowerKind::OscillatingRoller;
    return flatFace ? FollowerKind::FlatFaced : FollowerKind::RollerOrKnife;
}

// As the cam turns on the screen.
enum class Rotation { Clockwise, CounterClockwise };

// +1 clockwise, -1 counter-clockwise: the factor that mirrors the offset and the contour's y
// between the two senses.
constexpr double Sign(Rotation r) {
    return r == Rotation::Clockwise ? 1.0 : -1.0;
}
