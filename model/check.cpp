// The whole-turn design check. The turn is cut into the pieces MotionAt answers from (one per
// interval that reaches past all earlier points), each evaluated on its own law: on a grid of
// at most 0.01 degrees that includes both ends (one-sided limits at the table points), plus
// a corner wherever the velocity steps. Extremes are then refined by a golden-section search
// between their neighbours and range ends by bisection.
#include "model/check.h"
#include "base/units.h"
#include "model/analysis.h"
#include "model/dynamics.h"
#include "model/follower.h"
#include "model/stress.h"
#include "model/turn_pieces.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double Grid = 0.01;       // degrees, the coarsest grid spacing
constexpr double Resolution = 1e-5; // degrees, where refinement stops
constexpr double NegInf = -std::numeric_limits<double>::infinity();

using Piece = TurnPiece;

bool Convex(double r) {
    return r > 0 || (r == 0 && !std::signbit(r));
}
bool Concave(double r) {
    return r < 0 || (r == 0 && std::signbit(r));
}

struct Sample {
    double t;
    MotionJerk m;
    double psi, rp, rc;
    bool corner;
    // A flat face: where the contact lies along it, mm (translating: y' from the line of
    // motion; on an arm: ArmState::faceDistance).
    double face;
};

Sample Evaluate(const CLobrix& cam, const MotionJerk& m, double t, bool corner = false) {
    const Motion motion{m.y, m.v, m.a};
    if (IsOscillating(cam.Follower)) {
        const ArmGeometry g = ArmGeometryFor(cam, motion);
        return {t, m, g.pressure, g.pitchRadius, g.contourRadius, corner, g.faceDistance};
    }
    const double face = m.v;
    return {t,
            m,
            PressureAngleFor(cam, motion),
            PitchRadiusFor(cam, motion),
            ContourRadiusFor(cam, motion),
            corner,
            face};
}

// The largest value of `score` near t (inside [lo, hi]); NaN and -infinity never win.
template <class Score> AngleValue GoldenMax(Score score, double lo, double hi, AngleValue best) {
    constexpr double r = 0.6180339887498949; // (sqrt 5 - 1) / 2
    double a = lo, b = hi;
    double c = b - r * (b - a), d = a + r * (b - a);
    double sc = score(c), sd = score(d);
    while (b - a > Resolution) {
        if (!(sc < sd)) {
            b = d;
            d = c;
            sd = sc;
            c = b - r * (b - a);
            sc = score(c);
        } else {
            a = c;
            c = d;
            sc = sd;
            d = a + r * (b - a);
            sd = score(d);
        }
    }
    const double t = sc < sd ? d : c;
    const double s = std::max(sc, sd);
    if (s > best.value) return {s, t};
    return best;
}

// Best sample of one quantity so far: `value` is the score (larger wins), with the piece and
// the neighbouring grid angles to refine between.
struct Extreme {
    bool found = false;
    AngleValue best{NegInf, 0.0};
    int piece = -1;
    double lo = 0.0, hi = 0.0;

    void Offer(double score, double t, int p, double l, double h) {
        if (!(score > best.value)) return;
        found = true;
        best = {score, t};
        piece = p;
        lo = l;
        hi = h;
    }
};

// Runs of samples where a condition holds, in turn order, with their ends found by bisection
// between the last sample outside and the first inside.
class RangeTracker {
  public:
    template <class Holds> void Add(bool inside, double t, int piece, Holds holds) {
        if (!started_) {
            started_ = true;
            firstInside_ = inside;
            if (inside) from_ = t;
        } else if (inside != inside_) {
            // Inside one piece the edge lies between the two samples; across a joint (or at
            // a corner) it is the joint itself.
            const bool between = piece >= 0 && piece == piece_ && t > t_;
            const double edge = between ? Edge(holds, t_, t, inside_) : t;
            if (inside)
                from_ = edge;
            else
                ranges_.push_back({from_, edge});
        }
        inside_ = inside;
        t_ = t;
        piece_ = piece;
    }

    // The turn closes: a run that reaches 360 degrees goes on into one that starts at 0.
    std::vector<AngleRange> Finish() {
        if (started_ && inside_) {
            if (firstInside_ && !ranges_.empty())
                ranges_.front().from = from_;
            else if (firstInside_)
                ranges_.push_back({0.0, 360.0});
            else
                ranges_.push_back({from_, t_});
        }
        for (AngleRange& r : ranges_) {
            if (r.from >= 360.0) {
                r.from -= 360.0;
                if (r.to >= 360.0) r.to -= 360.0;
            }
        }
        return ranges_;
    }

  private:
    template <class Holds> static double Edge(Holds holds, double a, double b, bool insideAtA) {
        while (b - a > Resolution) {
            const double m = 0.5 * (a + b);
            if (holds(m) == insideAtA)
                a = m;
            else
                b = m;
        }
        return 0.5 * (a + b);
    }

    std::vector<AngleRange> ranges_;
    bool started_ = false, firstInside_ = false, inside_ = false;
    double from_ = 0.0, t_ = 0.0;
    int piece_ = -1;
};

double OnTurn(double t) {
    return t >= 360.0 ? t - 360.0 : t;
}

std::optional<AngleValue> Reported(const Extreme& e, double sign) {
    if (!e.found) return std::nullopt;
    return AngleValue{sign * e.best.value, OnTurn(e.best.at)};
}

void TableWarnings(const CLobrix& cam, CheckReport& report) {
    // The offset of a translating roller's line of motion; an arm has none.
    const bool roller = cam.Follower == FollowerKind::RollerOrKnife;
    if (roller && !(std::fabs(cam.c) < cam.Rg + cam.Rr))
        report.warnings.push_back(finding::NoContour{std::fabs(cam.c), cam.Rg + cam.Rr});
    double before = 0.0;
    for (std::size_t i = 0; i < cam.LiftTable.size(); ++i) {
        const LiftPoint& p = cam.LiftTable[i];
        const int row = static_cast<int>(i);
        if (!(p.Angle > before)) report.warnings.push_back(finding::Unsorted{row, before, p.Angle});
        if (!p.Kind.Known()) report.warnings.push_back(finding::UnknownLaw{row, p.Kind.Code()});
        if (p.Kind.Known() && Describe(p.Kind.Law()).input != LawInput::None) {
            if (!p.Design || p.Design->damaged)
                report.warnings.push_back(finding::MotionBlock{row, true, {}});
            else if (!p.Design->problem.ok())
                report.warnings.push_back(finding::MotionBlock{row, false, p.Design->problem});
        }
        before = p.Angle;
    }
}

double PerDegree(double value, int power) {
    if (IsInfinite(value)) return value;
    double f = 1.0;
    for (int i = 0; i < power; ++i)
        f *= DegToRad;
    return value * f;
}

double PerSecond(double perDegree, double speed, int power) {
    if (IsInfinite(perDegree)) return perDegree;
    return perDegree * std::pow(std::fabs(speed), power);
}

} // namespace

bool CheckReport::Has(CheckCode code) const {
    return std::any_of(warnings.begin(), warnings.end(),
                       [code](const CheckWarning& w) { return CodeOf(w) == code; });
}

bool ValidPressureLimit(double degrees) {
    return degrees > 0.0 && degrees < 90.0;
}

CheckReport RunCheck(const CLobrix& cam, double pressureLimitDeg) {
    CheckReport report;
    report.follower = cam.Follower;
    report.knife = IsRoller(cam.Follower) && !(cam.Rr > 0);
    report.speed = cam.Speed;
    report.pressureLimit = pressureLimitDeg;
    report.hasContour = std::isfinite(cam.Profile.Y0) && std::isfinite(cam.Profile.Alpha0);
    TableWarnings(cam, report);
    if (cam.LiftTable.empty()) {
        report.warnings.push_back(finding::NoTable{});
        return report;
    }

    const std::vector<Piece> pieces = TurnPieces(cam.LiftTable);
    if (pieces.empty()) return report;
    const bool flat = IsFlatFace(cam.Follower);
    const bool roller = !flat && cam.Rr > 0;

    auto undercut = [&](const Sample& s) {
        if (flat) return s.rc <= 0;
        return roller && Convex(s.rp) && s.rp < cam.Rr;
    };
    auto exceeds = [&](const Sample& s) { return std::fabs(s.psi) > pressureLimitDeg; };

    Extreme psiMax, psiMin, pitchMin, contourMin, concaveMin, vMin, vMax;
    RangeTracker undercutRanges, pressureRanges;

    auto offerGeometry = [&](const Sample& s, int k, double lo, double hi) {
        if (!s.corner) {
            psiMax.Offer(s.psi, s.t, k, lo, hi);
            psiMin.Offer(-s.psi, s.t, k, lo, hi);
            if (flat) {
                vMin.Offer(-s.face, s.t, k, lo, hi);
                vMax.Offer(s.face, s.t, k, lo, hi);
            }
        }
        if (flat) {
            contourMin.Offer(-s.rc, s.t, k, lo, hi);
        } else if (Convex(s.rp)) {
            pitchMin.Offer(-s.rp, s.t, k, lo, hi);
            contourMin.Offer(-s.rc, s.t, k, lo, hi);
        } else if (Concave(s.rp)) {
            concaveMin.Offer(s.rc, s.t, k, lo, hi); // rc < 0: the least negative wins
        }
    };

    // Per piece: the samples feed the trackers; the segment's peaks come along.
    auto evaluateAt = [&](int k, double t) { return Evaluate(cam, InsidePiece(pieces[k], t), t); };
    auto track = [&](const Sample& s, int k) {
        auto holdsUndercut = [&](double t) { return undercut(evaluateAt(k, t)); };
        auto holdsPressure = [&](double t) { return exceeds(evaluateAt(k, t)); };
        undercutRanges.Add(undercut(s), s.t, k, holdsUndercut);
        if (!s.corner) pressureRanges.Add(exceeds(s), s.t, k, holdsPressure);
    };

    // A corner where the velocity steps between the end of one piece and the start of the
    // next (the turn's end meets its start at 360 degrees).
    auto corner = [&](const Piece& left, const Piece& right, double t) {
        const MotionJerk l = InsidePiece(left, left.to), r = InsidePiece(right, right.from);
        if (!Jumps(l.v, r.v)) return;
        const Motion j = JoinMotion({l.y, l.v, l.a}, {r.y, r.v, r.a});
        const Sample s = Evaluate(cam, {j.y, j.v, j.a, 0.0}, t, true);
        offerGeometry(s, -1, t, t);
        track(s, -1);
    };

    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        const Piece& p = pieces[k];
        if (k > 0) corner(pieces[k - 1], p, p.from);
        const int n = std::max(1, static_cast<int>(std::ceil((p.to - p.from) / Grid - 1e-9)));
        const double h = (p.to - p.from) / n;
        Extreme vPeak, aPeak, jPeak;
        for (int i = 0; i <= n; ++i) {
            const double t = i == n ? p.to : p.from + h * i;
            const Sample s = Evaluate(cam, InsidePiece(p, t), t);
            const double lo = std::max(p.from, t - h), hi = std::min(p.to, t + h);
            offerGeometry(s, k, lo, hi);
            track(s, k);
            vPeak.Offer(std::fabs(s.m.v), t, k, lo, hi);
            aPeak.Offer(std::fabs(s.m.a), t, k, lo, hi);
            jPeak.Offer(std::fabs(s.m.j), t, k, lo, hi);
        }
        auto refinePeak = [&](Extreme& e, auto pick) {
            e.best = GoldenMax([&](double t) { return std::fabs(pick(InsidePiece(p, t))); }, e.lo,
                               e.hi, e.best);
        };
        refinePeak(vPeak, [](const MotionJerk& m) { return m.v; });
        refinePeak(aPeak, [](const MotionJerk& m) { return m.a; });
        refinePeak(jPeak, [](const MotionJerk& m) { return m.j; });
        SegmentCheck seg{};
        seg.from = p.from;
        seg.to = p.to;
        seg.law = p.p1.Kind;
        // An interval too short to move over is evaluated as a dwell; its lifts are the table's.
        const bool step = !IsDwell(p.p1.Lift, p.p0.Lift) && TooShortToMove(p.p0, p.p1);
        seg.liftFrom = InsidePiece(p, p.from).y;
        seg.liftTo = step ? p.p1.Lift : InsidePiece(p, p.to).y;
        seg.peakVelocity = PerDegree(vPeak.best.value, 1);
        seg.peakAcceleration = PerDegree(aPeak.best.value, 2);
        seg.peakJerk = PerDegree(jPeak.best.value, 3);
        // The law's own infinities: the pulses at the ends of a constant velocity, the step in
        // the middle of a constant acceleration.
        const MotionJerk start = EvalIntervalJerk(p.from, p.p0, p.p1);
        const MotionJerk end = EvalIntervalJerk(p.to, p.p0, p.p1);
        if (IsInfinite(start.a) || IsInfinite(end.a)) seg.peakAcceleration = InfiniteMark;
        if (IsInfinite(start.j) || IsInfinite(end.j) ||
            IsInfinite(MotionJerkAt(cam, 0.5 * (p.from + p.to)).j))
            seg.peakJerk = InfiniteMark;
        seg.peakVelocityPerSec = PerSecond(seg.peakVelocity, cam.Speed, 1);
        seg.peakAccelerationPerSec = PerSecond(seg.peakAcceleration, cam.Speed, 2);
        seg.peakJerkPerSec = PerSecond(seg.peakJerk, cam.Speed, 3);
        report.segments.push_back(seg);

        // A dwell leaves no row inside it when it is shorter than the listing's step.
        const bool dwell = InsidePiece(p, 0.5 * (p.from + p.to)).v == 0.0;
        if (step)
            report.warnings.push_back(
                finding::LiftStep{p.row, p.from, p.to, p.p1.Lift - p.p0.Lift});
        else if (dwell && p.to - p.from < cam.GridStep())
            report.warnings.push_back(finding::ShortDwell{p.row, p.from, p.to, cam.GridStep()});
    }
    corner(pieces.back(), pieces.front(), pieces.back().to);

    // The joints, 0 degrees first: right limit minus left limit.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& left = k == 0 ? pieces.back() : pieces[k - 1];
        const Piece& right = pieces[k];
        const MotionJerk l = InsidePiece(left, left.to), r = InsidePiece(right, right.from);
        JointCheck joint{right.from, 0.0, 0.0, false, 0.0};
        if (!IsDwell(r.y, l.y)) joint.liftJump = r.y - l.y;
        if (Jumps(l.v, r.v)) {
            joint.velocityJump = PerDegree(r.v - l.v, 1);
            joint.accelerationJump = InfiniteMarker(r.v - l.v);
            joint.infinite = true;
        } else if (Jumps(l.a, r.a)) {
            joint.accelerationJump = PerDegree(r.a - l.a, 2);
        }
        joint.continuity = joint.liftJump != 0.0 ? -1
                           : joint.infinite      ? 0
                           : Jumps(l.a, r.a)     ? 1
                           : Jumps(l.j, r.j)     ? 2
                                                 : 3;
        report.joints.push_back(joint);
        if (k == 0 && !IsDwell(r.y, l.y)) report.warnings.push_back(finding::TurnEndStep{r.y, l.y});
    }

    // Refine the extremes between their neighbouring grid angles.
    auto refine = [&](Extreme& e, auto score) {
        if (!e.found || e.piece < 0 || !(e.hi > e.lo)) return;
        const int k = e.piece;
        e.best = GoldenMax([&](double t) { return score(evaluateAt(k, t)); }, e.lo, e.hi, e.best);
    };
    refine(psiMax, [](const Sample& s) { return s.psi; });
    refine(psiMin, [](const Sample& s) { return -s.psi; });
    refine(pitchMin, [](const Sample& s) { return Convex(s.rp) ? -s.rp : NegInf; });
    refine(contourMin, [&](const Sample& s) { return flat || Convex(s.rp) ? -s.rc : NegInf; });
    refine(concaveMin, [](const Sample& s) { return Concave(s.rp) ? s.rc : NegInf; });
    refine(vMin, [](const Sample& s) { return -s.face; });
    refine(vMax, [](const Sample& s) { return s.face; });

    report.pressureMax = Reported(psiMax, 1);
    report.pressureMin = Reported(psiMin, -1);
    report.pressureExceeded = pressureRanges.Finish();
    report.undercut = undercutRanges.Finish();
    if (!flat) {
        report.pitchRadiusMin = Reported(pitchMin, -1);
        report.concaveRadiusMin = Reported(concaveMin, -1); // a positive length
    } else if (vMin.found) {
        report.faceWidth = Range{-vMin.best.value, vMax.best.value};
    }
    report.contourRadiusMin = Reported(contourMin, -1);

    if (!report.undercut.empty()) report.warnings.push_back(finding::Undercut{report.undercut});
    if (!report.pressureExceeded.empty())
        report.warnings.push_back(
            finding::PressureAngle{pressureLimitDeg, report.pressureExceeded});

    if (cam.FollowerDamaged) report.warnings.push_back(finding::FollowerBlock{});
    if (cam.DynamicsDamaged) {
        report.warnings.push_back(finding::DynamicsBlock{});
    } else if (cam.Dynamics && ValidDynamics(*cam.Dynamics, cam.Follower)) {
        report.dynamics = RunDynamics(cam, *cam.Dynamics);
        const double camRpm = RadPerSecToRpm(AngularSpeed(cam.Speed));
        const std::optional<double> jumpRpm = report.dynamics->jumpSpeedRpm;
        if (!report.dynamics->jump.empty() || (jumpRpm && *jumpRpm < camRpm))
            report.warnings.push_back(finding::Jump{report.dynamics->jump, jumpRpm, camRpm});
    }
    if (cam.Stress.Inputs || cam.Stress.Damaged) {
        report.stress = RunStress(cam);
        const StressReport& s = *report.stress;
        if (s.status == StressStatus::Computed && !s.over.empty())
            report.warnings.push_back(finding::ContactStress{s.maxStress, s.allowable, s.over});
    }
    return report;
}

// For an arm the generalized values d have torques for forces and the swing for the lift
// (GeneralizedDynamics): the jump, the preload and the energy follow from them as for a
// translating follower; the contact force divides the torque by the lever, and the camshaft
// torque and the work take the swing in radians.
DynamicsReport RunDynamics(const CLobrix& cam, const FollowerDynamics& given) {
    DynamicsReport report;
    const FollowerDynamics d = GeneralizedDynamics(given, cam.Follower);
    // 1 for a translating follower: the generalized work is in N m already.
    const double toSI = LiftUnitToSI(cam.Follower) / LiftUnitToSI(FollowerKind::RollerOrKnife);
    report.naturalFrequency = NaturalFrequencyHz(d);
    const double omega = AngularSpeed(cam.Speed);
    const std::vector<Piece> pieces = TurnPieces(cam.LiftTable);
    if (pieces.empty()) {
        // No table: the follower rests on the base circle.
        const double rest = IsOscillating(cam.Follower)
                                ? ContactForceAt(cam, given, {0.0, 0.0, 0.0}, omega)
                                : StaticForce(d, 0.0);
        report.minContactForce = {rest, 0.0};
        if (!(rest > 0)) {
            report.jump.push_back({0.0, 360.0});
            report.jumpSpeedRpm = 0.0;
        }
        report.preloadNeeded = std::max(0.0, -d.Load);
        return report;
    }

    auto force = [&](const Motion& m) { return ContactForceAt(cam, given, m, omega); };
    auto camTorque = [&](const Motion& m) {
        if (!IsOscillating(cam.Follower)) return CamTorque(force(m), m.v);
        return CamTorque(ContactForce(d, m, omega), m.v * toSI);
    };
    auto motionIn = [&](int k, double t) {
        const MotionJerk m = InsidePiece(pieces[k], t);
        return Motion{m.y, m.v, m.a};
    };
    std::vector<MotionSample> samples;
    Extreme minForce, maxTorque, preload;
    RangeTracker jumps;
    double torqueSign = 1.0; // of the largest torque so far
    // The torque's integral over the turn (N m rad). The spring, the constant forces and the
    // inertia are conservative: per piece their work is the change of k y^2/2 + (F0 + F_ext) y
    // + m w^2 y'^2/2, exact where the grid would blur an acceleration step. Only the damping,
    // c w y'^2, is summed on the grid.
    double work = 0.0;
    const double c = DampingCoefficient(d);
    auto potential = [&](const Motion& m) {
        return (0.5 * d.Spring * m.y * m.y + (d.Preload + d.Load) * m.y) * 1e-3 +
               0.5 * d.Mass * omega * omega * m.v * m.v * 1e-6;
    };

    auto offer = [&](const Motion& m, double t, int k, double lo, double hi) {
        const double f = force(m);
        samples.push_back({t, m});
        minForce.Offer(-f, t, k, lo, hi);
        preload.Offer(PreloadNeededAt(d, m, omega), t, k, lo, hi);
        const double torque = camTorque(m);
        const double largest = maxTorque.best.value;
        maxTorque.Offer(std::fabs(torque), t, k, lo, hi);
        if (maxTorque.best.value != largest) torqueSign = torque < 0 ? -1.0 : 1.0;
        auto holds = [&, k](double u) { return !(force(motionIn(k, u)) > 0); };
        jumps.Add(!(f > 0), t, k, holds);
    };
    // A velocity step: an infinite acceleration of its sign, and the work of the inertia
    // across it, m w^2 (v_r^2 - v_l^2) / 2, which the grid cannot see.
    auto corner = [&](const Piece& left, const Piece& right, double t) {
        const MotionJerk l = InsidePiece(left, left.to), r = InsidePiece(right, right.from);
        if (!Jumps(l.v, r.v)) return;
        offer(JoinMotion({l.y, l.v, l.a}, {r.y, r.v, r.a}), t, -1, t, t);
        work += d.Mass * omega * omega * 0.5 * (r.v * r.v - l.v * l.v) * 1e-6;
    };

    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        const Piece& p = pieces[k];
        if (k > 0) corner(pieces[k - 1], p, p.from);
        const int n = std::max(1, static_cast<int>(std::ceil((p.to - p.from) / Grid - 1e-9)));
        const double h = (p.to - p.from) / n;
        double before = 0.0;
        for (int i = 0; i <= n; ++i) {
            const double t = i == n ? p.to : p.from + h * i;
            const Motion m = motionIn(k, t);
            offer(m, t, k, std::max(p.from, t - h), std::min(p.to, t + h));
            const double damping = c * omega * m.v * m.v * 1e-6;
            if (i > 0) work += 0.5 * (before + damping) * h * DegToRad;
            before = damping;
        }
        work += potential(motionIn(k, p.to)) - potential(motionIn(k, p.from));
    }
    corner(pieces.back(), pieces.front(), pieces.back().to);

    auto refine = [&](Extreme& e, auto score) {
        if (!e.found || e.piece < 0 || !(e.hi > e.lo)) return;
        const int k = e.piece;
        e.best = GoldenMax([&](double t) { return score(motionIn(k, t)); }, e.lo, e.hi, e.best);
    };
    refine(minForce, [&](const Motion& m) { return -force(m); });
    refine(maxTorque, [&](const Motion& m) { return std::fabs(camTorque(m)); });
    refine(preload, [&](const Motion& m) { return PreloadNeededAt(d, m, omega); });

    report.minContactForce = {-minForce.best.value, OnTurn(minForce.best.at)};
    const double torqueAt = maxTorque.best.at;
    if (maxTorque.piece >= 0) {
        const Motion m = motionIn(maxTorque.piece, torqueAt);
        torqueSign = camTorque(m) < 0 ? -1.0 : 1.0;
    }
    report.maxTorque = {torqueSign * maxTorque.best.value, OnTurn(torqueAt)};
    const double span = (pieces.back().to - pieces.front().from) * DegToRad;
    report.meanTorque = span > 0 ? work * toSI / span : 0.0;
    report.jump = jumps.Finish();
    const std::optional<double> jumpSpeed =
        d.Damping == 0.0 ? JumpSpeedClosedForm(d, samples) : JumpSpeedBisection(d, samples);
    if (jumpSpeed) report.jumpSpeedRpm = RadPerSecToRpm(*jumpSpeed);
    report.preloadNeeded = std::max(0.0, preload.best.value);
    return report;
}

std::size_t CheckGridSamples(const CLobrix& cam,
                             const std::function<void(const MotionSample&)>& visit) {
    const std::vector<Piece> pieces = TurnPieces(cam.LiftTable);
    if (pieces.empty()) return 0;
    std::size_t count = 0;
    auto motion = [](const Piece& p, double t) {
        const MotionJerk m = InsidePiece(p, t);
        return Motion{m.y, m.v, m.a};
    };
    auto corner = [&](const Piece& left, const Piece& right, double t) {
        const Motion l = motion(left, left.to), r = motion(right, right.from);
        if (!Jumps(l.v, r.v)) return;
        visit({t, JoinMotion(l, r)});
        ++count;
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (k > 0) corner(pieces[k - 1], p, p.from);
        const int n = std::max(1, static_cast<int>(std::ceil((p.to - p.from) / Grid - 1e-9)));
        const double h = (p.to - p.from) / n;
        for (int i = 0; i <= n; ++i) {
            const double t = i == n ? p.to : p.from + h * i;
            visit({t, motion(p, t)});
        }
        count += static_cast<std::size_t>(n) + 1;
    }
    corner(pieces.back(), pieces.front(), pieces.back().to);
    return count;
}
