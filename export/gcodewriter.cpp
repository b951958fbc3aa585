// The cutter path goes round the outside of the contour: climbing with a clockwise spindle
// means clockwise round it, so the path is reversed when the shape's runs the other way.
// Arcs too flat for a control's centre (a sagitta below a fiftieth of the tolerance) are
// written as lines.
#include "export/gcodewriter.h"

#include "base/cnumbers.h"
#include "export/biarc.h"
#include "platform/archive.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cam_export {

namespace {

// Turns the shape's closed cutter path into a G-code program and writes it to the archive.
// CheckGcode decides whether the options can be cut; GcodeProblem puts its verdict into words, and
// WriteGcode asks it before touching the path. WriteGcode then sets the direction, works out the
// lead arcs and repeats the whole loop once per depth pass. Program gathers the text in memory, so
// the archive receives it in a single write at the end.
constexpr double kFlatShare = 0.02;         // of the tolerance
constexpr double kLeadRadiusMin = 1.0;      // mm
constexpr double kLeadRadiusOfCutter = 1.0; // the lead arcs' radius, of the cutter's

class Program {
  public:
    // Two decimals finer than the tolerance, kept within 4 to 8: a tolerance of 0.005 gives 3 + 2
    // = 5, and 0.5 gives 1 + 2, raised to 4.
    explicit Program(const GcodeOptions& o)
        : o_(o),
          decimals_(std::clamp(static_cast<int>(std::ceil(-std::log10(o.Tolerance))) + 2, 4, 8)) {}

    void Line(const std::string& s) {
        text_ += s;
        text_ += '\n';
    }
    // Rounded first, so a tiny negative value is written as 0, not -0.
    std::string N(double v) const {
        const double scale = std::pow(10.0, decimals_);
        return cnum::Fixed(cnum::UnsignedZero(std::round(v * scale) / scale), decimals_);
    }
    std::string XY(double x, double y) const { return "X" + N(x) + " Y" + N(y); }
    std::string F() const { return " F" + cnum::General(o_.Feed); }

    // One segment of the path from where the tool is.
    void Segment(const ArcSegment& s, bool withFeed) {
        double cx, cy, r;
        const double chord = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
        // Half the chord times the bulge is the sagitta. With a tolerance of 0.01 the limit is
        // 0.0002 mm, so a 1 mm chord with bulge 0.0003 (sagitta 0.00015) becomes a line.
        if (!s.Circle(cx, cy, r) || std::fabs(s.bulge) * chord * 0.5 < kFlatShare * o_.Tolerance) {
            Line("G1 " + XY(s.x1, s.y1) + (withFeed ? F() : ""));
            return;
        }
        Line(std::string(s.bulge > 0 ? "G3 " : "G2 ") + XY(s.x1, s.y1) + " I" + N(cx - s.x0) +
             " J" + N(cy - s.y0) + (withFeed ? F() : ""));
    }

    const std::string& Text() const { return text_; }

  private:
    // Held by reference, so the options must outlive the Program.
    const GcodeOptions& o_;
    int decimals_;
    std::string text_;
};

} // namespace

bool IsGcodeFileName(const std::string& fileName) {
    const std::string ext = platform::LowerExtensionOf(fileName);
    return ext == "nc" || ext == "ngc" || ext == "gcode";
}

std::size_t DepthPasses(const GcodeOptions& o) {
    // The comparisons are negated so that NaN, which fails every comparison, is refused as well.
    if (!(o.Depth > 0) || !(o.Depth <= MaxCamSize) || !(o.StepDown >= 0) ||
        !std::isfinite(o.StepDown))
        return 0;
    if (o.StepDown == 0 || o.StepDown >= o.Depth) return 1;
    // The factor absorbs rounding in the division: a quotient of 3.0000000000000004 would
    // otherwise cost a fourth pass. A real remainder still counts, so 5 / 2 gives 3.
    const double passes = std::ceil(o.Depth / o.StepDown * (1 - 1e-12));
    // Compared as a double before the cast, since a tiny step-down can give a quotient too large
    // for size_t.
    return passes > static_cast<double>(MaxDepthPasses) ? 0 : static_cast<std::size_t>(passes);
}

GcodeIssue CheckGcode(const CamShape& shape, const GcodeOptions& o) {
    if (shape.CutterArcs.Vertices.size() < 2 || !(o.CutterRadius > 0)) return GcodeIssue::NoCutter;
    if (!(o.Feed > 0) || !std::isfinite(o.Feed)) return GcodeIssue::BadFeed;
    if (!(o.Spindle >= 0) || !std::isfinite(o.Spindle)) return GcodeIssue::BadSpindle;
    if (!(o.SafeHeight > 0) || !(o.SafeHeight <= MaxCamSize)) return GcodeIssue::BadSafeHeight;
    // A wire cut has no depth passes, so its depth and step-down are not checked.
    if (o.Machine == GcodeMachine::Mill && DepthPasses(o) == 0) return GcodeIssue::BadDepth;
    return GcodeIssue::None;
}

std::string GcodeProblem(const CamShape& shape, const GcodeOptions& o) {
    switch (CheckGcode(shape, o)) {
    case GcodeIssue::None:
        break;
    case GcodeIssue::NoCutter:
        return "G-code needs a cutter radius above 0 mm (--cutter-radius)";
    case GcodeIssue::BadFeed:
        return "the feed must be above 0 mm/min";
    case GcodeIssue::BadSpindle:
        return "the spindle speed must be a number of at least 0 rpm";
    case GcodeIssue::BadSafeHeight:
        return "the safe height must lie above 0 mm and at most " + cnum::General(MaxCamSize) +
               " mm";
    case GcodeIssue::BadDepth:
        return "the depth must lie above 0 mm and at most " + cnum::General(MaxCamSize) +
               " mm, and the step-down must be at least 0 mm and give at most " +
               std::to_string(MaxDepthPasses) + " passes";
    }
    return {};
}

bool WriteGcode(const CamShape& shape, const GcodeOptions& o, platform::Archive& ar) {
    if (CheckGcode(shape, o) != GcodeIssue::None) {
        ar.Abandon();
        return false;
    }
    // A positive area means counter-clockwise. The path is reversed when it is counter-clockwise
    // and climb is wanted, or clockwise and conventional is wanted; otherwise it already runs the
    // right way.
    const bool ccw = SignedArea(shape.CutterArcs) > 0;
    // Clockwise round the outside is climb milling with a clockwise (M3) spindle.
    const ArcPath path = ccw == o.Climb ? Reversed(shape.CutterArcs) : shape.CutterArcs;
    const bool runsCcw = !o.Climb;
    const std::size_t n = path.Vertices.size();

    // The lead arcs: a quarter circle outside the path, tangent to it at its first vertex.
    const ArcSegment first = SegmentOf(path, 0);
    const double chordAngle = std::atan2(first.y1 - first.y0, first.x1 - first.x0);
    // The bulge is the tangent of a quarter of the sweep, so the start tangent is off the chord by
    // half the sweep. A half circle with bulge 1 along +x sets out at -90 degrees.
    const double t = chordAngle - 2.0 * std::atan(first.bulge);
    const double tx = std::cos(t), ty = std::sin(t);
    // Outward: right of a counter-clockwise run, left of a clockwise one.
    const double nx = runsCcw ? ty : -ty, ny = runsCcw ? -tx : tx;
    // The lead grows with the cutter but never drops below 1 mm: a 3 mm radius gives 3, a 0.1 mm
    // wire gives 1.
    const double lead = std::max(kLeadRadiusMin, kLeadRadiusOfCutter * o.CutterRadius);
    const double px = first.x0, py = first.y0;
    // The centre lies one lead radius outside the first vertex, and both ends are a quarter turn
    // from it. For a counter-clockwise path starting at (10, 0) heading +y with lead 3, the centre
    // is (13, 0), the entry (13, -3) and the exit (13, 3).
    const double cx = px + lead * nx, cy = py + lead * ny;
    const double sx = cx - lead * tx, sy = cy - lead * ty; // lead-in starts here
    const double ex = cx + lead * tx, ey = cy + lead * ty; // lead-out ends here
    // The lead arcs curve away from the path, so they turn opposite to its run.
    const char* leadCode = runsCcw ? "G2 " : "G3 ";

    Program g(o);
    const bool mill = o.Machine == GcodeMachine::Mill;
    const std::size_t passes = mill ? DepthPasses(o) : 1;
    g.Line("%");
    g.Line("(Lobrix plate cam, profile cut: " + (o.Design.empty() ? "untitled" : o.Design) + ")");
    g.Line(mill ? "(3-axis mill; origin at the cam centre, Z 0 on the top face)"
                : "(wire EDM; origin at the cam centre)");
    g.Line("(cutter radius " + cnum::General(o.CutterRadius) +
           " mm applied in the path, no cutter compensation; arcs within " +
           cnum::General(o.Tolerance) + " mm)");
    g.Line("(feed " + cnum::General(o.Feed) + " mm/min" +
           (mill ? ", spindle " + cnum::General(o.Spindle) + " rpm" : std::string()) + ", " +
           (o.Climb ? "climb" : "conventional") + ")");
    if (mill)
        g.Line("(depth " + cnum::General(o.Depth) + " mm in " + std::to_string(passes) +
               (passes == 1 ? " pass" : " passes") +
               (o.StepDown > 0 ? " of at most " + cnum::General(o.StepDown) + " mm" : "") +
               ", safe height " + cnum::General(o.SafeHeight) + " mm)");
    // Sets the modes the coordinates below rely on: millimetres, absolute positions, arcs in the
    // XY plane, no cutter compensation, feed per minute.
    g.Line("G21 G90 G17 G40 G94");
    if (mill) {
        // Z is raised before the first rapid move in XY; the lift ending each pass does the same
        // for the next.
        g.Line("G0 Z" + g.N(o.SafeHeight));
        g.Line("S" + cnum::General(o.Spindle) + " M3");
    }
    for (std::size_t k = 1; k <= passes; ++k) {
        g.Line("G0 " + g.XY(sx, sy));
        if (mill) {
            // Each pass goes one step deeper, capped at the full depth: depth 5 with step-down 2
            // gives -2, -4 and -5.
            const double z =
                -std::min(o.Depth, o.StepDown > 0 ? o.StepDown * static_cast<double>(k) : o.Depth);
            g.Line("(pass " + std::to_string(k) + " of " + std::to_string(passes) + ")");
            g.Line("G1 Z" + g.N(z) + g.F());
        }
        // The feed is given here too because a wire program has no Z move before it. It stays in
        // force for the segments and the lead-out, which carry none.
        g.Line(leadCode + g.XY(px, py) + " I" + g.N(cx - sx) + " J" + g.N(cy - sy) + g.F());
        // There are as many segments as vertices: the last one closes the loop, so the lead-out
        // starts at the first vertex again.
        for (std::size_t i = 0; i < n; ++i)
            g.Segment(SegmentOf(path, i), false);
        g.Line(leadCode + g.XY(ex, ey) + " I" + g.N(cx - px) + " J" + g.N(cy - py));
        if (mill) g.Line("G0 Z" + g.N(o.SafeHeight));
    }
    if (mill) g.Line("M5");
    g.Line("M30");
    g.Line("%");
    if (!ar.Write(g.Text().data(), g.Text().size())) {
        ar.Abandon();
        return false;
    }
    return true;
}

} // namespace cam_export
