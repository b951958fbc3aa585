// The plane geometry of the plate's outlines, shared by its checks and its solid: each segment
// of an ArcPath as a line or a circular arc, and the outline's sense of turning.
#pragma once

#include "export/arcpath.h"

#include <cstddef>

namespace cam_export {

// A circle of radius r about the origin, counter-clockwise, as two half-turn arcs.
ArcPath CircleOutline(double r);
// Turned by the angle whose cosine and sine are given, about the origin.
ArcPath Rotated(const ArcPath& path, double cosA, double sinA);

} // namespace cam_export
