// Renders one revolution of the pressure-angle tone: a sine whose pitch follows the
// pressure angle of the profile row nearest to the cam angle of each sample.
#include "sound/tone.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The smaller of the two, but a NaN in `w` stays NaN (std::fmin would drop it), so a
// meaningless setting gives silence at the zero sample value rather than the cap tone.
double Smaller(double w, double cap) {
    return cap < w ? cap : w;
}

struct Row {
    double Theta, Pressure;
};

} // namespace

double PitchFactor(const SoundSettings& s, double pressure) {
    return std::pow(2.0, -pressure / s.WaveAngSc);
}

// The size is checked before RoundInt, which would wrap a huge count into an arbitrary one.
std::size_t RevolutionBytes(const SoundSettings& s, double speed) {
    if (!(speed > 0.0) || s.WaveSample <= 0) return 0;
    const int perSample = s.WaveBit / 8;
    if (perSample <= 0) return 0;
    const double samples = s.WaveSample * 360.0 / speed;
    const double maxSamples = static_cast<double>(kMaxRevolutionBytes / perSample);
    if (!(samples < maxSamples)) return 0;
    const int n = RoundInt(samples);
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) * static_cast<std::size_t>(perSample);
}

bool HasToneProfile(const CLobrix& model) {
    return !model.LiftTable.empty() && model.ProfileTable.size() >= 2;
}

void RenderRevolution(const SoundSettings& s, double speed, const std::vector<ProfilePoint>& table,
                      double& phase, unsigned char* buffer, std::size_t bytes) {
    if (buffer == nullptr || bytes == 0) return;
    // Only 8 and 16 bits have a sample layout; another width (from an edited profile) and
    // a table without an interval give a buffer of zero bytes and leave the phase alone.
    if ((s.WaveBit != 8 && s.WaveBit != 16) || table.size() < 2) {
        std::memset(buffer, 0, bytes);
        return;
    }
    const bool wide = s.WaveBit == 16;
    const std::size_t n = wide ? bytes / 2 : bytes;
    if (wide && (bytes & 1) != 0) buffer[bytes - 1] = 0;

    const double r = s.WaveSample;
    const double dt = 1.0 / r;
    const double k = std::pow(2.0, std::log10(speed / s.WaveRotSc));
    const double w = k * s.WaveFreq * (2 * std::numbers::pi);
    const double h = wide ? 32768.0 : 128.0;
    const double a = std::fabs(s.WaveAmp) < 100.0 ? h * s.WaveAmp * 0.01 : h - 1.0;
    const double wmax = r * (7 * std::numbers::pi / 8); // 7/16 of the rate

    Row p0{table[0].Theta, table[0].Pressure};
    Row p1{table[1].Theta, table[1].Pressure};
    std::size_t cursor = 2;
    double omega = Smaller(w * PitchFactor(s, p0.Pressure), wmax);

    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double theta = t * omega + phase;
        const double sn = std::sin(theta);

        // The cam angle of this sample has passed the midpoint to the next row: move on to
        // the latest row whose midpoint it has passed (at a fine step several rows go by
        // in one sample), and take that row's pitch from the next sample on, continuing
        // from this sample's phase. At most one lap of the table per sample, so a cam
        // angle that no midpoint reaches (infinite speed) still ends the loop.
        bool moved = false;
        for (std::size_t passed = 0;
             passed < table.size() && (p0.Theta + p1.Theta) * 0.5 <= t * speed; ++passed) {
            p0 = p1;
            if (cursor >= table.size()) cursor = 0;
            p1 = {table[cursor].Theta, table[cursor].Pressure};
            ++cursor;
            if (p1.Theta < p0.Theta) p1.Theta += 360.0; // from the last row back to the first
            moved = true;
        }
        if (moved) {
            phase = std::atan2(sn, std::cos(theta));
            omega = Smaller(w * PitchFactor(s, p0.Pressure), wmax);
            phase = phase - t * omega;
        }

        const double v = sn * a;
        if (wide) {
            int x = RoundInt(v);
            if (x < -32768) x = -32768;
            if (x > 32767) x = 32767;
            const auto u = static_cast<unsigned>(x);
            buffer[2 * i] = static_cast<unsigned char>(u & 0xFFu);
            buffer[2 * i + 1] = static_cast<unsigned char>((u >> 8) & 0xFFu);
        } else {
            int x = RoundInt(v + h);
            if (x < 0) x = 0;
            if (x > 255) x = 255;
            buffer[i] = static_cast<unsigned char>(x);
        }
    }
    const double theta = static_cast<double>(n) * dt * omega + phase;
    phase = std::atan2(std::sin(theta), std::cos(theta));
}
