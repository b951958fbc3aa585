// Cam model: Clear, the joint rule for velocity and acceleration, and the shared rounding.
#include "model/lobrix.h"

#include <cmath>
#include <cstdint>

int RoundInt(double r) {
    if (std::isnan(r)) return 0;
    const double t = r >= 0 ? std::trunc(r + 0.5) : std::trunc(r - 0.5);
    // Converting a double outside the 64-bit range is undefined: test it first.
    if (!(t >= -0x1p63 && t < 0x1p63)) return 0;
    const auto wide = static_cast<std::int64_t>(t);
    // Keep the low 32 bits (integral conversions are modular since C++20).
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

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
