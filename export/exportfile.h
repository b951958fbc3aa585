// One entry for every export of the program and the command line, so both write the same
// bytes: the format from the file name, then the shape and its writer.
#pragma once

#include "export/camshape.h"

#include <optional>
#include <string>

class CLobrix;
namespace platform {
class Archive;
}

namespace cam_export {

enum class Format { Dxf, Svg, Csv };

// From the text after the file name's last dot, in any case; nothing for other names.
std::optional<Format> FormatOfFileName(const std::string& fileName);

// The shape `format` writes, or why `cam` (computed) cannot be exported in it: for the CSV only
// the refusals and the undercut ranges, as it writes the cam's rows and no curve.
ShapeError PrepareExport(const CLobrix& cam, Format format, const ExportOptions& options,
                         CamShape& shape);

// The shape a G-code is cut along: PrepareExport's for the DXF, its curves arcs whatever
// the drawings carry.
ShapeError PrepareCut(const CLobrix& cam, const ExportOptions& options, CamShape& shape);

// Writes a shape already built from `cam` with the options in `format` (the CSV takes the
// cam's rows and not the shape); false, with the archive abandoned, when a write failed.
bool WriteShape(const CLobrix& cam, Format format, const CamShape& shape, platform::Archive& ar);

// Writes `cam` (computed) in `format` into the storing archive. On an error nothing is
// written and the archive is abandoned; a failed write abandons it too, which its Close()
// then reports.
ShapeError Export(const CLobrix& cam, Format format, const ExportOptions& options,
                  platform::Archive& ar);

// Export into a file through the safe save. `written` is false when the file could not be
// made or written (with no shape error) and whenever there is a shape error; the previous
// file at the path is then as it was.
struct ExportResult {
    ShapeError error;
    bool written = false;
};
ExportResult ExportToFile(const CLobrix& cam, Format format, const ExportOptions& options,
                          const std::string& path);

} // namespace cam_export
