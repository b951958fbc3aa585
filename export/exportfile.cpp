// Dispatch of an export to its writer.
#include "export/exportfile.h"

#include "export/csvwriter.h"
#include "export/dxfwriter.h"
#include "export/svgwriter.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "platform/paths.h"

#include <cmath>
#include <utility>
#include <vector>

namespace cam_export {

std::optional<Format> FormatOfFileName(const std::string& fileName) {
    const std::string ext = platform::LowerExtensionOf(fileName);
    if (ext == "dxf") return Format::Dxf;
    if (ext == "svg") return Format::Svg;
    if (ext == "csv") return Format::Csv;
    return {};
}

namespace {

// The CSV's refusals: the shape's, with the contour (and pitch curve) checked at the rows it
// writes instead of sampled, as the CSV carries no curve.
ShapeError CheckCsv(const CLobrix& cam, const ExportOptions& options, CamShape& shape) {
    std::vector<AngleRange> undercut;
    ShapeError error = CheckCamShape(cam, options, undercut);
    if (error.kind != ShapeError::None) return error;
    const bool hasPitch = IsRoller(cam.Follower);
    for (const ProfilePoint& row : cam.Profile.ProfileTable)
        if (!IsFinite(ContourPointAt(cam, row.Theta)) ||
            (hasPitch && !IsFinite(PitchPointAt(cam, row.Theta)))) {
            error.kind = ShapeError::NoContour;
            return error;
        }
    shape.BaseRadius = cam.Rg;
    shape.Undercut = std::move(undercut);
    return error;
}

} // namespace

ShapeError PrepareExport(const CLobrix& cam, Format format, const ExportOptions& options,
                         CamShape& shape) {
    shape = CamShape{};
    if (format == Format::Csv) return CheckCsv(cam, options, shape);
    return BuildCamShape(cam, options, shape);
}

ShapeError PrepareCut(const CLobrix& cam, const ExportOptions& options, CamShape& shape) {
    ExportOptions withArcs = options;
    if (withArcs.Entities == DxfEntities::Chords) withArcs.Entities = DxfEntities::Bulges;
    return PrepareExport(cam, Format::Dxf, withArcs, shape);
}

ShapeError Export(const CLobrix& cam, Format format, const ExportOptions& options,
                  platform::Archive& ar) {
    // The CSV carries the contour at the listing's angles only: the cutter is checked like
    // every other option but not built.
    ExportOptions used = options;
    if (format == Format::Csv && options.CutterRadius >= 0 && std::isfinite(options.CutterRadius))
        used.CutterRadius = 0.0;
    CamShape shape;
    const ShapeError error = PrepareExport(cam, format, used, shape);
    if (error.kind != ShapeError::None) {
        ar.Abandon();
        return error;
    }
    WriteShape(cam, format, shape, ar);
    return error;
}

bool WriteShape(const CLobrix& cam, Format format, const CamShape& shape, platform::Archive& ar) {
    switch (format) {
    case Format::Dxf:
        return WriteDxf(shape, ar);
    case Format::Svg:
        return WriteSvg(shape, ar);
    case Format::Csv:
        return WriteCsv(cam, ar);
    }
    return false;
}

ExportResult ExportToFile(const CLobrix& cam, Format format, const ExportOptions& options,
                          const std::string& path) {
    ExportResult result;
    platform::Archive ar(path, platform::Archive::Mode::Store);
    if (!ar.IsOpen()) {
        // Still worth knowing whether the design could have been exported at all.
        CamShape shape;
        result.error = PrepareExport(cam, format, options, shape);
        return result;
    }
    result.error = Export(cam, format, options, ar);
    result.written = ar.Close() && result.error.kind == ShapeError::None;
    return result;
}

} // namespace cam_export
