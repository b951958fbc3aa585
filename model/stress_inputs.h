// What a design stores of its contact stress: the face width, the two materials and the
// roller's crown. Apart from model/stress.h so that the design's own header needs no more.
#pragma once

#include <optional>
#include <string>

struct StressInputs {
    double FaceWidth = 10.0; // mm, more than 0
    // A key of the material table or a user's "E_GPa,nu,allowable_MPa".
    std::string CamMaterial = "steel";
    std::string RollerMaterial = "hardened-steel";
    double CrownRadius = 762.0; // mm; 0: a cylindrical roller
    bool operator==(const StressInputs&) const = default;
};

// A material as the stress uses it: a row of the table (its key) or a user's three numbers
// (key empty).
struct Material {
    std::string key; // of the table; empty for a user's numbers
    double eGPa = 0.0, nu = 0.0, allowableMPa = 0.0;
};
// Empty Inputs: no stress is computed. Damaged: the file's block could not be read.
struct StressDesign {
    std::optional<StressInputs> Inputs;
    bool Damaged = false;
    bool operator==(const StressDesign&) const = default;
};
