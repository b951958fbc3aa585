// The contact stress inputs in the cam file: a block "[Stress]" after the listing with the
// lines FaceWidth=, CamMaterial=, RollerMaterial= and CrownRadius=; none without inputs.
#pragma once

#include "model/stress_inputs.h"

#include <string>
#include <string_view>

namespace platform {
class Archive;
}

inline constexpr std::string_view kStressHeader = "[Stress]";

// The block after its header; a line missing, twice or out of range makes it damaged (no
// inputs, Damaged set). `line` and the result as camblock::ReadBlockLines leaves them.
bool ReadStressBlock(platform::Archive& ar, std::string& line, StressDesign& stress);
// Nothing without inputs.
void WriteStressBlock(platform::Archive& ar, const StressDesign& stress);
