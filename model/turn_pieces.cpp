// The pieces of the turn and the law inside each.
#include "model/turn_pieces.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cstddef>

std::vector<TurnPiece> TurnPieces(const std::vector<LiftPoint>& table) {
    std::vector<TurnPiece> pieces;
    LiftPoint p = turn::StartPoint;
    double reached = 0.0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LiftPoint& s = table[i];
        if (s.Angle > reached && reached < 360.0) {
            pieces.push_back({p, s, reached, std::min(s.Angle, 360.0), static_cast<int>(i)});
            reached = s.Angle;
        }
        p = s;
    }
    return pieces;
}

MotionJerk InsidePiece(const TurnPiece& p, double t) {
    MotionJerk m = EvalIntervalJerk(t, p.p0, p.p1);
    if (IsInfinite(m.a)) m.a = 0.0;
    if (IsInfinite(m.j)) m.j = 0.0;
    return m;
}
