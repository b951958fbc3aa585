// The plate-cam model: the design, its computed profile (CamProfile) and how the screen shows it
// (CamDisplay).
// Angles are degrees in every interface, radians only inside the formulas.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/designed_motion.h"
#include "model/kinds.h"
#include "model/laws.h"
#include "model/plate.h"
#include "model/stress_inputs.h"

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
    double Lift;  // mm; degrees of swing for an oscillating follower
    LawCode Kind; // the law of the interval ending here
    // The definition of a law from data and its solution (SolveDesignedMotion), shared by
    // copies of the table; none for the other laws.
    std::shared_ptr<const DesignedMotion> Design = nullptr;
};

// An interval shorter than 0.001 rad (0.0573 degrees) has no length to move over: the laws
// hold its start's lift across it, so a change of lift there is a step at its end.
inline bool TooShortToMove(const LiftPoint& p0, const LiftPoint& p1) {
    return std::fabs((p1.Angle - p0.Angle) * DegToRad) < 0.001;
}

// One row of the profile. X and Y: the contour point in the frame fixed to the cam (origin at
// its centre, y up, mirrored for counter-clockwise rotation).
struct ProfilePoint {
    double Theta;    // degrees
    double Lift;     // mm (oscillating: degrees of swing, and Vel, Acc per degree of it)
    double Vel;      // mm per degree
    double Acc;      // mm per degree and radian (per radian squared times DegToRad), or a marker
    double X, Y;     // mm
    double Pressure; // degrees; 0 for a flat face
};

// The lift and its derivatives by the cam angle in radians.
struct Motion {
    double y, v, a; // mm, mm per radian, mm per radian squared (a may be a marker)
};
struct ContourPoint {
    ProfilePoint row;
    double R; // mm, the cam centre to the follower's reference point
};
struct Range {
    double min, max; // in the unit of what they bound
};
// The pixel rows where the spike of an infinite value ends, upwards and downwards: by
// default past any window; the diagram ends them on its plot's frame.
struct SpikeEnds {
    int top = -32768, bottom = 32767;
};

// The follower's dynamics (spring-closed, one degree of freedom) as the design stores them,
// in the units of the follower's family. Translating: mass m [kg] (Mass), spring rate k
// [N/mm], preload F0 [N] at lift 0, a constant external load [N] along the line of motion.
// Oscillating: the arm's moment of inertia J [kg m^2] about the pivot (Inertia), a torsion
// spring k [N m/rad], preload torque T0 [N m] at swing 0, a constant load torque T_ext [N m]
// (positive where it presses the arm onto the cam, as the spring does). Damping is the
// damping ratio zeta of either. The field of the other family stays 0.
struct FollowerDynamics {
    double Mass = 0.0;
    double Spring = 0.0;
    double Preload = 0.0;
    double Damping = 0.0;
    double Load = 0.0;
    double Inertia = 0.0;
    bool operator==(const FollowerDynamics&) const = default;
};

// The arm of an oscillating follower, mm. PivotDistance a: from the cam centre to the arm's
// pivot. ArmLength L: from the pivot to the roller centre (rollers and knife edges only).
// FaceOffset e: the flat face's line from the pivot, on the cam's side (flat faces only; 0:
// the line passes through the pivot). PivotSide +1: the cam's surface under the follower moves
// toward the pivot; -1: away from it (which of the two the arm is pushed or pulled by).
// Unused by a translating follower, whose file stores none of it.
struct FollowerArm {
    double PivotDistance = 90.0;
    double ArmLength = 70.0;
    double FaceOffset = 0.0;
    int PivotSide = 1;
    bool operator==(const FollowerArm&) const = default;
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

// What Compute derives from a design: the follower's reference position and one row per
// calculation step over the turn, with the extremes of lift and radius. Replaced whole by
// every Compute; nothing here is stored in the cam file but as its listing.
struct CamProfile {
    // mm: from the centre of rotation to the follower's reference point (roller centre,
    // knife edge or face) along its line of motion, at lift 0.
    double Y0 = 100.0;
    // Radians: the direction of that point from the centre at theta 0.
    double Alpha0 = std::numbers::pi / 2;
    // Radians: an oscillating follower's arm angle at zero swing (psi0).
    double ArmRest = 0.0;
    double MaxRadius = 100.0; // mm, the rows' largest radius (to the roller centre), Rg at least
    double MaxLift = 0.0;     // mm, the table's largest lift
    std::vector<ProfilePoint> ProfileTable;
};

// How the screen shows a design, kept apart from it: the cam's angle (which the file keeps
// too, and which SetAngle holds in [0, 360)), where and how large the mechanism is drawn
// (window pixels, y down) and the fills; the profile keeps the scales and fills.
struct CamDisplay {
    double Theta = 0.0;           // degrees
    double StartTheta = 0.0;      // degrees, Theta when the animation last started
    int CentreX = 0, CentreY = 0; // pixel of the centre of rotation
    double CamScale = 1.0;        // pixels per mm
    double CurveScale = 1.0;      // pixels per degree of the displacement strip
    // Per colour slot: the fill switch of slots 0 to 2, the stem's pen width in pixels in slot 3.
    int Fill[6] = {0, 0, 0, 0, 0, 0};
};

// The mechanism at one angle, as the status bar shows it.
struct AngleState {
    double Lift;     // mm; degrees of swing for an oscillating follower
    double Pressure; // degrees
};

class CLobrix {
  public:
    double Rg = 100.0; // mm, base circle radius
    double Rr = 0.0;   // mm, roller radius; 0: knife edge
    FollowerKind Follower = FollowerKind::RollerOrKnife;
    double c = 0.0; // mm, offset of the line of motion from the cam centre (translating only)
    // An oscillating follower's arm. For such a follower the lift (LiftTable's, the profile's
    // Lift) is the arm's swing in degrees, positive away from the cam, and its derivatives are
    // degrees per degree (per radian in Motion) of cam angle.
    FollowerArm Arm;
    // The file's [Follower] block could not be read or named an arm no cam can be made for:
    // the design opened as a translating follower.
    bool FollowerDamaged = false;
    double CalcStep = 2.0; // degrees
    std::vector<LiftPoint> LiftTable;
    // Set by CloseTurn, the step that follows every setting of LiftTable: its angles ascend
    // (none a NaN), so turn::Locate may search it by halves. Kept with the table's size and
    // end angles, so a table set without CloseTurn is read as unsorted, never wrongly.
    struct TableOrder {
        bool ascending = false;
        std::size_t size = 0;
        double first = 0.0, last = 0.0;
    } LiftOrder;
    // Whether LiftOrder still describes LiftTable.
    bool LiftTableAscending() const;
    Rotation Direction = Rotation::Clockwise; // Sign(Direction) is the factor in the formulas
    double Speed = 60.0;                      // degrees per second (the profile keeps rpm)
    double LinkLen = 70.0;                    // pixels, the follower stem on screen
    int Color[6] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00C600, 0xFF00FF}; // 0x00BBGGRR
    // Empty: no dynamics are computed. DynamicsDamaged: the file's block could not be read.
    std::optional<FollowerDynamics> Dynamics;
    bool DynamicsDamaged = false;
    StressDesign Stress; // face width, materials and crown for the contact stress
    // Empty: the design has no plate of its own; a solid export then takes CamPlate's defaults.
    std::optional<CamPlate> Plate;

    CamProfile Profile; // the result of the last Compute
    CamDisplay Display; // what the screen shows of the design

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
    // The turn closes at 360 degrees: a table that ends elsewhere gets the point
    // {360, 0, SimpleHarmonic}, which the file then stores; an empty table stays empty. The
    // one change the program makes to a table it is given, made wherever a table is set
    // (reading a file, the table dialog, undo and redo); Compute takes the table as it is.
    // Then the laws from data are solved against the closed table (SolveDesignedMotion).
    void CloseTurn();
    static Motion EvalInterval(double angle, const LiftPoint& p0, const LiftPoint& p1);
    // The profile of the design as it stands; the design is left as it was.
    CamProfile ComputeProfile() const;
    // Profile = ComputeProfile().
    void Compute();
    ContourPoint MakeProfilePoint(double angle, double y, double v, double a) const;
    // Display.Theta to `angle` on the turn, or by `delta`.
    void SetAngle(double angle);
    void StepAngle(double delta);
    Motion MotionAt(double angle) const;
    AngleState StateAt(double angle) const;
    Range GetRange(int column) const;

    bool ReadText(platform::Archive& ar);
    void WriteText(platform::Archive& ar) const;
    void LoadOptions(platform::Profile& profile);
    void SaveOptions(platform::Profile& profile) const;

    void Draw(platform::Surface& dc) const;
    void DrawCam(platform::Surface& dc) const;
    void DrawCentreMark(platform::Surface& dc) const;
    void DrawCentreMarkAt(platform::Surface& dc, int x, int y) const;
    void DrawLiftStrip(platform::Surface& dc) const;
    void DrawCurve(platform::Surface& dc, int column, int slot, int x0, int y0, double xScale,
                   double yScale, bool fill, bool close, SpikeEnds spikes = {}) const;
    // At the lift of Display.Theta.
    void DrawFollower(platform::Surface& dc) const;
    // An oscillating follower at the swing of Display.Theta: pivot, arm, roller or face.
    void DrawArm(platform::Surface& dc) const;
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
    // The centre of rotation that puts DrawingExtent(Display.CamScale) in the middle of the
    // area.
    void CentreDrawing(int width, int height);

  private:
    // MakeProfilePoint about the reference position of `reference`, which Compute fills
    // before it replaces Profile.
    ContourPoint PointAbout(const CamProfile& reference, double angle, double y, double v,
                            double a) const;
    template <class Value>
    void PlotRows(platform::Surface& dc, Value value, std::uint32_t colour, int x0, int y0,
                  double xScale, double yScale, bool fill, bool close, SpikeEnds spikes) const;
};
