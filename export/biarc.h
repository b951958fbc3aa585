// Tangent-continuous circular arcs within a tolerance of a closed curve: the form CAD, the
// controls and the solid model take instead of a thousand chords. Pure; cam centre at the
// origin, mm.
#pragma once

#include "export/arcpath.h"
#include "export/sampler.h"

namespace cam_export {

// Fits biarcs to the closed curve that `p` samples (as SampleClosed leaves it, or mended).
// Where a chord's two vertices lie on `exact` at their angles, the arcs are held within
// `tolerance` of `exact` itself, sampled inside the chord; elsewhere (pieces the mends or
// the loop removal made) within it of the chords. Consecutive arcs share their tangent except
// at a corner: a vertex where the curve's direction turns at once (a velocity step, a lift
// step, where loops were cut away). `exact` may be empty. An empty `p` gives an empty path.
ArcPath FitBiarcs(const Polyline& p, const CurveFn& exact, double tolerance);

// The path a cutter of radius r > 0 takes round the outside of the closed path p: every arc
// about its own centre, every line moved out, an arc about each corner that turns the way
// the path runs. Empty where the path turns the other way at a corner, or an arc is tighter
// than the cutter: the offsets would have to be cut back there.
ArcPath OffsetOutside(const ArcPath& p, double r);

} // namespace cam_export
