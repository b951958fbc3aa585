// The normalised motion-curve laws the law table points to, and their evaluation
// inside one interval of the displacement table. Angles arrive in degrees; the laws work on
// the normalised position T.
#include "model/analysis.h"
#include "model/lobrix.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Simple harmonic: S = (1 - cos πT)/2, so V = (π/2) sin πT and A = (π²/2) cos πT.
constexpr double kHalfPi = pi / 2;
constexpr double kHalfPiSquared = pi * pi / 2;
// Cycloid: S = (2πT - sin 2πT)/(2π), V = 1 - cos 2πT, A = 2π sin 2πT.
constexpr double kTwoPi = 2 * pi;
constexpr double kInvTwoPi = 1 / (2 * pi);

// The sine start of the modified trapezoid and the modified sine (u < 1/8): phase 4πu,
// amplitude 1/(4π).
constexpr double kFourPi = 4 * pi;
constexpr double kInvFourPi = 1 / (4 * pi);
// Modified trapezoid. The start's displacement at u = 1/8, where constant acceleration
// takes over.
constexpr double kMtStartEnd = (1.0 / 8 - 1 / (4 * pi)) / (4 * pi);
// The velocity at u = 3/8, where the sine end begins.
constexpr double kMtEndVelocity = 0.25 + 1 / (4 * pi);
// The end's sine amplitude, (1/(4π))², and its constant, chosen so it meets the middle.
constexpr double kMtEndSine = (1 / (4 * pi)) * (1 / (4 * pi));
constexpr double kMtEndOffset = 3.0 / 8 * (0.25 + 1 / (4 * pi)) - 1.0 / 16;
// The peak acceleration that makes S(1/2) = 1/2.
constexpr double kMtPeak = 8 * pi / (pi + 2);

// Modified sine after u = 1/8: phase (4π/3)(u - 1/8), cosine amplitude 9/(16π²), velocity
// amplitude 3/(4π), the constant that meets the start, and the peak for S(1/2) = 1/2.
constexpr double kMsPhase = 4 * pi / 3;
constexpr double kMsCos = 9 / (16 * pi * pi);
constexpr double kMsVelocity = 3 / (4 * pi);
constexpr double kMsOffset = 1 / (32 * pi) + 1 / (2 * pi * pi);
constexpr double kMsPeak = 4 * pi * pi / (pi + 4);

// Modified constant velocity: a sine start (u < 1/16) of phase 8πu and amplitude 1/(8π);
// then phase (8π/3)(u - 1/16) with cosine amplitude 9/(64π²), velocity amplitude 3/(8π)
// and the constant that meets the start; from u = 1/4 the constant velocity 1/(2π) from
// the displacement (π + 4)/(32π²); the peak for S(1/2) = 1/2.
constexpr double kEightPi = 8 * pi;
constexpr double kInvEightPi = 1 / (8 * pi);
constexpr double kMcvPhase = 8 * pi / 3;
constexpr double kMcvCos = 9 / (64 * pi * pi);
constexpr double kMcvVelocity = 3 / (8 * pi);
constexpr double kMcvOffset = 1 / (128 * pi) + 1 / (8 * pi * pi);
constexpr double kMcvEndOffset = (pi + 4) / (32 * pi * pi);
constexpr double kMcvPeak = 16 * pi * pi / (5 * pi + 4);

using Normalised = NormalisedMotion;

// First half of a symmetric law, as functions of u in [0, 1/2], before scaling by Am;
// q is dr/du.
struct HalfCurve {
    double s, w, r, q;
};

// Sine-shaped start shared by the modified trapezoid and the modified sine (u < 1/8).
HalfCurve QuarterPiStart(double u) {
    const double phi = kFourPi * u;
    return {(u - kInvFourPi * std::sin(phi)) * kInvFourPi, (1.0 - std::cos(phi)) * kInvFourPi,
            std::sin(phi), kFourPi * std::cos(phi)};
}

HalfCurve ModTrapezoidHalf(double u) {
    if (u < 0.125) return QuarterPiStart(u);
    if (u < 0.375) {
        const double g = u - 0.125;
        return {(0.5 * g + kInvFourPi) * g + kMtStartEnd, g + kInvFourPi, 1.0, 0.0};
    }
    const double phi = kFourPi * (u - 0.5);
    return {kMtEndVelocity * (u - 0.375) + kMtEndSine * std::sin(phi) + kMtEndOffset,
            kInvFourPi * std::cos(phi) + kMtEndVelocity, -std::sin(phi), -kFourPi * std::cos(phi)};
}

HalfCurve ModSineHalf(double u) {
    if (u < 0.125) return QuarterPiStart(u);
    const double g = u - 0.125;
    const double phi = kMsPhase * g;
    return {kInvFourPi * g - kMsCos * std::cos(phi) + kMsOffset,
            kMsVelocity * std::sin(phi) + kInvFourPi, std::cos(phi), -kMsPhase * std::sin(phi)};
}

HalfCurve ModConstVelocityHalf(double u) {
    if (u < 0.0625) {
        const double phi = kEightPi * u;
        return {(u - kInvEightPi * std::sin(phi)) * kInvEightPi,
                (1.0 - std::cos(phi)) * kInvEightPi, std::sin(phi), kEightPi * std::cos(phi)};
    }
    if (u < 0.25) {
        const double g = u - 0.0625;
        const double phi = kMcvPhase * g;
        return {kInvEightPi * g - kMcvCos * std::cos(phi) + kMcvOffset,
                kMcvVelocity * std::sin(phi) + kInvEightPi, std::cos(phi),
                -kMcvPhase * std::sin(phi)};
    }
    return {kInvTwoPi * (u - 0.25) + kMcvEndOffset, kInvTwoPi, 0.0, 0.0};
}

// Evaluates the first half and mirrors it onto the second (point symmetry about T = 1/2);
// the mirror keeps the sign of the jerk, since A(T) = -A(1 - T).
template <HalfCurve (*Half)(double)> Normalised Symmetric(double T, double Am) {
    const bool second = !(T <= 0.5);
    const HalfCurve c = Half(second ? 1.0 - T : T);
    Normalised n{Am * c.s, Am * c.w, Am * c.r, Am * c.q, false, false};
    if (second) {
        n.S = 1.0 - n.S;
        n.A = -n.A;
    }
    return n;
}

} // namespace

namespace law {

// The acceleration is a pulse at each end; the jerk there takes the pulse's sign.
Normalised ConstVelocity(double T, double h) {
    Normalised n{T, 1.0, 0.0, 0.0, false, false};
    if (T == 0.0) {
        n.A = h > 0 ? InfiniteMark : -InfiniteMark;
        n.marker = true;
    } else if (T == 1.0) {
        n.A = h >= 0 ? -InfiniteMark : InfiniteMark;
        n.marker = true;
    }
    if (n.marker) {
        n.J = n.A;
        n.jerkMarker = true;
    }
    return n;
}

// The acceleration steps from +4 to -4 at T = 1/2: an infinite jerk of the step's sign.
Normalised ConstAccel(double T, double h) {
    if (T < 0.5) return {2.0 * T * T, 4.0 * T, 4.0, 0.0, false, false};
    const double q = 1.0 - T;
    Normalised n{1.0 - 2.0 * q * q, 4.0 * q, -4.0, 0.0, false, false};
    if (T == 0.5) {
        n.J = h >= 0 ? -InfiniteMark : InfiniteMark;
        n.jerkMarker = true;
    }
    return n;
}

Normalised SimpleHarmonic(double T, double) {
    const double phi = pi * T;
    return {(1.0 - std::cos(phi)) * 0.5,
            kHalfPi * std::sin(phi),
            kHalfPiSquared * std::cos(phi),
            -(pi * pi * pi / 2) * std::sin(phi),
            false,
            false};
}

Normalised Cycloid(double T, double) {
    const double phi = kTwoPi * T;
    return {(phi - std::sin(phi)) * kInvTwoPi,
            1.0 - std::cos(phi),
            kTwoPi * std::sin(phi),
            (4 * pi * pi) * std::cos(phi),
            false,
            false};
}

// 3-4-5 polynomial: S = 10T^3 - 15T^4 + 6T^5, V = 30T^2(1 - T)^2, A = 60T(1 - T)(1 - 2T),
// J = 60 - 360T + 360T^2. Velocity and acceleration are zero at both ends, the jerk is not.
Normalised Poly345(double T, double) {
    return {T * T * T * (10.0 + T * (-15.0 + T * 6.0)),
            T * T * (30.0 + T * (-60.0 + T * 30.0)),
            T * (60.0 + T * (-180.0 + T * 120.0)),
            60.0 + T * (-360.0 + T * 360.0),
            false,
            false};
}

// 4-5-6-7 polynomial: S = 35T^4 - 84T^5 + 70T^6 - 20T^7, V = 140T^3(1 - T)^3,
// A = 420T^2(1 - T)^2(1 - 2T), J = 840T - 5040T^2 + 8400T^3 - 4200T^4: the jerk too is zero
// at both ends.
Normalised Poly4567(double T, double) {
    const double T2 = T * T;
    return {T2 * T2 * (35.0 + T * (-84.0 + T * (70.0 + T * -20.0))),
            T2 * T * (140.0 + T * (-420.0 + T * (420.0 + T * -140.0))),
            T2 * (420.0 + T * (-1680.0 + T * (2100.0 + T * -840.0))),
            T * (840.0 + T * (-5040.0 + T * (8400.0 + T * -4200.0))),
            false,
            false};
}

Normalised ModTrapezoid(double T, double) {
    return Symmetric<ModTrapezoidHalf>(T, kMtPeak);
}

Normalised ModSine(double T, double) {
    return Symmetric<ModSineHalf>(T, kMsPeak);
}

Normalised ModConstVelocity(double T, double) {
    return Symmetric<ModConstVelocityHalf>(T, kMcvPeak);
}

Normalised Hold(double, double) {
    return {0.0, 0.0, 0.0, 0.0, false, false};
}

} // namespace law

MotionJerk EvalIntervalJerk(double angle, const LiftPoint& p0, const LiftPoint& p1) {
    MotionJerk m{p0.Lift, 0.0, 0.0, 0.0};
    const double h = p1.Lift - p0.Lift;
    const LawInfo& law = IntervalLaw(p1.Kind, p1.Lift, p0.Lift);
    if (law.dwell) return m;
    if (TooShortToMove(p0, p1)) return m;
    const double beta = (p1.Angle - p0.Angle) * DegToRad;
    const double T = ((angle - p0.Angle) * DegToRad) / beta;
    const bool designed = law.input != LawInput::None && p1.Design && p1.Design->Solved();
    const Normalised n = designed ? p1.Design->Evaluate(T) : law.evaluate(T, h);
    m.y = h * n.S + p0.Lift;
    m.v = (h / beta) * n.V;
    m.a = n.marker ? n.A : (h / (beta * beta)) * n.A;
    m.j = n.jerkMarker ? n.J : (h / (beta * beta * beta)) * n.J;
    return m;
}

Motion CLobrix::EvalInterval(double angle, const LiftPoint& p0, const LiftPoint& p1) {
    const MotionJerk m = EvalIntervalJerk(angle, p0, p1);
    return {m.y, m.v, m.a};
}
