// The export options kept between sessions, in the profile's own section [Export]:
// Tolerance and CutterRadius in mm. [Option] is not touched.
#pragma once

#include "export/camshape.h"

namespace platform {
class Profile;
}

namespace cam_export {

// Missing, unreadable or out-of-range values keep what `options` holds.
void LoadExportOptions(const platform::Profile& profile, ExportOptions& options);
// False when the profile could not be written.
bool SaveExportOptions(platform::Profile& profile, const ExportOptions& options);

} // namespace cam_export
