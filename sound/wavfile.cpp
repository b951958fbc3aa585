// PCM WAV layout of one tone revolution, written byte by byte so the file is the same
// whatever the host's byte order.
#include "sound/wavfile.h"

#include "platform/archive.h"

#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Low byte first, taken by shifts and masks so the host's own order plays no part: 0x1234 is
// stored as 34 12.
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFFu);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFFu);
}

// Places each field at its fixed offset instead of copying the struct, whose memory layout follows
// the host.
std::array<unsigned char, 16> FormatBytes(const WavFormat& f) {
    std::array<unsigned char, 16> b{};
    Put16(&b[0], f.wFormatTag);
    Put16(&b[2], f.nChannels);
    Put32(&b[4], f.nSamplesPerSec);
    Put32(&b[8], f.nAvgBytesPerSec);
    Put16(&b[12], f.nBlockAlign);
    Put16(&b[14], f.wBitsPerSample);
    return b;
}

} // namespace

WavFormat MakeWavFormat(const SoundSettings& s) {
    WavFormat f;
    // For 16 bits at 44100 samples per second this leads to a block of 2 bytes and 88200 bytes per
    // second.
    const auto bits = static_cast<std::uint16_t>(static_cast<unsigned>(s.WaveBit) & 0xFFFFu);
    f.nSamplesPerSec = static_cast<std::uint32_t>(s.WaveSample);
    f.nBlockAlign = static_cast<std::uint16_t>(bits >> 3);
    f.nAvgBytesPerSec = static_cast<std::uint32_t>(f.nBlockAlign) * f.nSamplesPerSec;
    f.wBitsPerSample = bits;
    return f;
}

std::array<unsigned char, kWavHeaderSize> MakeWavHeader(const WavFormat& format,
                                                        std::uint32_t dataBytes) {
    std::array<unsigned char, kWavHeaderSize> h{};
    std::memcpy(&h[0], "RIFF", 4);
    // The size counts what follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples, so 8000 sample bytes give 8036.
    Put32(&h[4], dataBytes + 36u);
    std::memcpy(&h[8], "WAVE", 4);
    std::memcpy(&h[12], "fmt ", 4);
    Put32(&h[16], 16);
    const auto fmt = FormatBytes(format);
    std::memcpy(&h[20], fmt.data(), fmt.size());
    std::memcpy(&h[36], "data", 4);
    Put32(&h[40], dataBytes);
    return h;
}

bool WriteWavFile(platform::Archive& ar, const WavFormat& format, const unsigned char* samples,
                  std::size_t bytes) {
    // Keeps the sum with 36 in MakeWavHeader from wrapping; nothing has been written yet when this
    // refuses.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - 36u) return false;
    // Done before the header is made, so that its lengths agree with the absent samples.
    if (samples == nullptr) bytes = 0;
    const auto h = MakeWavHeader(format, static_cast<std::uint32_t>(bytes));
    bool ok = ar.Write(&h[0], 4);
    // The write stands left of && so that it still runs after an earlier one failed, while ok
    // stays false.
    ok = ar.Write(&h[4], 4) && ok;
    ok = ar.Write(&h[8], 4) && ok;
    ok = ar.Write(&h[12], 4) && ok;
    ok = ar.Write(&h[16], 4) && ok;
    ok = ar.Write(&h[20], 16) && ok;
    ok = ar.Write(&h[36], 4) && ok;
    ok = ar.Write(&h[40], 4) && ok;
    ok = ar.Write(samples, bytes) && ok;
    return ok;
}

bool WriteToneWav(platform::Archive& ar, const SoundSettings& s, const CLobrix& model) {
    const std::size_t bytes = HasToneProfile(model) ? RevolutionBytes(s, model.Speed) : 0;
    std::vector<unsigned char> samples;
    try {
        samples.resize(bytes);
    } catch (const std::bad_alloc&) {
        // Size 0 turns the export into a header alone.
        samples.clear();
    }
    // A local phase starts each export at 0, so equal inputs render the same samples.
    double phase = 0.0;
    RenderRevolution(s, model.Speed, model.Profile.ProfileTable, phase, samples.data(),
                     samples.size());
    return WriteWavFile(ar, MakeWavFormat(s), samples.empty() ? nullptr : samples.data(),
                        samples.size());
}
