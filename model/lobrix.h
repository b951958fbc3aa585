// The plate-cam model: design, computed tables, current angle and display state.
// Angles are degrees in every interface, radians only inside the formulas.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/kinds.h"
#include "model/laws.h"

namespace platform {
class Archive;
class Profile;
class Surface;
} // namespace platform

// Degrees to radians and back, for the formulas.
inline constexpr double DegToRad = std::numbers::pi / 180.0;
inline constexpr double RadToDeg = 180.0 / std::numbers::pi;

struct LiftPoint {
    double Angle; // degrees
    double Lift;  // length
    LawCode Kind; // the law of the interval ending here
};

// An interval shorter than 0.001 rad (0.0573 degrees) has no length to move over: the laws
// hold its start's lift across it, so a change of lift there is a step at its end.
inline bool TooShortToMove(const LiftPoint& p0, const LiftPoint& p1) {
    return std::fabs((p1.Angle - p0.Angle) * DegToRad) < 0.001;
}

struct ProfilePoint {
    double Theta, Lift, Vel, Acc, X, Y, Pressure;
};

struct Motion {
    double y, v, a;
};
struct ContourPoint {
    ProfilePoint row;
    double R;
};
struct Range {
    double min, max;
};
// The pixel rows where the spike of an infinite value ends, upwards and downwards: by
// default past any window; the diagram ends them on its plot's frame.
struct SpikeEnds {
    int top = -32768, bottom = 32767;
};

// The follower's dynamics (translating, spring-closed, one degree of freedom) as the design
// stores them: mass m [kg], spring rate k [N/mm], preload F0 [N] at lift 0, damping ratio
// zeta and a constant external load [N] along the line of motion.
struct FollowerDynamics {
    double Mass = 0.0;
    double Spring = 0.0;
    double Preload = 0.0;
    double Damping = 0.0;
    double Load = 0.0;
    bool operator==(const FollowerDynamics&) const = default;
};

// Magnitudes from here on stand for an infinite acceleration.
inline constexpr double InfiniteMark = 1e30;
inline bool IsInfinite(double v) {
    return v >= InfiniteMark || v <= -InfiniteMark;
}
// The marker of an infinite value with the sign of `sign` (negative for 0).
inline double InfiniteMarker(double sign) {
    return sign > 0 ? InfiniteMark : -InfiniteMark;
}

// Real to 32-bit int, half away from zero; NaN gives 0, out-of-range values wrap. Inline:
// the tone and the paint call it for every sample and vertex.
inline int RoundInt(double r) {
    // Below 2^30 in size the conversion itself truncates, as std::trunc would.
    if (r >= 0 && r < 0x1p30) return static_cast<int>(r + 0.5);
    if (r < 0 && r > -0x1p30) return static_cast<int>(r - 0.5);
    if (std::isnan(r)) return 0;
    const double t = r >= 0 ? std::trunc(r + 0.5) : std::trunc(r - 0.5);
    // Converting a double outside the 64-bit range is undefined: test it first.
    if (!(t >= -0x1p63 && t < 0x1p63)) return 0;
    const auto wide = static_cast<std::int64_t>(t);
    // Keep the low 32 bits (integral conversions are modular since C++20).
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}
// Two values where two intervals meet (velocities, jerks): halfway; a marker on one side
// survives, two markers cancel or agree. Accelerations are joined by JoinMotion.
double JoinValues(double left, double right);
// The motion where two intervals meet, from the left and the right limits: the lift of the
// right side, the velocities joined. A velocity step is an acceleration pulse with the sign
// of the step (right minus left), whatever the two sides' accelerations; without one the
// accelerations are joined, so the opposite pulses of a constant velocity that goes on
// cancel.
Motion JoinMotion(const Motion& left, const Motion& right);

class CLobrix {
  public:
    double Rg = 100.0;
    double Rr = 0.0;
    FollowerKind Follower = FollowerKind::RollerOrKnife;
    double c = 0.0;
    double Y0 = 100.0;
    double Alpha0 = 1.5707963267948966;
    double CalcStep = 2.0;
    double MaxRadius = 100.0;
    double MaxLift = 0.0;
    std::vector<LiftPoint> LiftTable;
    std::vector<ProfilePoint> ProfileTable;
    Rotation Direction = Rotation::Clockwise;
    double Speed = 60.0; // degrees per second
    double Theta = 0.0;
    double StartTheta = 0.0;
    double CurLift = 0.0;
    double CurPressure = 0.0;
    int CentreX = 0, CentreY = 0; // pixel of the centre of rotation in the view
    double LinkLen = 70.0;
    double CamScale = 1.0;
    double CurveScale = 1.0;
    int Color[6] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00C600, 0xFF00FF};
    int Fill[6] = {0, 0, 0, 0, 0, 0};
    // Empty: no dynamics are computed. DynamicsDamaged: the file's block could not be read.
    std::optional<FollowerDynamics> Dynamics;
    bool DynamicsDamaged = false;

    // Smallest calculation step Compute uses, so a turn never exceeds 36 000 rows.
    static constexpr double MinCalcStep = 0.01;
    // The display settings' ranges, as their dialog takes them: the speed in rpm, the
    // stem's length in pixels, the floor of both scales (the view puts 1 for a smaller one).
    static constexpr double MinRpm = 1.0, MaxRpm = 200.0;
    static constexpr double MaxLinkLen = 1000.0;
    static constexpr double MinScale = 0.001;
    // The step Compute's grid advances by: as the editor does, a step not above 0 means 2;
    // below MinCalcStep the grid would not advance or would grow without need.
    double GridStep() const { return CalcStep > 0 ? std::max(CalcStep, MinCalcStep) : 2.0; }

    void Clear();
    static Motion EvalInterval(double angle, const LiftPoint& p0, const LiftPoint& p1);
    void Compute();
    ContourPoint MakeProfilePoint(double angle, double y, double v, double a) const;
    void SetAngle(double angle);
    void StepAngle(double delta);
    Motion MotionAt(double angle) const;
    Range GetRange(int column) const;

    bool ReadText(platform::Archive& ar);
    void WriteText(platform::Archive& ar) const;
    void LoadOptions(platform::Profile& profile);
    void SaveOptions(platform::Profile& profile) const;

    void Draw(platform::Surface& dc);
    void DrawCam(platform::Surface& dc) const;
    void DrawCentreMark(platform::Surface& dc) const;
    void DrawCentreMarkAt(platform::Surface& dc, int x, int y) const;
    void DrawLiftStrip(platform::Surface& dc) const;
    void DrawCurve(platform::Surface& dc, int column, int slot, int x0, int y0, double xScale,
                   double yScale, bool fill, bool close, SpikeEnds spikes = {}) const;
    void DrawFollower(platform::Surface& dc) const;
    // A curve of one value per profile row (jerk, pressure angle), drawn as DrawCurve draws a
    // column, open, in the given colour; nothing when the counts differ.
    void DrawValues(platform::Surface& dc, const std::vector<double>& values, std::uint32_t colour,
                    int x0, int y0, double xScale, double yScale, SpikeEnds spikes = {}) const;

    // ---- fitting the drawing to a window (model/fit.cpp) ----
    // The box, in pixels about the centre of rotation (y down), that holds the cam
    // turned any way, the centre mark, the follower and stem at any lift and the
    // displacement strip at the current angle, drawn at `scale`; without `strip` the
    // strip's horizontal reach is left out.
    struct Extent {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    Extent DrawingExtent(double scale, bool strip = true) const;
    // The largest cam scale at which DrawingExtent fits a width x height client area
    // with `margin` pixels free on every side; the strip's width, which the cam scale
    // does not change, is left out when even the smallest scale cannot hold it. Nothing
    // when the area is too small or the table empty.
    std::optional<double> FitScale(int width, int height, int margin) const;
    // The same with the centre of rotation kept at (centreX, centreY): the largest scale
    // whose drawing lies inside the area, `margin` pixels from each side.
    std::optional<double> FitScaleAbout(int width, int height, int margin, int centreX,
                                        int centreY) const;
    // The centre of rotation that puts DrawingExtent(CamScale) in the middle of the area.
    void CentreDrawing(int width, int height);

  private:
    template <class Value>
    void PlotRows(platform::Surface& dc, Value value, std::uint32_t colour, int x0, int y0,
                  double xScale, double yScale, bool fill, bool close, SpikeEnds spikes) const;
};
