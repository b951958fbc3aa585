// The lanes' table and their sampling over the turn's pieces.
#include "model/plotlanes.h"
#include "model/dynamics.h"
#include "model/liftunits.h"
#include "model/stress.h"
#include "model/turn_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Drops the jerk, since the pressure, radius, force and stress functions below take a plain Motion
// while a curve is handed a MotionJerk.
Motion MotionOf(const MotionJerk& m) {
    return {m.y, m.v, m.a};
}
// Markers pass unscaled.
double PerDegree(double perRadian, int power) {
    // SampleCurve tests the curve's result with IsInfinite, so a marker has to arrive there
    // unchanged; scaled, it would no longer be the marker value.
    if (IsInfinite(perRadian)) return perRadian;
    // The power is the order of the derivative, one factor of π/180 for each. A velocity of 1
    // mm/rad becomes about 0.01745 mm/deg, an acceleration of 1 mm/rad² about 0.000305 mm/deg².
    return perRadian * std::pow(DegToRad, power);
}

ShownLiftUnits Units(const CLobrix& cam) {
    return ShownUnitsOf(cam.Follower);
}

double Omega(const CLobrix& cam) {
    return AngularSpeed(cam.Speed);
}

bool Always(const CLobrix&) {
    return true;
}
bool HasDynamics(const CLobrix& cam) {
    return cam.Dynamics.has_value();
}
// The kind covers the knife edge too; a radius of 0 means there is no roller to draw reference
// lines for.
bool HasRoller(const CLobrix& cam) {
    return cam.Follower == FollowerKind::RollerOrKnife && cam.Rr > 0;
}
std::vector<PlotLine> NoLines(const PlotContext&) {
    return {};
}
std::optional<Range> NoClip(const PlotContext&) {
    return std::nullopt;
}

// A sensible window on radii: they grow without bound near straight stretches.
std::optional<Range> RadiusClip(const PlotContext& ctx) {
    const CLobrix& cam = *ctx.cam;
    // The floor of 1 keeps the window from collapsing when the contour has no size, and a negative
    // Rr counts as 0. With MaxRadius 50 and Rr 10 the reach is 60 and the window runs from -60 to
    // 120.
    const double reach = std::max(1.0, cam.Profile.MaxRadius + std::max(0.0, cam.Rr));
    return Range{-reach, 2.0 * reach};
}

// The stress needs dynamics and the stress inputs, and a roller or a flat face.
std::optional<StressSetup> StressSetupOf(const CLobrix& cam) {
    // Both optionals are dereferenced below, so they must be tested first. An empty result hides
    // the stress lane, drops its allowable line and turns its curve into NaN.
    if (!cam.Dynamics || !cam.Stress.Inputs || cam.Stress.Damaged || cam.DynamicsDamaged)
        return std::nullopt;
    return StressSetupFor(cam, *cam.Dynamics, *cam.Stress.Inputs);
}

} // namespace

std::string LiftUnit(const CLobrix& cam) {
    return Units(cam).lift;
}

const std::vector<PlotLaneDef>& PlotLanes() {
    // Built once, on the first call, and shared afterwards. The entries are aggregates, so their
    // values must follow the member order of PlotLaneDef, and the lambdas must stay without
    // captures to convert to its function pointers.
    static const std::vector<PlotLaneDef> lanes = {
        {"Lift",
         plot_text::Lift,
         [](const CLobrix& cam) { return LiftUnit(cam); },
         {{plot_text::Lift, [](const PlotContext&, const MotionJerk& m) { return m.y; }}},
         NoLines,
         Always,
         NoClip},
        {"Velocity",
         plot_text::Velocity,
         [](const CLobrix& cam) { return std::string(Units(cam).velocity); },
         {{plot_text::Velocity,
           [](const PlotContext&, const MotionJerk& m) { return PerDegree(m.v, 1); }}},
         NoLines,
         Always,
         NoClip},
        {"Acceleration",
         plot_text::Acceleration,
         [](const CLobrix& cam) { return std::string(Units(cam).acceleration); },
         {{plot_text::Acceleration,
           [](const PlotContext&, const MotionJerk& m) { return PerDegree(m.a, 2); }}},
         NoLines,
         Always,
         NoClip},
        {"Jerk",
         plot_text::Jerk,
         [](const CLobrix& cam) { return std::string(Units(cam).jerk); },
         {{plot_text::Jerk,
           [](const PlotContext&, const MotionJerk& m) { return JerkPerDeg3(m); }}},
         NoLines,
         Always,
         NoClip},
        {"Pressure",
         plot_text::Pressure,
         [](const CLobrix&) { return std::string("°"); },
         {{plot_text::Pressure,
           [](const PlotContext& ctx, const MotionJerk& m) {
               return PressureAngleFor(*ctx.cam, MotionOf(m));
           }}},
         [](const PlotContext& ctx) {
             return std::vector<PlotLine>{{plot_text::UpperLimit, ctx.pressureLimit, true},
                                          {plot_text::LowerLimit, -ctx.pressureLimit, true}};
         },
         Always,
         NoClip},
        {"Radius",
         plot_text::Radius,
         [](const CLobrix&) { return std::string("mm"); },
         {{plot_text::Pitch,
           [](const PlotContext& ctx, const MotionJerk& m) {
               return PitchRadiusFor(*ctx.cam, MotionOf(m));
           }},
          {plot_text::Contour,
           [](const PlotContext& ctx, const MotionJerk& m) {
               return ContourRadiusFor(*ctx.cam, MotionOf(m));
           }}},
         [](const PlotContext& ctx) {
             if (!HasRoller(*ctx.cam)) return std::vector<PlotLine>{};
             return std::vector<PlotLine>{
                 {plot_text::RollerLine, ctx.cam->Rr},
                 {plot_text::RollerFactorLine, kRadiusRollerFactor * ctx.cam->Rr}};
         },
         Always,
         RadiusClip},
        {"ContactForce",
         plot_text::ContactForce,
         [](const CLobrix&) { return std::string("N"); },
         {{plot_text::ContactForce,
           [](const PlotContext& ctx, const MotionJerk& m) {
               // Dereferences the dynamics without a test: a caller must ask the lane's available
               // function, here HasDynamics, before it samples this curve.
               return ContactForce(*ctx.cam->Dynamics, MotionOf(m), Omega(*ctx.cam));
           }}},
         [](const PlotContext&) {
             return std::vector<PlotLine>{{plot_text::ZeroLine, 0.0}};
         },
         HasDynamics,
         NoClip},
        {"ContactStress",
         plot_text::ContactStress,
         [](const CLobrix&) { return std::string("MPa"); },
         {{plot_text::ContactStress,
           [](const PlotContext& ctx, const MotionJerk& m) {
               // The setup is derived anew for each value, as a curve function keeps no state
               // between calls.
               const std::optional<StressSetup> k = StressSetupOf(*ctx.cam);
               if (!k) return kNaN;
               return StressAtMotion(*ctx.cam, *ctx.cam->Dynamics, *k, 0.0, MotionOf(m)).sigma;
           }}},
         [](const PlotContext& ctx) {
             const std::optional<StressSetup> k = StressSetupOf(*ctx.cam);
             if (!k) return std::vector<PlotLine>{};
             return std::vector<PlotLine>{{plot_text::AllowableLine, k->allowable, true}};
         },
         [](const CLobrix& cam) { return StressSetupOf(cam).has_value(); },
         NoClip},
    };
    return lanes;
}

double CurveValueAt(const PlotCurveDef& curve, const PlotContext& ctx, double thetaDeg) {
    return curve.value(ctx, MotionJerkAt(*ctx.cam, thetaDeg));
}

PlotCurve SampleCurve(const PlotLaneDef& lane, const PlotCurveDef& curve, const PlotContext& ctx,
                      double step) {
    PlotCurve out;
    const CLobrix& cam = *ctx.cam;
    const std::optional<Range> clip = lane.clip(ctx);
    // Holds a finite value within one window size beyond the clip range. A radius window of -60 to
    // 120 has size 180, so values stay between -240 and 300; NaN passes through and still breaks
    // the line.
    auto hold = [&](double v) {
        if (!clip || !std::isfinite(v)) return v;
        const double size = clip->max - clip->min;
        return std::clamp(v, clip->min - size, clip->max + size);
    };
    auto mark = [&](double t, double v) {
        if (!IsInfinite(v)) return false;
        out.infinite.push_back({t, v > 0 ? 1.0 : -1.0});
        return true;
    };
    auto add = [&](double t, const MotionJerk& m) {
        const double v = curve.value(ctx, m);
        // An infinite value breaks the line; its mark comes from the joints and middles.
        out.points.push_back({t, IsInfinite(v) ? kNaN : hold(v)});
    };
    auto run = [&](const TurnPiece& p, double from, double to) {
        // Rounds the count up so that the spacing stays within the step: 10.1 degrees at 0.25
        // gives 41 intervals. The 1e-9 keeps rounding noise on an exact multiple from adding
        // another, and the minimum of 1 gives a very short piece both its ends. The step must be
        // positive.
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step - 1e-9)));
        const double h = (to - from) / n;
        for (int i = 0; i <= n; ++i) {
            // The last point takes the end itself, not a rounded sum, so it lies on the same angle
            // as the joint that follows.
            const double t = i == n ? to : from + h * i;
            add(t, InsidePiece(p, t));
        }
    };

    const std::vector<TurnPiece> pieces = TurnPieces(cam.LiftTable);
    for (const TurnPiece& p : pieces) {
        // The joint at the piece's start, as MotionAt joins it: a mark where it is infinite;
        // between the two one-sided limits its own value where it lies outside them (the
        // corner of a pitch curve has no radius), else the left limit again, so that every
        // curve has a point there and all share one list of angles.
        const double joint = CurveValueAt(curve, ctx, p.from);
        mark(p.from, joint);
        // The first piece has no left neighbour, and the point list is still empty there. For
        // later pieces the last point stored is the left limit, already clipped by hold.
        if (&p != &pieces.front()) {
            const double left = out.points.back().v;
            const double right = curve.value(ctx, InsidePiece(p, p.from));
            // With limits 2 and 5, a joint value of 3 lies between them and the left limit 2 is
            // repeated; a joint value of 0 lies outside and gets its own point.
            const bool outside = joint < std::min(left, right) || joint > std::max(left, right);
            out.points.push_back({p.from, IsInfinite(joint) ? kNaN : outside ? hold(joint) : left});
        }
        // A constant acceleration turns over in its middle: an infinite jerk there, and the
        // two halves end on their own sides of the step.
        const double mid = 0.5 * (p.from + p.to);
        // The test looks at the motion's jerk, not at this curve's value, so each curve of the
        // lane table splits at the same angles. Beyond 1e-6 degrees of length, each half still has
        // a positive width after the 1e-7 gap is taken off.
        if (p.to - p.from > 1e-6 && IsInfinite(EvalIntervalJerk(mid, p.p0, p.p1).j)) {
            // The mark appears only if this curve is itself infinite there: the jerk curve gets
            // one, the lift curve does not.
            mark(mid, curve.value(ctx, EvalIntervalJerk(mid, p.p0, p.p1)));
            run(p, p.from, mid - 1e-7);
            run(p, mid + 1e-7, p.to);
        } else {
            run(p, p.from, p.to);
        }
    }
    // The loop marks the start of each piece, so the end of the last one needs its own check. An
    // empty table of pieces has no last element and leaves the curve empty.
    if (!pieces.empty()) mark(pieces.back().to, CurveValueAt(curve, ctx, pieces.back().to));
    return out;
}
