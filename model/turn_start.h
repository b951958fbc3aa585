// Where the turn starts again: the point before the first table row, and the motion at the
// table's end that gives the left limits at 0 degrees; and where any angle falls on the turn.
#pragma once

#include "model/lobrix.h"

#include <vector>

namespace turn {

inline const LiftPoint StartPoint{0.0, 0.0, MotionLaw::SimpleHarmonic};

// One evaluation of an interval's law: its end points and the angle to evaluate at.
struct IntervalAt {
    LiftPoint p0, p1;
    double angle;
};

// The last interval at its end. The table must not be empty.
inline IntervalAt TableEnd(const std::vector<LiftPoint>& table) {
    const LiftPoint& last = table.back();
    const LiftPoint& beforeLast = table.size() > 1 ? table[table.size() - 2] : StartPoint;
    return {beforeLast, last, last.Angle};
}

inline Motion AtTableEnd(const std::vector<LiftPoint>& table) {
    const IntervalAt end = TableEnd(table);
    return CLobrix::EvalInterval(end.angle, end.p0, end.p1);
}

// Where an angle falls. Inside an interval only `left` counts; on a table point (or less
// than 0.001 degrees below it, and at the start of the turn) `left` gives the left limits
// and `right` the lift and the right limits, to be joined. `found` is false when the angle
// lies beyond the table (or is not a number): the motion there is zero.
struct Place {
    bool found = false;
    bool joint = false;
    IntervalAt left{}, right{};
};

// Whether the angles never decrease and none is a NaN: then the first point at or past an
// angle may be found by halves.
bool Ascending(const std::vector<LiftPoint>& table);

// The table must not be empty. `ascending`: Ascending(table) holds (found by halves); else
// the points are read in order, the first at or past the angle answering.
Place Locate(const std::vector<LiftPoint>& table, double angle, bool ascending = false);

} // namespace turn
