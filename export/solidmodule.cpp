// solid.h's solid, forwarded to the solid module loaded on first use.
#include "export/solidmodule.h"
#include "platform/archive.h"
#include "platform/moduleload.h"

#include <utility>

// Defined when the module's code is linked into the program (the tests, the benchmarks).
extern "C" const SolidEntry* lobrix_solid_entry() __attribute__((weak));

const SolidEntry* LoadSolid(std::string* error) {
    static const SolidEntry* entry = nullptr;
    static std::string reason;
    if (entry == nullptr) {
        using EntryFn = const SolidEntry* (*)();
        if (lobrix_solid_entry != nullptr)
            entry = lobrix_solid_entry();
        else if (auto fn = reinterpret_cast<EntryFn>(
                     platform::LoadModuleEntry("lobrix_solid_entry", "liblobrix_solid.so",
                                               LOBRIX_SOLID_FROM_BIN, LOBRIX_SOLID_BUILT, reason)))
            entry = fn();
    }
    if (entry == nullptr && error != nullptr) *error = reason;
    return entry;
}

namespace cam_export {

// An Impl exists only once the module made it, so the module is loaded when one is freed.
PlateSolid::~PlateSolid() {
    if (impl_ != nullptr) LoadSolid()->destroy(impl_);
}

PlateSolid::PlateSolid(PlateSolid&& other) noexcept : impl_(std::exchange(other.impl_, nullptr)) {}

PlateSolid& PlateSolid::operator=(PlateSolid&& other) noexcept {
    if (this != &other) {
        PlateSolid gone(std::move(*this));
        impl_ = std::exchange(other.impl_, nullptr);
    }
    return *this;
}

PlateError BuildPlate(const PlateLayout& layout, PlateSolid& solid) {
    solid = PlateSolid();
    PlateError error = CheckPlate(layout);
    if (error.kind != PlateError::None) return error;
    std::string reason;
    const SolidEntry* entry = LoadSolid(&reason);
    if (entry == nullptr) {
        error.kind = PlateError::ModuleMissing;
        error.Reason = reason;
        return error;
    }
    return entry->build(layout, solid.impl_);
}

// An empty solid is refused before the module is asked, as a missing module cannot have made one.
bool WriteStep(const PlateSolid& solid, const std::string& name, platform::Archive& ar) {
    const bool ok = !solid.Empty() && LoadSolid()->writeStep(solid.Get(), name, ar);
    if (!ok) ar.Abandon();
    return ok;
}

bool WriteStl(const PlateSolid& solid, double tolerance, platform::Archive& ar) {
    const bool ok = !solid.Empty() && LoadSolid()->writeStl(solid.Get(), tolerance, ar);
    if (!ok) ar.Abandon();
    return ok;
}

PlateExportResult ExportPlateToFile(const CLobrix& cam, SolidFormat format,
                                    const ExportOptions& options, const CamPlate& plate,
                                    const std::string& path, const std::string& product) {
    PlateExportResult result;
    PlateLayout layout;
    result.error = PreparePlate(cam, options, plate, layout);
    PlateSolid solid;
    if (result.error.kind == PlateError::None) result.error = BuildPlate(layout, solid);
    if (result.error.kind != PlateError::None) return result;
    // Refusals first: a refused plate leaves the old file untouched.
    platform::Archive ar(path, platform::Archive::Mode::Store);
    if (!ar.IsOpen()) return result;
    const bool wrote = format == SolidFormat::Step ? WriteStep(solid, product, ar)
                                                   : WriteStl(solid, layout.Tolerance, ar);
    result.written = ar.Close() && wrote;
    return result;
}

} // namespace cam_export
