// Samples the exact geometry of model/analysis for the exports and refuses what cannot be
// made: no contour, a tolerance out of range, a cutter that would gouge.
#include "export/camshape.h"

#include "base/cnumbers.h"
#include "model/analysis.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace cam_export {

namespace {

bool Finite(const CurvePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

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

// The outward unit normal of the contour. Roller and knife edge: the pitch curve's, found
// exactly as the step from the pitch point to the contact point of a roller of radius 1 on
// the same pitch curve. Flat face: the face's, the line of motion turned into the cam frame.
class ContourNormal {
  public:
    explicit ContourNormal(const CLobrix& cam) : cam_(cam) {
        unitRoller_.Follower = RollerOrKnife;
        unitRoller_.Direction = cam.Direction;
        unitRoller_.c = cam.c;
        unitRoller_.Y0 = cam.Y0;
        unitRoller_.Alpha0 = cam.Alpha0;
        unitRoller_.Rr = 1.0;
    }
    CurvePoint At(double thetaDeg, const Motion& m) const {
        if (cam_.Follower != RollerOrKnife) {
            const double t = thetaDeg * DegToRad;
            return {std::cos(t), cam_.Direction * std::sin(t)};
        }
        const CurvePoint centre = PitchPointFor(cam_, thetaDeg, m);
        const CurvePoint unit = ContourPointFor(unitRoller_, thetaDeg, m);
        return {centre.x - unit.x, centre.y - unit.y};
    }

  private:
    const CLobrix& cam_;
    CLobrix unitRoller_; // only the fields the pitch geometry reads; nothing recomputed
};

// The cutter centre: the contour point moved by the cutter radius along the outward normal.
class CutterPath {
  public:
    CutterPath(const CLobrix& cam, double radius) : cam_(cam), radius_(radius), normal_(cam) {}
    CurvePoint At(double thetaDeg) const {
        const Motion m = cam_.MotionAt(thetaDeg);
        const CurvePoint p = ContourPointFor(cam_, thetaDeg, m);
        const CurvePoint n = normal_.At(thetaDeg, m);
        return {p.x + radius_ * n.x, p.y + radius_ * n.y};
    }

  private:
    const CLobrix& cam_;
    double radius_;
    ContourNormal normal_;
};

// Where the velocity steps (the ends of a constant velocity) the pitch curve has a corner and
// its normal turns at once from one direction to another. A curve at a distance d along the
// normal (the contour -Rr, the cutter centre path rc - Rr) then either runs round the corner
// on an arc, on the side the corner opens to, or its two branches cross and end where they
// meet. As a function of the angle it only jumps there, so the sampler leaves a straight step
// across the corner that is put right here. A flat face needs nothing: its contact point
// slides along the one face line, which the step already is.
struct Corner {
    double theta;
    CurvePoint pitch;       // the corner point
    CurvePoint left, right; // outward unit normals before and after it
    bool convex;            // turning the way the contour runs
};

std::vector<Corner> PitchCorners(const CLobrix& cam) {
    std::vector<Corner> corners;
    if (cam.Follower != RollerOrKnife || cam.LiftTable.empty()) return corners;
    const ContourNormal normal(cam);
    std::vector<double> angles{0.0};
    for (const LiftPoint& p : cam.LiftTable)
        if (p.Angle > angles.back() && p.Angle < 360.0) angles.push_back(p.Angle);
    for (double t : angles) {
        const turn::Place place = turn::Locate(cam.LiftTable, t);
        if (!place.found || !place.joint) continue;
        const Motion l = CLobrix::EvalInterval(place.left.angle, place.left.p0, place.left.p1);
        const Motion r = CLobrix::EvalInterval(place.right.angle, place.right.p0, place.right.p1);
        if (!Jumps(l.v, r.v)) continue;
        Corner c{t, PitchPointFor(cam, t, l), normal.At(t, l), normal.At(t, r), false};
        const double turn = c.left.x * c.right.y - c.left.y * c.right.x;
        c.convex = (cam.Direction < 0 ? -turn : turn) > 0;
        corners.push_back(c);
    }
    return corners;
}

bool Crossing(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, CurvePoint& x) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    x = {a.x + t * rx, a.y + t * ry};
    return true;
}

// Puts the corner right in a polyline sampled at the distance d from the pitch curve. The
// polyline is turned so the corner sits in its middle, mended, and turned back.
void MendCorner(Polyline& p, const Corner& c, double d, double tolerance) {
    if (std::fabs(d) < 1e-12 || p.size() < 8) return; // a knife edge's own corner is exact
    const auto at =
        std::find_if(p.begin(), p.end(), [&](const Vertex& v) { return v.theta == c.theta; });
    if (at == p.end()) return;
    const std::ptrdiff_t half = static_cast<std::ptrdiff_t>(p.size() / 2);
    std::rotate(p.begin(),
                p.begin() + ((at - p.begin()) - half + static_cast<std::ptrdiff_t>(p.size())) %
                                static_cast<std::ptrdiff_t>(p.size()),
                p.end());
    const std::size_t k = p.size() / 2;
    // Vertices within this angle of the corner are the two branches' ends, which the mended
    // corner replaces.
    constexpr double kNear = 1e-3;
    auto angleFrom = [&](const Vertex& v) {
        const double a = std::fabs(v.theta - c.theta);
        return std::min(a, 360.0 - a);
    };
    std::size_t first = k, last = k;
    while (first > 0 && angleFrom(p[first - 1]) < kNear)
        --first;
    while (last + 1 < p.size() && angleFrom(p[last + 1]) < kNear)
        ++last;

    std::vector<Vertex> mended;
    if (c.convex == (d > 0)) {
        // Round the corner: an arc of radius |d| about it, chords within the tolerance.
        double a0 = std::atan2(c.left.y, c.left.x);
        double sweep = std::atan2(c.right.y, c.right.x) - a0;
        sweep = std::remainder(sweep, 2 * std::numbers::pi);
        const double r = std::fabs(d);
        const double step = tolerance < r ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi;
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + sweep * i / n;
            mended.push_back({c.theta, c.pitch.x + d * std::cos(a), c.pitch.y + d * std::sin(a)});
        }
    } else {
        // The branches cross before the corner: both end where they meet.
        constexpr double kReach = 30.0; // degrees either side searched for the crossing
        CurvePoint x{};
        bool found = false;
        for (std::size_t i = first; i > 0 && !found && angleFrom(p[i - 1]) < kReach; --i) {
            for (std::size_t j = last; j + 1 < p.size() && angleFrom(p[j + 1]) < kReach; ++j) {
                if (Crossing(p[i - 1], p[i], p[j], p[j + 1], x)) {
                    first = i;
                    last = j;
                    found = true;
                    break;
                }
            }
        }
        if (found) mended.push_back({c.theta, x.x, x.y});
    }
    if (!mended.empty()) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(first),
                p.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(first), mended.begin(), mended.end());
    }
    // Back to the start of the turn: the first vertex after the wrap from 360 to 0.
    std::size_t start = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (p[i].theta < p[i - 1].theta) start = i;
    std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(start), p.end());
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
    const std::vector<Corner> corners = PitchCorners(cam);
    for (const Corner& c : corners)
        MendCorner(s.Contour, c, -cam.Rr, options.Tolerance);

    if (options.CutterRadius > 0) {
        // The design check's smallest concave contour radius, found on its fine grid with
        // the extremes refined (the pressure limit plays no part in it).
        const std::optional<AngleValue> concave =
            RunCheck(cam, CheckSettings{}.PressureLimit).concaveRadiusMin;
        if (concave && options.CutterRadius > concave->value) {
            error.kind = ShapeError::CutterTooLarge;
            error.CutterRadius = options.CutterRadius;
            error.ConcaveRadius = concave->value;
            error.ConcaveAt = concave->at;
            return error;
        }
        const CutterPath cutter(cam, options.CutterRadius);
        s.Cutter = SampleClosed(AsCurve([&cutter](double t) { return cutter.At(t); }), breaks,
                                options.Tolerance);
        for (const Corner& c : corners)
            MendCorner(s.Cutter, c, options.CutterRadius - cam.Rr, options.Tolerance);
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
