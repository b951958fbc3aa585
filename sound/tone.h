// Pressure-angle tone: the sound settings and the renderer of one revolution,
// shared by the live output and the WAV export.
#pragma once

#include <cstddef>
#include <vector>

#include "model/lobrix.h"

namespace platform {
class Profile;
}

struct SoundSettings {
    int Sound = 0, WaveCalc = 0, WaveBit = 8, WaveSample = 8000;
    double WaveAmp = 50, WaveFreq = 1000, WaveRotSc = 300, WaveAngSc = 40;
};

// The sampling rates the sound dialog offers, samples per second, ending with 0.
inline constexpr int kWaveRates[7] = {8000, 11025, 16000, 22050, 32000, 44100, 0};

// Reads and writes the sound keys of section Option, in the order
// Sound, WaveCalc, WaveBit, WaveSample, WaveAmp, WaveFreq, WaveRotSc, WaveAngSc. A WaveBit
// other than 8 or 16 and a WaveSample not in kWaveRates are read as the defaults.
void LoadSoundSettings(platform::Profile& profile, SoundSettings& s);
void SaveSoundSettings(platform::Profile& profile, const SoundSettings& s);

double PitchFactor(const SoundSettings& s, double pressure);

// A revolution of tone holds at most this many bytes. A slower cam or a higher rate than
// fits (at 44100 samples per second and 16 bits, below about 0.08 rpm) has none.
inline constexpr std::size_t kMaxRevolutionBytes = std::size_t{64} << 20;

// Bytes of one revolution at `speed` (degrees per second): RoundInt(WaveSample x 360 /
// speed) samples of WaveBit / 8 bytes; 0 when there is none to make (a speed or rate not
// above 0, a WaveBit below 8, more than kMaxRevolutionBytes).
std::size_t RevolutionBytes(const SoundSettings& s, double speed);

// Whether the model has a tone to render: a displacement table and two profile rows.
bool HasToneProfile(const CLobrix& model);
// Fills `bytes` bytes (bytes / (WaveBit / 8) samples) with one revolution; reads and
// advances `phase`. A WaveBit other than 8 or 16, or a table of fewer than two rows,
// zero-fills the buffer and leaves `phase` as it was.
void RenderRevolution(const SoundSettings& s, double speed, const std::vector<ProfilePoint>& table,
                      double& phase, unsigned char* buffer, std::size_t bytes);
