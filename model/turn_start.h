// Where the turn starts again: the point before the first table row, and the motion at the
// table's end that gives the left limits at 0 degrees.
#pragma once

#include "model/lobrix.h"

#include <vector>

namespace turn {

inline constexpr LiftPoint StartPoint{0.0, 0.0, SimpleHarmonic};

// The table must not be empty.
inline Motion AtTableEnd(const std::vector<LiftPoint>& table) {
    const LiftPoint& last = table.back();
    const LiftPoint& beforeLast = table.size() > 1 ? table[table.size() - 2] : StartPoint;
    return CLobrix::EvalInterval(last.Angle, beforeLast, last);
}

} // namespace turn
