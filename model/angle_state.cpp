// Mechanism state at an angle: the current cam angle, lift, velocity and acceleration at any
// angle with the joint rules, and the value range of a profile column.
#include "model/analysis.h"
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The start of the turn, where the end of the table (360 degrees) meets its first interval.
turn::Place AtTurnStart(const std::vector<LiftPoint>& table, double t) {
    turn::Place place;
    place.found = true;
    place.joint = true;
    place.left = turn::TableEnd(table);
    place.right = {turn::StartPoint, table.front(), t};
    return place;
}

} // namespace

bool turn::Ascending(const std::vector<LiftPoint>& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::isnan(table[i].Angle) || (i > 0 && !(table[i - 1].Angle <= table[i].Angle)))
            return false;
    return true;
}

turn::Place turn::Locate(const std::vector<LiftPoint>& table, double angle, bool ascending) {
    double t = std::fmod(angle, 360.0);
    if (t < 0) t += 360.0;
    if (t < 0.001) return AtTurnStart(table, t);

    // The first i with t <= table[i].Angle, none for a NaN angle.
    std::size_t i = 0;
    if (std::isnan(t)) {
        i = table.size();
    } else if (ascending) {
        i = static_cast<std::size_t>(
            std::lower_bound(table.begin(), table.end(), t,
                             [](const LiftPoint& q, double a) { return q.Angle < a; }) -
            table.begin());
    } else {
        while (i < table.size() && !(t <= table[i].Angle))
            ++i;
    }
    Place place;
    if (i == table.size()) return place;
    const LiftPoint p = i == 0 ? turn::StartPoint : table[i - 1];
    const LiftPoint& s = table[i];
    place.found = true;
    place.left = {p, s, t};
    if (t <= s.Angle - 0.001) return place;

    // On the point or just below it: answered as the point itself, with the joined limits.
    if (i + 1 == table.size()) return AtTurnStart(table, 0.0);
    place.joint = true;
    place.right = {s, table[i + 1], s.Angle};
    return place;
}

// A non-finite angle has no position on the turn; it resets the cam to 0 rather than leave
// Theta not a number for every later step.
void CLobrix::SetAngle(double angle) {
    if (!std::isfinite(angle)) {
        Display.Theta = 0.0;
        return;
    }
    Display.Theta = std::fmod(angle, 360.0);
    if (Display.Theta < 0) Display.Theta += 360.0;
}

void CLobrix::StepAngle(double delta) {
    SetAngle(delta + Display.Theta);
}

// Negative angles are brought onto the turn like SetAngle does, so -30 answers as 330 and not
// as the first interval extrapolated backwards.
Motion CLobrix::MotionAt(double angle) const {
    const MotionJerk m = MotionJerkAt(*this, angle);
    return {m.y, m.v, m.a};
}

AngleState CLobrix::StateAt(double angle) const {
    const Motion m = MotionAt(angle);
    return {m.y, MakeProfilePoint(angle, m.y, m.v, m.a).row.Pressure};
}

// Columns other than 0, 1 and 2 have no range and give (0, 0).
Range CLobrix::GetRange(int column) const {
    Range r{0.0, 0.0};
    if (column < 0 || column > 2) return r;
    for (const ProfilePoint& row : Profile.ProfileTable) {
        const double value = column == 0 ? row.Lift : column == 1 ? row.Vel : row.Acc;
        if (std::fabs(value) >= InfiniteMark) continue;
        if (r.min > value) r.min = value;
        if (!(r.max >= value)) r.max = value;
    }
    return r;
}
