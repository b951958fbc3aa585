// A curve of lines and circular arcs as DXF's LWPOLYLINE carries it: each vertex with the
// bulge of the segment that leaves it, tan(sweep / 4) of the arc's signed sweep (positive
// counter-clockwise, 0 a line). Cam centre at the origin, mm, the listing's x and y.
#pragma once

#include <cstddef>
#include <vector>

namespace cam_export {

struct ArcVertex {
    double x = 0.0, y = 0.0; // mm
    double bulge = 0.0;      // of the segment to the next vertex
};

struct ArcPath {
    std::vector<ArcVertex> Vertices;
    bool Closed = true; // the last vertex's segment returns to the first
};

// One segment of a path: a line (bulge 0) or a circular arc.
struct ArcSegment {
    double x0, y0, x1, y1; // mm, from and to
    double bulge;
    bool IsLine() const { return bulge == 0.0; }
    // Arcs of SegmentOf only: centre, radius (mm) and signed sweep (radians, counter-clockwise
    // positive); and the point halfway along, on the line or the arc.
    double cx = 0.0, cy = 0.0, radius = 0.0, sweep = 0.0;
    double mx = 0.0, my = 0.0;
    // The point at the fraction t of the way along.
    void PointAt(double t, double& x, double& y) const;
    // Centre and radius of the arc; false for a line.
    bool Circle(double& cx, double& cy, double& r) const;
    double DistanceTo(double px, double py) const;
};

// Segment i of `path` (i < SegmentCount), from vertex i to the next.
std::size_t SegmentCount(const ArcPath& path);
ArcSegment SegmentOf(const ArcPath& path, std::size_t i);
// The area the closed path encloses: positive counter-clockwise (mm^2).
double SignedArea(const ArcPath& path);
// The same curve run the other way, from the same first vertex.
ArcPath Reversed(const ArcPath& path);

} // namespace cam_export
