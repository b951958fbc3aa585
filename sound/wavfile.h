// The PCM WAV file of one tone revolution: the wave format record, the 44-byte RIFF
// header, and the writer of header and samples to an archive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sound/tone.h"

namespace platform {
class Archive;
}

// The wave format record of the tone buffers (mono PCM); the file holds its first 16
// bytes, everything but cbSize.
struct WavFormat {
    std::uint16_t wFormatTag = 1; // PCM
    std::uint16_t nChannels = 1;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};

// The record for WaveSample and WaveBit: nBlockAlign is the low 16 bits of WaveBit
// shifted right by 3, nAvgBytesPerSec is nBlockAlign x WaveSample (32-bit arithmetic).
WavFormat MakeWavFormat(const SoundSettings& s);

inline constexpr std::size_t kWavHeaderSize = 44;

// The header for `dataBytes` bytes of samples, little-endian throughout.
std::array<unsigned char, kWavHeaderSize> MakeWavHeader(const WavFormat& format,
                                                        std::uint32_t dataBytes);

// Writes header and samples in nine writes ("RIFF", size, "WAVE", "fmt ", 16, the 16
// bytes of format data, "data", length, the samples). False when any write failed or
// the samples do not fit a RIFF size field.
bool WriteWavFile(platform::Archive& ar, const WavFormat& format, const unsigned char* samples,
                  std::size_t bytes);

// The WAV export of a tone rendered afresh, as the document's sound engine builds its
// first buffer: one revolution of the model's profile at its Speed from phase 0, or, when
// the model has none (no profile, a revolution of no bytes or above kMaxRevolutionBytes,
// no memory for it), the header alone describing `s`. False when a write failed.
bool WriteToneWav(platform::Archive& ar, const SoundSettings& s, const CLobrix& model);
