// The turn cut into the pieces MotionAt answers from, one per interval that reaches past all
// earlier points, each evaluated on its own law: what the design check and the plots sample,
// so both ends of a piece give the one-sided limits at its table points. Angles in degrees.
#pragma once

#include "model/analysis.h"
#include "model/lobrix.h"

#include <vector>

struct TurnPiece {
    LiftPoint p0, p1;
    double from, to; // degrees
    int row;         // index of p1 in the table
};

// An angle belongs to the first point at or beyond it, so a point that does not reach past
// every earlier one is never the end of an interval.
std::vector<TurnPiece> TurnPieces(const std::vector<LiftPoint>& table);

// The law inside the piece, continued to its ends: the pulses at the ends of a constant
// velocity belong to the joints, and inside it the acceleration is 0.
MotionJerk InsidePiece(const TurnPiece& p, double t);
