// The plane geometry of the plate's outlines, shared by its checks and its solid: each segment
// of an ArcPath as a line or a circular arc, and the outline's sense of turning.
#pragma once

#include "export/arcpath.h"

#include <cstddef>

namespace cam_export {

struct ArcSegment {
    double x0, y0, x1, y1; // mm, from and to
    double bulge;
    bool IsLine() const { return bulge == 0.0; }
    // Arcs only: centre, radius (mm) and signed sweep (radians, counter-clockwise positive).
    double cx = 0.0, cy = 0.0, radius = 0.0, sweep = 0.0;
    // The point halfway along, on the line or the arc.
    double mx = 0.0, my = 0.0;
};

// Segment i of `path` (i < SegmentCount), from vertex i to the next.
std::size_t SegmentCount(const ArcPath& path);
ArcSegment SegmentOf(const ArcPath& path, std::size_t i);

// The area the closed path encloses: positive counter-clockwise (mm^2).
double SignedArea(const ArcPath& path);
// The same curve run the other way.
ArcPath Reversed(const ArcPath& path);
// A circle of radius r about the origin, counter-clockwise, as two half-turn arcs.
ArcPath CircleOutline(double r);
// Turned by the angle whose cosine and sine are given, about the origin.
ArcPath Rotated(const ArcPath& path, double cosA, double sinA);

} // namespace cam_export
