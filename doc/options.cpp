// Settings of section Option: the model's display settings and colours, and the
// view's sound settings; section Check: the design check's limits. The profile keeps the speed in
// rpm, the model in degrees/s. A value outside what the dialogs can give is read as the
// default (the model and the settings are read right after they are made), so that a
// damaged or hand-edited value is not saved again at exit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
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

// RGB in the low three bytes, as the colour picker gives it.
constexpr int kMaxColour = 0xFFFFFF;

std::string ColorKey(int slot) {
    return "Color" + std::to_string(slot);
}

// An empty, missing or unparsable value, or one outside [lo, hi], leaves `field` as it was;
// `convert` takes the profile's unit to the model's.
void LoadReal(const platform::Profile& profile, const char* key, double& field, double lo,
              double hi, double (*convert)(double) = nullptr) {
    const std::string text = profile.GetProfileString(kSection, key);
    if (text.empty()) return;
    double v = 0.0;
    if (cnum::Scanner(text).Real(v) && std::isfinite(v) && v >= lo && v <= hi)
        field = convert != nullptr ? convert(v) : v;
}

// The second number of colour slot `slot`: the fill switch of slots 0 to 2 (a check box),
// the stem's pen width in pixels in slot 3 (no wider than the longest stem); slots 4 and
// 5 do not use theirs.
bool ValidFill(int slot, int fill) {
    if (slot <= 2) return fill == 0 || fill == 1;
    if (slot == 3) return fill >= 0 && fill <= CLobrix::MaxLinkLen;
    return true;
}

// Sound keys that hold reals are stored as whole numbers, read back as unsigned.
double LoadUnsigned(const platform::Profile& profile, const char* key, int def) {
    return static_cast<double>(
        static_cast<std::uint32_t>(profile.GetProfileInt(kSection, key, def)));
}

} // namespace

void CLobrix::LoadOptions(platform::Profile& profile) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    LoadReal(profile, "rpm", Speed, MinRpm, MaxRpm, DegPerSecFromRpm);
    LoadReal(profile, "LinkLen", LinkLen, 0.0, MaxLinkLen);
    LoadReal(profile, "CamScale", Display.CamScale, MinScale, kLargest);
    LoadReal(profile, "CurveScale", Display.CurveScale, MinScale, kLargest);
    for (int i = 0; i < 6; ++i) {
        // "%d,%d": whatever the scan does not reach, or reaches out of range, keeps its value.
        const std::string text = profile.GetProfileString(kSection, ColorKey(i));
        cnum::Scanner s(text);
        int colour = Color[i], fill = Display.Fill[i];
        if (s.Int(colour) && s.Literal(',')) s.Int(fill);
        if (colour >= 0 && colour <= kMaxColour) Color[i] = colour;
        if (ValidFill(i, fill)) Display.Fill[i] = fill;
    }
}

void CLobrix::SaveOptions(platform::Profile& profile) const {
    profile.WriteProfileString(kSection, "rpm", cnum::Fixed(RpmFromDegPerSec(Speed)));
    profile.WriteProfileString(kSection, "LinkLen", cnum::Fixed(LinkLen));
    profile.WriteProfileString(kSection, "CamScale", cnum::Fixed(Display.CamScale));
    profile.WriteProfileString(kSection, "CurveScale", cnum::Fixed(Display.CurveScale));
    for (int i = 0; i < 6; ++i) {
        std::string value;
        cnum::AppendInt(value, Color[i]);
        value += ',';
        cnum::AppendInt(value, Display.Fill[i]);
        profile.WriteProfileString(kSection, ColorKey(i), value);
    }
}

// The four reals are read as the unsigned numbers the profile holds, each a value the
// dialog takes (it takes any number).
void LoadSoundSettings(platform::Profile& profile, SoundSettings& s) {
    const SoundSettings d;
    s.Sound = profile.GetProfileInt(kSection, "Sound", d.Sound) != 0 ? 1 : 0;
    s.WaveCalc = profile.GetProfileInt(kSection, "WaveCalc", d.WaveCalc) != 0 ? 1 : 0;
    const int bits = profile.GetProfileInt(kSection, "WaveBit", d.WaveBit);
    s.WaveBit = bits == 8 || bits == 16 ? bits : d.WaveBit;
    const int rate = profile.GetProfileInt(kSection, "WaveSample", d.WaveSample);
    const bool offered = rate != 0 && std::find(std::begin(kWaveRates), std::end(kWaveRates),
                                                rate) != std::end(kWaveRates);
    s.WaveSample = offered ? rate : d.WaveSample;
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
