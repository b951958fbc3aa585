// The solid module (liblobrix_solid.so, export/solid.cpp with OpenCASCADE): what solid.h's
// BuildPlate, WriteStep and WriteStl call once it is loaded (export/solidmodule.cpp).
#pragma once

#include "export/solid.h"

struct SolidEntry {
    // The solid of `layout` into `made` (new, freed by destroy), or the refusal.
    cam_export::PlateError (*build)(const cam_export::PlateLayout& layout,
                                    cam_export::PlateSolid::Impl*& made);
    void (*destroy)(cam_export::PlateSolid::Impl* solid);
    bool (*writeStep)(const cam_export::PlateSolid::Impl& solid, const std::string& name,
                      platform::Archive& ar);
    bool (*writeStl)(const cam_export::PlateSolid::Impl& solid, double tolerance,
                     platform::Archive& ar);
};

// The module's entry: linked into the process (the tests), else loaded beside the program or
// from its installed library folder; nullptr, with the path and dlerror() in `error`.
const SolidEntry* LoadSolid(std::string* error = nullptr);
