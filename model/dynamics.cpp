// The follower's contact force and what follows from it, in SI units inside.
#include "model/dynamics.h"
#include "model/follower.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double MmToM = 1e-3;
constexpr double SafetyFactor = 1.5;
// Above this speed (rad/s, about 10 million rpm) no follower is said to jump.
constexpr double SpeedCap = 1e6;

// The contact force at one sample as a polynomial in the speed: inertia w^2 + damping w +
// rest. Finite accelerations only.
struct ForceTerms {
    double inertia, damping, rest;
};

// Horner's form of the quadratic in the speed. The negated comparison makes a force of exactly
// zero, or a NaN, count as leaving the cam.
bool StaysOnAt(const std::vector<ForceTerms>& terms, double omega) {
    for (const ForceTerms& t : terms)
        if (!((t.inertia * omega + t.damping) * omega + t.rest > 0)) return false;
    return true;
}

} // namespace

bool ValidDynamics(const FollowerDynamics& d) {
    return ValidDynamics(d, FollowerKind::RollerOrKnife);
}

bool ValidDynamics(const FollowerDynamics& d, FollowerKind kind) {
    const double moving = IsOscillating(kind) ? d.Inertia : d.Mass;
    return std::isfinite(moving) && moving > 0 && std::isfinite(d.Spring) && d.Spring >= 0 &&
           std::isfinite(d.Preload) && d.Preload >= 0 && std::isfinite(d.Damping) &&
           d.Damping >= 0 && d.Damping < 1 && std::isfinite(d.Load);
}

double NaturalFrequencyHz(const FollowerDynamics& d) {
    // Dividing by MmToM turns N/mm into N/m: 10 N/mm on 1 kg gives sqrt(10000) = 100 rad/s, about
    // 15.9 Hz.
    return std::sqrt(d.Spring / MmToM / d.Mass) / (2 * std::numbers::pi);
}

double DampingCoefficient(const FollowerDynamics& d) {
    // A spring rate of zero, which ValidDynamics allows, gives no damping whatever the ratio.
    return 2 * d.Damping * std::sqrt(d.Spring / MmToM * d.Mass);
}

double AngularSpeed(double degreesPerSecond) {
    return std::fabs(degreesPerSecond) * DegToRad;
}

double StaticForce(const FollowerDynamics& d, double liftMm) {
    return d.Spring * liftMm + d.Preload + d.Load; // k in N/mm times mm
}

double ContactForce(const FollowerDynamics& d, const Motion& m, double omega) {
    // At zero speed the marker is left to the sum below, where the factor omega removes it and the
    // static force remains.
    if (IsInfinite(m.a) && omega > 0) return InfiniteMarker(m.a);
    const double inertia = d.Mass * m.a * MmToM * omega * omega;
    const double damping = DampingCoefficient(d) * m.v * MmToM * omega;
    return inertia + damping + StaticForce(d, m.y);
}

double CamTorque(double contactForce, double velocityPerRad) {
    if (IsInfinite(contactForce)) {
        // InfiniteMarker gives the negative marker for 0, so a resting follower needs its own
        // case.
        if (velocityPerRad == 0.0) return 0.0;
        return InfiniteMarker(contactForce * velocityPerRad);
    }
    return contactForce * velocityPerRad * MmToM;
}

std::optional<double> JumpSpeedClosedForm(const FollowerDynamics& d,
                                          const std::vector<MotionSample>& samples) {
    std::optional<double> lowest;
    for (const MotionSample& s : samples) {
        const double rest = StaticForce(d, s.m.y);
        // Tested before the sign of the acceleration, because a load pulling outwards can lift the
        // follower off at any sample, even in a dwell.
        if (!(rest > 0)) return 0.0; // off the cam at rest already
        if (!(s.m.a < 0)) continue;
        if (IsInfinite(s.m.a)) return 0.0;
        // With 100 N at rest, 1 kg and -10 mm per radian squared this is 100 / 0.01 = 10000, a
        // speed of 100 rad/s.
        const double w2 = rest / (d.Mass * -s.m.a * MmToM);
        if (!lowest || w2 < *lowest) lowest = w2;
    }
    if (!lowest) return std::nullopt;
    const double omega = std::sqrt(*lowest);
    if (omega > SpeedCap) return std::nullopt;
    return omega;
}

std::optional<double> JumpSpeedBisection(const FollowerDynamics& d,
                                         const std::vector<MotionSample>& samples) {
    if (samples.empty()) return std::nullopt;
    std::vector<ForceTerms> terms;
    terms.reserve(samples.size());
    const double c = DampingCoefficient(d);
    for (const MotionSample& s : samples) {
        // An infinite deceleration pulls the follower off at any speed; an infinite push
        // holds it on.
        if (IsInfinite(s.m.a) && s.m.a < 0) return 0.0;
        const double rest = StaticForce(d, s.m.y);
        if (!(rest > 0)) return 0.0;
        if (IsInfinite(s.m.a)) continue;
        // Mass, damping and static force do not change with the speed, so each trial speed costs
        // only one quadratic per sample.
        terms.push_back({d.Mass * s.m.a * MmToM, c * s.m.v * MmToM, rest});
    }
    auto StaysOn = [&terms](double omega) { return StaysOnAt(terms, omega); };
    // Bracket: from 1 rad/s, halve while even that is too fast, double while it is safe.
    double safe = 0.0, unsafe = 1.0;
    if (!StaysOn(unsafe)) {
        // On leaving the loop unsafe is a speed that failed; the floor ends the halving when ever
        // smaller speeds keep failing.
        while (unsafe > 1e-9 && !StaysOn(unsafe * 0.5))
            unsafe *= 0.5;
        safe = unsafe * 0.5;
    } else {
        safe = unsafe;
        // With no terms stored every speed passes, and the doubling ends at the cap with an empty
        // result.
        while (StaysOn(unsafe)) {
            safe = unsafe;
            unsafe *= 2;
            if (unsafe > SpeedCap) return std::nullopt;
        }
    }
    while (unsafe - safe > 1e-13 * unsafe) {
        const double mid = 0.5 * (safe + unsafe);
        // Stops when no double is left between the two ends.
        if (mid <= safe || mid >= unsafe) break;
        if (StaysOn(mid))
            safe = mid;
        else
            unsafe = mid;
    }
    return 0.5 * (safe + unsafe);
}

double PreloadNeededAt(const FollowerDynamics& d, const Motion& m, double omega) {
    if (IsInfinite(m.a)) return m.a < 0 && omega > 0 ? InfiniteMark : -InfiniteMark;
    const double pull =
        -(d.Mass * m.a * MmToM * omega * omega + DampingCoefficient(d) * m.v * MmToM * omega);
    return SafetyFactor * std::max(pull, 0.0) - (d.Spring * m.y + d.Load);
}

double LiftUnitToSI(FollowerKind kind) {
    return IsOscillating(kind) ? DegToRad : MmToM;
}

FollowerDynamics GeneralizedDynamics(const FollowerDynamics& d, FollowerKind kind) {
    if (!IsOscillating(kind)) return d;
    // The formulas take k per mm and the inertia and damping terms times 1e-3 per mm: per
    // degree of swing they need DegToRad in those places.
    FollowerDynamics g = d;
    g.Mass = d.Inertia * DegToRad / MmToM;
    g.Spring = d.Spring * DegToRad;
    g.Inertia = 0.0;
    return g;
}

double ContactForceAt(const CLobrix& cam, const FollowerDynamics& d, const Motion& m,
                      double omega) {
    if (!IsOscillating(cam.Follower)) return ContactForce(d, m, omega);
    const double torque = ContactForce(GeneralizedDynamics(d, cam.Follower), m, omega);
    const double lever = ArmStateFor(cam, m).lever * MmToM;
    if (IsInfinite(torque)) return InfiniteMarker(torque * lever);
    return torque / lever;
}
