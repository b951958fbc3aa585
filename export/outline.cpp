// Loop removal and cutter offsets with Clipper: a union under the positive fill rule keeps
// what the outline winds round once in its own sense (an undercut's swallowtail and the
// overshoot of two crossing branches wind the other way), and Clipper's round-joined offset
// is the boundary of every point within the cutter radius.
#include "export/outline.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace cam_export {

namespace {

// Grid of 1e-9 mm, coarser only for outlines so large that Clipper's 62-bit range would not
// hold them.
double GridScale(const Polyline& p) {
    double largest = 1.0;
    for (const Vertex& v : p)
        largest = std::max({largest, std::fabs(v.x), std::fabs(v.y)});
    return std::min(1e9, 1e18 / largest);
}

ClipperLib::IntPoint OnGrid(const Vertex& v, double scale) {
    return {static_cast<ClipperLib::cInt>(std::llround(v.x * scale)),
            static_cast<ClipperLib::cInt>(std::llround(v.y * scale))};
}

double SignedArea(const Polyline& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vertex& a = p[i];
        const Vertex& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

// The largest counter-clockwise path of a Clipper result; holes wind clockwise.
const ClipperLib::Path* LargestOuter(const ClipperLib::Paths& paths) {
    const ClipperLib::Path* best = nullptr;
    double bestArea = 0;
    for (const ClipperLib::Path& q : paths) {
        const double a = ClipperLib::Area(q);
        if (a > bestArea) {
            bestArea = a;
            best = &q;
        }
    }
    return best;
}

struct GridKey {
    ClipperLib::cInt x, y;
    bool operator==(const GridKey&) const = default;
};
struct GridHash {
    std::size_t operator()(const GridKey& k) const {
        return std::hash<std::int64_t>()(k.x) * 1000003u ^ std::hash<std::int64_t>()(k.y);
    }
};

bool Crossing(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, Vertex& x) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    if (!(t >= 0 && t <= 1)) return false;
    x = {a.theta, a.x + t * rx, a.y + t * ry};
    return true;
}

} // namespace

Polyline RemoveLoops(const Polyline& p) {
    if (p.size() < 3) return p;
    const double scale = GridScale(p);
    // Counter-clockwise for Clipper; `order` maps its vertices back to ours.
    const bool ccw = SignedArea(p) > 0;
    const std::size_t n = p.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = ccw ? i : n - 1 - i;
    ClipperLib::Path in;
    in.reserve(n);
    std::unordered_map<GridKey, std::size_t, GridHash> where;
    for (std::size_t k = 0; k < n; ++k) {
        in.push_back(OnGrid(p[order[k]], scale));
        where.emplace(GridKey{in.back().X, in.back().Y}, k);
    }

    ClipperLib::Clipper clipper;
    clipper.PreserveCollinear(true);
    clipper.AddPath(in, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    if (!clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftPositive,
                         ClipperLib::pftPositive))
        return p;
    const ClipperLib::Path* outline = LargestOuter(out);
    if (!outline || (out.size() == 1 && outline->size() == n)) return p;

    // Back to our vertices; a point Clipper made is where two of our edges cross, found
    // again in full precision from the edges after the vertex before it and before the one
    // after it.
    const std::size_t m = outline->size();
    std::vector<long> from(m, -1); // position in Clipper's input, -1 for a crossing
    for (std::size_t i = 0; i < m; ++i) {
        const auto it = where.find(GridKey{(*outline)[i].X, (*outline)[i].Y});
        if (it != where.end()) from[i] = static_cast<long>(it->second);
    }
    auto ours = [&](long k) { return p[order[static_cast<std::size_t>(k) % n]]; };
    Polyline result;
    result.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        if (from[i] >= 0) {
            result.push_back(ours(from[i]));
            continue;
        }
        const long before = from[(i + m - 1) % m], after = from[(i + 1) % m];
        const Vertex& last = before >= 0 ? ours(before) : p.front();
        const Vertex onGrid{last.theta, (*outline)[i].X / scale, (*outline)[i].Y / scale};
        // The edges next to the kept vertices need not be the ones that cross (a crossing
        // may follow a crossing): then Clipper's point, within its grid, stands.
        Vertex x{};
        if (before < 0 || after < 0 ||
            !Crossing(ours(before), ours(before + 1), ours(after + static_cast<long>(n) - 1),
                      ours(after), x) ||
            std::hypot(x.x - onGrid.x, x.y - onGrid.y) > 4 / scale)
            x = onGrid;
        result.push_back(x);
    }
    if (!ccw) std::reverse(result.begin(), result.end());
    // Start where the input starts, or at the first of its vertices still there.
    std::size_t start = 0;
    long earliest = static_cast<long>(n);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = ccw ? i : m - 1 - i;
        if (from[i] < 0) continue;
        const long original = static_cast<long>(order[static_cast<std::size_t>(from[i])]);
        if (original < earliest) {
            earliest = original;
            start = j;
        }
    }
    std::rotate(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(start), result.end());
    return result;
}

Polyline OffsetOutline(const Polyline& p, double distance, double tolerance) {
    if (p.size() < 3) return {};
    const double scale = GridScale(p);
    const bool ccw = SignedArea(p) > 0;
    ClipperLib::Path in;
    in.reserve(p.size());
    for (const Vertex& v : p)
        in.push_back(OnGrid(v, scale));
    ClipperLib::ClipperOffset offset;
    // Clipper rounds the number of chords of each arc to the nearest whole number, which can
    // make a chord up to 1.5 times as long as its tolerance asks: 2.25 times the deviation.
    offset.ArcTolerance = 0.25 * tolerance * scale;
    offset.AddPath(in, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, distance * scale);
    const ClipperLib::Path* outline = LargestOuter(out);
    if (!outline) return {};
    Polyline result;
    result.reserve(outline->size());
    for (const ClipperLib::IntPoint& q : *outline)
        result.push_back({0.0, q.X / scale, q.Y / scale});
    if (!ccw) std::reverse(result.begin(), result.end());
    return result;
}

} // namespace cam_export
