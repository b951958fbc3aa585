// The follower's kind and the cam's sense of rotation. The cam file has codes for neither: a
// negative roller radius marks a flat face, a flag 0 or 1 the sense (doc/camfile.cpp).
#pragma once

// A roller, or a knife edge when its radius is 0; or a flat face square to the line of motion.
enum class FollowerKind { RollerOrKnife, FlatFaced };

// As the cam turns on the screen.
enum class Rotation { Clockwise, CounterClockwise };

// +1 clockwise, -1 counter-clockwise: the factor that mirrors the offset and the contour's y
// between the two senses.
constexpr double Sign(Rotation r) {
    return r == Rotation::Clockwise ? 1.0 : -1.0;
}
