// The seven normalised motion-curve laws and their evaluation inside one interval of the
// displacement table. Angles arrive in degrees; the laws work on the normalised position T.
#include "model/analysis.h"
#include "model/lobrix.h"

#include <cmath>

namespace {

constexpr double DegToRad = 0.017453292519943295;

constexpr double Pi = 3.141592653589793;

// Normalised displacement, velocity, acceleration and jerk (dA/dT); `marker` when A is an
// infinite marker that must not be scaled, `jerkMarker` the same for J.
struct Normalised {
    double S, V, A, J;
    bool marker, jerkMarker;
};

// The acceleration is a pulse at each end; the jerk there takes the pulse's sign.
Normalised ConstVelocityLaw(double T, double h) {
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
Normalised ConstAccelLaw(double T, double h) {
    if (T < 0.5) return {2.0 * T * T, 4.0 * T, 4.0, 0.0, false, false};
    const double q = 1.0 - T;
    Normalised n{1.0 - 2.0 * q * q, 4.0 * q, -4.0, 0.0, false, false};
    if (T == 0.5) {
        n.J = h >= 0 ? -InfiniteMark : InfiniteMark;
        n.jerkMarker = true;
    }
    return n;
}

Normalised SimpleHarmonicLaw(double T) {
    const double phi = Pi * T;
    return {(1.0 - std::cos(phi)) * 0.5,
            1.5707963267948966 * std::sin(phi),
            4.934802200544679 * std::cos(phi),
            -(Pi * Pi * Pi / 2) * std::sin(phi),
            false,
            false};
}

Normalised CycloidLaw(double T) {
    const double phi = 6.283185307179586 * T;
    return {(phi - std::sin(phi)) * 0.15915494309189535,
            1.0 - std::cos(phi),
            6.283185307179586 * std::sin(phi),
            (4 * Pi * Pi) * std::cos(phi),
            false,
            false};
}

// First half of a symmetric law, as functions of u in [0, 1/2], before scaling by Am;
// q is dr/du.
struct HalfCurve {
    double s, w, r, q;
};

// Sine-shaped start shared by the modified trapezoid and the modified sine (u < 1/8).
HalfCurve QuarterPiStart(double u) {
    const double phi = 12.566370614359172 * u;
    return {(u - 0.07957747154594767 * std::sin(phi)) * 0.07957747154594767,
            (1.0 - std::cos(phi)) * 0.07957747154594767, std::sin(phi), (4 * Pi) * std::cos(phi)};
}

HalfCurve ModTrapezoidHalf(double u) {
    if (u < 0.125) return QuarterPiStart(u);
    if (u < 0.375) {
        const double g = u - 0.125;
        return {(0.5 * g + 0.07957747154594767) * g + 0.0036146099655973477,
                g + 0.07957747154594767, 1.0, 0.0};
    }
    const double phi = 12.566370614359172 * (u - 0.5);
    return {0.3295774715459477 * (u - 0.375) + 0.006332573977646112 * std::sin(phi) +
                0.06109155182973039,
            0.07957747154594767 * std::cos(phi) + 0.3295774715459477, -std::sin(phi),
            -(4 * Pi) * std::cos(phi)};
}

HalfCurve ModSineHalf(double u) {
    if (u < 0.125) return QuarterPiStart(u);
    const double g = u - 0.125;
    const double phi = 4.1887902047863905 * g;
    return {0.07957747154594767 * g - 0.056993165798815 * std::cos(phi) + 0.06060777576441235,
            0.238732414637843 * std::sin(phi) + 0.07957747154594767, std::cos(phi),
            -(4 * Pi / 3) * std::sin(phi)};
}

HalfCurve ModConstVelocityHalf(double u) {
    if (u < 0.0625) {
        const double phi = 25.132741228718345 * u;
        return {(u - 0.039788735772973836 * std::sin(phi)) * 0.039788735772973836,
                (1.0 - std::cos(phi)) * 0.039788735772973836, std::sin(phi),
                (8 * Pi) * std::cos(phi)};
    }
    if (u < 0.25) {
        const double g = u - 0.0625;
        const double phi = 8.377580409572781 * g;
        return {0.039788735772973836 * g - 0.01424829144970375 * std::cos(phi) +
                    0.015151943941103087,
                0.1193662073189215 * std::sin(phi) + 0.039788735772973836, std::cos(phi),
                -(8 * Pi / 3) * std::sin(phi)};
    }
    return {0.15915494309189535 * (u - 0.25) + 0.02261233189853568, 0.15915494309189535, 0.0, 0.0};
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

Normalised EvaluateLaw(int kind, double T, double h) {
    switch (kind) {
    case ConstAccel:
        return ConstAccelLaw(T, h);
    case SimpleHarmonic:
        return SimpleHarmonicLaw(T);
    case Cycloid:
        return CycloidLaw(T);
    case ModTrapezoid:
        return Symmetric<ModTrapezoidHalf>(T, 4.888123762813258);
    case ModSine:
        return Symmetric<ModSineHalf>(T, 5.52795707054409);
    case ModConstVelocity:
        return Symmetric<ModConstVelocityHalf>(T, 8.012683414843);
    default:
        return ConstVelocityLaw(T, h); // codes from damaged files included
    }
}

} // namespace

MotionJerk EvalIntervalJerk(double angle, const LiftPoint& p0, const LiftPoint& p1) {
    MotionJerk m{p0.Lift, 0.0, 0.0, 0.0};
    const double h = p1.Lift - p0.Lift;
    if (std::fabs(h) < 0.001) return m; // dwell, whatever the law
    const double beta = (p1.Angle - p0.Angle) * DegToRad;
    if (std::fabs(beta) < 0.001) return m; // no length to move over
    const double T = ((angle - p0.Angle) * DegToRad) / beta;
    const Normalised n = EvaluateLaw(p1.Kind, T, h);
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
