// The cam file's block "[Motion]": the conditions and points of the intervals whose law is
// built from data, one line each, rows numbered from 1 as the file lists them:
//   C <row> <s|v|a|j> <start|end|angle> <value|match>
//   P <row> <angle> <lift>
// C locale, shortest exact digits. A design without such laws writes no block.
#pragma once

#include <string>
#include <string_view>

class CLobrix;
namespace platform {
class Archive;
}

inline constexpr std::string_view kMotionHeader = "[Motion]";

// Nothing when no row has a definition.
void WriteMotionBlock(const CLobrix& m, platform::Archive& ar);
// Reads the lines after the header into the rows' definitions, up to the end of the file, a
// blank line or another section. A row named by a line that does not read is damaged: it
// keeps no definition and moves by the 3-4-5 polynomial, and its lines are kept to be
// written back as they came. Returns whether it stopped at a line, left in `line` for the
// caller.
bool ReadMotionBlock(CLobrix& m, platform::Archive& ar, std::string& line);
