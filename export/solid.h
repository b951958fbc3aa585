// The cam plate as a solid (OpenCASCADE): the contour extruded by the plate's thickness, less
// the bore and keyway, with its hub; written as STEP AP214 or binary STL, mm. Cam centre at
// the origin, the contour in the plane z = 0, the plate from z = 0 to its thickness and the
// hub beyond. This header names no OpenCASCADE type, so its users compile without them. The
// modelling lives in a module (liblobrix_solid.so, export/solidmodule.h) loaded on the first
// solid built, so that OpenCASCADE costs nothing at start-up.
#pragma once

#include "export/arcpath.h"
#include "export/camshape.h"
#include "model/plate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CLobrix;
namespace platform {
class Archive;
}

namespace cam_export {

enum class SolidFormat { Step, Stl };

// ".stp", ".step" or ".stl" in any case; nothing for other names.
std::optional<SolidFormat> SolidFormatOfFileName(const std::string& fileName);

// What the solid is made of: the closed outline (any sense of turning), the unit vector of the
// theta = 0 reference the keyway lies on, the plate and the tolerance the STL is meshed within.
struct PlateLayout {
    ArcPath Contour;
    double RefX = 0.0, RefY = 1.0;
    CamPlate Plate;
    double Tolerance = DefaultTolerance; // mm
    // As CamShape's: the design's undercut ranges when AllowUndercut let them through, the
    // outline then the one a cutter leaves.
    std::vector<AngleRange> Undercut;
};

// Why a plate cannot be made. `Value` is the one refused (mm), `Limit` the most (or, for a
// hub, the least) that would be taken.
struct PlateError {
    enum Kind {
        None,
        Shape,              // the contour itself: see `shape`
        BadPlate,           // a value outside what ValidPlate takes
        BoreReachesContour, // Value: bore diameter, Limit: the largest that leaves a wall
        KeywayNeedsBore,    // Value: keyway width, Limit: the bore diameter it must be below
        KeywayTooDeep,      // Value: keyway depth, Limit: the deepest that leaves a wall
        HubTooSmall,        // Value: hub diameter, Limit: the least round bore and keyway
        HubReachesContour,  // Value: hub diameter, Limit: the largest inside the contour
        ModelFailed,        // the modeller gave no single valid solid
        ModuleMissing       // the solid module did not load: see `Reason`
    };
    Kind kind = None;
    ShapeError shape;
    double Value = 0.0, Limit = 0.0;
    std::string Reason; // the module's path and dlerror()
};

// English text of an error, for the command line.
std::string DescribePlateError(const PlateError& error);

// The outline the plate is cut to, from the exported shape's contour: its chords as lines.
ArcPath PlateOutline(const CamShape& shape);

// The exported contour of `cam` (computed) with `options`, its reference and `plate`; the
// contour's refusals (an undercut among them, unless allowed) come back in `shape`.
PlateError PreparePlate(const CLobrix& cam, const ExportOptions& options, const CamPlate& plate,
                        PlateLayout& layout);

// The refusals of `layout` found in the plane, before any solid is made.
PlateError CheckPlate(const PlateLayout& layout);

// The bore with its keyway as one closed outline, counter-clockwise; empty without a bore.
ArcPath BoreOutline(const PlateLayout& layout);

// A built solid, for writing in either format.
class PlateSolid {
  public:
    PlateSolid() = default;
    ~PlateSolid();
    PlateSolid(PlateSolid&& other) noexcept;
    PlateSolid& operator=(PlateSolid&& other) noexcept;
    bool Empty() const { return impl_ == nullptr; }
    // Made and freed by the module; nullptr while empty.
    struct Impl;
    const Impl& Get() const { return *impl_; }

  private:
    friend PlateError BuildPlate(const PlateLayout& layout, PlateSolid& solid);
    Impl* impl_ = nullptr;
};

// CheckPlate, then the solid; on failure `solid` is left empty (ModuleMissing when the solid
// module cannot be loaded).
PlateError BuildPlate(const PlateLayout& layout, PlateSolid& solid);

// STEP AP214 in mm, the product named `name`; false, with the archive abandoned, when the
// solid is empty or the writing failed.
bool WriteStep(const PlateSolid& solid, const std::string& name, platform::Archive& ar);
// Binary STL in mm, every face meshed within `tolerance`; false as above.
bool WriteStl(const PlateSolid& solid, double tolerance, platform::Archive& ar);

// Prepares, builds and writes `format` through the safe save, a STEP's product named `product`:
// on any error the file at `path` stays as it was. `written` as for ExportToFile.
struct PlateExportResult {
    PlateError error;
    bool written = false;
};
PlateExportResult ExportPlateToFile(const CLobrix& cam, SolidFormat format,
                                    const ExportOptions& options, const CamPlate& plate,
                                    const std::string& path, const std::string& product);

} // namespace cam_export
