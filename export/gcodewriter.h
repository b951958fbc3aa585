// RS-274 G-code of a profile cut round the cam: the cutter path of the shape's biarcs, its
// radius already applied (no controller compensation), entered and left on tangent arcs,
// in depth passes on a 3-axis mill or in one pass on a wire EDM. mm, the cam centre the XY
// origin, Z 0 the plate's top face.
#pragma once

#include "export/camshape.h"

#include <cstddef>
#include <string>

namespace platform {
class Archive;
}

namespace cam_export {

enum class GcodeMachine { Mill, Wire };

struct GcodeOptions {
    GcodeMachine Machine = GcodeMachine::Mill;
    double CutterRadius = 0.0;           // mm, the one the shape's cutter path was made with
    double Tolerance = DefaultTolerance; // mm
    double Feed = 300.0;                 // mm/min
    double Depth = 5.0;                  // mm, the cut's full depth
    double StepDown = 0.0;               // mm per pass; 0 cuts the depth in one pass
    double Spindle = 10000.0;            // rpm
    double SafeHeight = 5.0;             // mm above the top face
    bool Climb = true;  // climb milling (clockwise round the outside), else conventional
    std::string Design; // named in the comments
};

// The ranges the command line, the dialog and the profile take: feed in mm/min, spindle in
// rpm, depth and safe height from MinGcodeLength mm up to MaxCamSize.
inline constexpr double MinGcodeFeed = 1e-6, MaxGcodeFeed = 1e6;
inline constexpr double MaxGcodeSpindle = 1e6;
inline constexpr double MinGcodeLength = 1e-6;

// The most depth passes a program may have: more is a slip in the step-down.
inline constexpr std::size_t MaxDepthPasses = 1000;

// The passes `options` asks for, 0 when its depth or step-down is not a cut (not a positive
// number, or more than MaxDepthPasses passes).
std::size_t DepthPasses(const GcodeOptions& options);

// What keeps `options` from being cut round `shape`, first found first.
enum class GcodeIssue { None, NoCutter, BadFeed, BadSpindle, BadSafeHeight, BadDepth };
GcodeIssue CheckGcode(const CamShape& shape, const GcodeOptions& options);

// ".nc", ".ngc" or ".gcode" in any case.
bool IsGcodeFileName(const std::string& fileName);

// English text of what is wrong with `options` for `shape`; empty when it can be written.
std::string GcodeProblem(const CamShape& shape, const GcodeOptions& options);

// False, with the archive abandoned, when the program cannot be written (see GcodeProblem) or
// a write failed.
bool WriteGcode(const CamShape& shape, const GcodeOptions& options, platform::Archive& ar);

} // namespace cam_export
