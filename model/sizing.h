// Sizing: the smallest base circle Rg (and, if asked, the second parameter that gives it) that
// meets the pressure-angle, pitch-radius, undercut, cusp and face-width limits, verified by the
// design check itself. Angles in degrees, lengths in mm.
#pragma once

#include "model/check.h"
#include "model/lobrix.h"

#include <optional>
#include <utility>
#include <vector>

// The parameter searched beside Rg: a translating follower's offset c, an oscillating one's
// pivot distance a (at the design's arm length).
enum class SizingParameter { None, Offset, PivotDistance };

struct SizingParameterInfo {
    SizingParameter id;
    const char* token;   // on the command line: --vary rg,<token>
    const char* jsonKey; // its value in the JSON result
    double resolution;   // mm, the grid the search settles on
};
const SizingParameterInfo& InfoOf(SizingParameter p);
// Whether the parameter changes the cam of this follower (the offset does not change a
// flat-faced cam's contour; an arm has a pivot distance, no offset).
bool ParameterApplies(const CLobrix& cam, SizingParameter p);
// The design's value of the parameter, and setting it; None reads 0 and sets nothing.
double ParameterOf(const CLobrix& cam, SizingParameter p);
void SetParameter(CLobrix& cam, SizingParameter p, double value);

struct SizingLimits {
    double pressureRise = 30.0;      // degrees, the largest positive pressure angle
    double pressureReturn = 30.0;    // degrees, the largest negative one, as a magnitude
    double minRadiusRatio = 2.0;     // k: the smallest convex pitch radius is at least k Rr
    std::optional<double> faceWidth; // mm, the width a flat face has; empty: any
};

struct SizingRange {
    double rgMin = 0.001, rgMax = 2000.0; // mm
    // mm; empty: the offset both signs up to where no cam is smaller than the one at 0; the
    // pivot distance of a roller arm from 0 to L + Rr + the smallest Rg at the design's
    // distance (beyond it the arm reaches no smaller circle), of a flat face up to 4 times the
    // larger of the design's distance and that Rg plus |e|.
    std::optional<double> paramMin, paramMax;
};

inline constexpr double RgResolution = 0.001; // mm

// What binds at the optimum, or cannot be met in the range.
enum class SizingLimit {
    PressureRise,
    PressureReturn,
    PitchRadius,
    Undercut,
    Cusp,
    FaceWidth,
    Contour,  // the offset reaches past the roller's centre circle
    Arm,      // the arm cannot reach the base circle or swings out of range (RefuseFollower)
    RangeMin, // the range's smallest Rg already meets every limit
};
const char* LimitKey(SizingLimit l); // "pressure_angle_rise", ...

struct SizingResult {
    bool found = false;
    double rg = 0.0;    // mm, a multiple of RgResolution: it passes, rg - RgResolution fails
    double param = 0.0; // the second parameter's value at the optimum (the design's if None)
    SizingLimit binding = SizingLimit::RangeMin; // or the limit that cannot be met
    std::optional<double> at;                    // degrees, where it binds
    int checks = 0;                              // design checks run to verify
};

// The verdict of the design check on the limits (the report's own values).
bool MeetsLimits(const CheckReport& r, const CLobrix& cam, const SizingLimits& limits);
// The first limit the report fails, with its angle; nothing when it meets them all.
std::optional<std::pair<SizingLimit, std::optional<double>>>
FailedLimit(const CheckReport& r, const CLobrix& cam, const SizingLimits& limits);

// The cam with Rg and the parameter set, computed.
CLobrix Sized(const CLobrix& cam, double rg, SizingParameter p, double value);

// The largest Rg range in which the design's arm (with the pivot distance `pivot`) passes
// RefuseFollower, as an open interval in mm; nothing when no Rg does or for a translating
// follower.
std::optional<std::pair<double, double>> ArmRgSpan(const CLobrix& cam, double pivot);

// The design's table must be non-empty, ascending and of known laws (DesignCheck's findings
// Unsorted, UnknownLaw and NoTable leave nothing to size).
bool Sizable(const CLobrix& cam);
SizingResult SizeCam(const CLobrix& cam, const SizingLimits& limits, SizingParameter vary,
                     const SizingRange& range);

// One point of the trade-off chart: the largest pressure angles on either side and the
// smallest convex pitch radius (flat face: contour radius), NaN where none.
struct SizingChartPoint {
    double rg, param;          // mm
    double riseDeg, returnDeg; // degrees, returnDeg as a magnitude
    double radiusMin;          // mm
};
struct SizingChart {
    std::vector<SizingChartPoint> byRg;    // the parameter at the optimum's value
    std::vector<SizingChartPoint> byParam; // Rg at the optimum; empty without a parameter
};
SizingChart ChartFor(const CLobrix& cam, SizingParameter vary, const SizingRange& range,
                     const SizingResult& result, int points = 61);
