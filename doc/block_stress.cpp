// Reading and writing the "[Stress]" block of the cam file.
#include "doc/block_stress.h"

#include "base/cnumbers.h"
#include "doc/block_lines.h"
#include "model/stress.h"
#include "platform/archive.h"

#include <optional>
#include <utility>

namespace {

constexpr const char* kCrLf = "\r\n";

} // namespace

StressDesign ReadStressBlock(platform::Archive& ar, std::string& next) {
    StressInputs s;
    bool width = false, cam = false, roller = false, crown = false;
    auto once = [](bool& seen) { return !std::exchange(seen, true); };
    auto real = [](std::string_view text, double& v) {
        const std::optional<double> r = cnum::ParseReal(text);
        if (r) v = *r;
        return r.has_value();
    };
    auto material = [](std::string_view text, std::string& v) {
        const std::optional<Material> m = ParseMaterial(text);
        if (m) v = MaterialText(*m);
        return m.has_value();
    };
    const bool ok = ReadBlockLines(ar, next, [&](std::string_view key, std::string_view value) {
        if (key == "FaceWidth") return once(width) && real(value, s.FaceWidth);
        if (key == "CamMaterial") return once(cam) && material(value, s.CamMaterial);
        if (key == "RollerMaterial") return once(roller) && material(value, s.RollerMaterial);
        if (key == "CrownRadius") return once(crown) && real(value, s.CrownRadius);
        return true; // a key of a later version
    });
    // The crown may be left out: the default crown.
    if (!ok || !width || !cam || !roller || !ValidStressInputs(s)) return {std::nullopt, true};
    return {s, false};
}

void WriteStressBlock(platform::Archive& ar, const StressDesign& stress) {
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
