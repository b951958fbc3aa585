// Contact stress between the follower and the cam: the material table, Hertz line contact
// (cylindrical roller, flat face) and point contact (crowned roller), and the stress over the
// check's grid from the contact force of the follower dynamics. Forces in N, lengths in mm,
// moduli and stresses in MPa (N/mm^2) inside; the table and the user give E in GPa.
#pragma once

#include "model/check.h"
#include "model/lobrix.h"
#include "model/materials.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A key of the table or "E_GPa,nu,allowable_MPa" with E > 0, 0 <= nu < 0.5, allowable > 0.
std::optional<Material> ParseMaterial(std::string_view text);
// The key, or the three numbers in their shortest form: what ParseMaterial reads back.
std::string MaterialText(const Material& m);
// Face width > 0, crown radius >= 0 (all finite), both materials readable.
bool ValidStressInputs(const StressInputs& s);

// (1 - nu1^2)/E1 + (1 - nu2^2)/E2, in 1/MPa.
double ContactCompliance(const Material& a, const Material& b);

// Two bodies pressed along a line of length w: the largest pressure and the half-width of the
// band. curvature = 1/rho1 + 1/rho2 in 1/mm (a concave body's radius negative), > 0.
struct LineContact {
    double sigmaMax;  // MPa
    double halfWidth; // mm
};
LineContact HertzLine(double forceN, double curvature, double faceWidth, double compliance);

// Two bodies touching at a point, their principal planes aligned: the relative curvatures in
// the rolling plane (kx) and along the axis (ky), in 1/mm, both > 0. The ellipse's semi-axes
// along the axis and in the rolling direction, and the peak pressure, from the approximation
// of Hamrock and Brewe (1983) of the elliptic integrals.
struct PointContact {
    double sigmaMax;  // MPa
    double axialSemi; // mm, along the roller's axis
    double halfWidth; // mm, in the rolling direction
};
PointContact HertzPoint(double forceN, double kx, double ky, double compliance);

// What presses the follower on the cam at one angle: the force normal to the contact (the
// dynamics' contact force along the line of motion over the cosine of the pressure angle;
// friction left out) and the cam's signed contour radius there. Every stress goes through
// this one place.
struct ContactLoad {
    double force;         // N; <= 0 where the follower has left the cam
    double contourRadius; // mm, negative where concave; +-InfiniteMark on a straight stretch
};
ContactLoad ContactLoadAt(const CLobrix& cam, const FollowerDynamics& d, const Motion& m,
                          double omega);

struct StressPoint {
    double theta;     // degrees
    double sigma;     // MPa; InfiniteMark at a corner or an infinite force, NaN where no
                      // contact is defined (no contour, a flat face on a concave stretch)
    double halfWidth; // mm, in the rolling direction
    double axialSemi; // mm, the crowned roller's other semi-axis; 0 for line contact
};

// What the stress takes from the design besides the motion, read once for a turn.
struct StressSetup {
    double rollerCurvature; // 1/mm; 0 for a flat face
    double crownCurvature;  // 1/mm; 0 for line contact
    double faceWidth;       // mm
    double compliance;      // 1/MPa
    double omega;           // rad/s
    double allowable;       // MPa, the weaker material's
};
// Empty for a knife edge, with dynamics or inputs that are not valid.
std::optional<StressSetup> StressSetupFor(const CLobrix& cam, const FollowerDynamics& d,
                                          const StressInputs& s);
// The stress at one motion state (theta in degrees): every sample of StressCurve and of the
// plots' lane.
StressPoint StressAtMotion(const CLobrix& cam, const FollowerDynamics& d, const StressSetup& k,
                           double theta, const Motion& m);

// The stress over the check's grid for a roller or a flat face (empty for a knife edge, with
// dynamics or inputs that are not valid, or without a table).
std::vector<StressPoint> StressCurve(const CLobrix& cam, const FollowerDynamics& d,
                                     const StressInputs& s);

// With the design's stress inputs (which must be set): the report over the turn.
StressReport RunStress(const CLobrix& cam);
