// Adaptive sampling of a closed curve given as a function of the cam angle: vertices lie
// on the curve, every break angle is a vertex, and no chord strays from the curve by more
// than the tolerance.
#pragma once

#include <cstddef>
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

// The most vertices one curve may have: a cam of 10 m at the finest tolerance needs a few
// hundred thousand, while a damaged file could otherwise ask for hundreds of millions.
inline constexpr std::size_t MaxCurveVertices = 2'000'000;

// How many vertices a curve may have, and, when it needed more, how far it got.
struct VertexBudget {
    std::size_t maxVertices = MaxCurveVertices;
    double reachedDeg = 360.0; // the angle sampled when the budget ran out
};

// Distance of p from the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);

// `breaks` are angles in degrees that must be vertices (values outside [0, 360) are
// ignored; 0 is always one). `tolerance` in mm, > 0. A curve that needs more vertices than
// the budget (MaxCurveVertices without one) is given up as soon as it has them and comes
// back empty.
Polyline SampleClosed(const CurveFn& f, std::vector<double> breaks, double tolerance,
                      VertexBudget* budget = nullptr);

} // namespace cam_export
