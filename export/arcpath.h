// A curve of lines and circular arcs as DXF's LWPOLYLINE carries it: each vertex with the
// bulge of the segment that leaves it, tan(sweep / 4) of the arc's signed sweep (positive
// counter-clockwise, 0 a line). Cam centre at the origin, mm, the listing's x and y.
#pragma once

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

} // namespace cam_export
