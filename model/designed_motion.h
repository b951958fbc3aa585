// The laws an interval takes from the designer's own data: a polynomial from conditions on
// the lift and its derivatives, and a quintic spline through points. Both are solved once,
// when the table is set, into a normalised shape that evaluation only reads. Angles in
// degrees, lifts in mm (or the swing in degrees of an oscillating follower: the laws work on
// the lift as a number), derivatives per degree of cam angle.
#pragma once

#include "model/kinds.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct LiftPoint;
struct NormalisedMotion;

// A condition of the polynomial: derivative `order` (0 the lift, 1 velocity, 2 acceleration,
// 3 jerk) at the interval's start, its end or an angle inside it; a value or, at an end, the
// neighbour's value there.
struct MotionCondition {
    enum class Place { Start, End, Inside };
    int order = 1;
    Place place = Place::Start;
    double angle = 0.0; // degrees, Inside only
    bool match = false;
    double value = 0.0; // mm per degree^order
    bool operator==(const MotionCondition&) const = default;
};

// A point the spline passes through: degrees, mm.
struct SplinePoint {
    double angle = 0.0, lift = 0.0;
    bool operator==(const SplinePoint&) const = default;
};

// Why a design was refused; `first` and `second` are condition or point numbers from 1.
struct MotionProblem {
    enum Kind {
        None,
        TooMany,       // more than kMaxConditions conditions (with the two lifts)
        Duplicate,     // two conditions on one derivative at one angle (the table's lifts count)
        Singular,      // the conditions leave the system singular
        MatchInside,   // match at an angle inside the interval
        BadOrder,      // an order outside 0..3
        NotFinite,     // a value or angle that is not a finite number
        Outside,       // an angle outside the interval
        Unsorted,      // a point's angle below the one before it
        DuplicateAngle // two points at one angle
    };
    Kind kind = None;
    int first = 0, second = 0;
    bool ok() const { return kind == None; }
};

// The user's definition of one interval, as the file stores it.
struct IntervalDesign {
    std::vector<MotionCondition> conditions; // the polynomial's
    std::vector<SplinePoint> points;         // the spline's
    bool operator==(const IntervalDesign&) const = default;
};

// A definition with its solution: pieces in the normalised angle T in [0, 1], each a
// polynomial in T - knots[k] of the normalised rise (0 to 1 over the interval).
class DesignedMotion {
  public:
    static constexpr int kMaxConditions = 16; // degree 15
    static constexpr std::size_t kMaxPoints = 2000;

    IntervalDesign design;
    MotionProblem problem; // not ok: the interval moves by the 3-4-5 polynomial
    bool damaged = false;  // the file's block could not be read for this row
    // A damaged row's lines as the file had them, each without its row number ("C", then
    // "v start fast"), so a save writes them back instead of losing them.
    std::vector<std::pair<std::string, std::string>> keptLines;

    bool Solved() const { return problem.ok() && !damaged && !coeffs.empty(); }
    NormalisedMotion Evaluate(double T) const;
    // The polynomial's degree, the spline's piece count.
    int Degree() const { return coeffs.empty() ? -1 : static_cast<int>(coeffs[0].size()) - 1; }

    std::vector<double> knots;               // T at each piece's start, ascending from 0
    std::vector<std::vector<double>> coeffs; // per piece, ascending powers
};

// Whether two rows carry the same definition (both none, or equal ones and damage).
bool SameDesign(const std::shared_ptr<const DesignedMotion>& a,
                const std::shared_ptr<const DesignedMotion>& b);

// Solves `design` for the interval that ends at table[row], with its neighbours as the
// table has them. The result's problem says why it was refused.
std::shared_ptr<const DesignedMotion> SolveInterval(const std::vector<LiftPoint>& table,
                                                    std::size_t row, const IntervalDesign& design);

// Solves every row of a law from data again from its definition (CloseTurn's last step). A
// row of such a law without a definition keeps none: it moves by the 3-4-5 polynomial.
void SolveDesignedMotion(std::vector<LiftPoint>& table);

// The conditions a newly picked polynomial starts with: v and a zero at both ends, or the
// neighbour's where that is not a dwell.
IntervalDesign DefaultConditions(const std::vector<LiftPoint>& table, std::size_t row);

// Spline points from text as a spreadsheet copies them or a CSV file holds them: one
// point a line, angle and lift separated by a tab, a comma or a semicolon; a first line that
// does not start with a number is a header. On failure `badLine` is the line (from 1).
struct PointsText {
    std::vector<SplinePoint> points;
    int badLine = 0;
};
PointsText ParsePoints(const std::string& text);

// The English message of a problem, for the command line and the check.
std::string DescribeProblem(const MotionProblem& p);

// The unit of the table's lift column for a follower, which the laws from data show their
// values in: "mm" for a translating follower, "°" for the swing of an arm.
const char* LiftUnit(FollowerKind kind);

// "s", "v", "a", "j" for orders 0 to 3.
const char* OrderName(int order);
// "v start match", "s 150 12.5": the words of the file's condition line after its row, C
// locale, shortest exact digits; "200 3.25" for a point.
std::string ConditionWords(const MotionCondition& c);
std::string PointWords(const SplinePoint& p);
