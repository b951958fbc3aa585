// The export options kept between sessions, in the profile's own sections: [Export] with
// Tolerance and CutterRadius in mm and Curves (polyline, arcs or chords), [GCode] with the
// profile cut's Feed (mm/min), Depth, StepDown, SafeHeight (mm), Spindle (rpm), Direction
// (climb or conventional) and Machine (mill or wire). [Option] is not touched.
#pragma once

#include "export/camshape.h"
#include "export/gcodewriter.h"

namespace platform {
class Profile;
}

namespace cam_export {

// Missing, unreadable or out-of-range values keep what `options` holds.
void LoadExportOptions(const platform::Profile& profile, ExportOptions& options);
// False when the profile could not be written.
bool SaveExportOptions(platform::Profile& profile, const ExportOptions& options);

// The same for the G-code's own values; its cutter radius and tolerance are the export's.
void LoadGcodeOptions(const platform::Profile& profile, GcodeOptions& options);
bool SaveGcodeOptions(platform::Profile& profile, const GcodeOptions& options);

} // namespace cam_export
