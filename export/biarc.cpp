// Greedy biarc fitting: from each joint the longest run of chords that one biarc (two arcs
// meeting with a common tangent, the standard equal-distance construction) holds within the
// tolerance, found by doubling and then bisecting. The tangents at the joints come from the
// exact curve (a central difference) or, off it, from the circle through three vertices, so
// two neighbouring biarcs share theirs by construction.
#include "export/biarc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace cam_export {

namespace {

// Of the tolerance the arcs may use where the exact curve is sampled between the vertices: the
// rest covers the curve between those samples (a quarter chord apart, where the deviation
// from the arcs is smooth).
constexpr double kExactShare = 0.97;
// Off the exact curve the pieces the mends made are arcs and lines, between whose vertices the
// true curve is estimated by the circles through three neighbouring vertices.
constexpr double kChordShare = 0.5;
// Interior samples of the exact curve per chord, and what the polyline through them may
// stray from the curve, of the tolerance (a chord's sagitta falls with its length squared).
constexpr int kChordSamples = 3;
constexpr double kSampleChordSag = 1.0 / ((kChordSamples + 1) * (kChordSamples + 1));
// The turn between the one-sided tangents of the exact curve from which a vertex is a corner
// (their differences, exact for cubics, leave a smooth vertex far below it).
constexpr double kCornerTurn = 1e-4; // rad
// Off the exact curve: a vertex turning this much more than both neighbours, and at least
// kLooseCornerTurn, is a corner.
constexpr double kLooseCornerRatio = 4.0;
constexpr double kLooseCornerTurn = 0.01; // rad
// An arc bulging less than this from its chord is written as the line.
constexpr double kFlatSagitta = 1e-10; // mm
// The joints tried, as shares of the equal-distance biarc's: where the curvature changes along
// the span, a joint nearer the flatter end holds longer spans.
constexpr double kShares[] = {1.0, 0.7, 1.3, 0.5, 1.6};

struct P2 {
    double x = 0, y = 0;
};
P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
P2 operator*(double k, P2 a) {
    return {k * a.x, k * a.y};
}
double Dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(P2 a, P2 b) {
    return a.x * b.y - a.y * b.x;
}
double Len(P2 a) {
    return std::hypot(a.x, a.y);
}
P2 Unit(P2 a) {
    const double l = Len(a);
    return l > 0 ? (1.0 / l) * a : P2{};
}
double Turn(P2 a, P2 b) {
    return std::fabs(std::atan2(Cross(a, b), Dot(a, b)));
}

// The bulge of the arc leaving `from` along the unit tangent `t` and ending at `to`.
double BulgeOf(P2 from, P2 t, P2 to) {
    const P2 w = to - from;
    const double half = 0.5 * std::atan2(Cross(t, w), Dot(t, w)); // a quarter of the sweep
    const double b = std::tan(half);
    return std::fabs(b) * Len(w) * 0.5 < kFlatSagitta ? 0.0 : b;
}

// Of the circle through three points; 0 when they lie on one line.
double Circumradius(P2 a, P2 b, P2 w) {
    const double area2 = std::fabs(Cross(b - a, w - a));
    if (area2 == 0) return 0.0;
    return Len(b - a) * Len(w - b) * Len(a - w) / (2.0 * area2);
}

// An arc's distance from points, its circle found once.
class ArcDistance {
  public:
    explicit ArcDistance(const ArcSegment& s) : s_(s), round_(s.Circle(cx_, cy_, r_)) {}
    double To(double px, double py) const {
        if (!round_) return DistanceToSegment(px, py, s_.x0, s_.y0, s_.x1, s_.y1);
        const double ex = px - cx_, ey = py - cy_;
        const double e = std::hypot(ex, ey);
        if (e == 0) return r_;
        // The circle's point nearest p is on the arc when it lies on the arc's side of the
        // chord, the side opposite the bulge's sign.
        const double qx = cx_ + r_ * ex / e - s_.x0, qy = cy_ + r_ * ey / e - s_.y0;
        const double side = (s_.x1 - s_.x0) * qy - (s_.y1 - s_.y0) * qx;
        if (side * -s_.bulge >= 0) return std::fabs(e - r_);
        return std::min(std::hypot(px - s_.x0, py - s_.y0), std::hypot(px - s_.x1, py - s_.y1));
    }
    double Length() const {
        return round_ ? r_ * std::fabs(4.0 * std::atan(s_.bulge))
                      : std::hypot(s_.x1 - s_.x0, s_.y1 - s_.y0);
    }

  private:
    ArcSegment s_;
    double cx_ = 0, cy_ = 0, r_ = 0;
    bool round_;
};

struct Biarc {
    P2 joint;
    double b1 = 0, b2 = 0;
};

// The biarc whose control points p0 + d1 t0 and p1 - d2 t1 lie d1 + d2 apart, the joint
// between them d1 from the first; d1 is `share` of the equal-distance biarc's d (share 1 is
// that biarc). False when the tangents admit none.
bool MakeBiarc(P2 p0, P2 t0, P2 p1, P2 t1, double share, Biarc& out) {
    const P2 v = p1 - p0;
    const P2 t = t0 + t1;
    const double vv = Dot(v, v), vt = Dot(v, t);
    const double a = 2.0 * (1.0 - Dot(t0, t1));
    // The positive root of a d^2 + 2 vt d - vv = 0, in its form without cancellation.
    const double den = vt + std::sqrt(vt * vt + a * vv);
    if (!(den > 0) || vv == 0) return false;
    const double d1 = share * vv / den;
    // |v - d1 t0 - d2 t1| = d1 + d2, solved for d2.
    const double d2 = (0.5 * vv - d1 * Dot(v, t0)) / (Dot(v, t1) + 0.5 * a * d1);
    if (!(d1 > 0) || !(d2 > 0) || !std::isfinite(d2)) return false;
    const P2 q0 = p0 + d1 * t0, q1 = p1 - d2 * t1;
    out.joint = q0 + (d1 / (d1 + d2)) * (q1 - q0);
    const P2 tm = Unit(q1 - q0);
    if (Len(tm) == 0) return false;
    out.b1 = BulgeOf(p0, t0, out.joint);
    out.b2 = BulgeOf(out.joint, tm, p1);
    return std::isfinite(out.b1) && std::isfinite(out.b2);
}

class Fitter {
  public:
    Fitter(const Polyline& p, const CurveFn& exact, double tolerance)
        : p_(p), n_(p.size()), exact_(exact), tol_(tolerance) {
        Prepare();
    }

    ArcPath Fit() {
        ArcPath path;
        std::vector<std::size_t> corners;
        for (std::size_t i = 0; i < n_; ++i)
            if (corner_[i]) corners.push_back(i);
        if (corners.empty()) {
            FitRun(0, n_, tangent_[0], tangent_[0], path);
        } else {
            for (std::size_t k = 0; k < corners.size(); ++k) {
                const std::size_t a = corners[k];
                std::size_t b = k + 1 < corners.size() ? corners[k + 1] : corners[0] + n_;
                FitRun(a, b, out_[a], in_[b % n_], path);
            }
        }
        return path;
    }

  private:
    P2 At(std::size_t i) const { return {p_[i % n_].x, p_[i % n_].y}; }
    double ThetaEnd(std::size_t i) const { // the angle of vertex i + 1 seen from chord i
        return i + 1 < n_ ? p_[i + 1].theta : 360.0;
    }
    P2 Exact(double t) const {
        const Vertex v = exact_(t);
        return {v.x, v.y};
    }

    // The point at the fraction f of chord i off the exact curve: the mean of the points of
    // the circles through its ends and the vertex before, and through them and the one after.
    P2 OffCurve(std::size_t i, double f) const {
        const P2 a = At(i), b = At(i + 1);
        const P2 before = At(i + n_ - 1), after = At(i + 2);
        const double chord = Len(b - a);
        auto point = [&](P2 w, double turn) {
            // The minor arc from a to b on the circle through w, turning as the three do.
            // A neighbour almost on an end (a jump bridged at the finest span) tells nothing.
            const double r =
                std::min(Len(w - a), Len(w - b)) < 0.01 * chord ? 0.0 : Circumradius(a, b, w);
            double bulge = 0.0;
            if (r > 0) bulge = std::tan(0.5 * std::asin(std::min(1.0, 0.5 * chord / r)));
            const ArcSegment s{a.x, a.y, b.x, b.y, turn < 0 ? -bulge : bulge};
            P2 q;
            s.PointAt(f, q.x, q.y);
            return q;
        };
        return 0.5 *
               (point(before, Cross(a - before, b - a)) + point(after, Cross(b - a, after - b)));
    }

    // Whether the samples of chord i leap: one step between them (or its ends) of more than
    // half the chord, where a curve would take about a quarter.
    bool Jumps(std::size_t i) const {
        const double chord = Len(At(i + 1) - At(i));
        P2 last = At(i);
        for (std::size_t k = start_[i]; k < samples_.size(); ++k) {
            if (Len(samples_[k] - last) > 0.5 * chord) return true;
            last = samples_[k];
        }
        return Len(At(i + 1) - last) > 0.5 * chord;
    }

    void Prepare() {
        onExact_.assign(n_, false);
        if (exact_)
            for (std::size_t i = 0; i < n_; ++i) {
                const P2 e = Exact(p_[i].theta), v = At(i);
                onExact_[i] = Len(e - v) <= 1e-9 * (1.0 + Len(v));
            }
        // Interior samples and the share of the tolerance of each chord.
        start_.assign(n_ + 1, 0);
        exactChord_.assign(n_, false);
        allow_.assign(n_, kChordShare * tol_);
        samples_.clear();
        samples_.reserve(n_ * kChordSamples);
        for (std::size_t i = 0; i < n_; ++i) {
            start_[i] = samples_.size();
            bool exact = onExact_[i] && onExact_[(i + 1) % n_] && ThetaEnd(i) > p_[i].theta;
            for (int k = 1; k <= kChordSamples && exact; ++k) {
                const double f = static_cast<double>(k) / (kChordSamples + 1);
                samples_.push_back(Exact(p_[i].theta + f * (ThetaEnd(i) - p_[i].theta)));
            }
            // A curve that jumps inside the chord (a lift step the sampler bridged at its
            // finest span) is no curve to sample there: the chord is the straight run.
            if (exact && Jumps(i)) {
                samples_.resize(start_[i]);
                exact = false;
            }
            for (int k = 1; k <= kChordSamples && !exact; ++k)
                samples_.push_back(OffCurve(i, static_cast<double>(k) / (kChordSamples + 1)));
            exactChord_[i] = exact;
            if (exact) allow_[i] = kExactShare * tol_;
        }
        start_[n_] = samples_.size();
        cum_.assign(n_ * kStride + 1, 0.0);
        for (std::size_t j = 0; j < n_ * kStride; ++j)
            cum_[j + 1] = cum_[j] + Len(SeqPoint(j + 1) - SeqPoint(j));

        std::vector<P2> dir(n_);     // of chord i
        std::vector<double> len(n_); // mm
        for (std::size_t i = 0; i < n_; ++i) {
            dir[i] = Unit(At(i + 1) - At(i));
            len[i] = Len(At(i + 1) - At(i));
        }
        std::vector<double> turn(n_);
        for (std::size_t i = 0; i < n_; ++i)
            turn[i] = Turn(dir[(i + n_ - 1) % n_], dir[i]);
        tangent_.assign(n_, P2{});
        in_.assign(n_, P2{});
        out_.assign(n_, P2{});
        corner_.assign(n_, false);
        for (std::size_t i = 0; i < n_; ++i) {
            const std::size_t prev = (i + n_ - 1) % n_;
            if (exactChord_[i] && exactChord_[prev]) {
                // One-sided differences of the samples on either side, exact for cubics: a
                // corner shows as two directions, a smooth vertex as one.
                const std::size_t b = start_[prev], f = start_[i];
                const P2 v = At(i);
                in_[i] = Unit(11.0 * v - 18.0 * samples_[b + 2] + 9.0 * samples_[b + 1] -
                              2.0 * samples_[b]);
                out_[i] = Unit(-11.0 * v + 18.0 * samples_[f] - 9.0 * samples_[f + 1] +
                               2.0 * samples_[f + 2]);
                corner_[i] = Turn(in_[i], out_[i]) > kCornerTurn;
                tangent_[i] = Unit(in_[i] + out_[i]);
            } else if (exactChord_[i] || exactChord_[prev]) {
                // Where an exact piece meets a made one (a mended corner's arc, a step's run):
                // the exact side's one-sided difference, the chord on the other.
                const P2 v = At(i);
                if (exactChord_[prev]) {
                    const std::size_t b = start_[prev];
                    in_[i] = Unit(11.0 * v - 18.0 * samples_[b + 2] + 9.0 * samples_[b + 1] -
                                  2.0 * samples_[b]);
                    out_[i] = dir[i];
                } else {
                    const std::size_t f = start_[i];
                    in_[i] = dir[prev];
                    out_[i] = Unit(-11.0 * v + 18.0 * samples_[f] - 9.0 * samples_[f + 1] +
                                   2.0 * samples_[f + 2]);
                }
                corner_[i] = Turn(in_[i], out_[i]) > kLooseCornerTurn;
                tangent_[i] = Unit(in_[i] + out_[i]);
            } else {
                in_[i] = dir[prev];
                out_[i] = dir[i];
                corner_[i] = turn[i] > kLooseCornerTurn &&
                             turn[i] > kLooseCornerRatio * turn[prev] &&
                             turn[i] > kLooseCornerRatio * turn[(i + 1) % n_];
                // The circle through the vertex and its neighbours: each chord's direction
                // weighted by the other's length.
                tangent_[i] = Unit(len[i] * dir[prev] + len[prev] * dir[i]);
            }
        }
    }

    // Whether the biarc from vertex s to vertex e (indices may run past n_) holds every
    // sample between them, and its own points lie near the sampled curve.
    bool Fits(std::size_t s, std::size_t e, P2 ts, P2 te, Biarc& b) const {
        for (const double share : kShares)
            if (MakeBiarc(At(s), ts, At(e), te, share, b) && Holds(s, e, b)) return true;
        return false;
    }

    bool Holds(std::size_t s, std::size_t e, const Biarc& b) const {
        const ArcSegment a1{At(s).x, At(s).y, b.joint.x, b.joint.y, b.b1};
        const ArcSegment a2{b.joint.x, b.joint.y, At(e).x, At(e).y, b.b2};
        const ArcDistance d1(a1), d2(a2);
        auto dist = [&](P2 q) { return std::min(d1.To(q.x, q.y), d2.To(q.x, q.y)); };
        double tightest = tol_;
        for (std::size_t i = s; i < e; ++i) {
            const std::size_t c = i % n_;
            const double allow = allow_[c];
            tightest = std::min(tightest, allow);
            for (std::size_t k = start_[c]; k < start_[c + 1]; ++k)
                if (!(dist(samples_[k]) <= allow)) return false;
            if (i + 1 < e) {
                const double vAllow = std::min(allow, allow_[(i + 1) % n_]);
                if (!(dist(At(i + 1)) <= vAllow)) return false;
            }
        }
        // The arcs' own points against the sampled curve near the same share of its length,
        // so that neither arc wanders off between samples (a biarc whose tangents disagree
        // with the curve loops): the middle of each and the joint.
        const double l1 = d1.Length(), l2 = d2.Length();
        const double from = CumAt(Seq(s)), to = CumAt(Seq(e));
        auto near = [&](const ArcSegment& a, double f, double along) {
            double x, y;
            a.PointAt(f, x, y);
            const double at = from + (to - from) * along / (l1 + l2);
            return DistanceNear(Seq(s), Seq(e), at, {x, y}) <= tightest + kSampleChordSag * tol_;
        };
        return near(a1, 0.5, 0.5 * l1) && near(a1, 1.0, l1) && near(a2, 0.5, l1 + 0.5 * l2);
    }

    // The points of the curve in order: each vertex, then its chord's samples.
    static constexpr std::size_t kStride = kChordSamples + 1;
    std::size_t Seq(std::size_t vertex) const { return vertex * kStride; }
    P2 SeqPoint(std::size_t j) const {
        const std::size_t w = j % (n_ * kStride);
        return w % kStride == 0 ? At(w / kStride) : samples_[w - w / kStride - 1];
    }
    double CumAt(std::size_t j) const {
        const std::size_t total = n_ * kStride;
        return cum_[j % total] + static_cast<double>(j / total) * cum_[total];
    }

    // The distance of q from the pieces of the sampled curve around the length `at`, within
    // the points a..b.
    double DistanceNear(std::size_t a, std::size_t b, double at, P2 q) const {
        std::size_t lo = a, hi = b;
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (CumAt(mid) <= at ? lo : hi) = mid;
        }
        constexpr std::size_t kReach = 2 * kStride;
        const std::size_t first = lo > a + kReach ? lo - kReach : a;
        const std::size_t last = std::min(b, lo + kReach + 1);
        double best = Len(q - SeqPoint(first));
        for (std::size_t j = first; j < last; ++j) {
            const P2 u = SeqPoint(j), v = SeqPoint(j + 1);
            best = std::min(best, DistanceToSegment(q.x, q.y, u.x, u.y, v.x, v.y));
        }
        return best;
    }

    void Emit(std::size_t s, const Biarc& b, ArcPath& path) const {
        path.Vertices.push_back({At(s).x, At(s).y, b.b1});
        path.Vertices.push_back({b.joint.x, b.joint.y, b.b2});
    }

    // Vertices a..b, b past a, with the tangents at the run's ends given (a corner's one-sided
    // ones, or the common one of a closed smooth curve).
    void FitRun(std::size_t a, std::size_t b, P2 ta, P2 tb, ArcPath& path) const {
        auto tan = [&](std::size_t i, bool leaving) {
            if (i == a && leaving) return ta;
            if (i == b && !leaving) return tb;
            return tangent_[i % n_];
        };
        std::size_t s = a;
        while (s < b) {
            const P2 ts = tan(s, true);
            Biarc best;
            std::size_t good = s + 1;
            if (!Fits(s, good, ts, tan(good, false), best)) {
                // Not even one chord: the chord itself, which the sampling held within the
                // tolerance, at the cost of the tangent.
                path.Vertices.push_back({At(s).x, At(s).y, 0.0});
                s = good;
                continue;
            } else {
                std::size_t bad = b + 1;
                for (std::size_t stride = 2; good < b; stride *= 2) {
                    const std::size_t e = std::min(b, s + stride);
                    Biarc trial;
                    if (!Fits(s, e, ts, tan(e, false), trial)) {
                        bad = e;
                        break;
                    }
                    good = e;
                    best = trial;
                }
                while (bad - good > 1 && good < b) {
                    const std::size_t e = good + (bad - good) / 2;
                    Biarc trial;
                    if (Fits(s, e, ts, tan(e, false), trial)) {
                        good = e;
                        best = trial;
                    } else {
                        bad = e;
                    }
                }
            }
            Emit(s, best, path);
            s = good;
        }
    }

    const Polyline& p_;
    std::size_t n_;
    const CurveFn& exact_;
    double tol_;
    std::vector<bool> onExact_, exactChord_, corner_;
    std::vector<std::size_t> start_;
    std::vector<P2> samples_;
    std::vector<double> allow_;
    std::vector<double> cum_; // mm, the length along the curve's points up to each
    std::vector<P2> tangent_, in_, out_;
};

} // namespace

void ArcSegment::PointAt(double t, double& x, double& y) const {
    double cx, cy, r;
    if (!Circle(cx, cy, r)) {
        x = x0 + t * (x1 - x0);
        y = y0 + t * (y1 - y0);
        return;
    }
    const double a = std::atan2(y0 - cy, x0 - cx) + t * 4.0 * std::atan(bulge);
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a);
}

bool ArcSegment::Circle(double& cx, double& cy, double& r) const {
    const double dx = x1 - x0, dy = y1 - y0;
    const double c = std::hypot(dx, dy);
    if (bulge == 0 || c == 0) return false;
    // From the chord's midpoint along its left normal: (c / 2) (1 - b^2) / (2 b), which has
    // the bulge's sign (a counter-clockwise arc turns about a centre on the left).
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    cx = 0.5 * (x0 + x1) - k * dy;
    cy = 0.5 * (y0 + y1) + k * dx;
    r = c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    return true;
}

double ArcSegment::DistanceTo(double px, double py) const {
    return ArcDistance(*this).To(px, py);
}

ArcPath OffsetOutside(const ArcPath& p, double r) {
    const std::size_t n = p.Vertices.size();
    if (n < 2 || !(r > 0)) return {};
    // Outside is right of a counter-clockwise run, left of a clockwise one.
    const double side = SignedArea(p) > 0 ? 1.0 : -1.0;
    auto out = [&](P2 at, double tangent) {
        return at + r * P2{side * std::sin(tangent), -side * std::cos(tangent)};
    };
    auto ends = [&](std::size_t i, double& start, double& end) {
        const ArcSegment s = SegmentOf(p, i);
        const double chord = std::atan2(s.y1 - s.y0, s.x1 - s.x0);
        const double half = 2.0 * std::atan(s.bulge);
        start = chord - half;
        end = chord + half;
        double cx, cy, radius;
        // An arc turning against the run shrinks by the cutter: it must stay an arc.
        return !(s.Circle(cx, cy, radius) && s.bulge * side < 0 && !(radius > r));
    };
    ArcPath o;
    double prevStart, prevEnd;
    if (!ends(n - 1, prevStart, prevEnd)) return {};
    for (std::size_t i = 0; i < n; ++i) {
        double start, end;
        if (!ends(i, start, end)) return {};
        const P2 v{p.Vertices[i].x, p.Vertices[i].y};
        const double turn = std::remainder(start - prevEnd, 2.0 * std::numbers::pi);
        if (std::fabs(turn) > 1e-12) {
            // A corner: round it when it turns with the run, else the offsets would cross.
            if (turn * side < 0) return {};
            const P2 a = out(v, prevEnd);
            o.Vertices.push_back({a.x, a.y, std::tan(turn / 4.0)});
        }
        const P2 b = out(v, start);
        o.Vertices.push_back({b.x, b.y, p.Vertices[i].bulge});
        prevEnd = end;
    }
    return o;
}

ArcPath FitBiarcs(const Polyline& p, const CurveFn& exact, double tolerance) {
    if (p.size() < 2) {
        ArcPath path;
        for (const Vertex& v : p)
            path.Vertices.push_back({v.x, v.y, 0.0});
        return path;
    }
    return Fitter(p, exact, tolerance).Fit();
}

} // namespace cam_export
