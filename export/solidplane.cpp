// The plate in the plane: its outlines' segments, the contour taken from the export's shape,
// the bore with its keyway, and every refusal found before a solid is made.
#include "export/solidplane.h"

#include "base/cnumbers.h"
#include "export/sampler.h"
#include "export/solid.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace cam_export {

ArcPath Rotated(const ArcPath& path, double cosA, double sinA) {
    ArcPath r = path;
    for (ArcVertex& v : r.Vertices) {
        const double x = v.x, y = v.y;
        v.x = cosA * x - sinA * y;
        v.y = sinA * x + cosA * y;
    }
    return r;
}

namespace {

// Whether the direction from the arc's centre to (px, py) lies within its sweep.
bool WithinSweep(const ArcSegment& s, double px, double py) {
    const double start = std::atan2(s.y0 - s.cy, s.x0 - s.cx);
    double t = std::atan2(py - s.cy, px - s.cx) - start;
    if (s.sweep < 0) t = -t;
    t = std::fmod(t, 2 * std::numbers::pi);
    if (t < 0) t += 2 * std::numbers::pi;
    return t <= std::fabs(s.sweep);
}

// The closest the path comes to the origin.
double NearestRadius(const ArcPath& path) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < SegmentCount(path); ++i) {
        const ArcSegment s = SegmentOf(path, i);
        double d = std::min(std::hypot(s.x0, s.y0), std::hypot(s.x1, s.y1));
        if (s.IsLine())
            d = DistanceToSegment(0, 0, s.x0, s.y0, s.x1, s.y1);
        else if (WithinSweep(s, -s.cx, -s.cy))
            d = std::min(d, std::fabs(std::hypot(s.cx, s.cy) - s.radius));
        nearest = std::min(nearest, d);
    }
    return nearest;
}

// The nearest x > 0 at which the path crosses the strip |y| <= w (the path in the keyway's
// frame, its reference along +x).
double NearestInStrip(const ArcPath& path, double w) {
    double nearest = std::numeric_limits<double>::infinity();
    auto take = [&](double x, double y) {
        if (x > 0 && std::fabs(y) <= w) nearest = std::min(nearest, x);
    };
    for (std::size_t i = 0; i < SegmentCount(path); ++i) {
        const ArcSegment s = SegmentOf(path, i);
        take(s.x0, s.y0);
        take(s.x1, s.y1);
        if (s.IsLine()) {
            // Where the segment crosses the strip's edges.
            for (double edge : {-w, w}) {
                const double dy = s.y1 - s.y0;
                if (dy == 0) continue;
                const double t = (edge - s.y0) / dy;
                if (t >= 0 && t <= 1) take(s.x0 + t * (s.x1 - s.x0), edge);
            }
            continue;
        }
        for (double edge : {-w, w}) {
            const double dy = edge - s.cy;
            if (std::fabs(dy) > s.radius) continue;
            const double dx = std::sqrt(s.radius * s.radius - dy * dy);
            for (double x : {s.cx - dx, s.cx + dx})
                if (WithinSweep(s, x, edge)) take(x, edge);
        }
        // The arc's point of least x, when the strip holds it.
        if (WithinSweep(s, s.cx - s.radius, s.cy)) take(s.cx - s.radius, s.cy);
    }
    return nearest;
}

} // namespace

ArcPath CircleOutline(double r) {
    return {{{r, 0.0, 1.0}, {-r, 0.0, 1.0}}, true};
}

std::optional<SolidFormat> SolidFormatOfFileName(const std::string& fileName) {
    const std::string ext = platform::LowerExtensionOf(fileName);
    if (ext == "stp" || ext == "step") return SolidFormat::Step;
    if (ext == "stl") return SolidFormat::Stl;
    return {};
}

ArcPath PlateOutline(const CamShape& shape) {
    // The biarcs, so the solid's edges are the DXF's arcs; the chords where none were fitted.
    if (!shape.ContourArcs.Vertices.empty()) return shape.ContourArcs;
    ArcPath path;
    path.Vertices.reserve(shape.Contour.size());
    for (const Vertex& v : shape.Contour)
        path.Vertices.push_back({v.x, v.y, 0.0});
    return path;
}

PlateError PreparePlate(const CLobrix& cam, const ExportOptions& options, const CamPlate& plate,
                        PlateLayout& layout) {
    layout = PlateLayout{};
    PlateError error;
    ExportOptions contourOnly = options;
    contourOnly.CutterRadius = 0.0; // the plate is the contour; a cutter path is no part of it
    contourOnly.Entities = DxfEntities::Bulges; // whatever the drawings carry
    CamShape shape;
    error.shape = BuildCamShape(cam, contourOnly, shape);
    if (error.shape.kind != ShapeError::None) {
        error.kind = PlateError::Shape;
        return error;
    }
    layout.Contour = PlateOutline(shape);
    layout.Undercut = shape.Undercut;
    const CurvePoint ref = ContourPointAt(cam, 0.0);
    const double len = std::hypot(ref.x, ref.y);
    if (len > 0) {
        layout.RefX = ref.x / len;
        layout.RefY = ref.y / len;
    }
    layout.Plate = plate;
    layout.Tolerance = options.Tolerance;
    return error;
}

PlateError CheckPlate(const PlateLayout& layout) {
    PlateError e;
    const CamPlate& p = layout.Plate;
    auto refuse = [&](PlateError::Kind kind, double value, double limit) {
        e.kind = kind;
        e.Value = value;
        e.Limit = limit;
        return e;
    };
    if (!ValidPlate(p) || !(layout.Tolerance > 0)) return refuse(PlateError::BadPlate, 0, 0);
    // Every wall keeps at least the tolerance, so no face of the solid degenerates.
    const double wall = layout.Tolerance;
    const double reach = NearestRadius(layout.Contour);
    const double r = 0.5 * p.Bore;
    if (r > 0 && r + wall > reach)
        return refuse(PlateError::BoreReachesContour, p.Bore, 2 * (reach - wall));
    double keyReach = r; // the farthest the bore and keyway reach from the centre
    if (p.KeywayWidth > 0) {
        if (!(p.KeywayWidth < p.Bore))
            return refuse(PlateError::KeywayNeedsBore, p.KeywayWidth, p.Bore);
        const double w = 0.5 * p.KeywayWidth;
        // The contour in the keyway's frame, the reference along +x.
        const ArcPath local = Rotated(layout.Contour, layout.RefX, -layout.RefY);
        const double deepest = NearestInStrip(local, w) - r - wall;
        if (p.KeywayDepth > deepest)
            return refuse(PlateError::KeywayTooDeep, p.KeywayDepth, std::max(deepest, 0.0));
        keyReach = std::hypot(r + p.KeywayDepth, w);
    }
    if (p.HubDiameter > 0) {
        if (p.HubDiameter < 2 * (keyReach + wall))
            return refuse(PlateError::HubTooSmall, p.HubDiameter, 2 * (keyReach + wall));
        if (0.5 * p.HubDiameter + wall > reach)
            return refuse(PlateError::HubReachesContour, p.HubDiameter, 2 * (reach - wall));
    }
    return e;
}

ArcPath BoreOutline(const PlateLayout& layout) {
    const CamPlate& p = layout.Plate;
    const double r = 0.5 * p.Bore;
    if (!(r > 0)) return {};
    if (!(p.KeywayWidth > 0)) return CircleOutline(r);
    // In the keyway's frame: from the slot's left side round the bore to its right side (two
    // arcs, as one bulge cannot sweep past half a turn), then out, across and back.
    const double w = 0.5 * p.KeywayWidth;
    const double a = std::sqrt(r * r - w * w);
    const double half = 0.5 * (2 * std::numbers::pi - 2 * std::asin(w / r)); // each arc's sweep
    const double b = std::tan(half / 4);
    const double far = r + p.KeywayDepth;
    const ArcPath local{{{a, w, b}, {-r, 0.0, b}, {a, -w, 0.0}, {far, -w, 0.0}, {far, w, 0.0}},
                        true};
    return Rotated(local, layout.RefX, layout.RefY);
}

std::string DescribePlateError(const PlateError& e) {
    auto mm = [](double v) { return cnum::Fixed(v, 3) + " mm"; };
    switch (e.kind) {
    case PlateError::None:
        return {};
    case PlateError::Shape:
        return DescribeError(e.shape);
    case PlateError::BadPlate:
        return "the plate needs a thickness above 0 mm, and every value at most " +
               cnum::General(MaxPlateSize) + " mm";
    case PlateError::BoreReachesContour:
        return "the bore of " + mm(e.Value) + " reaches the contour (at most " + mm(e.Limit) + ")";
    case PlateError::KeywayNeedsBore:
        return "the keyway of width " + mm(e.Value) + " needs a bore wider than it (bore " +
               mm(e.Limit) + ")";
    case PlateError::KeywayTooDeep:
        return "the keyway of depth " + mm(e.Value) + " is deeper than the material (at most " +
               mm(e.Limit) + ")";
    case PlateError::HubTooSmall:
        return "the hub of diameter " + mm(e.Value) +
               " does not hold the bore and keyway (at least " + mm(e.Limit) + ")";
    case PlateError::HubReachesContour:
        return "the hub of diameter " + mm(e.Value) + " reaches the contour (at most " +
               mm(e.Limit) + ")";
    case PlateError::ModelFailed:
        return "the solid modeller could not make a valid plate of this contour";
    case PlateError::ModuleMissing:
        return "the solid module could not be loaded: " + e.Reason;
    }
    return {};
}

} // namespace cam_export
