// The MARK layer's geometry, for setting the cam on its shaft in the right phase: the 0-degree
// reference from the centre through the follower's contact, an arrow in the sense the cam
// turns, and the bore. Cam centre at the origin, mm.
#pragma once

#include "export/biarc.h"
#include "export/camshape.h"

#include <array>

namespace cam_export {

struct Markings {
    CurvePoint reference;           // the reference line runs from the centre to here
    ArcSegment arrow;               // its shaft, turning the way the cam turns
    std::array<ArcSegment, 2> head; // two lines back from the arrow's tip
    double boreRadius = 0.0;        // mm, 0 none
};

Markings MarkingsOf(const CamShape& shape);

} // namespace cam_export
