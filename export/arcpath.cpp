// The segments of a path of lines and arcs, its area and its reverse: what the arc fitting,
// the writers, the G-code and the plate solid all read a path by.
#include "export/arcpath.h"

#include <cmath>

namespace cam_export {

std::size_t SegmentCount(const ArcPath& path) {
    const std::size_t n = path.Vertices.size();
    if (n < 2) return 0;
    return path.Closed ? n : n - 1;
}

ArcSegment SegmentOf(const ArcPath& path, std::size_t i) {
    const ArcVertex& a = path.Vertices[i];
    const ArcVertex& b = path.Vertices[(i + 1) % path.Vertices.size()];
    ArcSegment s{a.x, a.y, b.x, b.y, a.bulge};
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
    s.mx = mx;
    s.my = my;
    if (s.IsLine()) return s;
    // With the chord's half-length h and its left normal n: the centre lies h (1 - b^2) / 2b
    // along n from the chord's middle, the arc's middle h b against it.
    const double h = 0.5 * std::hypot(dx, dy);
    const double nx = -dy / (2 * h), ny = dx / (2 * h);
    const double b0 = a.bulge;
    const double d = h * (1 - b0 * b0) / (2 * b0);
    s.cx = mx + d * nx;
    s.cy = my + d * ny;
    s.radius = h * (1 + b0 * b0) / (2 * std::fabs(b0));
    s.sweep = 4 * std::atan(b0);
    s.mx = mx - h * b0 * nx;
    s.my = my - h * b0 * ny;
    return s;
}

double SignedArea(const ArcPath& path) {
    double area = 0.0;
    for (std::size_t i = 0; i < SegmentCount(path); ++i) {
        const ArcSegment s = SegmentOf(path, i);
        area += 0.5 * (s.x0 * s.y1 - s.x1 * s.y0);
        // The circular segment between chord and arc, on the side the sweep's sign says.
        if (!s.IsLine()) area += 0.5 * s.radius * s.radius * (s.sweep - std::sin(s.sweep));
    }
    return area;
}

// The same curve run the other way, from the same first vertex.
ArcPath Reversed(const ArcPath& p) {
    ArcPath r;
    r.Closed = p.Closed;
    const std::size_t n = p.Vertices.size();
    for (std::size_t k = 0; k < n; ++k) {
        const ArcVertex& v = p.Vertices[(n - k) % n];
        r.Vertices.push_back({v.x, v.y, -p.Vertices[(2 * n - k - 1) % n].bulge});
    }
    return r;
}

} // namespace cam_export
