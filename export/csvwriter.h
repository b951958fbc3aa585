// CSV of the profile at the current calculation step, with the exact contour point of each
// row's angle beside the listing's own columns; for spreadsheets and CAM scripts.
#pragma once

class CLobrix;
namespace platform {
class Archive;
}

namespace cam_export {

bool WriteCsv(const CLobrix& cam, platform::Archive& ar);

} // namespace cam_export
