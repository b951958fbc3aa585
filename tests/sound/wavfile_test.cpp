// The WAV file of one revolution: format record from the settings, the 44 header bytes
// as a reader sees them, the samples after them, and a write that fails.
#include "sound/wavfile.h"

#include "platform/archive.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string WriteAndRead(const testsupport::TempDir& dir, const WavFormat& f,
                         const std::vector<unsigned char>& samples, bool* ok = nullptr) {
    const std::string path = dir / "tone.wav";
    {
        platform::Archive ar(path, platform::Archive::Mode::Store);
        const bool written = WriteWavFile(ar, f, samples.data(), samples.size());
        const bool closed = ar.Close();
        if (ok) *ok = written && closed;
    }
    return testsupport::ReadFile(path);
}

struct HeaderCase {
    const char* name;
    int bits, rate;
    std::uint32_t length;             // L, bytes of one revolution
    std::uint32_t riffSize, avgBytes; // L + 36; rate x bits / 8
    std::uint16_t blockAlign;
};

class WavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeader, LayoutAndSamples) {
    const HeaderCase& c = GetParam();
    SoundSettings s;
    s.WaveBit = c.bits;
    s.WaveSample = c.rate;
    std::vector<unsigned char> samples(c.length);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<unsigned char>(i * 7);

    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    bool ok = false;
    const std::string b = WriteAndRead(dir, MakeWavFormat(s), samples, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(b.size(), 44u + c.length);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(b, 4), c.riffSize);
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(b.substr(12, 4), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1); // PCM
    EXPECT_EQ(U16(b, 22), 1); // mono
    EXPECT_EQ(U32(b, 24), static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(U32(b, 28), c.avgBytes);
    EXPECT_EQ(U16(b, 32), c.blockAlign);
    EXPECT_EQ(U16(b, 34), c.bits);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(U32(b, 40), c.length);
    EXPECT_EQ(b.substr(44), std::string(samples.begin(), samples.end()));
}

// 8 bits at 8000 and 10 rpm: N = 8000 x 360 / 60 = 48000 samples of one byte.
// 16 bits at 44100 and 50 rpm: N = 44100 x 360 / 300 = 52920 samples of two bytes.
const HeaderCase kHeaderCases[] = {
    {"Defaults10Rpm", 8, 8000, 48000, 48036, 8000, 1},
    {"Bits16Rate44100At50Rpm", 16, 44100, 105840, 105876, 88200, 2},
    {"EmptyData", 8, 8000, 0, 36, 8000, 1},
};
INSTANTIATE_TEST_SUITE_P(Wav, WavHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavHeader, FormatRecordFollowsTheSettingsAsStored) {
    // nBlockAlign is the low 16 bits of WaveBit shifted right by 3; nothing is refused.
    SoundSettings s;
    s.WaveBit = 12;
    s.WaveSample = 11025;
    WavFormat f = MakeWavFormat(s);
    EXPECT_EQ(f.nBlockAlign, 1);
    EXPECT_EQ(f.wBitsPerSample, 12);
    EXPECT_EQ(f.nAvgBytesPerSec, 11025u);
    EXPECT_EQ(f.cbSize, 0);
    s.WaveBit = 0;
    f = MakeWavFormat(s);
    EXPECT_EQ(f.nBlockAlign, 0);
    EXPECT_EQ(f.nAvgBytesPerSec, 0u);
}

TEST(WavHeader, HeaderBytesMatchTheFile) {
    SoundSettings s;
    const auto h = MakeWavHeader(MakeWavFormat(s), 48000);
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string b = WriteAndRead(dir, MakeWavFormat(s), std::vector<unsigned char>(48000));
    EXPECT_EQ(b.substr(0, 44), std::string(h.begin(), h.end()));
}

TEST(WavHeader, AFailedWriteIsReported) {
    // An archive that could not open its file refuses every write.
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    platform::Archive ar(dir / "missing/tone.wav", platform::Archive::Mode::Store);
    const std::vector<unsigned char> samples(100, 128);
    EXPECT_FALSE(WriteWavFile(ar, MakeWavFormat(SoundSettings{}), samples.data(), samples.size()));
}

} // namespace
