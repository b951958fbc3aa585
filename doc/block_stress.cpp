// Reading and writing the "[Stress]" block of the cam file.
#include "doc/block_stress.h"

#include "base/cnumbers.h"
#include "doc/blocklines.h"
#include "model/stress.h"
#include "platform/archive.h"

#include <optional>
#include <utility>

namespace {} // namespace

// Reads and writes the contact stress inputs as Key=value lines. The reader gathers the values in
// a local StressInputs and replaces the caller's StressDesign once, after the block has ended, so
// no half-read inputs reach it. The writer puts out all four lines, CrownRadius included, which
// the reader can do without.
bool ReadStressBlock(platform::Archive& ar, std::string& line, StressDesign& stress) {
    StressInputs s;
    bool width = false, cam = false, roller = false, crown = false;
    // True only the first time: a second FaceWidth= stops at the && before its value is parsed,
    // and the refused line damages the block.
    auto once = [](bool& seen) { return !std::exchange(seen, true); };
    auto real = [](std::string_view text, double& v) {
        const std::optional<double> r = cnum::ParseReal(text);
        if (r) v = *r;
        return r.has_value();
    };
    // Keeps MaterialText's form of the parsed material, not the line's own spelling.
    auto material = [](std::string_view text, std::string& v) {
        const std::optional<Material> m = ParseMaterial(text);
        if (m) v = MaterialText(*m);
        return m.has_value();
    };
    bool damaged = false;
    auto entry = [&](std::string_view key, std::string_view value) {
        if (key == "FaceWidth") return once(width) && real(value, s.FaceWidth);
        if (key == "CamMaterial") return once(cam) && material(value, s.CamMaterial);
        if (key == "RollerMaterial") return once(roller) && material(value, s.RollerMaterial);
        if (key == "CrownRadius") return once(crown) && real(value, s.CrownRadius);
        return true; // a key of a later version
    };
    const bool more = camblock::ReadBlockLines(ar, line, damaged, entry);
    // The crown may be left out: the default crown.
    if (damaged || !width || !cam || !roller || !ValidStressInputs(s))
        stress = {std::nullopt, true};
    else
        stress = {s, false};
    return more;
}

void WriteStressBlock(platform::Archive& ar, const StressDesign& stress) {
    // A damaged block left no inputs, so writing that design leaves the block out.
    if (!stress.Inputs) return;
    const StressInputs& s = *stress.Inputs;
    std::string text(kStressHeader);
    text += kCrLf;
    text += "FaceWidth=" + cnum::Shortest(s.FaceWidth) + kCrLf;
    text += "CamMaterial=" + s.CamMaterial + kCrLf;
    text += "RollerMaterial=" + s.RollerMaterial + kCrLf;
    text += "CrownRadius=" + cnum::Shortest(s.CrownRadius) + kCrLf;
    ar.WriteString(text);
}
