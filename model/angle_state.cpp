// Mechanism state at an angle: the current cam angle, lift, velocity and acceleration at any
// angle with the joint rules, and the value range of a profile column.
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <cmath>
#include <cstddef>

namespace {

// The start of the turn, where the end of the table (360 degrees) meets its first interval.
Motion AtTurnStart(const std::vector<LiftPoint>& table, double t) {
    const Motion left = turn::AtTableEnd(table);
    Motion m = CLobrix::EvalInterval(t, turn::StartPoint, table.front());
    m.v = JoinValues(left.v, m.v);
    m.a = JoinValues(left.a, m.a);
    return m;
}

} // namespace

// A non-finite angle has no position on the turn; it resets the cam to 0 rather than leave
// Theta not a number for every later step.
void CLobrix::SetAngle(double angle) {
    if (!std::isfinite(angle)) {
        Theta = 0.0;
        return;
    }
    Theta = std::fmod(angle, 360.0);
    if (Theta < 0) Theta += 360.0;
}

void CLobrix::StepAngle(double delta) {
    SetAngle(delta + Theta);
}

// Negative angles are brought onto the turn like SetAngle does, so -30 answers as 330 and not
// as the first interval extrapolated backwards.
Motion CLobrix::MotionAt(double angle) const {
    if (LiftTable.empty()) return {0.0, 0.0, 0.0};
    double t = std::fmod(angle, 360.0);
    if (t < 0) t += 360.0;
    if (t < 0.001) return AtTurnStart(LiftTable, t);

    LiftPoint p = turn::StartPoint;
    std::size_t i = 0;
    while (i < LiftTable.size() && !(t <= LiftTable[i].Angle))
        p = LiftTable[i++];
    if (i == LiftTable.size()) return {0.0, 0.0, 0.0}; // also a NaN angle
    const LiftPoint& s = LiftTable[i];

    Motion m = EvalInterval(t, p, s);
    if (t <= s.Angle - 0.001) return m;

    // On the point or just below it: answered as the point itself, with the joined limits.
    if (i + 1 == LiftTable.size()) return AtTurnStart(LiftTable, 0.0);
    const Motion left = m;
    m = EvalInterval(s.Angle, s, LiftTable[i + 1]);
    m.v = JoinValues(left.v, m.v);
    m.a = JoinValues(left.a, m.a);
    return m;
}

// Columns other than 0, 1 and 2 have no range and give (0, 0).
Range CLobrix::GetRange(int column) const {
    Range r{0.0, 0.0};
    if (column < 0 || column > 2) return r;
    for (const ProfilePoint& row : ProfileTable) {
        const double value = column == 0 ? row.Lift : column == 1 ? row.Vel : row.Acc;
        if (std::fabs(value) >= InfiniteMark) continue;
        if (r.min > value) r.min = value;
        if (!(r.max >= value)) r.max = value;
    }
    return r;
}
