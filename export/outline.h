// What a cutter actually leaves of a sampled outline: the loops an undercut, a corner or a
// lift step make in an offset curve removed, and the path of a cutter's centre round an
// outline with corners. Clipper does the polygon work on a 1e-9 mm grid; the vertices it
// keeps are given back exactly as they came in.
#pragma once

#include "export/sampler.h"

namespace cam_export {

// The boundary of the region the closed polyline winds round in its own sense (counter-
// clockwise or clockwise, by its signed area), in that sense and starting at the earliest
// input vertex it keeps: a polyline without self-intersections comes back as it is. Of
// several separate regions the largest is kept. A vertex made where two edges cross takes
// the angle of the vertex before it.
Polyline RemoveLoops(const Polyline& p);

// The closed path at `distance` (mm, > 0) outside a simple closed polyline: each edge moved
// out, each outward corner rounded by an arc whose chords stay within `tolerance` (mm), and
// where the moved edges cross (a concave stretch tighter than `distance`) the loops removed.
// In the polyline's sense. Its vertices belong to no one cam angle: their theta is 0.
Polyline OffsetOutline(const Polyline& p, double distance, double tolerance);

} // namespace cam_export
