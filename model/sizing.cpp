// Sizing. The motion (y, y', y'' per radian) does not depend on Rg or the offset, so it is
// sampled once, on the design check's grid, and every trial size is judged on those samples:
// the pressure limit in closed form (the textbook Y0 >= |c + y'| / tan(phi) - y, per side), the
// pitch radius by bisection on the samples that fail or are concave at the pressure's size.
// An arm has no closed form: see sizing_arm.cpp.
// The candidate is then settled on the 0.001 mm grid by the design check itself.
#include "model/sizing.h"
#include "model/analysis.h"
#include "model/follower.h"
#include "model/sizing_arm.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double SampleGrid = 0.01; // degrees, as the design check's grid
constexpr double Settle = 1e-5;     // mm, where the bisection on the samples stops
constexpr double ArmGrid = 0.1;     // degrees: an arm's samples, ten times coarser

constexpr SizingParameterInfo kParameters[] = {
    {SizingParameter::None, "", "", 0.0},
    {SizingParameter::Offset, "c", "c_mm", 0.01},
    {SizingParameter::PivotDistance, "pivot", "pivot_distance_mm", 0.01},
};

} // namespace

namespace sizing_detail {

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

} // namespace sizing_detail

namespace {

using namespace sizing_detail;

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
          samples_(IsOscillating(cam.Follower) ? std::vector<Sample>{}
                                               : SampleTurn(cam, SampleGrid)),
          pitchLimit_(PitchLimit(cam, limits)) {
        if (IsOscillating(cam.Follower))
            arm_.emplace(cam, limits, SampleTurn(cam, ArmGrid), pitchLimit_);
        scratch_.Rg = cam.Rg;
        scratch_.Rr = cam.Rr;
        scratch_.c = cam.c;
        scratch_.Follower = cam.Follower;
        scratch_.Direction = cam.Direction;
    }

    bool flat() const { return IsFlatFace(cam_.Follower); }

    // The offset a parameter value stands for.
    double OffsetAt(double value) const {
        return param_ == SizingParameter::Offset ? value : cam_.c;
    }

    // The smallest Rg (continuous) in [rgMin, rgMax] that meets the limits on the samples
    // at this parameter value; nothing when none does.
    std::optional<double> SmallestRg(double value, const SizingRange& range) {
        if (arm_) return arm_->SmallestRg(PivotAt(value), range);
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
        if (arm_) return arm_->ChartPoint(rg, PivotAt(value), value);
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
        if (!std::isfinite(pt.radiusMin)) pt.radiusMin = kNaN;
        return pt;
    }

  private:
    static Motion AsMotion(const Sample& s) { return {s.y, s.v, s.a}; }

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
    std::vector<Sample> samples_; // a translating follower's
    double pitchLimit_;
    CLobrix scratch_; // the design's geometry without its table, at the trial size
    std::vector<std::size_t> suspects_;
    std::optional<ArmTrial> arm_;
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
