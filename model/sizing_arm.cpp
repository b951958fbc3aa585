// An arm's trial sizes: a scan of Rg over the span the arm reaches, a bisection after the first
// size that passes, and where the sizes that pass form a window too narrow for the scan (the
// pressure angle grows again on a large circle), a golden-section search on how far the
// samples miss the limits. The check settles the candidate (model/sizing.cpp).
#include "model/sizing_arm.h"
#include "model/analysis.h"
#include "model/follower.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace sizing_detail {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double ArmSettle = 1e-4; // mm, the arm's bisection; the check settles the rest
constexpr int ArmScan = 24;        // scan steps over the Rg an arm can reach
constexpr double HintStep = 0.25;  // mm, the first step from the last answer
// Degrees or mm: how far every tenth sample may miss the limits at the least of a 0.01 mm
// bracket before no size of the bracket is taken to pass.
constexpr double RoughMargin = 0.05;

Motion AsMotion(const Sample& s) {
    return {s.y, s.v, s.a};
}

} // namespace

ArmTrial::ArmTrial(const CLobrix& cam, const SizingLimits& limits, std::vector<Sample> samples,
                   double pitchLimit)
    : cam_(cam), limits_(limits), samples_(std::move(samples)), pitchLimit_(pitchLimit),
      flat_(IsFlatFace(cam.Follower)) {
    for (std::size_t i = 0; i < samples_.size(); i += 10)
        coarse_.push_back(samples_[i]);
    scratch_.Rr = cam.Rr;
    scratch_.Follower = cam.Follower;
    scratch_.Direction = cam.Direction;
    scratch_.Arm = cam.Arm;
}

// The arm at this Rg and pivot distance, its rest angle and reference set; false where the
// arm cannot carry the cam.
bool ArmTrial::SetArm(double rg, double pivot) {
    scratch_.Rg = rg;
    scratch_.Arm.PivotDistance = pivot;
    const auto span = ArmRgSpan(cam_, pivot);
    if (!span || !(rg > span->first && rg < span->second)) return false;
    ArmReference(scratch_, scratch_.Profile);
    return std::isfinite(scratch_.Profile.ArmRest) && std::isfinite(scratch_.Profile.Alpha0);
}

// Whether the samples fail a limit at this size: the pressure angle, a roller's pitch
// radius (and undercut, k >= 1), a flat face's cusp and width.
bool ArmTrial::Fails(double rg, double pivot, const std::vector<Sample>& samples) {
    if (!SetArm(rg, pivot)) return true;
    double faceMin = Inf, faceMax = -Inf;
    for (const Sample& s : samples) {
        const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
        if (!s.corner &&
            !(g.pressure <= limits_.pressureRise && -g.pressure <= limits_.pressureReturn))
            return true;
        if (flat_) {
            if (Concave(g.contourRadius) || std::isnan(g.contourRadius)) return true;
            faceMin = std::min(faceMin, g.faceDistance);
            faceMax = std::max(faceMax, g.faceDistance);
        } else if (pitchLimit_ > 0 && Convex(g.pitchRadius) && g.pitchRadius < pitchLimit_) {
            return true;
        } else if (std::isnan(g.pitchRadius)) {
            return true;
        }
    }
    return flat_ && limits_.faceWidth && faceMax - faceMin > *limits_.faceWidth;
}

// How far the samples are from the limits at this size, the worst of them (degrees of
// pressure angle, mm of radius or face, taken alike); <= 0 where they meet them all.
double ArmTrial::Violation(double rg, double pivot, const std::vector<Sample>& samples) {
    if (!SetArm(rg, pivot)) return Inf;
    double worst = -Inf, faceMin = Inf, faceMax = -Inf;
    for (const Sample& s : samples) {
        const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
        if (!s.corner)
            worst = std::max(
                {worst, g.pressure - limits_.pressureRise, -g.pressure - limits_.pressureReturn});
        if (flat_) {
            worst = std::max(worst, Concave(g.contourRadius) ? std::max(-g.contourRadius, 0.0)
                                                             : -g.contourRadius);
            faceMin = std::min(faceMin, g.faceDistance);
            faceMax = std::max(faceMax, g.faceDistance);
        } else if (pitchLimit_ > 0 && Convex(g.pitchRadius)) {
            worst = std::max(worst, pitchLimit_ - g.pitchRadius);
        }
    }
    if (flat_ && limits_.faceWidth) worst = std::max(worst, faceMax - faceMin - *limits_.faceWidth);
    return std::isnan(worst) ? Inf : worst;
}

// A golden-section search for the least violation in [a, b], until it is met or the
// bracket is `stop` wide.
ArmTrial::Golden ArmTrial::LeastViolation(double a, double b, double pivot,
                                          const std::vector<Sample>& samples, double stop) {
    constexpr double r = 0.6180339887498949; // (sqrt 5 - 1) / 2
    Golden g{b - r * (b - a), 0.0, a + r * (b - a), 0.0};
    g.v1 = Violation(g.x1, pivot, samples);
    g.v2 = Violation(g.x2, pivot, samples);
    while (b - a > stop && g.v1 > 0 && g.v2 > 0) {
        if (g.v1 < g.v2) {
            b = g.x2;
            g.x2 = g.x1;
            g.v2 = g.v1;
            g.x1 = b - r * (b - a);
            g.v1 = Violation(g.x1, pivot, samples);
        } else {
            a = g.x1;
            g.x1 = g.x2;
            g.v1 = g.v2;
            g.x2 = a + r * (b - a);
            g.v2 = Violation(g.x2, pivot, samples);
        }
    }
    return g;
}

// No closed form: a scan over the Rg the arm can reach, then a bisection between the last
// failing and the first passing size. The sizes that pass may be a narrow window (the
// pressure angle grows again on a large circle): where the scan misses it, a golden-section
// search on the violation about the scan's least finds it.
std::optional<double> ArmTrial::SmallestRg(double pivot, const SizingRange& range) {
    const std::optional<double> rg = Search(pivot, range);
    if (!rg) return rg;
    hint_ = rg;
    // The window of sizes that pass may hold no Rg of the grid the check is run on (a
    // flat face near the top of its swing): no candidate then.
    const double first = std::ceil(*rg / RgResolution - 1e-6) * RgResolution;
    for (int k = 0; k < 3; ++k)
        if (!Fails(first + k * RgResolution, pivot, samples_)) return rg;
    return std::nullopt;
}

std::optional<double> ArmTrial::Search(double pivot, const SizingRange& range) {
    const auto span = ArmRgSpan(cam_, pivot);
    if (!span) return std::nullopt;
    const double lo = std::max(range.rgMin, span->first);
    const double hi = std::min(range.rgMax, span->second);
    if (!(lo < hi)) return std::nullopt;
    if (!Fails(lo, pivot, samples_)) return lo;
    // The span's ends are open: the last step stops short of hi.
    auto at = [&](int k) {
        return k < ArmScan ? lo + (hi - lo) * k / ArmScan
                           : hi - std::min(RgResolution, 0.5 * (hi - lo) / ArmScan);
    };
    auto settle = [&](double fail, double pass) {
        while (pass - fail > ArmSettle) {
            const double mid = 0.5 * (fail + pass);
            (Fails(mid, pivot, samples_) ? fail : pass) = mid;
        }
        return pass;
    };
    // The search over the parameter asks for neighbouring values: from the last answer,
    // down while it passes or up a few doubling steps until it does.
    if (hint_ && *hint_ > lo && *hint_ < hi) {
        double step = HintStep;
        if (!Fails(*hint_, pivot, samples_)) {
            double pass = *hint_;
            for (;;) {
                const double next = pass - step;
                if (next <= lo) return settle(lo, pass);
                if (Fails(next, pivot, samples_)) return settle(next, pass);
                pass = next;
                step *= 2;
            }
        }
        double fail = *hint_;
        for (int i = 0; i < 8 && fail + step < hi; ++i, step *= 2) {
            if (!Fails(fail + step, pivot, samples_)) return settle(fail, fail + step);
            fail += step;
        }
    }
    // On every tenth sample first, which may pass where all of them do not.
    for (int k = 1; k <= ArmScan; ++k)
        if (!Fails(at(k), pivot, coarse_) && !Fails(at(k), pivot, samples_))
            return settle(at(k - 1), at(k));
    // The scan and a first golden section on every tenth sample, a last one on all of them
    // about where that ends.
    int least = 0;
    double leastValue = Inf;
    for (int k = 0; k <= ArmScan; ++k) {
        const double v = Violation(at(k), pivot, coarse_);
        if (v < leastValue) {
            leastValue = v;
            least = k;
        }
    }
    if (!std::isfinite(leastValue)) return std::nullopt;
    const Golden rough = LeastViolation(at(std::max(least - 1, 0)),
                                        at(std::min(least + 1, ArmScan)), pivot, coarse_, 0.01);
    // A subset of the samples misses the limits by no more than all of them do: well
    // above 0 there, no size meets them.
    if (std::min(rough.v1, rough.v2) > RoughMargin) return std::nullopt;
    const double x = rough.v1 < rough.v2 ? rough.x1 : rough.x2;
    const Golden fine =
        LeastViolation(std::max(lo, x - 0.05), std::min(hi, x + 0.05), pivot, samples_, ArmSettle);
    // The violation says nothing of the boolean's corners: confirm with it.
    const double pass = fine.v1 <= 0 ? fine.x1 : fine.x2;
    if (!(std::min(fine.v1, fine.v2) <= 0) || Fails(pass, pivot, samples_)) return std::nullopt;
    return settle(at(std::max(least - 1, 0)), pass);
}

SizingChartPoint ArmTrial::ChartPoint(double rg, double pivot, double value) {
    SizingChartPoint pt{rg, value, kNaN, kNaN, kNaN};
    if (!SetArm(rg, pivot)) return pt;
    double rise = -Inf, ret = -Inf, radius = Inf;
    for (const Sample& s : samples_) {
        const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
        if (!s.corner) {
            rise = std::max(rise, g.pressure);
            ret = std::max(ret, -g.pressure);
        }
        const double r = flat_ ? g.contourRadius : g.pitchRadius;
        if (flat_ || Convex(r)) radius = std::min(radius, r);
    }
    if (std::isfinite(rise)) pt.riseDeg = rise;
    if (std::isfinite(ret)) pt.returnDeg = ret;
    if (std::isfinite(radius)) pt.radiusMin = radius;
    return pt;
}

} // namespace sizing_detail

std::optional<std::pair<double, double>> ArmRgSpan(const CLobrix& cam, double pivot) {
    if (!IsOscillating(cam.Follower)) return std::nullopt;
    const FollowerArm& arm = cam.Arm;
    const bool flat = IsFlatFace(cam.Follower);
    if (!(std::isfinite(pivot) && pivot > 0) || (arm.PivotSide != 1 && arm.PivotSide != -1))
        return std::nullopt;
    if (flat ? !std::isfinite(arm.FaceOffset)
             : !(std::isfinite(arm.ArmLength) && arm.ArmLength > 0))
        return std::nullopt;
    // The rest angle psi0 grows with Rg; psi0 + every table swing stays inside (0, top).
    double low = 0.0, high = 0.0;
    for (const LiftPoint& p : cam.LiftTable) {
        low = std::min(low, p.Lift);
        high = std::max(high, p.Lift);
    }
    const double top = flat ? 90.0 : 180.0;
    const double from = -low * DegToRad, to = (top - high) * DegToRad;
    if (!(from < to)) return std::nullopt;
    if (flat) {
        // Rg + e = a sin psi0.
        const double e = arm.FaceOffset;
        const std::pair<double, double> span{pivot * std::sin(from) - e, pivot * std::sin(to) - e};
        if (!(span.first < span.second)) return std::nullopt;
        return span;
    }
    // Rg + Rr = sqrt(a^2 + L^2 - 2 a L cos psi0).
    const double L = arm.ArmLength;
    auto reach = [&](double psi) {
        return std::sqrt(std::max(0.0, pivot * pivot + L * L - 2 * pivot * L * std::cos(psi))) -
               cam.Rr;
    };
    const std::pair<double, double> span{reach(from), reach(to)};
    if (!(span.first < span.second)) return std::nullopt;
    return span;
}
