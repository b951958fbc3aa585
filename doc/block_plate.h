// The cam file's [Plate] block: the plate a solid export makes of the design, after the
// listing as Key=value lines in mm, numbers in the C locale's shortest form:
//   Thickness=10
//   Bore=20          the bore's diameter, 0 for none
//   Keyway=6,2.8     width, depth from the bore's edge; 0,0 for none
//   Hub=40,15        diameter, length out of the back face; 0,0 for none
#pragma once

#include "model/plate.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Archive;
}

inline constexpr std::string_view kPlateHeader = "[Plate]";

// The block, its header first, each line ended by CR LF.
std::string PlateBlockText(const CamPlate& plate);

// The lines after the header, each key once and Thickness given, every value one ValidPlate
// takes; nothing for a damaged block. `line` is left holding the line that ended the block and
// `more` says whether there was one (false at the end of the file).
std::optional<CamPlate> ReadPlateBlock(platform::Archive& ar, std::string& line, bool& more);
