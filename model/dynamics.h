// The follower's dynamics at the cam's speed: contact force, camshaft torque, natural
// frequency and the speed at which the follower leaves the cam. SI inside: the lift and its
// derivatives arrive in mm and per radian, the speed in radians per second.
#pragma once

#include "base/units.h"
#include "model/lobrix.h"

#include <optional>
#include <vector>

// Whether a set of values can be used: mass > 0, k >= 0, F0 >= 0, 0 <= zeta < 1, every
// value finite (a translating follower's).
bool ValidDynamics(const FollowerDynamics& d);
// The same for the family of `kind`: an arm's inertia J > 0 in place of the mass.
bool ValidDynamics(const FollowerDynamics& d, FollowerKind kind);

// sqrt(k/m) / 2 pi, in Hz.
double NaturalFrequencyHz(const FollowerDynamics& d);
// c = 2 zeta sqrt(k m), in N s/m.
double DampingCoefficient(const FollowerDynamics& d);
// The cam's speed in radians per second from degrees per second; the sense of rotation plays
// no part.
double AngularSpeed(double degreesPerSecond);

// Fc = m y'' w^2 + c y' w + k y + F0 + F_ext in N (y in mm, y' per radian, y'' per radian
// squared). An infinite acceleration marker gives +-InfiniteMark.
double ContactForce(const FollowerDynamics& d, const Motion& m, double omega);
// The spring side alone, k y + F0 + F_ext: the force at rest.
double StaticForce(const FollowerDynamics& d, double liftMm);
// Camshaft torque Fc dy/dtheta in N m (friction ignored); InfiniteMark with the sign of the
// product where the force is infinite and the follower moves.
double CamTorque(double contactForce, double velocityPerRad);

// The motion at one angle of the turn, as the design check samples it.
struct MotionSample {
    double theta; // degrees
    Motion m;     // per radian; a may be a marker (a corner where the velocity steps)
};

// The lowest speed (rad/s) at which the contact force is <= 0 somewhere; 0 when it is so at
// rest, empty when no speed makes the follower leave the cam.
// Undamped, in closed form: w^2 = min over y'' < 0 of (k y + F0 + F_ext) / (m (-y'')).
std::optional<double> JumpSpeedClosedForm(const FollowerDynamics& d,
                                          const std::vector<MotionSample>& samples);
// Any damping: bisection on the speed between a speed found safe and one found not.
std::optional<double> JumpSpeedBisection(const FollowerDynamics& d,
                                         const std::vector<MotionSample>& samples);
// The preload that one angle asks for: 1.5 times the pull of inertia and damping
// (-(m y'' w^2 + c y' w)) where that pulls the follower off, less the spring and the load
// there (k y + F_ext). InfiniteMark where an infinite deceleration makes every preload too
// small, -InfiniteMark where an infinite push asks for none. The preload needed is the
// largest of these over the turn, and at least 0.
double PreloadNeededAt(const FollowerDynamics& d, const Motion& m, double omega);

// ---- Both families ----
// Metres (translating) or radians (an arm) per unit of lift, mm or degrees of swing.
double LiftUnitToSI(FollowerKind kind);
// The family's values as the functions above take them: for an arm, whose lift is its swing
// in degrees, the torque about the pivot (N m) stands for the force and the swing for the lift
// (so ContactForce gives J psi'' + c psi' + k psi + T0 + T_ext, PreloadNeededAt a torque, the
// natural frequency sqrt(k/J) / 2 pi); a translating follower's values unchanged.
FollowerDynamics GeneralizedDynamics(const FollowerDynamics& d, FollowerKind kind);
// The contact force in N at one state of the motion: a translating follower's ContactForce;
// an arm's torque over the lever of the contact normal about the pivot (ArmState::lever).
// +-InfiniteMark where the acceleration is infinite.
double ContactForceAt(const CLobrix& cam, const FollowerDynamics& d, const Motion& m, double omega);
