// Solving the laws from data. Everything is normalised first: T = (angle - start) / span in
// [0, 1] and S = (lift - start lift) / rise, so the systems stay well scaled whatever the
// interval; a derivative per degree d of order k becomes d span^k / rise. The polynomial's
// square system is solved by Eigen's fully pivoted LU, the spline's banded one by its sparse
// LU.
#include "model/designed_motion.h"

#include "base/cnumbers.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// d^k/dT^k of T^i at T, over i = 0..n-1.
double PowerDerivative(int i, int k, double T) {
    // A power below the order differentiates to zero; returning here also keeps std::pow from a
    // negative exponent, which is infinite at T = 0.
    if (k > i) return 0.0;
    // f collects the factors i (i-1) ... (i-k+1). For i = 5, k = 2 it is 5 * 4 = 20, so the result
    // is 20 T^3. At T = 0 only i == k gives a nonzero term, k!, because std::pow(0, 0) is 1.
    double f = 1.0;
    for (int m = 0; m < k; ++m)
        f *= i - m;
    return f * std::pow(T, i - k);
}

// The one-sided motion of the interval ending at table[row] at one of its ends, per degree;
// the pulses and steps of a law at its ends belong to the joint, so they read as 0.
struct EndValues {
    // Indexed by derivative order, so a condition's order picks its entry directly.
    double d[4] = {0, 0, 0, 0}; // mm, mm/deg, mm/deg^2, mm/deg^3
};
EndValues IntervalEnd(const std::vector<LiftPoint>& table, std::size_t row, bool atEnd) {
    const LiftPoint& p0 = row == 0 ? turn::StartPoint : table[row - 1];
    const LiftPoint& p1 = table[row];
    MotionJerk m = EvalIntervalJerk(atEnd ? p1.Angle : p0.Angle, p0, p1);
    if (IsInfinite(m.a)) m.a = 0.0;
    if (IsInfinite(m.j)) m.j = 0.0;
    // The law's derivatives come per radian; one factor DegToRad per order turns them into
    // derivatives per degree.
    return {{m.y, m.v * DegToRad, m.a * DegToRad * DegToRad, m.j * DegToRad * DegToRad * DegToRad}};
}

// The neighbours across the turn's joint at 0 = 360 degrees.
std::size_t PreviousRow(std::size_t row, std::size_t n) {
    // In a table of one row the row is its own neighbour on both sides.
    return row == 0 ? n - 1 : row - 1;
}
std::size_t NextRow(std::size_t row, std::size_t n) {
    return row + 1 == n ? 0 : row + 1;
}

// Maps an interval to the unit square and back. rise and span are divisors, so SolveInterval turns
// dwells and intervals too short to move over away before a solver uses them.
struct Frame {
    double start, span, lift0, rise; // degrees, degrees, mm, mm
    double Normalise(int order, double perDegree) const {
        // The chain rule for T and S. With span 60 and rise 12, a velocity of 0.2 mm/deg becomes
        // 0.2 * 60 / 12 = 1, and an acceleration of 0.01 mm/deg^2 becomes 0.01 * 3600 / 12 = 3.
        return perDegree * std::pow(span, order) / rise;
    }
};

// Keeps the user's definition beside the reason, so a refusal loses no data. coeffs stays empty,
// hence Solved() is false.
std::shared_ptr<DesignedMotion> Refused(const IntervalDesign& d, MotionProblem::Kind kind,
                                        int first, int second = 0) {
    auto m = std::make_shared<DesignedMotion>();
    m->design = d;
    m->problem = {kind, first, second};
    return m;
}

// Each condition and each of the two table lifts gives one equation, and there are as many
// coefficients as equations: 4 conditions make 6 rows and degree 5. The limit of 16 rows therefore
// leaves room for 14 conditions.
std::shared_ptr<const DesignedMotion> SolvePolynomial(const std::vector<LiftPoint>& table,
                                                      std::size_t row, const Frame& f,
                                                      const IntervalDesign& d) {
    struct Row {
        int order;
        double T, value;
        int number; // the condition's from 1; 0 for the table's lifts
    };
    // Counted first: a file may hold any number of lines.
    if (d.conditions.size() + 2 > static_cast<std::size_t>(DesignedMotion::kMaxConditions))
        return Refused(d, MotionProblem::TooMany, static_cast<int>(d.conditions.size()));
    // The table's lifts, S(0) = 0 and S(1) = 1, go in first. Any condition on the lift at an end
    // then meets them in the duplicate test and is reported with first = 0.
    std::vector<Row> rows{{0, 0.0, 0.0, 0}, {0, 1.0, 1.0, 0}};
    for (std::size_t i = 0; i < d.conditions.size(); ++i) {
        const MotionCondition& c = d.conditions[i];
        const int number = static_cast<int>(i) + 1;
        // Must come before the match below, which uses the order as an index into the four end
        // values.
        if (c.order < 0 || c.order > 3) return Refused(d, MotionProblem::BadOrder, number);
        double T = 0.0;
        switch (c.place) {
        case MotionCondition::Place::Start:
            T = 0.0;
            break;
        case MotionCondition::Place::End:
            T = 1.0;
            break;
        case MotionCondition::Place::Inside:
            if (!std::isfinite(c.angle)) return Refused(d, MotionProblem::NotFinite, number);
            T = (c.angle - f.start) / f.span;
            // Written as a negation so that a NaN is refused too. The ends count as inside: an
            // angle exactly at the start gives T = 0 and is compared with the Start conditions for
            // duplicates.
            if (!(T >= 0.0 && T <= 1.0)) return Refused(d, MotionProblem::Outside, number);
            if (c.match) return Refused(d, MotionProblem::MatchInside, number);
            break;
        }
        double value = c.value;
        if (c.match) {
            const std::size_t n = table.size();
            // A match at the start takes the end of the interval before; a match at the end takes
            // the start of the interval after. Both wrap round the turn.
            const bool start = c.place == MotionCondition::Place::Start;
            value = start ? IntervalEnd(table, PreviousRow(row, n), true).d[c.order]
                          : IntervalEnd(table, NextRow(row, n), false).d[c.order];
        }
        if (!std::isfinite(value)) return Refused(d, MotionProblem::NotFinite, number);
        // Only the lift itself is shifted by the start lift; derivatives are just scaled. With
        // lift0 = 10 and rise = 20, a lift of 15 becomes 0.25.
        const double normalised =
            c.order == 0 ? (value - f.lift0) / f.rise : f.Normalise(c.order, value);
        // Two equations with the same left side would make the matrix singular. Finding them here
        // lets the message name both conditions; the comparison is exact, so angles that merely
        // lie close together go on to the solver.
        for (const Row& r : rows)
            if (r.order == c.order && r.T == T)
                return Refused(d, MotionProblem::Duplicate, r.number, number);
        rows.push_back({c.order, T, normalised, number});
    }
    const int n = static_cast<int>(rows.size());
    Eigen::MatrixXd a(n, n);
    Eigen::VectorXd b(n);
    // Row r states one condition, column i holds the factor of the coefficient of T^i.
    for (int r = 0; r < n; ++r) {
        for (int i = 0; i < n; ++i)
            a(r, i) = PowerDerivative(i, rows[r].order, rows[r].T);
        b(r) = rows[r].value;
    }
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(a);
    // Distinct conditions can still contradict or repeat each other. With the two lifts and one
    // velocity at T = 0.5, the quadratic c0 + c1 T + c2 T^2 has c0 = 0, and both the end lift and
    // the velocity fix c1 + c2, so no unique solution exists.
    if (!lu.isInvertible())
        return Refused(d, MotionProblem::Singular, static_cast<int>(d.conditions.size()));
    const Eigen::VectorXd x = lu.solve(b);
    auto m = std::make_shared<DesignedMotion>();
    m->design = d;
    // A single piece starting at 0 makes the local variable equal to T, so Evaluate treats
    // polynomial and spline alike.
    m->knots = {0.0};
    m->coeffs.emplace_back(x.data(), x.data() + n);
    return m;
}

// C4 quintic pieces through the points, with the lift, velocity and acceleration of both
// ends given: per piece 6 coefficients; per inner knot its value from both sides and the
// first four derivatives continuous; 3 conditions at each end.
std::shared_ptr<const DesignedMotion> SolveSpline(const std::vector<LiftPoint>& table,
                                                  std::size_t row, const Frame& f,
                                                  const IntervalDesign& d) {
    if (d.points.size() > DesignedMotion::kMaxPoints)
        return Refused(d, MotionProblem::TooMany, static_cast<int>(d.points.size()));
    // The table's two end points frame the user's points; t and s stay parallel.
    std::vector<double> t{0.0}, s{0.0};
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        const SplinePoint& p = d.points[i];
        const int number = static_cast<int>(i) + 1;
        if (!std::isfinite(p.angle) || !std::isfinite(p.lift))
            return Refused(d, MotionProblem::NotFinite, number);
        const double T = (p.angle - f.start) / f.span;
        // Strict at both ends, because 0 and 1 are already knots and a point there would make a
        // piece of zero length.
        if (!(T > 0.0 && T < 1.0)) return Refused(d, MotionProblem::Outside, number);
        // T > 0 holds here, so the first point cannot equal the starting knot and number - 1 is a
        // real point number.
        if (T == t.back()) return Refused(d, MotionProblem::DuplicateAngle, number - 1, number);
        if (T < t.back()) return Refused(d, MotionProblem::Unsorted, number);
        t.push_back(T);
        s.push_back((p.lift - f.lift0) / f.rise);
    }
    t.push_back(1.0);
    s.push_back(1.0);
    const std::size_t n = table.size();
    // Unlike the polynomial, the spline has no conditions of its own at the ends: it takes
    // velocity and acceleration from the neighbours as they stand.
    const EndValues before = IntervalEnd(table, PreviousRow(row, n), true);
    const EndValues after = IntervalEnd(table, NextRow(row, n), false);

    const int pieces = static_cast<int>(t.size()) - 1;
    // The equations match the unknowns: 3 at the start, 6 per inner knot, the end lift and 2 end
    // derivatives. Two points make 3 pieces and 18 unknowns: 3 + 12 + 1 + 2 = 18.
    const int size = 6 * pieces;
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::VectorXd b = Eigen::VectorXd::Zero(size);
    int eq = 0;
    // Derivative k of piece p at u: sum_i c_i i!/(i-k)! u^(i-k).
    auto derivative = [&](int p, int k, double u, double sign) {
        // Adds to the current equation without moving eq on, so two calls can put two pieces into
        // one equation. Starting at i = k leaves out the zero terms.
        for (int i = k; i < 6; ++i)
            entries.emplace_back(eq, 6 * p + i, sign * PowerDerivative(i, k, u));
    };
    for (int k = 0; k < 3; ++k) {
        derivative(0, k, 0.0, 1.0);
        b(eq++) = k == 0 ? 0.0 : f.Normalise(k, before.d[k]);
    }
    for (int p = 0; p < pieces; ++p) {
        // Each piece has its own variable running from 0 to len, which keeps the powers small.
        const double len = t[p + 1] - t[p];
        derivative(p, 0, len, 1.0);
        b(eq++) = s[p + 1];
        if (p + 1 == pieces) break;
        derivative(p + 1, 0, 0.0, 1.0);
        b(eq++) = s[p + 1];
        // Left derivative minus right derivative equals 0. b was zeroed at the start, so only eq
        // moves on.
        for (int k = 1; k <= 4; ++k) {
            derivative(p, k, len, 1.0);
            derivative(p + 1, k, 0.0, -1.0);
            ++eq;
        }
    }
    const double last = t[pieces] - t[pieces - 1];
    // The lift at the end was already set in the loop above, so only velocity and acceleration
    // remain.
    for (int k = 1; k < 3; ++k) {
        derivative(pieces - 1, k, last, 1.0);
        b(eq++) = f.Normalise(k, after.d[k]);
    }
    Eigen::SparseMatrix<double> a(size, size);
    a.setFromTriplets(entries.begin(), entries.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
    lu.compute(a);
    if (lu.info() != Eigen::Success)
        return Refused(d, MotionProblem::Singular, static_cast<int>(d.points.size()));
    const Eigen::VectorXd x = lu.solve(b);
    // A factorisation that succeeds may still yield infinities or NaN; these must not reach the
    // coefficients.
    if (lu.info() != Eigen::Success || !x.allFinite())
        return Refused(d, MotionProblem::Singular, static_cast<int>(d.points.size()));
    auto m = std::make_shared<DesignedMotion>();
    m->design = d;
    // The final knot 1 starts no piece and is dropped, so knots and coeffs have equal length, as
    // Evaluate's index requires.
    m->knots.assign(t.begin(), t.end() - 1);
    for (int p = 0; p < pieces; ++p)
        m->coeffs.emplace_back(x.data() + 6 * p, x.data() + 6 * p + 6);
    return m;
}

} // namespace

NormalisedMotion DesignedMotion::Evaluate(double T) const {
    NormalisedMotion n{0.0, 0.0, 0.0, 0.0, false, false};
    if (coeffs.empty()) return n;
    // The piece is the one before the first knot above T. With knots 0, 0.3, 0.7, T = 0.3 falls in
    // piece 1 and T = 1 in piece 2; a T below 0 extends piece 0.
    const auto at = std::upper_bound(knots.begin(), knots.end(), T);
    const std::size_t k =
        at == knots.begin() ? 0 : static_cast<std::size_t>(at - knots.begin()) - 1;
    const std::vector<double>& c = coeffs[k];
    const double u = T - knots[k];
    // Horner for the value and its first three derivatives together (v, a/2, j/6).
    double s = 0, v = 0, a = 0, j = 0;
    // The highest derivative is updated first, since each line needs the next lower one's value
    // from before this step. For coefficients 0, 0, 1 at u = 2 the loop ends with s = 4, v = 4, a
    // = 1, and A = 2 * a = 2.
    for (std::size_t i = c.size(); i-- > 0;) {
        j = j * u + a;
        a = a * u + v;
        v = v * u + s;
        s = s * u + c[i];
    }
    n.S = s;
    n.V = v;
    n.A = 2 * a;
    n.J = 6 * j;
    return n;
}

// Compares contents, as every solve makes a new object. The solution and problem are left out:
// they also depend on the table around the row.
bool SameDesign(const std::shared_ptr<const DesignedMotion>& a,
                const std::shared_ptr<const DesignedMotion>& b) {
    if (!a || !b) return !a && !b;
    return a->damaged == b->damaged && a->design == b->design && a->keptLines == b->keptLines;
}

std::shared_ptr<const DesignedMotion> SolveInterval(const std::vector<LiftPoint>& table,
                                                    std::size_t row, const IntervalDesign& design) {
    const LiftPoint& p0 = row == 0 ? turn::StartPoint : table[row - 1];
    const LiftPoint& p1 = table[row];
    const LawInfo& law = Describe(p1.Kind.Law());
    const Frame f{p0.Angle, p1.Angle - p0.Angle, p0.Lift, p1.Lift - p0.Lift};
    // A dwell or an interval too short to move over has no shape to solve: it keeps its
    // definition and moves as every law does there.
    if (law.input == LawInput::None || IsDwell(p1.Lift, p0.Lift) || TooShortToMove(p0, p1) ||
        !std::isfinite(f.span) || !std::isfinite(f.rise)) {
        // The problem stays None while coeffs is empty, so ok() alone does not mean there is a
        // shape to evaluate; Solved() tells the two apart.
        auto m = std::make_shared<DesignedMotion>();
        m->design = design;
        return m;
    }
    return law.input == LawInput::Conditions ? SolvePolynomial(table, row, f, design)
                                             : SolveSpline(table, row, f, design);
}

void SolveDesignedMotion(std::vector<LiftPoint>& table) {
    // A match takes a neighbour as it stands; a second pass lets two neighbouring laws from
    // data see each other's solutions.
    bool any = false;
    for (int pass = 0; pass < 2; ++pass) {
        // Solving in place means row i sees the row before it already renewed in this pass, but
        // the row after it still as the previous pass left it.
        for (std::size_t i = 0; i < table.size(); ++i) {
            LiftPoint& p = table[i];
            // A damaged row is skipped because a fresh result would not carry its keptLines.
            if (!p.Design || p.Design->damaged) continue;
            any = true;
            p.Design = SolveInterval(table, i, p.Design->design);
        }
        if (!any) return;
    }
}

IntervalDesign DefaultConditions(const std::vector<LiftPoint>& table, std::size_t row) {
    IntervalDesign d;
    const std::size_t n = table.size();
    auto dwellAt = [&](std::size_t r) {
        const LiftPoint& q0 = r == 0 ? turn::StartPoint : table[r - 1];
        return IsDwell(table[r].Lift, q0.Lift);
    };
    // An empty table is tested first, since the neighbour's index would point at nothing; both
    // sides then count as dwells.
    const bool prevDwell = n == 0 || dwellAt(PreviousRow(row, n));
    const bool nextDwell = n == 0 || dwellAt(NextRow(row, n));
    using P = MotionCondition::Place;
    // Four conditions with the two lifts give degree 5. Between two dwells all four are zero,
    // which yields 10 T^3 - 15 T^4 + 6 T^5, the 3-4-5 polynomial.
    for (P place : {P::Start, P::End})
        for (int order : {1, 2}) {
            const bool dwell = place == P::Start ? prevDwell : nextDwell;
            d.conditions.push_back({order, place, 0.0, !dwell, 0.0});
        }
    return d;
}

// On failure the points read so far stay in the result, so callers must look at badLine before
// using them.
PointsText ParsePoints(const std::string& text) {
    PointsText out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A comma always separates, so it cannot serve as a decimal sign: "12,5;3" holds three
        // numbers and is a bad line. The carriage return covers Windows line ends.
        for (char& ch : line)
            if (ch == '\t' || ch == ',' || ch == ';' || ch == '\r') ch = ' ';
        cnum::Scanner sc(line);
        if (sc.AtEnd()) continue;
        SplinePoint p;
        if (!sc.Real(p.angle)) {
            // Blank lines count too, so a header is accepted only on the very first line of the
            // text.
            if (number == 1) continue; // a header
            out.badLine = number;
            return out;
        }
        if (!sc.Real(p.lift) || !sc.AtEnd() || !std::isfinite(p.angle) || !std::isfinite(p.lift)) {
            out.badLine = number;
            return out;
        }
        out.points.push_back(p);
        // Stops at the first point beyond the limit that SolveSpline enforces, instead of reading
        // the rest of a huge text.
        if (out.points.size() > DesignedMotion::kMaxPoints) {
            out.badLine = number;
            return out;
        }
    }
    return out;
}

const char* LiftUnit(FollowerKind kind) {
    return IsOscillating(kind) ? "°" : "mm";
}

const char* OrderName(int order) {
    static const char* const names[] = {"s", "v", "a", "j"};
    return order >= 0 && order < 4 ? names[order] : "?";
}

std::string ConditionWords(const MotionCondition& c) {
    std::string t = OrderName(c.order);
    t += ' ';
    if (c.place == MotionCondition::Place::Inside)
        cnum::AppendShortest(t, c.angle);
    else
        t += c.place == MotionCondition::Place::Start ? "start" : "end";
    t += ' ';
    // A match hides the stored value, which has no effect while match is set.
    if (c.match)
        t += "match";
    else
        cnum::AppendShortest(t, c.value);
    return t;
}

std::string PointWords(const SplinePoint& p) {
    std::string t;
    cnum::AppendShortest(t, p.angle);
    t += ' ';
    cnum::AppendShortest(t, p.lift);
    return t;
}

// The meaning of first depends on the kind: a count for TooMany and Singular, otherwise a number
// from 1, or 0 in a Duplicate for a lift of the table.
std::string DescribeProblem(const MotionProblem& p) {
    const std::string a = std::to_string(p.first), b = std::to_string(p.second);
    switch (p.kind) {
    case MotionProblem::None:
        return "";
    case MotionProblem::TooMany:
        return "too many conditions or points (" + a + ")";
    case MotionProblem::Duplicate:
        return p.first == 0 ? "condition " + b + " repeats the lift the table gives at that end"
                            : "conditions " + a + " and " + b +
                                  " give one derivative twice at the same angle";
    case MotionProblem::Singular:
        return "the conditions leave the system singular";
    case MotionProblem::MatchInside:
        return "condition " + a + ": match is for an end only";
    case MotionProblem::BadOrder:
        return "condition " + a + ": not s, v, a or j";
    case MotionProblem::NotFinite:
        return "row " + a + ": not a number";
    case MotionProblem::Outside:
        return "row " + a + ": angle outside the interval";
    case MotionProblem::Unsorted:
        return "row " + a + ": angle below the row before";
    case MotionProblem::DuplicateAngle:
        return "rows " + a + " and " + b + ": the same angle";
    }
    return "";
}
