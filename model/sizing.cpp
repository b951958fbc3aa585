// Sizing. The motion (y, y', y'' per radian) does not depend on Rg or the offset, so it is
// sampled once, on the design check's grid, and every trial size is judged on those samples:
// the pressure limit in closed form (the textbook Y0 >= |c + y'| / tan(phi) - y, per side), the
// pitch radius by bisection on the samples that fail or are concave at the pressure's size.
// An arm has no closed form: its trial sizes are judged on the samples of a 0.1 degree grid, a
// scan of Rg over the span the arm can reach and a bisection after the first that passes.
// The candidate is then settled on the 0.001 mm grid by the design check itself.
#include "model/sizing.h"
#include "model/analysis.h"
#include "model/follower.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double SampleGrid = 0.01; // degrees, as the design check's grid
constexpr double Settle = 1e-5;     // mm, where the bisection on the samples stops
constexpr double ArmGrid = 0.1;     // degrees: an arm's samples, ten times coarser
constexpr double ArmSettle = 1e-4;  // mm, the arm's bisection; the check settles the rest
constexpr int ArmScan = 24;         // scan steps over the Rg an arm can reach
constexpr double HintStep = 0.25;   // mm, the first step from the last answer
// Degrees or mm: how far every tenth sample may miss the limits at the least of a 0.01 mm
// bracket before no size of the bracket is taken to pass.
constexpr double RoughMargin = 0.05;

constexpr SizingParameterInfo kParameters[] = {
    {SizingParameter::None, "", "", 0.0},
    {SizingParameter::Offset, "c", "c_mm", 0.01},
    {SizingParameter::PivotDistance, "pivot", "pivot_distance_mm", 0.01},
};

bool Convex(double r) {
    return r > 0 || (r == 0 && !std::signbit(r));
}
bool Concave(double r) {
    return r < 0 || (r == 0 && std::signbit(r));
}

struct Sample {
    double y, v, a; // mm, per radian
    bool corner;    // a velocity step: no pressure angle of its own
};

// The turn on a grid (degrees), every table point with its one-sided limits.
std::vector<Sample> SampleTurn(const CLobrix& cam, double grid) {
    std::vector<Sample> out;
    const int n = static_cast<int>(std::lround(360.0 / grid));
    out.reserve(static_cast<std::size_t>(n) + 2 * cam.LiftTable.size() + 1);
    for (int i = 0; i <= n; ++i) {
        const Motion m = cam.MotionAt(i * grid);
        out.push_back({m.y, m.v, m.a, IsInfinite(m.a)});
    }
    auto inside = [&](double t, const LiftPoint& p0, const LiftPoint& p1) {
        Motion m = CLobrix::EvalInterval(t, p0, p1);
        if (IsInfinite(m.a)) m.a = 0.0; // the end pulses belong to the joints
        out.push_back({m.y, m.v, m.a, false});
    };
    LiftPoint p = turn::StartPoint;
    for (const LiftPoint& s : cam.LiftTable) {
        if (s.Angle > p.Angle) {
            inside(p.Angle, p, s);
            inside(s.Angle, p, s);
        }
        p = s;
    }
    return out;
}

double Y0For(const CLobrix& cam, double rg, double c) {
    if (IsFlatFace(cam.Follower)) return rg;
    return std::sqrt((rg + cam.Rr) * (rg + cam.Rr) - c * c);
}

double PitchLimit(const CLobrix& cam, const SizingLimits& l) {
    if (!IsRoller(cam.Follower) || !(cam.Rr > 0)) return 0.0;
    return std::max(l.minRadiusRatio * cam.Rr, cam.Rr); // below Rr the roller undercuts
}

// The trial sizes of one design on its samples.
class Trial {
  public:
    Trial(const CLobrix& cam, const SizingLimits& limits, SizingParameter p)
        : cam_(cam), limits_(limits), param_(p),
          samples_(SampleTurn(cam, IsOscillating(cam.Follower) ? ArmGrid : SampleGrid)),
          pitchLimit_(PitchLimit(cam, limits)) {
        scratch_.Rg = cam.Rg;
        scratch_.Rr = cam.Rr;
        scratch_.c = cam.c;
        scratch_.Follower = cam.Follower;
        scratch_.Direction = cam.Direction;
        scratch_.Arm = cam.Arm;
        if (arm())
            for (std::size_t i = 0; i < samples_.size(); i += 10)
                coarse_.push_back(samples_[i]);
    }

    bool flat() const { return IsFlatFace(cam_.Follower); }
    bool arm() const { return IsOscillating(cam_.Follower); }

    // The offset a parameter value stands for.
    double OffsetAt(double value) const {
        return param_ == SizingParameter::Offset ? value : cam_.c;
    }

    // The smallest Rg (continuous) in [rgMin, rgMax] that meets the limits on the samples
    // at this parameter value; nothing when none does.
    std::optional<double> SmallestRg(double value, const SizingRange& range) {
        if (arm()) return ArmSmallestRg(value, range);
        if (flat()) {
            double need = range.rgMin;
            for (const Sample& s : samples_)
                need = std::max(need, -(s.y + s.a));
            if (!(need <= range.rgMax)) return std::nullopt;
            return need;
        }
        const double c = OffsetAt(value);
        const double x = Sign(cam_.Direction) * c;
        const double tr = std::tan(limits_.pressureRise * DegToRad);
        const double td = std::tan(limits_.pressureReturn * DegToRad);
        double y0 = -Inf;
        for (const Sample& s : samples_) {
            if (s.corner) continue;
            const double u = x + s.v;
            y0 = std::max(y0, std::max(u / tr, -u / td) - s.y);
        }
        double lo = std::max(range.rgMin, std::fabs(c) - cam_.Rr);
        if (y0 > 0) lo = std::max(lo, std::hypot(y0, c) - cam_.Rr);
        if (!(lo <= range.rgMax)) return std::nullopt;
        if (!(pitchLimit_ > 0)) return lo;

        // The samples that may still fail above lo: those failing there, and the concave
        // ones, which turn convex as the circle grows.
        SetSize(lo, c);
        suspects_.clear();
        bool fails = false;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const double rp = PitchRadiusFor(scratch_, AsMotion(samples_[i]));
            if (Convex(rp) && rp < pitchLimit_) {
                fails = true;
                suspects_.push_back(i);
            } else if (!Convex(rp)) {
                suspects_.push_back(i);
            }
        }
        if (!fails) return lo;
        if (FailsPitch(range.rgMax, c)) return std::nullopt;
        double hi = range.rgMax;
        while (hi - lo > Settle) {
            const double mid = 0.5 * (lo + hi);
            (FailsPitch(mid, c) ? lo : hi) = mid;
        }
        return hi;
    }

    // The pivot distance a parameter value stands for.
    double PivotAt(double value) const {
        return param_ == SizingParameter::PivotDistance ? value : cam_.Arm.PivotDistance;
    }

    SizingChartPoint ChartPoint(double rg, double value) {
        if (arm()) return ArmChartPoint(rg, value);
        const double c = OffsetAt(value);
        SetSize(rg, c);
        SizingChartPoint pt{rg, value, -Inf, -Inf, Inf};
        const double x = flat() ? 0.0 : Sign(cam_.Direction) * c;
        for (const Sample& s : samples_) {
            const Motion m = AsMotion(s);
            if (!s.corner && !flat()) {
                const double ratio = (x + s.v) / (s.y + scratch_.Profile.Y0);
                pt.riseDeg = std::max(pt.riseDeg, ratio);
                pt.returnDeg = std::max(pt.returnDeg, -ratio);
            }
            const double r = flat() ? ContourRadiusFor(scratch_, m) : PitchRadiusFor(scratch_, m);
            if (flat() || Convex(r)) pt.radiusMin = std::min(pt.radiusMin, r);
        }
        pt.riseDeg = flat() ? 0.0 : std::atan(pt.riseDeg) * RadToDeg;
        pt.returnDeg = flat() ? 0.0 : std::atan(pt.returnDeg) * RadToDeg;
        if (!std::isfinite(pt.radiusMin)) pt.radiusMin = Nan;
        return pt;
    }

  private:
    static Motion AsMotion(const Sample& s) { return {s.y, s.v, s.a}; }

    // The arm at this Rg and pivot distance, its rest angle and reference set; false where the
    // arm cannot carry the cam.
    bool SetArm(double rg, double pivot) {
        scratch_.Rg = rg;
        scratch_.Arm.PivotDistance = pivot;
        const auto span = ArmRgSpan(cam_, pivot);
        if (!span || !(rg > span->first && rg < span->second)) return false;
        ArmReference(scratch_, scratch_.Profile);
        return std::isfinite(scratch_.Profile.ArmRest) && std::isfinite(scratch_.Profile.Alpha0);
    }

    // Whether the samples fail a limit at this size: the pressure angle, a roller's pitch
    // radius (and undercut, k >= 1), a flat face's cusp and width.
    bool ArmFails(double rg, double pivot) { return ArmFails(rg, pivot, samples_); }
    bool ArmFails(double rg, double pivot, const std::vector<Sample>& samples) {
        if (!SetArm(rg, pivot)) return true;
        double faceMin = Inf, faceMax = -Inf;
        for (const Sample& s : samples) {
            const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
            if (!s.corner &&
                !(g.pressure <= limits_.pressureRise && -g.pressure <= limits_.pressureReturn))
                return true;
            if (flat()) {
                if (Concave(g.contourRadius) || std::isnan(g.contourRadius)) return true;
                faceMin = std::min(faceMin, g.faceDistance);
                faceMax = std::max(faceMax, g.faceDistance);
            } else if (pitchLimit_ > 0 && Convex(g.pitchRadius) && g.pitchRadius < pitchLimit_) {
                return true;
            } else if (std::isnan(g.pitchRadius)) {
                return true;
            }
        }
        return flat() && limits_.faceWidth && faceMax - faceMin > *limits_.faceWidth;
    }

    // How far the samples are from the limits at this size, the worst of them (degrees of
    // pressure angle, mm of radius or face, taken alike); <= 0 where they meet them all.
    double ArmViolation(double rg, double pivot, const std::vector<Sample>& samples) {
        if (!SetArm(rg, pivot)) return Inf;
        double worst = -Inf, faceMin = Inf, faceMax = -Inf;
        for (const Sample& s : samples) {
            const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
            if (!s.corner)
                worst = std::max({worst, g.pressure - limits_.pressureRise,
                                  -g.pressure - limits_.pressureReturn});
            if (flat()) {
                worst = std::max(worst, Concave(g.contourRadius) ? std::max(-g.contourRadius, 0.0)
                                                                 : -g.contourRadius);
                faceMin = std::min(faceMin, g.faceDistance);
                faceMax = std::max(faceMax, g.faceDistance);
            } else if (pitchLimit_ > 0 && Convex(g.pitchRadius)) {
                worst = std::max(worst, pitchLimit_ - g.pitchRadius);
            }
        }
        if (flat() && limits_.faceWidth)
            worst = std::max(worst, faceMax - faceMin - *limits_.faceWidth);
        return std::isnan(worst) ? Inf : worst;
    }

    // A golden-section search for the least violation in [a, b], until it is met or the
    // bracket is `stop` wide.
    struct Golden {
        double x1, v1, x2, v2;
    };
    Golden LeastViolation(double a, double b, double pivot, const std::vector<Sample>& samples,
                          double stop) {
        constexpr double r = 0.6180339887498949; // (sqrt 5 - 1) / 2
        Golden g{b - r * (b - a), 0.0, a + r * (b - a), 0.0};
        g.v1 = ArmViolation(g.x1, pivot, samples);
        g.v2 = ArmViolation(g.x2, pivot, samples);
        while (b - a > stop && g.v1 > 0 && g.v2 > 0) {
            if (g.v1 < g.v2) {
                b = g.x2;
                g.x2 = g.x1;
                g.v2 = g.v1;
                g.x1 = b - r * (b - a);
                g.v1 = ArmViolation(g.x1, pivot, samples);
            } else {
                a = g.x1;
                g.x1 = g.x2;
                g.v1 = g.v2;
                g.x2 = a + r * (b - a);
                g.v2 = ArmViolation(g.x2, pivot, samples);
            }
        }
        return g;
    }

    // No closed form: a scan over the Rg the arm can reach, then a bisection between the last
    // failing and the first passing size. The sizes that pass may be a narrow window (the
    // pressure angle grows again on a large circle): where the scan misses it, a golden-section
    // search on the violation about the scan's least finds it.
    std::optional<double> ArmSmallestRg(double value, const SizingRange& range) {
        const std::optional<double> rg = ArmSearch(value, range);
        if (!rg) return rg;
        hint_ = rg;
        // The window of sizes that pass may hold no Rg of the grid the check is run on (a
        // flat face near the top of its swing): no candidate then.
        const double first = std::ceil(*rg / RgResolution - 1e-6) * RgResolution;
        for (int k = 0; k < 3; ++k)
            if (!ArmFails(first + k * RgResolution, PivotAt(value))) return rg;
        return std::nullopt;
    }

    std::optional<double> ArmSearch(double value, const SizingRange& range) {
        const double pivot = PivotAt(value);
        const auto span = ArmRgSpan(cam_, pivot);
        if (!span) return std::nullopt;
        const double lo = std::max(range.rgMin, span->first);
        const double hi = std::min(range.rgMax, span->second);
        if (!(lo < hi)) return std::nullopt;
        if (!ArmFails(lo, pivot)) return lo;
        // The span's ends are open: the last step stops short of hi.
        auto at = [&](int k) {
            return k < ArmScan ? lo + (hi - lo) * k / ArmScan
                               : hi - std::min(RgResolution, 0.5 * (hi - lo) / ArmScan);
        };
        auto settle = [&](double fail, double pass) {
            while (pass - fail > ArmSettle) {
                const double mid = 0.5 * (fail + pass);
                (ArmFails(mid, pivot) ? fail : pass) = mid;
            }
            return pass;
        };
        // The search over the parameter asks for neighbouring values: from the last answer,
        // down while it passes or up a few doubling steps until it does.
        if (hint_ && *hint_ > lo && *hint_ < hi) {
            double step = HintStep;
            if (!ArmFails(*hint_, pivot)) {
                double pass = *hint_;
                for (;;) {
                    const double next = pass - step;
                    if (next <= lo) return settle(lo, pass);
                    if (ArmFails(next, pivot)) return settle(next, pass);
                    pass = next;
                    step *= 2;
                }
            }
            double fail = *hint_;
            for (int i = 0; i < 8 && fail + step < hi; ++i, step *= 2) {
                if (!ArmFails(fail + step, pivot)) return settle(fail, fail + step);
                fail += step;
            }
        }
        // On every tenth sample first, which may pass where all of them do not.
        for (int k = 1; k <= ArmScan; ++k)
            if (!ArmFails(at(k), pivot, coarse_) && !ArmFails(at(k), pivot))
                return settle(at(k - 1), at(k));
        // The scan and a first golden section on every tenth sample, a last one on all of them
        // about where that ends.
        int least = 0;
        double leastValue = Inf;
        for (int k = 0; k <= ArmScan; ++k) {
            const double v = ArmViolation(at(k), pivot, coarse_);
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
        const Golden fine = LeastViolation(std::max(lo, x - 0.05), std::min(hi, x + 0.05), pivot,
                                           samples_, ArmSettle);
        // The violation says nothing of the boolean's corners: confirm with it.
        const double pass = fine.v1 <= 0 ? fine.x1 : fine.x2;
        if (!(std::min(fine.v1, fine.v2) <= 0) || ArmFails(pass, pivot)) return std::nullopt;
        return settle(at(std::max(least - 1, 0)), pass);
    }

    SizingChartPoint ArmChartPoint(double rg, double value) {
        SizingChartPoint pt{rg, value, Nan, Nan, Nan};
        if (!SetArm(rg, PivotAt(value))) return pt;
        double rise = -Inf, ret = -Inf, radius = Inf;
        for (const Sample& s : samples_) {
            const ArmGeometry g = ArmGeometryFor(scratch_, AsMotion(s));
            if (!s.corner) {
                rise = std::max(rise, g.pressure);
                ret = std::max(ret, -g.pressure);
            }
            const double r = flat() ? g.contourRadius : g.pitchRadius;
            if (flat() || Convex(r)) radius = std::min(radius, r);
        }
        if (std::isfinite(rise)) pt.riseDeg = rise;
        if (std::isfinite(ret)) pt.returnDeg = ret;
        if (std::isfinite(radius)) pt.radiusMin = radius;
        return pt;
    }

    void SetSize(double rg, double c) {
        scratch_.Rg = rg;
        scratch_.c = c;
        scratch_.Profile.Y0 = Y0For(cam_, rg, c);
    }

    bool FailsPitch(double rg, double c) {
        SetSize(rg, c);
        for (std::size_t i : suspects_) {
            const double rp = PitchRadiusFor(scratch_, AsMotion(samples_[i]));
            if (Convex(rp) && rp < pitchLimit_) return true;
        }
        return false;
    }

    const CLobrix& cam_;
    SizingLimits limits_;
    SizingParameter param_;
    std::vector<Sample> samples_;
    std::vector<Sample> coarse_; // an arm's every tenth sample
    double pitchLimit_;
    CLobrix scratch_; // the design's geometry without its table, at the trial size
    std::vector<std::size_t> suspects_;
    std::optional<double> hint_; // an arm's last smallest Rg
};

// Grid values as whole steps divided by the steps per mm, so that 40.715 prints as 40.715.
double StepsPerMm(double resolution) {
    return std::round(1.0 / resolution);
}
double OnGrid(double rg) {
    const double n = StepsPerMm(RgResolution);
    return std::ceil(rg * n - 1e-6) / n;
}

// The parameter's search interval: both signs, out to the offset at which the roller's
// centre circle alone is as large as the best cam without an offset.
std::pair<double, double> ParamRange(Trial& trial, const CLobrix& cam, SizingParameter p,
                                     const SizingRange& range) {
    if (range.paramMin && range.paramMax) return {*range.paramMin, *range.paramMax};
    if (p == SizingParameter::PivotDistance) {
        // A roller arm of length L reaches a circle of radius r from a pivot closer than r + L.
        const double a = cam.Arm.PivotDistance;
        const std::optional<double> atDesign = trial.SmallestRg(a, range);
        const double rg = atDesign ? *atDesign : range.rgMax;
        const double top = IsFlatFace(cam.Follower)
                               ? 4.0 * std::max(a, rg + std::fabs(cam.Arm.FaceOffset))
                               : rg + cam.Rr + cam.Arm.ArmLength;
        return {range.paramMin.value_or(InfoOf(p).resolution), range.paramMax.value_or(top)};
    }
    const std::optional<double> at0 = trial.SmallestRg(0.0, range);
    const double bound = (at0 ? *at0 : range.rgMax) + cam.Rr;
    return {range.paramMin.value_or(-bound), range.paramMax.value_or(bound)};
}

// The grid value of the parameter whose smallest Rg is least: a coarse scan, then a ternary
// search on the grid about the best, then the last few grid values one by one. Ties go to
// the value nearer 0.
struct ParamChoice {
    double value;
    std::optional<double> rg;
};
ParamChoice BestParam(Trial& trial, const CLobrix& cam, SizingParameter p,
                      const SizingRange& range) {
    const double res = InfoOf(p).resolution;
    const auto [pmin, pmax] = ParamRange(trial, cam, p, range);
    const long first = static_cast<long>(std::ceil(pmin / res - 1e-9));
    const long last = static_cast<long>(std::floor(pmax / res + 1e-9));
    auto cost = [&](long i) {
        const std::optional<double> rg =
            trial.SmallestRg(static_cast<double>(i) / StepsPerMm(res), range);
        return rg ? *rg : Inf;
    };
    ParamChoice best{0.0, std::nullopt};
    double bestCost = Inf;
    long bestIndex = first;
    auto offer = [&](long i, double v) {
        const bool better = v < bestCost || (v == bestCost && std::labs(i) < std::labs(bestIndex));
        if (!better) return;
        bestCost = v;
        bestIndex = i;
    };
    if (last < first) return best;
    const long span = last - first;
    // An arm's trial costs a scan of its own: a third as many.
    const long coarse = std::min<long>(span, IsOscillating(cam.Follower) ? 32 : 96);
    for (long k = 0; k <= coarse; ++k) {
        const long i = first + (coarse == 0 ? 0 : span * k / coarse);
        offer(i, cost(i));
    }
    if (0 >= first && 0 <= last) offer(0, cost(0));
    if (coarse > 0 && std::isfinite(bestCost)) {
        long a = std::max(first, bestIndex - span / coarse - 1);
        long b = std::min(last, bestIndex + span / coarse + 1);
        while (b - a > 6) {
            const long m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            const double c1 = cost(m1), c2 = cost(m2);
            offer(m1, c1);
            offer(m2, c2);
            if (c1 <= c2)
                b = m2;
            else
                a = m1;
        }
        for (long i = a; i <= b; ++i)
            offer(i, cost(i));
    }
    best.value = static_cast<double>(bestIndex) / StepsPerMm(res);
    if (std::isfinite(bestCost)) best.rg = bestCost;
    return best;
}

} // namespace

const SizingParameterInfo& InfoOf(SizingParameter p) {
    for (const SizingParameterInfo& info : kParameters)
        if (info.id == p) return info;
    return kParameters[0];
}

bool ParameterApplies(const CLobrix& cam, SizingParameter p) {
    switch (p) {
    case SizingParameter::None:
        return true;
    case SizingParameter::Offset:
        return cam.Follower == FollowerKind::RollerOrKnife;
    case SizingParameter::PivotDistance:
        return IsOscillating(cam.Follower);
    }
    return false;
}

double ParameterOf(const CLobrix& cam, SizingParameter p) {
    switch (p) {
    case SizingParameter::None:
        return 0.0;
    case SizingParameter::Offset:
        return cam.c;
    case SizingParameter::PivotDistance:
        return cam.Arm.PivotDistance;
    }
    return 0.0;
}

void SetParameter(CLobrix& cam, SizingParameter p, double value) {
    switch (p) {
    case SizingParameter::None:
        return;
    case SizingParameter::Offset:
        cam.c = value;
        return;
    case SizingParameter::PivotDistance:
        cam.Arm.PivotDistance = value;
        return;
    }
}

const char* LimitKey(SizingLimit l) {
    switch (l) {
    case SizingLimit::PressureRise:
        return "pressure_angle_rise";
    case SizingLimit::PressureReturn:
        return "pressure_angle_return";
    case SizingLimit::PitchRadius:
        return "pitch_radius";
    case SizingLimit::Undercut:
        return "undercut";
    case SizingLimit::Cusp:
        return "cusp";
    case SizingLimit::FaceWidth:
        return "face_width";
    case SizingLimit::Contour:
        return "contour";
    case SizingLimit::Arm:
        return "arm";
    case SizingLimit::RangeMin:
        return "range";
    }
    return "";
}

std::optional<std::pair<SizingLimit, std::optional<double>>>
FailedLimit(const CheckReport& r, const CLobrix& cam, const SizingLimits& limits) {
    using Failure = std::pair<SizingLimit, std::optional<double>>;
    if (RefuseFollower(cam)) return Failure{SizingLimit::Arm, std::nullopt};
    if (r.Has(CheckCode::NoContour) || !r.hasContour)
        return Failure{SizingLimit::Contour, std::nullopt};
    if (r.pressureMax && r.pressureMax->value > limits.pressureRise)
        return Failure{SizingLimit::PressureRise, r.pressureMax->at};
    if (r.pressureMin && -r.pressureMin->value > limits.pressureReturn)
        return Failure{SizingLimit::PressureReturn, r.pressureMin->at};
    const bool flat = IsFlatFace(cam.Follower);
    if (!flat && cam.Rr > 0 && r.pitchRadiusMin &&
        r.pitchRadiusMin->value < limits.minRadiusRatio * cam.Rr)
        return Failure{SizingLimit::PitchRadius, r.pitchRadiusMin->at};
    if (!r.undercut.empty())
        return Failure{flat ? SizingLimit::Cusp : SizingLimit::Undercut, r.undercut.front().from};
    if (flat && limits.faceWidth && r.faceWidth &&
        r.faceWidth->max - r.faceWidth->min > *limits.faceWidth)
        return Failure{SizingLimit::FaceWidth, std::nullopt};
    return std::nullopt;
}

bool MeetsLimits(const CheckReport& r, const CLobrix& cam, const SizingLimits& limits) {
    return !FailedLimit(r, cam, limits);
}

CLobrix Sized(const CLobrix& cam, double rg, SizingParameter p, double value) {
    CLobrix out = cam;
    out.Rg = rg;
    SetParameter(out, p, value);
    out.Compute();
    return out;
}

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

bool Sizable(const CLobrix& cam) {
    if (cam.LiftTable.empty() || !cam.LiftTableAscending()) return false;
    return std::all_of(cam.LiftTable.begin(), cam.LiftTable.end(),
                       [](const LiftPoint& p) { return p.Kind.Known(); });
}

SizingResult SizeCam(const CLobrix& cam, const SizingLimits& limits, SizingParameter vary,
                     const SizingRange& range) {
    SizingResult result;
    if (!ParameterApplies(cam, vary)) vary = SizingParameter::None;
    result.param = ParameterOf(cam, vary);
    const double checkLimit = std::max(limits.pressureRise, limits.pressureReturn);
    auto passes = [&](double rg) {
        ++result.checks;
        const CLobrix sized = Sized(cam, rg, vary, result.param);
        return MeetsLimits(RunCheck(sized, checkLimit), sized, limits);
    };
    auto failure = [&](double rg) {
        ++result.checks;
        const CLobrix sized = Sized(cam, rg, vary, result.param);
        return FailedLimit(RunCheck(sized, checkLimit), sized, limits);
    };

    Trial trial(cam, limits, vary);
    std::optional<double> candidate;
    if (vary == SizingParameter::None) {
        candidate = trial.SmallestRg(result.param, range);
    } else {
        const ParamChoice best = BestParam(trial, cam, vary, range);
        if (best.rg) result.param = best.value; // else the design's, to name what fails there
        candidate = best.rg;
    }
    if (IsOscillating(cam.Follower) && !candidate) {
        // Nothing on the samples: an arm that reaches some Rg of the range is judged there
        // (the middle of what it reaches), else the arm itself cannot be met.
        const auto span = ArmRgSpan(cam, trial.PivotAt(result.param));
        result.found = false;
        result.rg = range.rgMax;
        result.binding = SizingLimit::Arm;
        if (span && std::max(span->first, range.rgMin) < std::min(span->second, range.rgMax)) {
            const double mid = OnGrid(
                0.5 * (std::max(span->first, range.rgMin) + std::min(span->second, range.rgMax)));
            const auto f = failure(mid);
            if (f) {
                result.binding = f->first;
                result.at = f->second;
            }
        }
        return result;
    }

    const double rgMax =
        std::floor(range.rgMax * StepsPerMm(RgResolution) + 1e-6) / StepsPerMm(RgResolution);
    const double rgMin = std::max(OnGrid(range.rgMin), RgResolution);
    // Bisection on the grid between a failing and a passing Rg, with the check.
    auto settle = [&](double fail, double pass) {
        while (pass - fail > 1.5 * RgResolution) {
            const double mid = OnGrid(0.5 * (fail + pass));
            if (mid <= fail || mid >= pass) break;
            (passes(mid) ? pass : fail) = mid;
        }
        return pass;
    };
    double rg = candidate ? std::clamp(OnGrid(*candidate), rgMin, rgMax) : rgMax;
    if (!passes(rg)) {
        // Up by doubling steps until the check passes; past the range: nothing meets it.
        double fail = rg, step = RgResolution;
        std::optional<double> pass;
        while (!pass && fail < rgMax) {
            const double next = std::min(rgMax, OnGrid(fail + step));
            if (passes(next))
                pass = next;
            else
                fail = next;
            step *= 2;
        }
        if (!pass) {
            result.found = false;
            result.rg = rgMax;
            const auto f = failure(rgMax);
            result.binding = f ? f->first : SizingLimit::RangeMin;
            result.at = f ? f->second : std::nullopt;
            return result;
        }
        rg = settle(fail, *pass);
    } else if (rg - RgResolution >= rgMin && passes(rg - RgResolution)) {
        // Down by doubling steps while it passes (the samples missed a margin).
        double pass = rg - RgResolution, step = 2 * RgResolution;
        double fail = rgMin - RgResolution;
        while (pass - RgResolution >= rgMin) {
            const double next = std::max(rgMin, OnGrid(pass - step));
            if (!passes(next)) {
                fail = next;
                break;
            }
            pass = next;
            if (next <= rgMin) break;
            step *= 2;
        }
        rg = fail < rgMin ? pass : settle(fail, pass);
    }
    result.found = true;
    result.rg = rg;
    if (rg - RgResolution < rgMin) {
        result.binding = SizingLimit::RangeMin;
        return result;
    }
    const auto f = failure(rg - RgResolution);
    result.binding = f ? f->first : SizingLimit::RangeMin;
    result.at = f ? f->second : std::nullopt;
    return result;
}

SizingChart ChartFor(const CLobrix& cam, SizingParameter vary, const SizingRange& range,
                     const SizingResult& result, int points) {
    SizingChart chart;
    if (!ParameterApplies(cam, vary)) vary = SizingParameter::None;
    const SizingLimits any;
    Trial trial(cam, any, vary);
    const double c = trial.OffsetAt(result.param);
    const bool flat = IsFlatFace(cam.Follower);
    const double reach = flat ? 0.0 : std::fabs(c) - cam.Rr; // no contour up to here
    double lo = std::max(range.rgMin, reach + RgResolution);
    double hi = range.rgMax;
    const bool arm = IsOscillating(cam.Follower);
    if (arm) {
        const auto span = ArmRgSpan(cam, trial.PivotAt(result.param));
        if (!span) return chart;
        lo = std::max(range.rgMin, span->first + RgResolution);
        hi = std::min(hi, span->second - RgResolution);
    }
    if (result.found) hi = std::min(hi, std::max(2.0 * result.rg, result.rg + 20.0));
    points = std::max(points, 2);
    for (int i = 0; i < points && lo < hi; ++i)
        chart.byRg.push_back(trial.ChartPoint(lo + (hi - lo) * i / (points - 1), result.param));
    if (vary == SizingParameter::None || !result.found) return chart;
    if (arm) {
        // The pivot distances from which the arm reaches the optimum's base circle.
        const double res = InfoOf(vary).resolution;
        double pmin = res, pmax = std::max(2.0 * result.param, result.param + 20.0);
        if (flat) {
            pmin = result.rg + cam.Arm.FaceOffset + res;
        } else {
            const double r = result.rg + cam.Rr, L = cam.Arm.ArmLength;
            pmin = std::fabs(r - L) + res;
            pmax = r + L - res;
        }
        pmin = std::max(pmin, range.paramMin.value_or(pmin));
        pmax = std::min(pmax, range.paramMax.value_or(pmax));
        for (int i = 0; i < points && pmin < pmax; ++i)
            chart.byParam.push_back(
                trial.ChartPoint(result.rg, pmin + (pmax - pmin) * i / (points - 1)));
        return chart;
    }
    const double bound = result.rg + cam.Rr - RgResolution;
    const double pmin = std::max(range.paramMin.value_or(-bound), -bound);
    const double pmax = std::min(range.paramMax.value_or(bound), bound);
    for (int i = 0; i < points && pmin < pmax; ++i)
        chart.byParam.push_back(
            trial.ChartPoint(result.rg, pmin + (pmax - pmin) * i / (points - 1)));
    return chart;
}
