// The lanes of the plots window and the design report, as one table: each lane's name, unit,
// curves (how to get each value from the motion at an angle) and reference lines. Adding a
// lane is one entry. The curves are sampled per piece of the turn, both ends included, so a
// joint shows both one-sided limits (a vertical step) and an infinite value is a mark, never
// a line. Angles in degrees; lengths in mm.
#pragma once

#include "model/analysis.h"
#include "model/laws.h" // LOBRIX_TRANSLATE_NOOP
#include "model/lobrix.h"

#include <optional>
#include <string>
#include <vector>

// The lanes' texts, for Tr("Plots", text); here, where lupdate reads them.
namespace plot_text {
inline constexpr const char* ZeroLine = LOBRIX_TRANSLATE_NOOP("Plots", "0 N");
inline constexpr const char* RollerFactorLine = LOBRIX_TRANSLATE_NOOP("Plots", "2 × Rr %1");
inline constexpr const char* RollerLine = LOBRIX_TRANSLATE_NOOP("Plots", "Rr %1");
inline constexpr const char* Pitch = LOBRIX_TRANSLATE_NOOP("Plots", "ピッチ曲線");
inline constexpr const char* UpperLimit = LOBRIX_TRANSLATE_NOOP("Plots", "上限 +%1");
inline constexpr const char* LowerLimit = LOBRIX_TRANSLATE_NOOP("Plots", "上限 −%1");
inline constexpr const char* Acceleration = LOBRIX_TRANSLATE_NOOP("Plots", "加速度");
inline constexpr const char* Pressure = LOBRIX_TRANSLATE_NOOP("Plots", "圧力角");
inline constexpr const char* Lift = LOBRIX_TRANSLATE_NOOP("Plots", "変位");
inline constexpr const char* ContactForce = LOBRIX_TRANSLATE_NOOP("Plots", "接触力");
inline constexpr const char* Radius = LOBRIX_TRANSLATE_NOOP("Plots", "曲率半径");
inline constexpr const char* Jerk = LOBRIX_TRANSLATE_NOOP("Plots", "躍度");
inline constexpr const char* Contour = LOBRIX_TRANSLATE_NOOP("Plots", "輪郭");
inline constexpr const char* Velocity = LOBRIX_TRANSLATE_NOOP("Plots", "速度");
inline constexpr const char* ContactStress = LOBRIX_TRANSLATE_NOOP("Plots", "接触応力");
inline constexpr const char* AllowableLine = LOBRIX_TRANSLATE_NOOP("Plots", "許容 %1");
} // namespace plot_text

// What a lane's values are computed from besides the motion.
struct PlotContext {
    const CLobrix* cam = nullptr;
    double pressureLimit = 30.0; // degrees
};

struct PlotCurveDef {
    const char* name; // for Tr("Plots", name)
    double (*value)(const PlotContext& ctx, const MotionJerk& m);
};

// A horizontal line of a lane: a limit or a reference.
struct PlotLine {
    const char* name;   // for Tr("Plots", name), with %1 for the value where it has one
    double value;       // in the lane's unit
    bool limit = false; // a limit the design must keep, not a reference
};

struct PlotLaneDef {
    const char* key;   // the profile's key for shown or hidden, and the tests' object names
    const char* title; // for Tr("Plots", title)
    std::string (*unit)(const CLobrix& cam);
    std::vector<PlotCurveDef> curves;
    std::vector<PlotLine> (*lines)(const PlotContext& ctx);
    bool (*available)(const CLobrix& cam);
    // The y range the lane is clipped to; empty: the curves' own range.
    std::optional<Range> (*clip)(const PlotContext& ctx);
};

// The lift's unit: mm, or an arm's swing in degrees.
std::string LiftUnit(const CLobrix& cam);
// Pitch and contour radii below this many roller radii are marked by a line.
inline constexpr double kRadiusRollerFactor = 2.0;

const std::vector<PlotLaneDef>& PlotLanes();

struct PlotPoint {
    double t, v; // degrees, the lane's unit; v NaN breaks the line
};
// An infinite value at an angle, with its sign.
struct PlotMark {
    double t;
    double sign;
};
struct PlotCurve {
    // Ascending in t; at a joint the left limit, the joint and the right limit (a step), on
    // the same angles for every curve of the turn.
    std::vector<PlotPoint> points;
    std::vector<PlotMark> infinite;
};

// One curve over the turn, on a grid of at most `step` degrees per piece. Values beyond the
// clip range (by more than its size) are held at that distance, so a line leaves the plot
// upright.
PlotCurve SampleCurve(const PlotLaneDef& lane, const PlotCurveDef& curve, const PlotContext& ctx,
                      double step = 0.25);
// The curve's value at one angle, from the laws (a table point gives the joined value, or a
// marker for an infinite one).
double CurveValueAt(const PlotCurveDef& curve, const PlotContext& ctx, double thetaDeg);
