// [Export] keys, numbers in the C locale's shortest form.
#include "export/exportsettings.h"

#include "base/cnumbers.h"
#include "platform/profile.h"

#include <cmath>
#include <string>

namespace cam_export {

namespace {

constexpr const char* kSection = "Export";

void LoadReal(const platform::Profile& profile, const char* key, double lo, double hi,
              double& value) {
    const std::string text = profile.GetProfileString(kSection, key);
    double v = 0;
    cnum::Scanner s(text);
    if (!text.empty() && s.Real(v) && s.AtEnd() && std::isfinite(v) && v >= lo && v <= hi)
        value = v;
}

} // namespace

void LoadExportOptions(const platform::Profile& profile, ExportOptions& options) {
    LoadReal(profile, "Tolerance", MinTolerance, MaxTolerance, options.Tolerance);
    LoadReal(profile, "CutterRadius", 0.0, MaxCutterRadius, options.CutterRadius);
}

bool SaveExportOptions(platform::Profile& profile, const ExportOptions& options) {
    const bool a =
        profile.WriteProfileString(kSection, "Tolerance", cnum::Shortest(options.Tolerance));
    const bool b =
        profile.WriteProfileString(kSection, "CutterRadius", cnum::Shortest(options.CutterRadius));
    return a && b;
}

} // namespace cam_export
