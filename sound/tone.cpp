// Renders one revolution of the pressure-angle tone: a sine whose pitch follows the
// pressure angle of the profile row nearest to the cam angle of each sample.
#include "sound/tone.h"

#include <bit>
#include <cmath>
#include <cstdint>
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
    return !model.LiftTable.empty() && model.Profile.ProfileTable.size() >= 2;
}

namespace {

// The rows around the cam angle and the next row to read, with what the sample loop
// keeps in registers: the oscillator's phase and angular speed and the cam angle where
// the next row takes over.
struct Oscillator {
    const std::vector<ProfilePoint>& table;
    const SoundSettings& s;
    double w, wmax;
    Row p0, p1;
    std::size_t cursor;

    struct Pitch {
        double phase, omega, mid;
    };

    // The cam angle of sample time t has passed the midpoint to the next row: moves on to
    // the latest row whose midpoint it has passed (at a fine step several rows go by in
    // one sample), and takes that row's pitch from the next sample on, continuing from
    // this sample's phase. At most one lap of the table per sample, so a cam angle that
    // no midpoint reaches (infinite speed) still ends the loop. Kept out of line: only
    // here is the cosine of the phase needed, and inlined into the sample loop the
    // compiler would compute it with every sine.
    [[gnu::noinline]] Pitch Move(double t, double camAngle, double theta, double sn, double mid) {
        for (std::size_t passed = 0; passed < table.size() && mid <= camAngle; ++passed) {
            p0 = p1;
            if (cursor >= table.size()) cursor = 0;
            p1 = {table[cursor].Theta, table[cursor].Pressure};
            ++cursor;
            if (p1.Theta < p0.Theta) p1.Theta += 360.0; // from the last row back to the first
            mid = (p0.Theta + p1.Theta) * 0.5;
        }
        const double omega = Smaller(w * PitchFactor(s, p0.Pressure), wmax);
        return {std::atan2(sn, std::cos(theta)) - t * omega, omega, mid};
    }
};

// The sample loop for one format: 16-bit signed little-endian or 8-bit unsigned. Returns
// the phase and angular speed at its end.
template <bool Wide>
Oscillator::Pitch RenderSamples(Oscillator& o, Oscillator::Pitch p, double dt, double speed,
                                double a, double h, unsigned char* buffer, std::size_t n) {
    double phase = p.phase, omega = p.omega, mid = p.mid;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double theta = t * omega + phase;
        const double sn = std::sin(theta);
        const double camAngle = t * speed;
        if (mid <= camAngle) {
            const Oscillator::Pitch next = o.Move(t, camAngle, theta, sn, mid);
            phase = next.phase;
            omega = next.omega;
            mid = next.mid;
        }

        const double v = sn * a;
        if constexpr (Wide) {
            int x = RoundInt(v);
            if (x < -32768) x = -32768;
            if (x > 32767) x = 32767;
            const auto u = static_cast<std::uint16_t>(x);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(buffer + 2 * i, &u, 2); // one store
            } else {
                buffer[2 * i] = static_cast<unsigned char>(u & 0xFFu);
                buffer[2 * i + 1] = static_cast<unsigned char>(u >> 8);
            }
        } else {
            int x = RoundInt(v + h);
            if (x < 0) x = 0;
            if (x > 255) x = 255;
            buffer[i] = static_cast<unsigned char>(x);
        }
    }
    return {phase, omega, mid};
}

} // namespace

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

    const Row p0{table[0].Theta, table[0].Pressure};
    const Row p1{table[1].Theta, table[1].Pressure};
    Oscillator o{table, s, w, wmax, p0, p1, 2};
    const Oscillator::Pitch start{phase, Smaller(w * PitchFactor(s, p0.Pressure), wmax),
                                  (p0.Theta + p1.Theta) * 0.5};
    const Oscillator::Pitch end = wide ? RenderSamples<true>(o, start, dt, speed, a, h, buffer, n)
                                       : RenderSamples<false>(o, start, dt, speed, a, h, buffer, n);
    const double theta = static_cast<double>(n) * dt * end.omega + end.phase;
    phase = std::atan2(std::sin(theta), std::cos(theta));
}
