// Cam model: Clear, the joint rule for velocity and acceleration, and the shared rounding.
#include "model/lobrix.h"
#include "model/analysis.h"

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

Motion JoinMotion(const Motion& left, const Motion& right) {
    const double a =
        Jumps(left.v, right.v) ? InfiniteMarker(right.v - left.v) : JoinValues(left.a, right.a);
    return {right.y, JoinValues(left.v, right.v), a};
}

void CLobrix::Clear() {
    LiftTable.clear();
    Profile.ProfileTable.clear();
    Profile.MaxRadius = Rg;
    Profile.MaxLift = 0.0;
    Dynamics.reset();
    DynamicsDamaged = false;
    Stress = {};
    FollowerDamaged = false;
    Plate.reset();
}
