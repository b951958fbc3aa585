// [Export] keys, numbers in the C locale's shortest form.
#include "export/exportsettings.h"

#include "base/cnumbers.h"
#include "platform/profile.h"

#include <cmath>
#include <string>
#include <utility>

namespace cam_export {

namespace {

// Moves export and G-code options between their structs and the profile, each value stored as text
// under its own key. A load replaces a field only when the stored text passes its check, so the
// caller fills the struct with defaults first. Words are looked up in the same tables in both
// directions, so a saved word reads back as the same value. Loads report nothing, while saves
// return false if a write failed.
constexpr const char* kSection = "Export";
constexpr const char* kGcodeSection = "GCode";

// Bounds are inclusive and the whole text must be one number. For Spindle, "1200" is taken, while
// "1200 rpm" and "-1" leave the value alone.
void LoadReal(const platform::Profile& profile, const char* key, double lo, double hi,
              double& value, const char* section = kSection) {
    const std::string text = profile.GetProfileString(section, key);
    double v = 0;
    cnum::Scanner s(text);
    // The number is parsed into v first, so text that fails a later test never reaches the
    // caller's value.
    if (!text.empty() && s.Real(v) && s.AtEnd() && std::isfinite(v) && v >= lo && v <= hi)
        value = v;
}

// One of `names`, exactly; anything else keeps `value`.
template <typename E, std::size_t N>
void LoadWord(const platform::Profile& profile, const char* section, const char* key,
              const std::pair<E, const char*> (&names)[N], E& value) {
    const std::string text = profile.GetProfileString(section, key);
    for (const auto& [v, name] : names)
        if (text == name) value = v;
}

// Looks up LoadWord's table backwards. A value without a row writes nothing and returns false, so
// a new enumerator needs its row here before it can be saved.
template <typename E, std::size_t N>
bool SaveWord(platform::Profile& profile, const char* section, const char* key,
              const std::pair<E, const char*> (&names)[N], E value) {
    for (const auto& [v, name] : names)
        if (v == value) return profile.WriteProfileString(section, key, name);
    return false;
}

// These words are the stored form: after renaming one, profiles holding the old word no longer
// match and keep the caller's value.
constexpr std::pair<DxfEntities, const char*> kCurves[] = {{DxfEntities::Bulges, "polyline"},
                                                           {DxfEntities::Arcs, "arcs"},
                                                           {DxfEntities::Chords, "chords"}};
constexpr std::pair<bool, const char*> kDirections[] = {{true, "climb"}, {false, "conventional"}};
constexpr std::pair<GcodeMachine, const char*> kMachines[] = {{GcodeMachine::Mill, "mill"},
                                                              {GcodeMachine::Wire, "wire"}};

} // namespace

void LoadExportOptions(const platform::Profile& profile, ExportOptions& options) {
    LoadReal(profile, "Tolerance", MinTolerance, MaxTolerance, options.Tolerance);
    LoadReal(profile, "CutterRadius", 0.0, MaxCutterRadius, options.CutterRadius);
    LoadWord(profile, kSection, "Curves", kCurves, options.Entities);
}

bool SaveExportOptions(platform::Profile& profile, const ExportOptions& options) {
    // Each result is taken before they are combined, so a failed write does not keep the later
    // keys from being written.
    const bool a =
        profile.WriteProfileString(kSection, "Tolerance", cnum::Shortest(options.Tolerance));
    const bool b =
        profile.WriteProfileString(kSection, "CutterRadius", cnum::Shortest(options.CutterRadius));
    const bool c = SaveWord(profile, kSection, "Curves", kCurves, options.Entities);
    return a && b && c;
}

void LoadGcodeOptions(const platform::Profile& profile, GcodeOptions& o) {
    LoadReal(profile, "Feed", MinGcodeFeed, MaxGcodeFeed, o.Feed, kGcodeSection);
    LoadReal(profile, "Depth", MinGcodeLength, MaxCamSize, o.Depth, kGcodeSection);
    // Depth and StepDown are checked one by one, not as a pair. A depth of 5 with a step-down of
    // 0.001 loads, but asks for 5000 passes, which CheckGcode refuses on a mill.
    LoadReal(profile, "StepDown", 0.0, MaxCamSize, o.StepDown, kGcodeSection);
    LoadReal(profile, "Spindle", 0.0, MaxGcodeSpindle, o.Spindle, kGcodeSection);
    LoadReal(profile, "SafeHeight", MinGcodeLength, MaxCamSize, o.SafeHeight, kGcodeSection);
    LoadWord(profile, kGcodeSection, "Direction", kDirections, o.Climb);
    LoadWord(profile, kGcodeSection, "Machine", kMachines, o.Machine);
}

bool SaveGcodeOptions(platform::Profile& profile, const GcodeOptions& o) {
    bool ok = true;
    // The first pair spells out its type because the list's element type is deduced from it. The
    // write stands left of && so that it still runs after an earlier failure.
    for (const auto& [key, value] : {std::pair<const char*, double>{"Feed", o.Feed},
                                     {"Depth", o.Depth},
                                     {"StepDown", o.StepDown},
                                     {"Spindle", o.Spindle},
                                     {"SafeHeight", o.SafeHeight}})
        ok = profile.WriteProfileString(kGcodeSection, key, cnum::Shortest(value)) && ok;
    ok = SaveWord(profile, kGcodeSection, "Direction", kDirections, o.Climb) && ok;
    ok = SaveWord(profile, kGcodeSection, "Machine", kMachines, o.Machine) && ok;
    return ok;
}

} // namespace cam_export
