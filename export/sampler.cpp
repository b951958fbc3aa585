// Chord-tolerance sampling by bisection: a chord is kept when the curve at the eighths of
// its span, and between them as far as a parabola through three of them reaches, lies within
// the tolerance of it; otherwise it is split at the midpoint, whose point then becomes a
// vertex.
#include "export/sampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cam_export {

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

namespace {

double Deviation(const Vertex& p, const Vertex& a, const Vertex& b) {
    return DistanceToSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}

class Sampler {
  public:
    // `out` holds the first vertex already; the closing one at 360 degrees, which ends up
    // not counted, is added with the rest.
    Sampler(const CurveFn& f, double tolerance, std::size_t maxVertices, Polyline& out)
        : f_(f), tolerance_(tolerance), maxVertices_(maxVertices), out_(out) {}

    bool Full() const { return out_.size() - 1 > maxVertices_; }

    // Appends the vertices after a up to and including b; m is the curve at the midpoint.
    // Past the budget nothing more is evaluated.
    void Refine(const Vertex& a, const Vertex& m, const Vertex& b) {
        if (Full()) return;
        // The curve at the eighths of the span; the quarter points are the halves' midpoints.
        std::array<Vertex, kSamples + 1> p;
        p.front() = a;
        p[kSamples / 2] = m;
        p.back() = b;
        for (int k = 1; k < kSamples; ++k)
            if (k != kSamples / 2) p[k] = f_(a.theta + (b.theta - a.theta) * k / kSamples);
        if (WithinTolerance(p) || b.theta - a.theta < 2 * MinChordSpanDeg) {
            out_.push_back(b);
            return;
        }
        Refine(a, p[kSamples / 4], m);
        Refine(m, p[3 * kSamples / 4], b);
    }

  private:
    static constexpr int kSamples = 8;
    // Room for what the parabolas miss: on some 3000 random cams the deviation found with 256
    // points per chord stayed below 1.005 times the largest estimate.
    static constexpr double kMargin = 0.98;

    // The largest deviation of the curve from the chord lies between two samples, not on one:
    // each sample that stands out from its neighbours is raised to the top of the parabola
    // through the three, which is exact where the deviation is locally quadratic in the angle.
    bool WithinTolerance(const std::array<Vertex, kSamples + 1>& p) const {
        const Vertex& a = p.front();
        const Vertex& b = p.back();
        std::array<double, kSamples + 1> d{};
        for (int k = 1; k < kSamples; ++k)
            d[k] = Deviation(p[k], a, b);
        for (int k = 1; k < kSamples; ++k) {
            double peak = d[k];
            const double bend = 2 * d[k] - d[k - 1] - d[k + 1];
            if (d[k] >= d[k - 1] && d[k] >= d[k + 1] && bend > 0) {
                const double rise = d[k + 1] - d[k - 1];
                peak += rise * rise / (8 * bend);
            }
            if (!(peak <= kMargin * tolerance_)) return false;
        }
        return true;
    }

    const CurveFn& f_;
    double tolerance_;
    std::size_t maxVertices_;
    Polyline& out_;
};

} // namespace

Polyline SampleClosed(const CurveFn& f, std::vector<double> breaks, double tolerance,
                      VertexBudget* budget) {
    const VertexBudget fallback;
    const std::size_t maxVertices = (budget != nullptr ? *budget : fallback).maxVertices;
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(),
                                [](double a) { return !(a >= 0.0 && a < 360.0); }),
                 breaks.end());
    breaks.push_back(0.0);
    breaks.push_back(360.0);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    Polyline out;
    const Vertex first = f(0.0);
    out.push_back(first);
    Sampler sampler(f, tolerance, maxVertices, out);
    for (std::size_t i = 0; i + 1 < breaks.size() && !sampler.Full(); ++i) {
        const double from = breaks[i], to = breaks[i + 1];
        const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / MaxChordSpanDeg)));
        for (int k = 0; k < pieces && !sampler.Full(); ++k) {
            const double a = from + (to - from) * k / pieces;
            const double b = k + 1 == pieces ? to : from + (to - from) * (k + 1) / pieces;
            Vertex vb = f(b);
            if (b == 360.0) vb = Vertex{360.0, first.x, first.y}; // closes exactly on the start
            const Vertex va = out.back();                         // Refine appends to out
            sampler.Refine(va, f(0.5 * (a + b)), vb);
        }
    }
    if (sampler.Full()) {
        if (budget != nullptr) budget->reachedDeg = out.back().theta;
        return {};
    }
    out.pop_back(); // the 360-degree vertex is the first one
    return out;
}

} // namespace cam_export
