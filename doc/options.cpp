// Settings of section Option: the model's display settings and colours, and the
// view's sound settings; section Check: the design check's limits. The profile keeps the speed in
// rpm, the model in degrees/s.
#include <cstdint>
#include <string>

#include "base/cnumbers.h"
#include "base/units.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/profile.h"
#include "sound/tone.h"

namespace {

const std::string kSection = "Option";
const std::string kCheckSection = "Check";

std::string ColorKey(int slot) {
    return "Color" + std::to_string(slot);
}

// An empty, missing or unparsable value leaves `field` as it was; `convert` takes the
// profile's unit to the model's.
void LoadReal(const platform::Profile& profile, const char* key, double& field,
              double (*convert)(double) = nullptr) {
    const std::string text = profile.GetProfileString(kSection, key);
    if (text.empty()) return;
    double v = 0.0;
    if (cnum::Scanner(text).Real(v)) field = convert != nullptr ? convert(v) : v;
}

// Sound keys that hold reals are stored as whole numbers, read back as unsigned.
double LoadUnsigned(const platform::Profile& profile, const char* key, int def) {
    return static_cast<double>(
        static_cast<std::uint32_t>(profile.GetProfileInt(kSection, key, def)));
}

} // namespace

void CLobrix::LoadOptions(platform::Profile& profile) {
    LoadReal(profile, "rpm", Speed, DegPerSecFromRpm);
    LoadReal(profile, "LinkLen", LinkLen);
    LoadReal(profile, "CamScale", CamScale);
    LoadReal(profile, "CurveScale", CurveScale);
    for (int i = 0; i < 6; ++i) {
        // "%d,%d": whatever the scan does not reach keeps its value.
        const std::string text = profile.GetProfileString(kSection, ColorKey(i));
        cnum::Scanner s(text);
        if (s.Int(Color[i]) && s.Literal(',')) s.Int(Fill[i]);
    }
}

void CLobrix::SaveOptions(platform::Profile& profile) const {
    profile.WriteProfileString(kSection, "rpm", cnum::Fixed(RpmFromDegPerSec(Speed)));
    profile.WriteProfileString(kSection, "LinkLen", cnum::Fixed(LinkLen));
    profile.WriteProfileString(kSection, "CamScale", cnum::Fixed(CamScale));
    profile.WriteProfileString(kSection, "CurveScale", cnum::Fixed(CurveScale));
    for (int i = 0; i < 6; ++i) {
        std::string value;
        cnum::AppendInt(value, Color[i]);
        value += ',';
        cnum::AppendInt(value, Fill[i]);
        profile.WriteProfileString(kSection, ColorKey(i), value);
    }
}

void LoadSoundSettings(platform::Profile& profile, SoundSettings& s) {
    s.Sound = profile.GetProfileInt(kSection, "Sound", 0) != 0 ? 1 : 0;
    s.WaveCalc = profile.GetProfileInt(kSection, "WaveCalc", 0) != 0 ? 1 : 0;
    s.WaveBit = profile.GetProfileInt(kSection, "WaveBit", 8);
    s.WaveSample = profile.GetProfileInt(kSection, "WaveSample", 8000);
    s.WaveAmp = LoadUnsigned(profile, "WaveAmp", 50);
    s.WaveFreq = LoadUnsigned(profile, "WaveFreq", 1000);
    s.WaveRotSc = LoadUnsigned(profile, "WaveRotSc", 300);
    s.WaveAngSc = LoadUnsigned(profile, "WaveAngSc", 40);
}

void SaveSoundSettings(platform::Profile& profile, const SoundSettings& s) {
    profile.WriteProfileInt(kSection, "Sound", s.Sound);
    profile.WriteProfileInt(kSection, "WaveCalc", s.WaveCalc);
    profile.WriteProfileInt(kSection, "WaveBit", s.WaveBit);
    profile.WriteProfileInt(kSection, "WaveSample", s.WaveSample);
    profile.WriteProfileInt(kSection, "WaveAmp", RoundInt(s.WaveAmp));
    profile.WriteProfileInt(kSection, "WaveFreq", RoundInt(s.WaveFreq));
    profile.WriteProfileInt(kSection, "WaveRotSc", RoundInt(s.WaveRotSc));
    profile.WriteProfileInt(kSection, "WaveAngSc", RoundInt(s.WaveAngSc));
}

// Section Check: the design check's limits. A limit outside (0, 90) degrees, or one that
// does not parse, gives the default.
void LoadCheckSettings(platform::Profile& profile, CheckSettings& s) {
    const std::string text = profile.GetProfileString(kCheckSection, "PressureLimit");
    double v = 0.0;
    s.PressureLimit = !text.empty() && cnum::Scanner(text).Real(v) && ValidPressureLimit(v)
                          ? v
                          : CheckSettings{}.PressureLimit;
}

void SaveCheckSettings(platform::Profile& profile, const CheckSettings& s) {
    profile.WriteProfileString(kCheckSection, "PressureLimit", cnum::Fixed(s.PressureLimit));
}
