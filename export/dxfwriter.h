// DXF of the cam shape, written with dxflib: layers CONTOUR, PITCH, BASE, CENTER, MARK and, with a
// cutter radius, CUTTER; drawing units millimetres.
#pragma once

#include "export/camshape.h"

namespace platform {
class Archive;
}

namespace cam_export {

// False when the file could not be made; the archive is then abandoned.
bool WriteDxf(const CamShape& shape, platform::Archive& ar);

} // namespace cam_export
