// The tone renderer as a plain function: exact samples of hand-derived sine patterns,
// pitch against speed and pressure angle, amplitude and format limits, the row changes
// and the continuation from one rendering to the next, and settings that make no sense.
#include "sound/tone.h"

#include "platform/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Rows every `step` degrees from 0 below 360, the pressure angle given by `pressure`.
template <class F> std::vector<ProfilePoint> Table(double step, F pressure) {
    std::vector<ProfilePoint> t;
    const int n = static_cast<int>(std::lround(360.0 / step));
    for (int k = 0; k < n; ++k) {
        const double theta = k * step;
        t.push_back({theta, 0, 0, 0, 0, 0, pressure(k, theta)});
    }
    return t;
}

std::vector<ProfilePoint> Flat(double pressure, double step = 2.0) {
    return Table(step, [=](int, double) { return pressure; });
}

SoundSettings Defaults() {
    return SoundSettings{};
}

SoundSettings Bits16() {
    SoundSettings s;
    s.WaveBit = 16;
    return s;
}

std::vector<int> Render8(const SoundSettings& s, double speed,
                         const std::vector<ProfilePoint>& table, double& phase, std::size_t n) {
    std::vector<unsigned char> b(n);
    RenderRevolution(s, speed, table, phase, b.data(), b.size());
    return {b.begin(), b.end()};
}

std::vector<int> Render16(const SoundSettings& s, double speed,
                          const std::vector<ProfilePoint>& table, double& phase, std::size_t n) {
    std::vector<unsigned char> b(2 * n);
    RenderRevolution(s, speed, table, phase, b.data(), b.size());
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)));
    return v;
}

std::vector<int> Slice(const std::vector<int>& v, std::size_t from, std::size_t count) {
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Hz between samples [from, to) of 8-bit samples, from the first and the last rising
// crossing of the zero level 128 (interpolated) and the whole cycles between them.
double MeasureHz(const std::vector<int>& x, std::size_t from, std::size_t to, double rate) {
    double first = -1, last = -1;
    int cycles = -1;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double a = x[i - 1] - 128.0, b = x[i] - 128.0;
        if (a < 0 && b >= 0) {
            const double pos = static_cast<double>(i - 1) + (-a) / (b - a);
            if (first < 0) first = pos;
            last = pos;
            ++cycles;
        }
    }
    return cycles > 0 ? cycles * rate / (last - first) : 0.0;
}

// One cycle of a 1000 Hz tone at 8000 samples per second is eight samples pi/4 apart:
// 128 + 64 sin(k pi/4), rounded half away from zero (64 sin(pi/4) = 45.25).
const std::vector<int> kKHz8 = {128, 173, 192, 173, 128, 83, 64, 83};

// ---- Pitch ---------------------------------------------------------------------------

TEST(PitchFactor, OctavePerWaveAngScDegrees) {
    const SoundSettings s = Defaults(); // WaveAngSc 40
    EXPECT_DOUBLE_EQ(PitchFactor(s, 0), 1.0);
    EXPECT_DOUBLE_EQ(PitchFactor(s, 40), 0.5);
    EXPECT_DOUBLE_EQ(PitchFactor(s, -40), 2.0);
    EXPECT_DOUBLE_EQ(PitchFactor(s, 80), 0.25);
    EXPECT_NEAR(PitchFactor(s, 20), 0.7071067811865476, 1e-15);
}

struct PitchCase {
    const char* name;
    double speed;            // degrees per second
    double pressure;         // degrees, the same on every row
    double hz;               // 1000 x 2^log10(speed / 300) x 2^(-pressure / 40), at most 3500
    double tolerance = 0.01; // near the cap a cycle is 2.3 samples: crossings are coarse
};

class TonePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(TonePitch, FrequencyFollowsSpeedAndPressure) {
    const PitchCase& c = GetParam();
    double phase = 0;
    const auto x = Render8(Defaults(), c.speed, Flat(c.pressure), phase, 48000);
    EXPECT_NEAR(MeasureHz(x, 0, x.size(), 8000), c.hz, c.tolerance);
}

// K = 2^log10(0.2) = 0.616012 at 10 rpm, 2^log10(4) = 1.517882 at 200 rpm.
const PitchCase kPitchCases[] = {
    {"TenRpmLevel", 60, 0, 616.0118},
    {"TenRpmPlus40", 60, 40, 308.0059},
    {"TenRpmMinus40", 60, -40, 1232.0237},
    {"FiftyRpmIsWaveFreq", 300, 0, 1000.0},
    {"TwoHundredRpm", 1200, 0, 1517.8824},
    {"TwoHundredRpmMinus60Capped", 1200, -60, 3500.0, 0.05}, // would be 4293.22
};
INSTANTIATE_TEST_SUITE_P(Tone, TonePitch, ::testing::ValuesIn(kPitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tone, DefaultsAtTenRpmSwingBetween64And192) {
    // A real pitch sweep: the pressure angle goes from -40 to +40 over the turn.
    const auto table = Table(2.0, [](int, double th) { return 40 * std::sin(th * kPi / 180); });
    double phase = 0;
    const auto x = Render8(Defaults(), 60, table, phase, 48000);
    int lo = 255, hi = 0;
    for (int v : x) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 64);
    EXPECT_EQ(hi, 192);
    EXPECT_EQ(x[0], 128);
}

TEST(Tone, FiftyRpmIsEightSamplesPerCycle) {
    double phase = 0;
    const auto x = Render8(Defaults(), 300, Flat(0), phase, 9600);
    EXPECT_EQ(Slice(x, 0, 8), kKHz8);
    EXPECT_EQ(Slice(x, 8, 8), kKHz8);
    EXPECT_EQ(Slice(x, 4000, 8), kKHz8); // after many row changes
    EXPECT_EQ(Slice(x, 9592, 8), kKHz8);
}

TEST(Tone, SixteenBitSamplesAreSignedLittleEndian) {
    double phase = 0;
    std::vector<unsigned char> b(16);
    RenderRevolution(Bits16(), 300, Flat(0), phase, b.data(), b.size());
    // 16384 sin(k pi/4): 0, 11585 (0x2D41), 16384 (0x4000), 11585, 0, -11585 (0xD2BF),
    // -16384 (0xC000), -11585.
    const std::vector<unsigned char> expected = {0x00, 0x00, 0x41, 0x2D, 0x00, 0x40, 0x41, 0x2D,
                                                 0x00, 0x00, 0xBF, 0xD2, 0x00, 0xC0, 0xBF, 0xD2};
    EXPECT_EQ(b, expected);
}

TEST(Tone, CapHoldsFromTheFirstRow) {
    // 200 rpm at -60 degrees asks for 4293 Hz; held at 7/16 of 8000, that is 7pi/8 per
    // sample. The first row change comes at 90 degrees, sample 600: these samples all
    // run at the first row's frequency.
    const std::vector<ProfilePoint> table = {{0, 0, 0, 0, 0, 0, -60}, {180, 0, 0, 0, 0, 0, -60}};
    double phase = 0;
    const auto x = Render8(Defaults(), 1200, table, phase, 9);
    // 128 + 64 sin(7k pi/8): sin(pi/8) = 0.382683, sin(3pi/8) = 0.923880.
    EXPECT_EQ(x, (std::vector<int>{128, 152, 83, 187, 64, 187, 83, 152, 128}));
}

// ---- Amplitude -----------------------------------------------------------------------

struct AmpCase {
    const char* name;
    int bits;
    double amp;
    int s1, s2, s6; // samples 1, 2 and 6 of a 1000 Hz tone: sin = 0.7071, 1, -1
};

class ToneAmplitude : public ::testing::TestWithParam<AmpCase> {};

TEST_P(ToneAmplitude, PeakAndLimits) {
    const AmpCase& c = GetParam();
    SoundSettings s;
    s.WaveBit = c.bits;
    s.WaveAmp = c.amp;
    double phase = 0;
    const auto x =
        c.bits == 8 ? Render8(s, 300, Flat(0), phase, 8) : Render16(s, 300, Flat(0), phase, 8);
    EXPECT_EQ(x[1], c.s1);
    EXPECT_EQ(x[2], c.s2);
    EXPECT_EQ(x[6], c.s6);
}

// A = H x WaveAmp / 100 below 100 % in magnitude, else H - 1 (H = 128 or 32768).
const AmpCase kAmpCases[] = {
    {"Half8", 8, 50, 173, 192, 64},
    {"Full8", 8, 100, 218, 255, 1},
    {"MinusFull8IsNotInverted", 8, -100, 218, 255, 1},
    {"Above8", 8, 150, 218, 255, 1},
    {"AlmostFull8Limited", 8, 99.9, 218, 255, 0}, // 255.87 held at 255, 0.128 -> 0
    {"Zero8", 8, 0, 128, 128, 128},
    {"MinusHalf8Inverted", 8, -50, 83, 64, 192},
    {"Half16", 16, 50, 11585, 16384, -16384},
    {"Full16", 16, 100, 23170, 32767, -32767},
    {"MinusFull16", 16, -100, 23170, 32767, -32767},
    {"AlmostFull16", 16, 99.9, 23147, 32735, -32735}, // A = 32735.23
    {"Zero16", 16, 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Tone, ToneAmplitude, ::testing::ValuesIn(kAmpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rows ----------------------------------------------------------------------------

TEST(Tone, RowChangeAtTheMidpointWithoutAJump) {
    // Rows every 10 degrees: pressure 0 below 180, 40 from there (1000 Hz, then 500 Hz,
    // pi/8 per sample). At 50 rpm a sample turns the cam 0.0375 degrees: the midpoint 175
    // between rows 170 and 180 is reached at sample 4667 (174.975 before it), which still
    // sounds at pi/4 steps (4667 = 3 mod 8: 3pi/4); from 4668 the phase grows by pi/8.
    const auto table = Table(10.0, [](int, double th) { return th < 180 ? 0.0 : 40.0; });
    double phase = 0;
    const auto x = Render8(Defaults(), 300, table, phase, 9600);
    EXPECT_EQ(Slice(x, 4664, 10),
              (std::vector<int>{128, 173, 192, 173, 152, 128, 104, 83, 69, 64}));
    EXPECT_NEAR(MeasureHz(x, 100, 4600, 8000), 1000.0, 0.05);
    EXPECT_NEAR(MeasureHz(x, 4700, 9000, 8000), 500.0, 0.05);
}

TEST(Tone, RowsCloserThanOneSampleAreSkippedToTheCamAngle) {
    // Rows every 0.01 degrees, pressure 40 from row 9000 (90 degrees) on. A sample turns
    // the cam 0.0375 degrees, so several rows pass per sample; the cam reaches 90 degrees
    // at sample 2400, which makes row 9000 current there (its midpoint 90.005 is still
    // ahead of the cam): 1000 Hz up to that sample, pi/8 steps from it on.
    const auto table = Table(0.01, [](int k, double) { return k < 9000 ? 0.0 : 40.0; });
    double phase = 0;
    const auto x = Render8(Defaults(), 300, table, phase, 9600);
    EXPECT_EQ(Slice(x, 2392, 8), kKHz8);
    EXPECT_EQ(Slice(x, 2400, 5), (std::vector<int>{128, 152, 173, 187, 192}));
    EXPECT_NEAR(MeasureHz(x, 2500, 9500, 8000), 500.0, 0.05);
}

TEST(Tone, LastRowWrapsToTheFirstBeforeTheTurnEnds) {
    // Rows every 10 degrees, all at 40 but row 0 at 0. The midpoint between row 350 and
    // row 0 (taken as 360) is 355 degrees: the last 5 degrees sound at 1000 Hz again.
    const auto table = Table(10.0, [](int k, double) { return k == 0 ? 0.0 : 40.0; });
    double phase = 0;
    const auto x = Render8(Defaults(), 300, table, phase, 9600);
    EXPECT_NEAR(MeasureHz(x, 200, 9300, 8000), 500.0, 0.05);
    // Samples 9467 (355.01 degrees) to 9599 at pi/4 steps: 16 whole cycles from 9470.
    EXPECT_NEAR(MeasureHz(x, 9470, 9600, 8000), 1000.0, 0.5);
}

TEST(Tone, AtTheFinestStepThePitchFollowsTheCamOverTheWholeTurn) {
    // The cycloid roller cam at 0.01 degrees, 60 rpm, 8000 samples per second: one turn is
    // 8000 samples. In every 0.05 s window the pitch counted from zero crossings must be
    // the pitch the pressure angle asks for at that time, 1000 Hz * 2^log10(360/300)
    // * 2^(-psi/40), averaged over the window: rise, dwell, return and the dwell at the end.
    CLobrix cam;
    platform::Archive ar(std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt",
                         platform::Archive::Mode::Load);
    ASSERT_TRUE(cam.ReadText(ar));
    cam.CalcStep = 0.01;
    cam.Compute();
    ASSERT_GT(cam.Profile.ProfileTable.size(), 35000u);
    const double speed = 360.0; // degrees per second
    const double rate = 8000;
    double phase = 0;
    const auto x = Render8(Defaults(), speed, cam.Profile.ProfileTable, phase, 8000);

    // The pressure angle at a cam angle: the profile row at or just before it.
    auto pressureAt = [&](double angle) {
        std::size_t i = 0;
        while (i + 1 < cam.Profile.ProfileTable.size() &&
               cam.Profile.ProfileTable[i + 1].Theta <= angle)
            ++i;
        return cam.Profile.ProfileTable[i].Pressure;
    };
    const double base = 1000.0 * std::pow(2.0, std::log10(speed / 300.0));
    double lowest = 1e9, highest = 0;
    for (std::size_t from = 0; from + 400 <= x.size(); from += 400) {
        double sum = 0;
        for (std::size_t i = from; i < from + 400; ++i)
            sum += base * std::pow(2.0, -pressureAt(static_cast<double>(i) / rate * speed) / 40.0);
        const double expected = sum / 400.0;
        EXPECT_NEAR(MeasureHz(x, from, from + 400, rate), expected, 0.03 * expected)
            << "window from " << from / rate << " s";
        lowest = std::min(lowest, expected);
        highest = std::max(highest, expected);
    }
    // The turn has a falling pitch (rise) and a rising one (return) to follow.
    EXPECT_LT(lowest, 0.9 * base);
    EXPECT_GT(highest, 1.05 * base);
}

// ---- Continuation --------------------------------------------------------------------

TEST(Tone, SecondRenderingContinuesTheWave) {
    double phase = 0;
    const auto a = Render8(Defaults(), 300, Flat(0), phase, 5);
    // After five samples at pi/4 the phase is 5pi/4, reported as -3pi/4.
    EXPECT_NEAR(phase, -3 * kPi / 4, 1e-12);
    const auto b = Render8(Defaults(), 300, Flat(0), phase, 5);
    EXPECT_EQ(a, (std::vector<int>{128, 173, 192, 173, 128}));
    EXPECT_EQ(b, (std::vector<int>{83, 64, 83, 128, 173}));
}

TEST(Tone, SecondRenderingStartsOneStepAfterTheLastSample) {
    // Pressure 40 from 180 degrees: the first rendering stops after 9000 samples, at 337.5
    // degrees, while sounding 500 Hz (pi/8 per sample); the next starts again from row 0
    // at 1000 Hz (pi/4 per sample) with the phase one step after its last sample.
    const auto table = Table(10.0, [](int k, double) { return k < 18 ? 0.0 : 40.0; });
    auto s = Bits16();
    s.WaveAmp = 100; // A = 32767: samples resolve the phase finely
    double phase = 0;
    const auto a = Render16(s, 300, table, phase, 9000);
    const double p = phase;
    EXPECT_NEAR(a.back(), 32767 * std::sin(p - kPi / 8), 1.0);
    const auto b = Render16(s, 300, table, phase, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(b[i], 32767 * std::sin(p + i * kPi / 4), 1.0) << i;
}

// ---- What renders nothing, and settings that make no sense ----------------------------

TEST(Tone, NothingWithoutTwoRowsOrWithAnotherWidth) {
    struct Case {
        const char* name;
        int bits;
        std::size_t rows;
    } cases[] = {{"NoRows", 8, 0},        {"OneRow", 8, 1},     {"OneRow16", 16, 1},
                 {"TwelveBits", 12, 180}, {"ZeroBits", 0, 180}, {"TwentyFour", 24, 180}};
    for (const Case& c : cases) {
        SoundSettings s;
        s.WaveBit = c.bits;
        auto table = Flat(0);
        table.resize(c.rows);
        double phase = 0.25;
        std::vector<unsigned char> b(64, 0xAA);
        RenderRevolution(s, 60, table, phase, b.data(), b.size());
        EXPECT_EQ(b, std::vector<unsigned char>(64, 0)) << c.name;
        EXPECT_EQ(phase, 0.25) << c.name;
    }
}

TEST(Tone, NotANumberGivesSampleZeroAndKeepsThePhaseNaN) {
    SoundSettings s;
    s.WaveAngSc = 0; // -0 / 0 at pressure 0
    double phase = 0;
    auto x = Render8(s, 60, Flat(0), phase, 100);
    EXPECT_EQ(x, std::vector<int>(100, 0));
    EXPECT_TRUE(std::isnan(phase));
    s.WaveBit = 16;
    phase = 0;
    EXPECT_EQ(Render16(s, 60, Flat(0), phase, 100), std::vector<int>(100, 0));
    // A negative speed has no logarithm.
    phase = 0;
    EXPECT_EQ(Render8(Defaults(), -60, Flat(0), phase, 100), std::vector<int>(100, 0));
}

TEST(Tone, WaveRotScZeroMakesAnInfiniteBasePitchHeldAtTheCap) {
    SoundSettings s;
    s.WaveRotSc = 0;
    double phase = 0;
    const auto x = Render8(s, 60, Flat(0), phase, 9);
    EXPECT_EQ(x, (std::vector<int>{128, 152, 83, 187, 64, 187, 83, 152, 128}));
}

TEST(Tone, AnySettingsStayInsideTheBuffer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0, -1, 1e-300, 1e300, -1e300, nan, inf, -inf, 50};
    const int rates[] = {8000, 0, -8000, 1, 2147483647};
    auto table = Flat(10);
    table[5].Theta = nan;
    table[9].Pressure = inf;
    for (int bits : {8, 16}) {
        for (int rate : rates) {
            for (double v : values) {
                SoundSettings s;
                s.WaveBit = bits;
                s.WaveSample = rate;
                s.WaveAmp = s.WaveFreq = s.WaveRotSc = s.WaveAngSc = v;
                for (double speed : {v, 60.0}) {
                    double phase = v;
                    std::vector<unsigned char> b(403, 0x5A);
                    RenderRevolution(s, speed, table, phase, b.data(), 400);
                    EXPECT_EQ(b[400], 0x5A);
                    EXPECT_EQ(b[401], 0x5A);
                    EXPECT_EQ(b[402], 0x5A);
                }
            }
        }
    }
}

TEST(Tone, FillsExactlyTheSamplesOfTheBuffer) {
    // 16 bits, an odd byte count: 9600 samples of the 1000 Hz tone and one spare byte.
    double phase = 0;
    std::vector<unsigned char> b(19203, 0x5A);
    RenderRevolution(Bits16(), 300, Flat(0), phase, b.data(), 19201);
    EXPECT_EQ(b[19198], 0xBF); // sample 9599 = 7 mod 8: -11585 = 0xD2BF
    EXPECT_EQ(b[19199], 0xD2);
    EXPECT_EQ(b[19200], 0);    // the spare byte belongs to no sample
    EXPECT_EQ(b[19201], 0x5A); // past the end: untouched
}

// ---- Bytes at the default step --------------------------------------------------------

// FNV-1a over the bytes of a rendering: a fingerprint to compare runs by.
std::uint64_t Fingerprint(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// The fingerprint of two turns of an example cam (at its own step, or at `step` when above
// 0): the second turn starts from the phase the first left.
std::uint64_t TwoTurns(const char* file, double step, int bits, int rate, double rpm) {
    CLobrix cam;
    platform::Archive ar(std::string(LOBRIX_SOURCE_DIR) + "/examples/" + file,
                         platform::Archive::Mode::Load);
    if (!cam.ReadText(ar)) return 0;
    if (step > 0) cam.CalcStep = step;
    cam.Compute();
    SoundSettings s;
    s.WaveBit = bits;
    s.WaveSample = rate;
    const double speed = rpm * 6.0;
    const auto samples = static_cast<std::size_t>(std::lround(rate * 360.0 / speed));
    std::vector<unsigned char> b(samples * static_cast<std::size_t>(bits / 8));
    double phase = 0;
    RenderRevolution(s, speed, cam.Profile.ProfileTable, phase, b.data(), b.size());
    std::vector<unsigned char> second(b.size());
    RenderRevolution(s, speed, cam.Profile.ProfileTable, phase, second.data(), second.size());
    b.insert(b.end(), second.begin(), second.end());
    return Fingerprint(b);
}

TEST(Tone, DefaultStepRenderingsKeepTheirBytes) {
    // The example cams at the default 2-degree step never pass more than one row per
    // sample, so their tone must stay byte for byte what it was before rows could be
    // skipped. The fingerprints were taken from the renderer as it was then.
    struct Case {
        const char* file;
        int bits, rate;
        double rpm;
        std::uint64_t fingerprint;
    } cases[] = {
        {"cycloid-roller.txt", 8, 8000, 60, 4373805995493633157ull},
        {"cycloid-roller.txt", 16, 44100, 200, 16063667132886922268ull},
        {"flat-faced-harmonic.txt", 8, 22050, 10, 17824490001147011174ull},
        {"flat-faced-harmonic.txt", 16, 8000, 200, 12392786917524794321ull},
        {"knife-edge-offset-ccw.txt", 8, 11025, 200, 5628884804125395945ull},
        {"knife-edge-offset-ccw.txt", 16, 22050, 60, 4424072320687617434ull},
        {"all-seven-laws.txt", 8, 44100, 200, 3932225343727581332ull},
        {"all-seven-laws.txt", 16, 8000, 10, 8391513248421929275ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoTurns(c.file, 0.0, c.bits, c.rate, c.rpm), c.fingerprint)
            << c.file << " " << c.bits << " bits " << c.rate << " Hz " << c.rpm << " rpm";
}

TEST(Tone, FineStepRenderingsKeepTheirBytes) {
    // Fine tables pass several rows per sample; both formats, the four rates and speeds
    // from 1 to 200 rpm. The fingerprints were taken from the renderer before its sample
    // loop was reworked for speed: the bytes must not change with it.
    struct Case {
        const char* file;
        double step;
        int bits, rate;
        double rpm;
        std::uint64_t fingerprint;
    } cases[] = {
        {"all-seven-laws.txt", 0.01, 8, 44100, 1, 15702374493297482313ull},          // 36000 rows
        {"all-seven-laws.txt", 0.01, 16, 44100, 1, 16399237939155512100ull},         // 36000 rows
        {"cycloid-roller.txt", 0.01, 16, 8000, 10, 4634748465331906823ull},          // 36000 rows
        {"cycloid-roller.txt", 0.1, 8, 22050, 60, 13872095477518477282ull},          // 3600 rows
        {"flat-faced-harmonic.txt", 0.05, 16, 11025, 200, 16711256163197419360ull},  // 7200 rows
        {"flat-faced-harmonic.txt", 0.5, 8, 8000, 1, 3645277164948747494ull},        // 720 rows
        {"knife-edge-offset-ccw.txt", 0.01, 8, 22050, 200, 16688159339630135010ull}, // 36000 rows
        {"knife-edge-offset-ccw.txt", 0.2, 16, 44100, 10, 12452947059754767099ull},  // 1800 rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoTurns(c.file, c.step, c.bits, c.rate, c.rpm), c.fingerprint)
            << c.file << " step " << c.step << ", " << c.bits << " bits " << c.rate << " Hz "
            << c.rpm << " rpm";
}

} // namespace
