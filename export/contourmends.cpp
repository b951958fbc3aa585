// Corner, lift-step and flat-face mends of a sampled contour: each replaces the stretch the
// sampler bridged with the outline the follower really leaves there.
#include "export/contourmends.h"
#include "model/follower.h"

#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace cam_export {

std::vector<Joint> Joints(const CLobrix& cam) {
    std::vector<Joint> joints;
    if (cam.LiftTable.empty()) return joints;
    std::vector<double> angles{0.0};
    for (const LiftPoint& p : cam.LiftTable)
        if (p.Angle > angles.back() && p.Angle < 360.0) angles.push_back(p.Angle);
    const bool ascending = cam.LiftTableAscending();
    for (double t : angles) {
        const turn::Place place = turn::Locate(cam.LiftTable, t, ascending);
        if (!place.found || !place.joint) continue;
        joints.push_back(
            {t, CLobrix::EvalInterval(place.left.angle, place.left.p0, place.left.p1),
             CLobrix::EvalInterval(place.right.angle, place.right.p0, place.right.p1)});
    }
    return joints;
}

std::vector<Corner> PitchCorners(const CLobrix& cam) {
    std::vector<Corner> corners;
    if (IsFlatFace(cam.Follower)) return corners;
    const ContourNormal normal(cam);
    for (const Joint& j : Joints(cam)) {
        const double t = j.theta;
        const Motion &l = j.left, &r = j.right;
        // Where the lift steps as well, the step's mend runs round both pitch points.
        if (!Jumps(l.v, r.v) || std::fabs(r.y - l.y) > kStepLift) continue;
        Corner c{t, PitchPointFor(cam, t, l), normal.At(t, l), normal.At(t, r), false};
        const double turn = c.left.x * c.right.y - c.left.y * c.right.x;
        c.convex = (cam.Direction == Rotation::CounterClockwise ? -turn : turn) > 0;
        corners.push_back(c);
    }
    return corners;
}

std::vector<LiftStep> LiftSteps(const CLobrix& cam) {
    std::vector<LiftStep> steps;
    if (IsFlatFace(cam.Follower)) return steps;
    const ContourNormal normal(cam);
    for (const Joint& j : Joints(cam)) {
        if (!(std::fabs(j.right.y - j.left.y) > kStepLift)) continue;
        steps.push_back({j.theta, PitchPointFor(cam, j.theta, j.left),
                         PitchPointFor(cam, j.theta, j.right), normal.At(j.theta, j.left),
                         normal.At(j.theta, j.right)});
    }
    return steps;
}

namespace {

// Appends the arc of radius |d| about `centre` at the signed distance d along the normal as it
// turns from `from` to `to` (the shorter way), ends included, chords within the tolerance.
void AppendArc(std::vector<Vertex>& out, double theta, const CurvePoint& centre, double d,
               const CurvePoint& from, const CurvePoint& to, double tolerance) {
    const double a0 = std::atan2(from.y, from.x);
    const double sweep = std::remainder(std::atan2(to.y, to.x) - a0, 2 * std::numbers::pi);
    const double r = std::fabs(d);
    const double step = tolerance < r ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi;
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        out.push_back({theta, centre.x + d * std::cos(a), centre.y + d * std::sin(a)});
    }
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

// Where a corner's branches are cut back: the vertices first..last, positions on the closed
// polyline that may run below 0 or past its end, give way to an arc about the corner or to
// the point where the branches cross.
struct CornerEdit {
    std::ptrdiff_t first, last;
    const Corner* corner;
    std::size_t count; // vertices put in
    double a0, sweep;  // radians, the arc's start and sweep when count > 1
    CurvePoint crossing;
};

// One branch of a corner walked away from it, as runs of segments along which the position on
// a fixed axis only rises or only falls. Segment k joins vertices k and k + 1 of `v`.
struct Branch {
    std::vector<const Vertex*> v;
    std::vector<std::pair<std::size_t, std::size_t>> runs; // segments [first, last]
};

template <class At, class More>
Branch WalkBranch(const At& at, const More& more, std::ptrdiff_t from, std::ptrdiff_t step,
                  const CurvePoint& axis) {
    Branch b;
    for (std::ptrdiff_t i = from; b.v.empty() || more(i); i += step)
        b.v.push_back(&at(i));
    auto along = [&](std::size_t k) { return axis.x * b.v[k]->x + axis.y * b.v[k]->y; };
    int direction = 0;
    for (std::size_t k = 0; k + 1 < b.v.size(); ++k) {
        const double ds = along(k + 1) - along(k);
        const int d = ds > 0 ? 1 : ds < 0 ? -1 : 0;
        if (b.runs.empty() || (d != 0 && direction != 0 && d != direction)) {
            b.runs.push_back({k, k});
            direction = d;
        } else {
            b.runs.back().second = k;
            if (direction == 0) direction = d;
        }
    }
    return b;
}

// The crossing of the branches before and after a corner, whose outward normals are nl and
// nr: of the segments (at(i - 1), at(i)) for i = first, first - 1, ... and (at(j), at(j + 1))
// for j = last, last + 1, ..., as far as `more` lets them go, the pair that cross with i
// nearest the corner, then j. Only segments that overlap along the corner's mean tangent can
// cross, and along it each branch is a few runs that only rise or fall: a sweep over two runs
// meets each segment once. Branches folded so often that the sweeps would cost more than
// kWork per segment are given up, as a crossing beyond the reach is.
template <class At, class More>
std::optional<std::pair<std::ptrdiff_t, std::ptrdiff_t>>
SweepCrossing(const At& at, const More& more, std::ptrdiff_t first, std::ptrdiff_t last,
              const CurvePoint& nl, const CurvePoint& nr, CurvePoint& x) {
    CurvePoint axis{-nl.y - nr.y, nl.x + nr.x};
    if (!(std::hypot(axis.x, axis.y) > 1e-9)) axis = {1.0, 0.0};
    const Branch left = WalkBranch(at, more, first, -1, axis);
    const Branch right = WalkBranch(at, more, last, +1, axis);
    if (left.runs.empty() || right.runs.empty()) return {};
    auto along = [&](const Vertex* v) { return axis.x * v->x + axis.y * v->y; };
    // A segment's extent along the axis, low end first.
    auto extent = [&](const Branch& b, std::size_t k) {
        const double a = along(b.v[k]), c = along(b.v[k + 1]);
        return std::pair{std::min(a, c), std::max(a, c)};
    };
    constexpr std::size_t kWork = 64;
    std::size_t work = 0;
    const std::size_t workLimit = kWork * (left.v.size() + right.v.size());
    std::optional<std::pair<std::size_t, std::size_t>> best; // segment numbers on both branches
    for (const auto& lRun : left.runs) {
        const std::size_t l0 = lRun.first, l1 = lRun.second;
        if (best && l0 > best->first) break;
        for (const auto& rRun : right.runs) {
            const std::size_t r0 = rRun.first, r1 = rRun.second;
            if (++work > workLimit) return {};
            // Both runs in rising order along the axis.
            const bool lRises = along(left.v[l1 + 1]) >= along(left.v[l0]);
            const bool rRises = along(right.v[r1 + 1]) >= along(right.v[r0]);
            auto lAt = [&](std::size_t n) { return lRises ? l0 + n : l1 - n; };
            auto rAt = [&](std::size_t n) { return rRises ? r0 + n : r1 - n; };
            const std::size_t ln = l1 - l0 + 1, rn = r1 - r0 + 1;
            if (extent(left, lAt(ln - 1)).second < extent(right, rAt(0)).first ||
                extent(right, rAt(rn - 1)).second < extent(left, lAt(0)).first)
                continue;
            for (std::size_t a = 0, b = 0; a < ln && b < rn;) {
                if (++work > workLimit) return {};
                const std::size_t m = lAt(a), q = rAt(b);
                const auto [llo, lhi] = extent(left, m);
                const auto [rlo, rhi] = extent(right, q);
                CurvePoint p{};
                if (llo <= rhi && rlo <= lhi && (!best || std::pair{m, q} < *best) &&
                    Crossing(*left.v[m + 1], *left.v[m], *right.v[q], *right.v[q + 1], p)) {
                    best = std::pair{m, q};
                    x = p;
                }
                if (lhi <= rhi)
                    ++a;
                else
                    ++b;
            }
        }
    }
    if (!best) return {};
    return std::pair{first - static_cast<std::ptrdiff_t>(best->first),
                     last + static_cast<std::ptrdiff_t>(best->second)};
}

} // namespace

bool MendCorners(Polyline& p, const std::vector<Corner>& corners, double d, double tolerance,
                 std::size_t maxVertices, double& needed) {
    if (std::fabs(d) < 1e-12 || p.size() < 8) return true; // a knife edge's own corner is exact
    const auto n = static_cast<std::ptrdiff_t>(p.size());
    auto at = [&](std::ptrdiff_t i) -> const Vertex& {
        return p[static_cast<std::size_t>((i % n + n) % n)];
    };
    std::vector<std::pair<const Corner*, std::ptrdiff_t>> found;
    for (const Corner& c : corners) {
        const auto v = std::lower_bound(p.begin(), p.end(), c.theta,
                                        [](const Vertex& a, double t) { return a.theta < t; });
        if (v != p.end() && v->theta == c.theta) found.emplace_back(&c, v - p.begin());
    }
    // Vertices within kNear of the corner are the two branches' ends, which the mended corner
    // replaces; the crossing is looked for within kReach either side.
    constexpr double kNear = 1e-3, kReach = 30.0; // degrees
    std::vector<CornerEdit> edits;
    std::optional<std::ptrdiff_t> firstEdited; // where the first corner's edit starts
    const std::ptrdiff_t half = n / 2;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const Corner& c = *found[k].first;
        const std::ptrdiff_t at0 = found[k].second;
        // The vertices this corner may touch lie strictly between lo and hi: up to its
        // neighbours, and as far as half the polyline either side.
        std::ptrdiff_t lo = k == 0 ? found.back().second - n : found[k - 1].second;
        if (k > 0 && !edits.empty() && edits.back().corner == found[k - 1].first)
            lo = edits.back().last;
        std::ptrdiff_t hi =
            k + 1 < found.size() ? found[k + 1].second : firstEdited.value_or(found[0].second) + n;
        lo = std::max(lo, at0 - half - 1);
        hi = std::min(hi, at0 + n - half);
        auto angleFrom = [&](const Vertex& v) {
            const double a = std::fabs(v.theta - c.theta);
            return std::min(a, 360.0 - a);
        };
        std::ptrdiff_t first = at0, last = at0;
        while (first - 1 > lo && angleFrom(at(first - 1)) < kNear)
            --first;
        while (last + 1 < hi && angleFrom(at(last + 1)) < kNear)
            ++last;

        CornerEdit edit{first, last, &c, 0, 0.0, 0.0, {}};
        if (c.convex == (d > 0)) {
            // Round the corner: an arc of radius |d| about it, chords within the tolerance.
            edit.a0 = std::atan2(c.left.y, c.left.x);
            edit.sweep =
                std::remainder(std::atan2(c.right.y, c.right.x) - edit.a0, 2 * std::numbers::pi);
            const double r = std::fabs(d);
            const double step = tolerance < r ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi;
            // Counted before it is made: a huge radius at a fine tolerance is over the budget.
            const double chords = std::max(1.0, std::ceil(std::fabs(edit.sweep) / step));
            edit.count = chords < static_cast<double>(maxVertices)
                             ? 1 + static_cast<std::size_t>(chords)
                             : maxVertices + 1;
        } else {
            // The branches cross before the corner: both end where they meet.
            auto more = [&](std::ptrdiff_t i) {
                return i > lo && i < hi && angleFrom(at(i)) < kReach;
            };
            const auto ends = SweepCrossing(at, more, first, last, c.left, c.right, edit.crossing);
            if (!ends) continue;
            edit.first = ends->first;
            edit.last = ends->second;
            edit.count = 1;
        }
        if (k == 0) firstEdited = edit.first;
        edits.push_back(edit);
    }
    if (edits.empty()) return true;

    std::size_t size = p.size();
    for (const CornerEdit& e : edits)
        size = size - static_cast<std::size_t>(e.last - e.first + 1) + e.count;
    if (size > maxVertices) {
        needed = static_cast<double>(size);
        return false;
    }
    Polyline mended;
    mended.reserve(size);
    std::size_t e = 0;
    for (std::ptrdiff_t i = edits.front().first; i < edits.front().first + n;) {
        if (e == edits.size() || i != edits[e].first) {
            mended.push_back(at(i++));
            continue;
        }
        const CornerEdit& edit = edits[e++];
        const Corner& c = *edit.corner;
        if (edit.count == 1) {
            mended.push_back({c.theta, edit.crossing.x, edit.crossing.y});
        } else {
            const auto chords = static_cast<double>(edit.count - 1);
            for (std::size_t k = 0; k < edit.count; ++k) {
                const double a = edit.a0 + edit.sweep * static_cast<double>(k) / chords;
                mended.push_back(
                    {c.theta, c.pitch.x + d * std::cos(a), c.pitch.y + d * std::sin(a)});
            }
        }
        i = edit.last + 1;
    }
    // Back to the start of the turn: the first vertex after the wrap from 360 to 0.
    std::size_t start = 0;
    for (std::size_t i = 1; i < mended.size(); ++i)
        if (mended[i].theta < mended[i - 1].theta) start = i;
    std::rotate(mended.begin(), mended.begin() + static_cast<std::ptrdiff_t>(start), mended.end());
    p = std::move(mended);
    return true;
}

namespace {

// Where the sampled curve passes a step at `theta`: the index of its first vertex after the
// step, p.size() when theta is no vertex. Within 0.001 degrees below a table point the motion
// is already the one after it (turn::Locate), so the vertices there count as after it.
constexpr double kJointReach = 1e-3; // degrees

std::size_t FirstAfterStep(const Polyline& p, double theta) {
    const auto at =
        std::find_if(p.begin(), p.end(), [&](const Vertex& v) { return v.theta == theta; });
    if (at == p.end()) return p.size();
    auto below = [&](const Vertex& v) {
        const double a = std::remainder(theta - v.theta, 360.0);
        return a > 0 && a < kJointReach;
    };
    std::size_t i = static_cast<std::size_t>(at - p.begin());
    for (std::size_t steps = 0; steps + 1 < p.size(); ++steps) {
        const std::size_t before = (i + p.size() - 1) % p.size();
        if (!below(p[before])) break;
        i = before;
    }
    return i;
}

// At the start of the turn the motion is the joint's for 0.001 degrees after it as well (the
// velocity, where it steps, the mean of the two sides): those vertices lie on neither side.
void DropJoinedAfter(Polyline& p, double theta) {
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const Vertex& v) {
                               const double a = std::remainder(v.theta - theta, 360.0);
                               return theta == 0.0 && a > 0 && a < kJointReach;
                           }),
            p.end());
}

// Turns the polyline so its vertex i sits in the middle; returns that position.
std::size_t CentreOn(Polyline& p, std::size_t i) {
    const std::size_t n = p.size(), k = n / 2;
    std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>((i + n - k) % n), p.end());
    return k;
}

// Back to the start of the turn: the first vertex after the wrap from 360 to 0.
void RestartAtTurn(Polyline& p) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (p[i].theta < p[i - 1].theta) start = i;
    std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(start), p.end());
}

} // namespace

void MendStep(Polyline& p, const LiftStep& step, double d, Rotation rotation, double tolerance) {
    const double sx = step.to.x - step.from.x, sy = step.to.y - step.from.y;
    const double len = std::hypot(sx, sy);
    if (std::fabs(d) < 1e-12 || !(len > 0) || p.size() < 8) return; // a knife runs the chord
    // Outward: to the right of the run for a counter-clockwise contour, to the left otherwise.
    const double sign = Sign(rotation);
    const CurvePoint run{sign * sy / len, -sign * sx / len};
    DropJoinedAfter(p, step.theta);
    const std::size_t after = FirstAfterStep(p, step.theta);
    if (after == p.size()) return;
    std::vector<Vertex> bridge;
    AppendArc(bridge, step.theta, step.from, d, step.before, run, tolerance);
    AppendArc(bridge, step.theta, step.to, d, run, step.after, tolerance);
    // The bridge ends on the contour point after the step; the vertices from the first after
    // it up to the one at its angle (where the velocity, if it steps too, is the mean of the
    // two sides) give way to it.
    const std::size_t k = CentreOn(p, after);
    std::size_t last = k;
    while (last + 1 < p.size() && p[last].theta != step.theta)
        ++last;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(k),
            p.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(k), bridge.begin(), bridge.end());
    RestartAtTurn(p);
}

CurvePoint FaceNormalAt(const CLobrix& cam, double thetaDeg, const Motion& m) {
    if (IsOscillating(cam.Follower)) {
        const ArmVector n =
            GroundToCam(cam.Profile.Alpha0, cam.Direction, thetaDeg, ArmStateFor(cam, m).normal);
        return {n.x, n.y};
    }
    const double t = thetaDeg * DegToRad;
    return {std::cos(t), Sign(cam.Direction) * std::sin(t)};
}

double FaceDistanceAt(const CLobrix& cam, const Motion& m) {
    if (!IsOscillating(cam.Follower)) return m.y + cam.Profile.Y0;
    const ArmState st = ArmStateFor(cam, m);
    return st.normal.x * st.contact.x + st.normal.y * st.contact.y;
}

std::vector<FaceStep> FaceSteps(const CLobrix& cam) {
    std::vector<FaceStep> steps;
    if (IsRoller(cam.Follower)) return steps;
    const ContourNormal normal(cam);
    for (const Joint& j : Joints(cam))
        if (std::fabs(j.right.y - j.left.y) > kStepLift)
            steps.push_back({j.theta, normal.At(j.theta, j.left), FaceDistanceAt(cam, j.left),
                             FaceDistanceAt(cam, j.right)});
    return steps;
}

void MendFaceStep(Polyline& p, const FaceStep& step) {
    DropJoinedAfter(p, step.theta);
    const std::size_t after = FirstAfterStep(p, step.theta);
    if (after == p.size() || p.size() < 8) return;
    const std::size_t k = CentreOn(p, after);
    const bool down = step.after < step.before;
    const double face = std::min(step.before, step.after);
    auto beyond = [&](const Vertex& v) { return v.x * step.u.x + v.y * step.u.y - face; };
    // The higher land, walked away from the step while it lies beyond the face, ends where it
    // crosses it.
    const long dir = down ? -1 : +1;
    const std::size_t first = down ? k - 1 : k;
    std::size_t j = first;
    while (j > 0 && j + 1 < p.size() && beyond(p[j]) > 0)
        j = static_cast<std::size_t>(static_cast<long>(j) + dir);
    if (j != first && !(beyond(p[j]) > 0)) {
        const Vertex& in = p[j];
        const Vertex& out = p[static_cast<std::size_t>(static_cast<long>(j) - dir)];
        const double t = beyond(in) / (beyond(in) - beyond(out));
        const Vertex z{out.theta, in.x + t * (out.x - in.x), in.y + t * (out.y - in.y)};
        const std::size_t lo = down ? j + 1 : first, hi = down ? first : j - 1;
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(lo),
                p.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(lo), z);
    }
    RestartAtTurn(p);
}

Polyline FaceIntersection(const CLobrix& cam, const Polyline& sampled) {
    double reach = 1.0;
    for (const Vertex& v : sampled)
        reach = std::max({reach, 2 * std::fabs(v.x), 2 * std::fabs(v.y)});
    Polyline region{{0.0, -reach, -reach},
                    {0.0, reach, -reach},
                    {0.0, reach, reach},
                    {0.0, -reach, reach}}; // counter-clockwise
    auto clip = [&](double thetaDeg) {
        const Motion m = cam.MotionAt(thetaDeg);
        const CurvePoint u = FaceNormalAt(cam, thetaDeg, m);
        const double ux = u.x, uy = u.y;
        const double F = FaceDistanceAt(cam, m);
        auto beyond = [&](const Vertex& v) { return v.x * ux + v.y * uy - F; };
        Polyline kept;
        for (std::size_t i = 0; i < region.size(); ++i) {
            const Vertex& a = region[i];
            const Vertex& b = region[(i + 1) % region.size()];
            const double da = beyond(a), db = beyond(b);
            if (da <= 0) kept.push_back(a);
            if ((da <= 0) != (db <= 0)) {
                const double f = da / (da - db);
                kept.push_back({thetaDeg, a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
            }
        }
        region = std::move(kept);
    };
    for (std::size_t i = 0; i < sampled.size() && region.size() >= 3; ++i) {
        const double a = sampled[i].theta;
        const double b = i + 1 < sampled.size() ? sampled[i + 1].theta : 360.0;
        clip(a);
        if (b > a) clip(0.5 * (a + b));
    }
    if (cam.Direction == Rotation::CounterClockwise) std::reverse(region.begin(), region.end());
    const auto first =
        std::min_element(region.begin(), region.end(),
                         [](const Vertex& a, const Vertex& b) { return a.theta < b.theta; });
    std::rotate(region.begin(), first, region.end());
    return region;
}

} // namespace cam_export
