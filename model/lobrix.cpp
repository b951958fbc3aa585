// Cam model: Clear, the joint rule for velocity and acceleration, and the shared rounding.
#include "model/lobrix.h"

#include <cmath>
#include <cstdint>

double JoinValues(double left, double right) {
    const bool li = IsInfinite(left);
    const bool ri = IsInfinite(right);
    if (li && !ri) return left;
    if (ri && !li) return right;
    // Two finite values meet halfway; two markers cancel or agree.
    return (left + right) * 0.5;
}

void CLobrix::Clear() {
    LiftTable.clear();
    ProfileTable.clear();
    MaxRadius = Rg;
    MaxLift = 0.0;
    Dynamics.reset();
    DynamicsDamaged = false;
}
