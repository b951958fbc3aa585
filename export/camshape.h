// The geometry every export writes: the exact contour, the pitch curve and the cutter path
// sampled to a chord tolerance, and the base circle. Cam centre at the origin, mm, cam at
// 0 degrees, x and y as the profile listing has them.
#pragma once

#include "export/sampler.h"
#include "model/check.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CLobrix;

namespace cam_export {

inline constexpr double DefaultTolerance = 0.001; // mm
// Tolerances outside this range are refused: finer ones only make huge files, coarser ones
// are not a manufacturing contour any more.
inline constexpr double MinTolerance = 1e-6, MaxTolerance = 1.0; // mm
// The largest cutter the dialog, the command line and the profile take: beyond any cam the
// program draws, so a larger one is a typing slip.
inline constexpr double MaxCutterRadius = 1000.0; // mm
// No cam is larger: a base circle, roller, offset or lift beyond it is a slip or a damaged
// file, whose contour would only cost minutes and gigabytes.
inline constexpr double MaxCamSize = 10000.0; // mm, 10 m

struct ExportOptions {
    double Tolerance = DefaultTolerance; // mm
    double CutterRadius = 0.0;           // mm; 0 leaves the CUTTER layer out
    // Per curve. The program and the command line keep this; the fuzzer takes fewer, to stay
    // fast under its sanitizers.
    std::size_t MaxVertices = MaxCurveVertices;
    // An undercut refuses the export unless allowed; then the outline written is the one a
    // cutter leaves (the inner envelope, its loops removed), not the designed contour.
    bool AllowUndercut = false;
};

struct CamShape {
    Polyline Contour;
    Polyline Pitch;  // empty for a flat-faced follower
    Polyline Cutter; // empty without a cutter radius
    double BaseRadius = 0.0;
    // An oscillating follower's pivot at the cam angle 0, in the contour's frame.
    std::optional<Vertex> Pivot; // theta 0
    // The design's undercut ranges when AllowUndercut let them through: the outlines are the
    // cutter's there, and the caller says so.
    std::vector<AngleRange> Undercut;
};

// Why a shape cannot be made; the caller words the message in its own language.
struct ShapeError {
    enum Kind {
        None,
        NoTable,        // no displacement table: nothing to export
        NoContour,      // the offset leaves no contour (its columns are not numbers)
        BadTolerance,   // outside [MinTolerance, MaxTolerance] or not a number
        BadCutter,      // negative or not a number
        CutterTooLarge, // the cutter would gouge a concave part of the contour
        Undercut,       // the contour would cross itself, and AllowUndercut is off
        TooLarge,       // a size beyond MaxCamSize
        TooManyVertices // a curve needs more than MaxVertices at the tolerance
    };
    enum Dimension { BaseRadius, RollerRadius, Offset, Lift };
    Kind kind = None;
    std::vector<AngleRange> UndercutRanges; // for Undercut
    double CutterRadius = 0.0;              // mm, for CutterTooLarge
    double ConcaveRadius = 0.0;             // mm, the smallest concave contour radius
    double ConcaveAt = 0.0;                 // degrees, where it is
    Dimension Large = BaseRadius;           // for TooLarge: which value
    double LargeValue = 0.0;                // mm
    double LargeAt = 0.0;                   // degrees, the table angle of a lift
    double Tolerance = 0.0;                 // mm, for TooManyVertices: the one asked for
    std::size_t MaxVertices = 0;            // the budget it broke
    double FitTolerance = 0.0; // mm, a tolerance that fits; 0 when not even MaxTolerance does
};

// The refusals found without sampling a curve: all but TooManyVertices and a contour that is
// not finite away from 0 degrees. `undercut` gets the ranges an allowed undercut lets through.
ShapeError CheckCamShape(const CLobrix& cam, const ExportOptions& options,
                         std::vector<AngleRange>& undercut);
// The cam must have been computed. On failure `shape` is left empty.
ShapeError BuildCamShape(const CLobrix& cam, const ExportOptions& options, CamShape& shape);

// English text of an error, for the command line.
std::string DescribeError(const ShapeError& error);
// English text of the warning a shape with an allowed undercut carries; empty without one.
std::string DescribeUndercutWarning(const CamShape& shape);
// "19.800-29.056, 200.000-210.500 deg".
std::string AngleRangesText(const std::vector<AngleRange>& ranges);

} // namespace cam_export
