// SVG of the cam shape at 1:1: width and height in mm, a viewBox in mm, one group per layer
// with the layer's name as its id, the contour filled light, lines of 0.1 mm.
#pragma once

#include "export/camshape.h"

namespace platform {
class Archive;
}

namespace cam_export {

bool WriteSvg(const CamShape& shape, platform::Archive& ar);

} // namespace cam_export
