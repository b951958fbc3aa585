// Adaptive sampling of a closed curve given as a function of the cam angle: vertices lie
// on the curve, every break angle is a vertex, and no chord strays from the curve by more
// than the tolerance.
#pragma once

#include <functional>
#include <vector>

namespace cam_export {

struct Vertex {
    double theta; // degrees, in [0, 360)
    double x, y;  // mm
};

// Vertices in increasing angle; the closing vertex at 360 degrees is the first one and is
// not repeated.
using Polyline = std::vector<Vertex>;

// The curve at an angle in degrees; theta runs over [0, 360] and f(360) closes on f(0).
using CurveFn = std::function<Vertex(double thetaDeg)>;

// Largest angle a chord may span whatever the tolerance says, so that a wiggle between two
// points that happen to lie on one line cannot hide.
inline constexpr double MaxChordSpanDeg = 2.0;
// Below this span a chord is accepted as it is (a step in the curve cannot be met).
inline constexpr double MinChordSpanDeg = 1e-6;

// Distance of p from the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);

// `breaks` are angles in degrees that must be vertices (values outside [0, 360) are
// ignored; 0 is always one). `tolerance` in mm, > 0.
Polyline SampleClosed(const CurveFn& f, std::vector<double> breaks, double tolerance);

} // namespace cam_export
