// Revolutions per minute, the speed the profile's rpm, the display dialog and lobrix-cli
// show, to and from the model's degrees per second and the dynamics' radians per second.
// Every conversion to or from rpm is here.
#pragma once

#include <numbers>

// 360 degrees in 60 seconds.
inline constexpr double kDegPerSecPerRpm = 360.0 / 60.0;

inline constexpr double DegPerSecFromRpm(double rpm) {
    return rpm * kDegPerSecPerRpm;
}

// A division, not a product with 1/6 rounded to a double: that product is one bit off for
// about a third of all speeds (7.199999999999999 deg/s, 1.2 rpm as the dialog stores it,
// would come back as 1.1999999999999997).
inline constexpr double RpmFromDegPerSec(double degPerSec) {
    return degPerSec / kDegPerSecPerRpm;
}

inline constexpr double RadPerSecToRpm(double omega) {
    return omega * 60 / (2 * std::numbers::pi);
}
