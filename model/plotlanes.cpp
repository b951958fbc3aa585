// The lanes' table and their sampling over the turn's pieces.
#include "model/plotlanes.h"
#include "model/dynamics.h"
#include "model/turn_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

Motion MotionOf(const MotionJerk& m) {
    return {m.y, m.v, m.a};
}
// Markers pass unscaled.
double PerDegree(double perRadian, int power) {
    if (IsInfinite(perRadian)) return perRadian;
    return perRadian * std::pow(DegToRad, power);
}

std::string Derived(const CLobrix& cam, const char* per) {
    return LiftUnit(cam) + per;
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
    const double reach = std::max(1.0, cam.Profile.MaxRadius + std::max(0.0, cam.Rr));
    return Range{-reach, 2.0 * reach};
}

} // namespace

std::string LiftUnit(const CLobrix&) {
    return "mm";
}

const std::vector<PlotLaneDef>& PlotLanes() {
    static const std::vector<PlotLaneDef> lanes = {
        {"Lift",
         LOBRIX_TRANSLATE_NOOP("Plots", "変位"),
         [](const CLobrix& cam) { return LiftUnit(cam); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "変位"),
           [](const PlotContext&, const MotionJerk& m) { return m.y; }}},
         NoLines,
         Always,
         NoClip},
        {"Velocity",
         LOBRIX_TRANSLATE_NOOP("Plots", "速度"),
         [](const CLobrix& cam) { return Derived(cam, "/°"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "速度"),
           [](const PlotContext&, const MotionJerk& m) { return PerDegree(m.v, 1); }}},
         NoLines,
         Always,
         NoClip},
        {"Acceleration",
         LOBRIX_TRANSLATE_NOOP("Plots", "加速度"),
         [](const CLobrix& cam) { return Derived(cam, "/°²"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "加速度"),
           [](const PlotContext&, const MotionJerk& m) { return PerDegree(m.a, 2); }}},
         NoLines,
         Always,
         NoClip},
        {"Jerk",
         LOBRIX_TRANSLATE_NOOP("Plots", "躍度"),
         [](const CLobrix& cam) { return Derived(cam, "/°³"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "躍度"),
           [](const PlotContext&, const MotionJerk& m) { return JerkPerDeg3(m); }}},
         NoLines,
         Always,
         NoClip},
        {"Pressure",
         LOBRIX_TRANSLATE_NOOP("Plots", "圧力角"),
         [](const CLobrix&) { return std::string("°"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "圧力角"),
           [](const PlotContext& ctx, const MotionJerk& m) {
               return PressureAngleFor(*ctx.cam, MotionOf(m));
           }}},
         [](const PlotContext& ctx) {
             return std::vector<PlotLine>{
                 {LOBRIX_TRANSLATE_NOOP("Plots", "上限 +%1"), ctx.pressureLimit},
                 {LOBRIX_TRANSLATE_NOOP("Plots", "上限 −%1"), -ctx.pressureLimit}};
         },
         Always,
         NoClip},
        {"Radius",
         LOBRIX_TRANSLATE_NOOP("Plots", "曲率半径"),
         [](const CLobrix&) { return std::string("mm"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "ピッチ曲線"),
           [](const PlotContext& ctx, const MotionJerk& m) {
               return PitchRadiusFor(*ctx.cam, MotionOf(m));
           }},
          {LOBRIX_TRANSLATE_NOOP("Plots", "輪郭"),
           [](const PlotContext& ctx, const MotionJerk& m) {
               return ContourRadiusFor(*ctx.cam, MotionOf(m));
           }}},
         [](const PlotContext& ctx) {
             if (!HasRoller(*ctx.cam)) return std::vector<PlotLine>{};
             return std::vector<PlotLine>{
                 {LOBRIX_TRANSLATE_NOOP("Plots", "Rr %1"), ctx.cam->Rr},
                 {LOBRIX_TRANSLATE_NOOP("Plots", "2 × Rr %1"), kRadiusRollerFactor * ctx.cam->Rr}};
         },
         Always,
         RadiusClip},
        {"ContactForce",
         LOBRIX_TRANSLATE_NOOP("Plots", "接触力"),
         [](const CLobrix&) { return std::string("N"); },
         {{LOBRIX_TRANSLATE_NOOP("Plots", "接触力"),
           [](const PlotContext& ctx, const MotionJerk& m) {
               return ContactForce(*ctx.cam->Dynamics, MotionOf(m), Omega(*ctx.cam));
           }}},
         [](const PlotContext&) {
             return std::vector<PlotLine>{{LOBRIX_TRANSLATE_NOOP("Plots", "0 N"), 0.0}};
         },
         HasDynamics,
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
        out.points.push_back({t, IsInfinite(v) ? Nan : hold(v)});
    };
    auto run = [&](const TurnPiece& p, double from, double to) {
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step - 1e-9)));
        const double h = (to - from) / n;
        for (int i = 0; i <= n; ++i) {
            const double t = i == n ? to : from + h * i;
            add(t, InsidePiece(p, t));
        }
    };

    const std::vector<TurnPiece> pieces = TurnPieces(cam.LiftTable);
    for (const TurnPiece& p : pieces) {
        // The joint at the piece's start, as MotionAt joins it.
        mark(p.from, CurveValueAt(curve, ctx, p.from));
        // A constant acceleration turns over in its middle: an infinite jerk there, and the
        // two halves end on their own sides of the step.
        const double mid = 0.5 * (p.from + p.to);
        if (p.to - p.from > 1e-6 && IsInfinite(EvalIntervalJerk(mid, p.p0, p.p1).j)) {
            mark(mid, curve.value(ctx, EvalIntervalJerk(mid, p.p0, p.p1)));
            run(p, p.from, mid - 1e-7);
            run(p, mid + 1e-7, p.to);
        } else {
            run(p, p.from, p.to);
        }
    }
    if (!pieces.empty()) mark(pieces.back().to, CurveValueAt(curve, ctx, pieces.back().to));
    return out;
}
