// Samples the exact geometry of model/analysis for the exports and refuses what cannot be
// made: no contour, a tolerance out of range, a cutter that would gouge, an undercut unless
// allowed, sizes no cam has, or more vertices than a curve may have.
#include "export/camshape.h"
#include "model/follower.h"

#include "base/cnumbers.h"
#include "export/contourmends.h"
#include "export/outline.h"
#include "model/analysis.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cam_export {

namespace {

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

CurveFn AsCurve(std::function<CurvePoint(double)> f) {
    return [f = std::move(f)](double t) {
        const CurvePoint p = f(t);
        return Vertex{t, p.x, p.y};
    };
}

// The first of the sizes a design has (Rg, Rr, c, the table's lifts) beyond MaxCamSize.
bool SizeTooLarge(const CLobrix& cam, ShapeError& error) {
    auto large = [&](ShapeError::Dimension what, double value, double at) {
        if (!(std::fabs(value) > MaxCamSize)) return false;
        error.kind = ShapeError::TooLarge;
        error.Large = what;
        error.LargeValue = value;
        error.LargeAt = at;
        return true;
    };
    if (large(ShapeError::BaseRadius, cam.Rg, 0)) return true;
    if (IsRoller(cam.Follower) &&
        (large(ShapeError::RollerRadius, cam.Rr, 0) || large(ShapeError::Offset, cam.c, 0)))
        return true;
    for (const LiftPoint& p : cam.LiftTable)
        if (large(ShapeError::Lift, p.Lift, p.Angle)) return true;
    return false;
}

enum class Curves { Made, NotFinite, OverBudget };

// The shape's curves at `tolerance`: corners and lift steps mended, the loops an undercut or a
// step's bridge leaves removed, and the cutter path when cutterRadius > 0 (its gouge is the
// caller's to check). `undercut` are the ranges the export lets through. OverBudget, with an
// estimate of the vertices the curve would need in `needed`, as soon as one curve needs more
// than `maxVertices`.
Curves SampleCurves(const CLobrix& cam, double tolerance, double cutterRadius,
                    const std::vector<AngleRange>& undercut, std::size_t maxVertices, CamShape& s,
                    double& needed) {
    const std::vector<double> breaks = TableAngles(cam);
    VertexBudget budget{maxVertices};
    auto sample = [&](const CurveFn& f, Polyline& out) {
        out = SampleClosed(f, breaks, tolerance, &budget);
        if (!out.empty()) return true;
        // As if the vertices were spread evenly over the turn.
        needed =
            static_cast<double>(maxVertices) * 360.0 / std::max(budget.reachedDeg, MinChordSpanDeg);
        return false;
    };
    auto within = [&](const Polyline& p) {
        if (p.size() <= maxVertices) return true;
        needed = static_cast<double>(p.size());
        return false;
    };
    const bool hasPitch = IsRoller(cam.Follower);
    s = CamShape{};
    s.BaseRadius = cam.Rg;
    if (IsOscillating(cam.Follower)) {
        const ArmVector b = GroundToCam(cam.Profile.Alpha0, cam.Direction, 0.0,
                                        ArmStateFor(cam, cam.MotionAt(0.0)).pivot);
        s.Pivot = Vertex{0.0, b.x, b.y};
    }
    s.Undercut = undercut;
    if (!sample(AsCurve([&cam](double t) { return ContourPointAt(cam, t); }), s.Contour))
        return Curves::OverBudget;
    if (hasPitch && !sample(AsCurve([&cam](double t) { return PitchPointAt(cam, t); }), s.Pitch))
        return Curves::OverBudget;
    if (!AllFinite(s.Contour) || !AllFinite(s.Pitch)) return Curves::NotFinite;
    if (!MendCorners(s.Contour, PitchCorners(cam), -cam.Rr, tolerance, maxVertices, needed))
        return Curves::OverBudget;
    const std::vector<LiftStep> liftSteps = LiftSteps(cam);
    for (const LiftStep& st : liftSteps)
        MendStep(s.Contour, st, -cam.Rr, cam.Direction, tolerance);
    const std::vector<FaceStep> faceSteps = FaceSteps(cam);
    for (const FaceStep& st : faceSteps)
        MendFaceStep(s.Contour, st);
    const std::vector<Joint> joints = Joints(cam);
    const bool kinked = std::any_of(joints.begin(), joints.end(), [](const Joint& j) {
        return Jumps(j.left.v, j.right.v) || std::fabs(j.right.y - j.left.y) > kStepLift;
    });
    // An undercut's swallowtails, the bridges' overshoot at steps and a flat face's corners
    // leave loops; a smooth contour has none, nor has a roller's at its corners (its branches
    // end where they cross), and either is spared the polygon work, which takes several times
    // the memory of the curve.
    if (!hasPitch && !undercut.empty())
        s.Contour = FaceIntersection(cam, s.Contour);
    else if (!undercut.empty() || !liftSteps.empty() || (!hasPitch && kinked))
        s.Contour = RemoveLoops(s.Contour);
    if (!within(s.Contour)) return Curves::OverBudget;
    if (cutterRadius > 0) {
        if (!kinked && undercut.empty()) {
            // A smooth contour: the cutter centre on its exact offset curve.
            const CutterPath cutter(cam, cutterRadius);
            if (!sample(AsCurve([&cutter](double t) { return cutter.At(t); }), s.Cutter))
                return Curves::OverBudget;
        } else {
            // Round a corner of the contour (where the velocity or the lift steps, or an
            // undercut was cut away) the cutter centre runs on an arc about the corner, which
            // no offset of the pitch curve or of the face gives: the path is the contour's own
            // offset.
            s.Cutter = OffsetOutline(s.Contour, cutterRadius, tolerance);
            if (!within(s.Cutter)) return Curves::OverBudget;
        }
        if (s.Cutter.empty() || !AllFinite(s.Cutter)) return Curves::NotFinite;
    }
    return Curves::Made;
}

// The smallest of 1, 2 and 5 times a power of ten not below x, 0 < x <= 1.
double RoundUpToSeries(double x) {
    for (int e = static_cast<int>(std::floor(std::log10(x)));; ++e) {
        const double decade = std::pow(10.0, std::abs(e));
        for (const double m : {1.0, 2.0, 5.0}) {
            const double v = e < 0 ? m / decade : m * decade;
            if (v >= x) return v;
        }
    }
}

// A tolerance above `tolerance` at which every curve fits the budget, tried; 0 when not
// even MaxTolerance does. `needed` is the estimate from the try that did not fit.
double FittingTolerance(const CLobrix& cam, const ExportOptions& options,
                        const std::vector<AngleRange>& undercut, double needed) {
    double tolerance = options.Tolerance;
    // Each try costs at most the budget per curve; the estimate is rarely off by more than one.
    for (int tries = 0; tries < 4 && tolerance < MaxTolerance; ++tries) {
        // The vertices a smooth curve needs fall with the square root of the tolerance: aim at
        // three quarters of the budget.
        const double ratio = needed / (0.75 * static_cast<double>(options.MaxVertices));
        tolerance = RoundUpToSeries(
            std::min(MaxTolerance, std::max(tolerance * ratio * ratio, tolerance * 1.001)));
        CamShape trial;
        if (SampleCurves(cam, tolerance, options.CutterRadius, undercut, options.MaxVertices, trial,
                         needed) != Curves::OverBudget)
            return tolerance;
    }
    return 0.0;
}

} // namespace

ShapeError CheckCamShape(const CLobrix& cam, const ExportOptions& options,
                         std::vector<AngleRange>& undercut) {
    undercut.clear();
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
    if (SizeTooLarge(cam, error)) return error;
    const bool hasPitch = IsRoller(cam.Follower);
    if (!IsFinite(ContourPointAt(cam, 0.0)) || (hasPitch && !IsFinite(PitchPointAt(cam, 0.0)))) {
        error.kind = ShapeError::NoContour;
        return error;
    }
    // The design check's undercut ranges, and its smallest concave contour radius found on its
    // fine grid with the extremes refined (the pressure limit plays no part in either).
    const CheckReport check = RunCheck(cam, CheckSettings{}.PressureLimit);
    // An undercut at a single angle is a convex corner of the pitch curve, where the contour's
    // two branches end where they cross: cut exactly, nothing to refuse.
    std::copy_if(check.undercut.begin(), check.undercut.end(), std::back_inserter(undercut),
                 [](const AngleRange& r) { return r.from != r.to; });
    if (!undercut.empty() && !options.AllowUndercut) {
        error.kind = ShapeError::Undercut;
        error.UndercutRanges = undercut;
        return error;
    }
    if (options.CutterRadius > 0) {
        std::optional<AngleValue> tightest = check.concaveRadiusMin;
        // After a lift step the contour runs round the roller's own circle, concave, which the
        // check (that knows no steps) does not see.
        for (const LiftStep& st : LiftSteps(cam))
            if (cam.Rr > 0 && (!tightest || cam.Rr < tightest->value))
                tightest = AngleValue{cam.Rr, st.theta};
        if (tightest && options.CutterRadius > tightest->value) {
            error.kind = ShapeError::CutterTooLarge;
            error.CutterRadius = options.CutterRadius;
            error.ConcaveRadius = tightest->value;
            error.ConcaveAt = tightest->at;
            return error;
        }
    }
    return error;
}

ShapeError BuildCamShape(const CLobrix& cam, const ExportOptions& options, CamShape& shape) {
    shape = CamShape{};
    std::vector<AngleRange> undercut;
    ShapeError error = CheckCamShape(cam, options, undercut);
    if (error.kind != ShapeError::None) return error;
    CamShape s;
    double needed = 0;
    switch (SampleCurves(cam, options.Tolerance, options.CutterRadius, undercut,
                         options.MaxVertices, s, needed)) {
    case Curves::Made:
        shape = std::move(s);
        break;
    case Curves::NotFinite:
        error.kind = ShapeError::NoContour;
        break;
    case Curves::OverBudget:
        error.kind = ShapeError::TooManyVertices;
        error.Tolerance = options.Tolerance;
        error.MaxVertices = options.MaxVertices;
        error.FitTolerance = FittingTolerance(cam, options, undercut, needed);
        break;
    }
    return error;
}

std::string AngleRangesText(const std::vector<AngleRange>& ranges) {
    std::string text;
    for (const AngleRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += r.from == r.to ? cnum::Fixed(r.from, 3)
                               : cnum::Fixed(r.from, 3) + "-" + cnum::Fixed(r.to, 3);
    }
    return text + " deg";
}

std::string DescribeUndercutWarning(const CamShape& shape) {
    if (shape.Undercut.empty()) return {};
    return "the design has an undercut at " + AngleRangesText(shape.Undercut) +
           ": the outline written is the one a cutter leaves (the inner envelope, its loops "
           "removed), not the designed contour";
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
    case ShapeError::Undercut:
        return "the design has an undercut at " + AngleRangesText(e.UndercutRanges) +
               ", where the follower cannot follow it and the contour would cross itself";
    case ShapeError::TooLarge: {
        static const char* const names[] = {"base-circle radius Rg", "roller radius Rr", "offset c",
                                            "lift"};
        std::string what =
            std::string("the ") + names[e.Large] + " " + cnum::General(e.LargeValue) + " mm";
        if (e.Large == ShapeError::Lift) what += " at " + cnum::General(e.LargeAt) + " deg";
        return what + " is too large: no cam is larger than " + cnum::General(MaxCamSize) + " mm";
    }
    case ShapeError::TooManyVertices: {
        const std::string what = "at the tolerance " + cnum::General(e.Tolerance) +
                                 " mm a curve needs more than " + std::to_string(e.MaxVertices) +
                                 " vertices";
        if (e.FitTolerance > 0)
            return what + "; a tolerance of " + cnum::General(e.FitTolerance) + " mm fits";
        return what + ", and still does at " + cnum::General(MaxTolerance) + " mm";
    }
    }
    return {};
}

} // namespace cam_export
