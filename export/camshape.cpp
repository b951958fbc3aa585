// Samples the exact geometry of model/analysis for the exports and refuses what cannot be
// made: no contour, a tolerance out of range, a cutter that would gouge.
#include "export/camshape.h"

#include "doc/cnumbers.h"
#include "model/analysis.h"
#include "model/lobrix.h"

#include <cmath>
#include <vector>

namespace cam_export {

namespace {

constexpr double DegToRad = 0.017453292519943295;

bool Finite(const CurvePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool AllFinite(const Polyline& p) {
    for (const Vertex& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

std::vector<double> TableAngles(const CLobrix& cam) {
    std::vector<double> angles;
    angles.reserve(cam.LiftTable.size());
    for (const LiftPoint& p : cam.LiftTable)
        angles.push_back(p.Angle);
    return angles;
}

// The cutter centre: the contour point moved by the cutter radius along the outward normal.
// Roller and knife edge: the contour's normal is the pitch curve's, found exactly as the step
// from the pitch point to the contact point of a roller of radius 1 on the same pitch curve.
// Flat face: the normal is the face's, the follower's line of motion turned into the cam frame.
class CutterPath {
  public:
    CutterPath(const CLobrix& cam, double radius) : cam_(cam), radius_(radius) {
        unitRoller_.Follower = RollerOrKnife;
        unitRoller_.Direction = cam.Direction;
        unitRoller_.c = cam.c;
        unitRoller_.Y0 = cam.Y0;
        unitRoller_.Alpha0 = cam.Alpha0;
        unitRoller_.Rr = 1.0;
    }
    CurvePoint At(double thetaDeg) const {
        const Motion m = cam_.MotionAt(thetaDeg);
        const CurvePoint p = ContourPointFor(cam_, thetaDeg, m);
        double nx, ny;
        if (cam_.Follower != RollerOrKnife) {
            const double t = thetaDeg * DegToRad;
            nx = std::cos(t);
            ny = cam_.Direction * std::sin(t);
        } else {
            const CurvePoint centre = PitchPointFor(cam_, thetaDeg, m);
            const CurvePoint unit = ContourPointFor(unitRoller_, thetaDeg, m);
            nx = centre.x - unit.x;
            ny = centre.y - unit.y;
        }
        return {p.x + radius_ * nx, p.y + radius_ * ny};
    }

  private:
    const CLobrix& cam_;
    double radius_;
    CLobrix unitRoller_; // only the fields the pitch geometry reads; nothing recomputed
};

struct ConcaveRadius {
    bool found = false;
    double radius = 0.0; // mm, > 0
    double at = 0.0;     // degrees
};

// The smallest concave contour radius met at the contour's vertices and chord midpoints: the
// sampler puts vertices close together exactly where the contour bends sharply, so the
// tightest concave stretch is among them.
ConcaveRadius SmallestConcaveRadius(const CLobrix& cam, const Polyline& contour) {
    ConcaveRadius best;
    auto consider = [&](double t) {
        const double r = ContourRadiusAt(cam, t);
        if (!(r <= 0) || IsInfinite(r) || (r == 0 && !std::signbit(r))) return;
        if (!best.found || -r < best.radius) best = {true, -r, t};
    };
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const double next = i + 1 < contour.size() ? contour[i + 1].theta : 360.0;
        consider(contour[i].theta);
        consider(0.5 * (contour[i].theta + next));
    }
    return best;
}

CurveFn AsCurve(std::function<CurvePoint(double)> f) {
    return [f = std::move(f)](double t) {
        const CurvePoint p = f(t);
        return Vertex{t, p.x, p.y};
    };
}

} // namespace

ShapeError BuildCamShape(const CLobrix& cam, const ExportOptions& options, CamShape& shape) {
    shape = CamShape{};
    ShapeError error;
    if (!(options.Tolerance >= MinTolerance && options.Tolerance <= MaxTolerance)) {
        error.kind = ShapeError::BadTolerance;
        return error;
    }
    if (!(options.CutterRadius >= 0) || !std::isfinite(options.CutterRadius)) {
        error.kind = ShapeError::BadCutter;
        return error;
    }
    if (cam.LiftTable.empty()) {
        error.kind = ShapeError::NoTable;
        return error;
    }
    const bool hasPitch = cam.Follower == RollerOrKnife;
    if (!Finite(ContourPointAt(cam, 0.0)) || (hasPitch && !Finite(PitchPointAt(cam, 0.0)))) {
        error.kind = ShapeError::NoContour;
        return error;
    }

    const std::vector<double> breaks = TableAngles(cam);
    CamShape s;
    s.BaseRadius = cam.Rg;
    s.Contour = SampleClosed(AsCurve([&cam](double t) { return ContourPointAt(cam, t); }), breaks,
                             options.Tolerance);
    if (hasPitch)
        s.Pitch = SampleClosed(AsCurve([&cam](double t) { return PitchPointAt(cam, t); }), breaks,
                               options.Tolerance);
    if (!AllFinite(s.Contour) || !AllFinite(s.Pitch)) {
        error.kind = ShapeError::NoContour;
        return error;
    }

    if (options.CutterRadius > 0) {
        const ConcaveRadius concave = SmallestConcaveRadius(cam, s.Contour);
        if (concave.found && options.CutterRadius > concave.radius) {
            error.kind = ShapeError::CutterTooLarge;
            error.CutterRadius = options.CutterRadius;
            error.ConcaveRadius = concave.radius;
            error.ConcaveAt = concave.at;
            return error;
        }
        const CutterPath cutter(cam, options.CutterRadius);
        s.Cutter = SampleClosed(AsCurve([&cutter](double t) { return cutter.At(t); }), breaks,
                                options.Tolerance);
        if (!AllFinite(s.Cutter)) {
            error.kind = ShapeError::NoContour;
            return error;
        }
    }
    shape = std::move(s);
    return error;
}

std::string DescribeError(const ShapeError& e) {
    switch (e.kind) {
    case ShapeError::None:
        return {};
    case ShapeError::NoTable:
        return "the cam has no displacement table, so there is no contour to export";
    case ShapeError::NoContour:
        return "the design has no contour (the offset is at or beyond Rg + Rr)";
    case ShapeError::BadTolerance:
        return "the tolerance must lie between " + cnum::General(MinTolerance) + " mm and " +
               cnum::General(MaxTolerance) + " mm";
    case ShapeError::BadCutter:
        return "the cutter radius must be a number of at least 0 mm";
    case ShapeError::CutterTooLarge:
        return "the cutter radius " + cnum::General(e.CutterRadius) +
               " mm is larger than the smallest concave contour radius " +
               cnum::Fixed(e.ConcaveRadius, 4) + " mm (at " + cnum::Fixed(e.ConcaveAt, 3) +
               " deg): the cutter would gouge the cam";
    }
    return {};
}

} // namespace cam_export
