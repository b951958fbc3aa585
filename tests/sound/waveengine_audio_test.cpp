// The sound engine on SDL's dummy and disk drivers: when buffers are built and of what
// size and format, where playback starts for the cam's angle, what the device plays in
// which order (captured byte for byte), the refill with re-rendering, the stop, a missing
// device, and the WAV export with its stable copy during playback.
#include "sound/waveengine.h"

#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"
#include "tests/sound/audio_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

// A real cam: rise, dwell, return, dwell; its profile table has 180 rows.
CLobrix Cam(double speed) {
    CLobrix m;
    m.Speed = speed;
    m.LiftTable = {{90, 10, MotionLaw::Cycloid},
                   {180, 10, MotionLaw::SimpleHarmonic},
                   {270, 0, MotionLaw::Cycloid}};
    m.Compute();
    return m;
}

SoundSettings On() {
    SoundSettings s;
    s.Sound = 1;
    return s;
}

std::string Str(const Bytes& v, std::size_t from = 0) {
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.end()};
}

// Revolutions rendered one after the other from `phase`, as the engine's renderer makes
// them for its buffers.
std::vector<Bytes> Continue(const SoundSettings& s, const CLobrix& m, double phase, int count,
                            std::size_t length) {
    std::vector<Bytes> out;
    for (int i = 0; i < count; ++i) {
        Bytes b(length);
        RenderRevolution(s, m.Speed, m.Profile.ProfileTable, phase, b.data(), b.size());
        out.push_back(std::move(b));
    }
    return out;
}

std::string WriteWav(CWaveEngine& engine, const CLobrix& m, const SoundSettings& s,
                     const std::string& path, bool* ok = nullptr) {
    platform::Archive ar(path, platform::Archive::Mode::Store);
    const bool written = engine.WriteWav(ar, m, s);
    const bool closed = ar.Close();
    if (ok) *ok = written && closed;
    return testsupport::ReadFile(path);
}

std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// ---- Building ------------------------------------------------------------------------

TEST(WaveEngine, DefaultsAtTenRpmMakeTwoContinuousRevolutions) {
    SoundSettings s = On();
    CWaveEngine engine;
    const CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    ASSERT_TRUE(engine.HasBuffers());
    EXPECT_EQ(engine.Length(), 48000); // 8000 x 360 / 60 samples of one byte
    const WavFormat f = engine.Format();
    EXPECT_EQ(f.wFormatTag, 1);
    EXPECT_EQ(f.nChannels, 1);
    EXPECT_EQ(f.nSamplesPerSec, 8000u);
    EXPECT_EQ(f.nAvgBytesPerSec, 8000u);
    EXPECT_EQ(f.nBlockAlign, 1);
    EXPECT_EQ(f.wBitsPerSample, 8);
    EXPECT_EQ(f.cbSize, 0);
    // Buffer 0 from phase 0 (first sample at the zero level), buffer 1 continuing it.
    const auto expected = Continue(s, m, 0.0, 2, 48000);
    EXPECT_EQ(engine.CopyBuffer(0), expected[0]);
    EXPECT_EQ(engine.CopyBuffer(1), expected[1]);
    EXPECT_EQ(engine.CopyBuffer(0)[0], 128);
}

TEST(WaveEngine, SixteenBitsAt44100And50Rpm) {
    SoundSettings s = On();
    s.WaveBit = 16;
    s.WaveSample = 44100;
    CWaveEngine engine;
    engine.BuildWaveBuffers(Cam(300), s);
    EXPECT_EQ(engine.Length(), 105840); // 52920 samples
    EXPECT_EQ(engine.Format().nAvgBytesPerSec, 88200u);
    EXPECT_EQ(engine.Format().nBlockAlign, 2);
    // The longest revolution the display settings allow: 1 rpm, 2 646 000 samples.
    engine.BuildWaveBuffers(Cam(6), s);
    EXPECT_EQ(engine.Length(), 5292000);
}

TEST(WaveEngine, NothingBuiltWithSoundOffOrWithoutAProfile) {
    SoundSettings s;
    CWaveEngine engine;
    CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s); // Sound 0
    EXPECT_FALSE(engine.HasBuffers());
    EXPECT_FALSE(engine.OpenWave());

    s.Sound = 1;
    engine.BuildWaveBuffers(m, s);
    ASSERT_EQ(engine.Length(), 48000);
    // Tables too short: the buffers built before stay.
    CLobrix noLift = m;
    noLift.LiftTable.clear();
    noLift.Speed = 300;
    engine.BuildWaveBuffers(noLift, s);
    EXPECT_EQ(engine.Length(), 48000);
    CLobrix oneRow = m;
    oneRow.Profile.ProfileTable.resize(1);
    oneRow.Speed = 300;
    engine.BuildWaveBuffers(oneRow, s);
    EXPECT_EQ(engine.Length(), 48000);
}

struct NoBufferCase {
    const char* name;
    double speed;
    int bits, rate;
};

class WaveEngineNoBuffers : public ::testing::TestWithParam<NoBufferCase> {};

TEST_P(WaveEngineNoBuffers, EarlierBuffersGoAndNothingOpens) {
    const NoBufferCase& c = GetParam();
    SoundSettings s = On();
    CWaveEngine engine;
    CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    ASSERT_TRUE(engine.HasBuffers());
    s.WaveBit = c.bits;
    s.WaveSample = c.rate;
    m.Speed = c.speed;
    engine.BuildWaveBuffers(m, s);
    EXPECT_FALSE(engine.HasBuffers());
    EXPECT_EQ(engine.Length(), 0);
    EXPECT_FALSE(engine.OpenWave());
    EXPECT_FALSE(engine.IsOpen());
    engine.StartWave(m.Display.Theta, s);
    EXPECT_FALSE(engine.IsPlaying());
}

const NoBufferCase kNoBufferCases[] = {
    {"SpeedZero", 0, 8, 8000},
    {"SpeedNegative", -60, 8, 8000},
    {"SpeedNaN", std::numeric_limits<double>::quiet_NaN(), 8, 8000},
    {"SpeedInfinite", std::numeric_limits<double>::infinity(), 8, 8000},
    {"SpeedNegativeRateNegative", -60, 8, -8000},
    {"RateZero", 60, 8, 0},
    {"BitsZero", 60, 0, 8000},
    {"BitsBelowOneByte", 60, 7, 8000},
    {"BitsNegative", -60, -16, 8000},
    // More than 64 MiB a buffer: 0.06 rpm at 44100 and 16 bits; a huge rate.
    {"RevolutionTooLong", 0.36, 16, 44100},
    {"SpeedTiny", 1e-12, 8, 8000},
    {"RateHuge", 60, 16, 2000000000},
};
INSTANTIATE_TEST_SUITE_P(WaveEngine, WaveEngineNoBuffers, ::testing::ValuesIn(kNoBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveEngine, OtherWidthGivesSilentBuffersAndNoDevice) {
    // 12 bits from an edited profile: one byte a sample, rendered as nothing.
    SoundSettings s = On();
    s.WaveBit = 12;
    CWaveEngine engine;
    engine.BuildWaveBuffers(Cam(60), s);
    ASSERT_EQ(engine.Length(), 48000);
    EXPECT_EQ(engine.CopyBuffer(0), Bytes(48000, 0));
    EXPECT_FALSE(engine.OpenWave());
}

// ---- Starting ------------------------------------------------------------------------

struct StartCase {
    const char* name;
    int bits, rate;
    double speed, theta;
    std::size_t offset, firstLength, length;
};

class WaveEngineStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(WaveEngineStart, FirstBufferFromTheAngle) {
    const StartCase& c = GetParam();
    SoundSettings s = On();
    s.WaveBit = c.bits;
    s.WaveSample = c.rate;
    CWaveEngine engine;
    CLobrix m = Cam(c.speed);
    engine.BuildWaveBuffers(m, s);
    ASSERT_EQ(static_cast<std::size_t>(engine.Length()), c.length);
    ASSERT_TRUE(engine.OpenWave());
    m.Display.Theta = c.theta;
    engine.StartWave(m.Display.Theta, s);
    EXPECT_TRUE(engine.IsPlaying());
    const auto h0 = engine.Header(0), h1 = engine.Header(1);
    // A very short header 0 may already have played and been pointed at all of buffer 0;
    // the count, read after the header, tells.
    if (engine.Revolutions() == 0) {
        EXPECT_EQ(h0.buffer, 0);
        EXPECT_EQ(h0.offset, c.offset);
        EXPECT_EQ(h0.length, c.firstLength);
    } else {
        EXPECT_LT(c.firstLength, 100u);
        EXPECT_EQ(h0.offset, 0u);
        EXPECT_EQ(h0.length, c.length);
    }
    EXPECT_EQ(h1.buffer, 1);
    EXPECT_EQ(h1.offset, 0u);
    EXPECT_EQ(h1.length, c.length);
    engine.CloseWave();
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_EQ(engine.Header(0).buffer, -1);
}

// o = trunc(WaveSample x Theta / Speed) x WaveBit / 8.
const StartCase kStartCases[] = {
    {"Theta90Defaults", 8, 8000, 60, 90, 12000, 36000, 48000},
    // trunc(44100 x 45.5 / 60) = 33442 samples; 264600 samples a turn.
    {"Theta45_5Bits16Rate44100", 16, 44100, 60, 45.5, 66884, 462316, 529200},
    {"ThetaZero", 8, 8000, 60, 0, 0, 48000, 48000},
    {"ThetaAboveATurn", 8, 8000, 60, 450, 12000, 36000, 48000},
    {"ThetaNegative", 8, 8000, 60, -270, 12000, 36000, 48000},
    {"ThetaNaN", 8, 8000, 60, std::numeric_limits<double>::quiet_NaN(), 0, 48000, 48000},
    {"ThetaJustBelow360", 8, 8000, 60, 359.99999, 47999, 1, 48000},
};
INSTANTIATE_TEST_SUITE_P(WaveEngine, WaveEngineStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Playing -------------------------------------------------------------------------

// 600 rpm at 8000 samples per second: a revolution is 800 samples, a tenth of a second.
constexpr double kFast = 3600;

// Four revolutions of `m` played from its angle on the disk driver: the buffers as built,
// where the tone stood after building them, and every byte the device played.
struct Played {
    int length = 0;
    Bytes b0, b1;
    double phase = 0;
    bool fourRevolutions = false;
    bool revolutionDone = false;
    std::string bytes;
};

// With startAtOnce the tone is started right after the build, while the buffers may still
// be rendering (as an open with sound on does), and the buffers are read after the stop.
void PlayFour(SoundSettings& s, const CLobrix& m, Played& out, bool startAtOnce = false) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "played.raw";
    {
        testsupport::DiskCapture capture(file);
        CWaveEngine engine;
        engine.BuildWaveBuffers(m, s);
        out.length = engine.Length();
        if (!startAtOnce) {
            out.b0 = engine.CopyBuffer(0);
            out.b1 = engine.CopyBuffer(1);
            out.phase = engine.Phase(); // where buffer 1 ends
        }
        ASSERT_TRUE(engine.OpenWave());
        engine.StartWave(m.Display.Theta, s);
        out.fourRevolutions = engine.WaitRevolutions(4, 10s);
        out.revolutionDone = engine.RevolutionDone;
        engine.CloseWave();
        if (startAtOnce) {
            out.b0 = engine.CopyBuffer(0);
            out.b1 = engine.CopyBuffer(1);
        }
    }
    out.bytes = testsupport::ReadFile(file);
}

TEST(WaveEngine, PlaysFromTheAngleThenBothBuffersInTurn) {
    SoundSettings s = On();
    CLobrix m = Cam(kFast);
    m.Display.Theta = 90; // o = 8000 x 90 / 3600 = 200
    Played p;
    ASSERT_NO_FATAL_FAILURE(PlayFour(s, m, p));
    ASSERT_EQ(p.length, 800);
    ASSERT_TRUE(p.fourRevolutions);
    EXPECT_TRUE(p.revolutionDone);
    const std::string& played = p.bytes;
    const std::string expected = Str(p.b0, 200) + Str(p.b1) + Str(p.b0) + Str(p.b1);
    const std::size_t at = played.find(expected);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(played.substr(0, at), std::string(at, char(128))); // silence before the start
}

TEST(WaveEngine, EmptyFirstHeaderFinishesAtOnceAndGoesBehindTheSecond) {
    SoundSettings s = On();
    // 8000 x 360 / Speed = 800.4: N = 800, and at 359.9999 degrees trunc(800.39) = 800.
    CLobrix m = Cam(2880000 / 800.4);
    m.Display.Theta = 359.9999;
    Played p;
    ASSERT_NO_FATAL_FAILURE(PlayFour(s, m, p));
    ASSERT_EQ(p.length, 800);
    ASSERT_TRUE(p.fourRevolutions); // empty, b1, b0, b1
    const std::string& played = p.bytes;
    const std::size_t at = played.find(Str(p.b1) + Str(p.b0) + Str(p.b1));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(played.substr(0, at), std::string(at, char(128)));
}

// Started while the buffers are still being rendered, the device plays the very order it
// plays when they were ready first: from the angle, and an empty first header behind the
// second; the fine table makes the rendering take longest.
TEST(WaveEngine, StartedDuringTheRenderingPlaysTheSameOrder) {
    struct Case {
        double speed, theta;
        std::size_t skip; // bytes of buffer 0 before the angle
    } cases[] = {{kFast, 90, 200}, {2880000 / 800.4, 359.9999, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        SoundSettings s = On();
        CLobrix m = Cam(c.speed);
        m.CalcStep = CLobrix::MinCalcStep;
        m.Compute();
        m.Display.Theta = c.theta;
        Played p;
        ASSERT_NO_FATAL_FAILURE(PlayFour(s, m, p, true));
        ASSERT_EQ(p.length, 800);
        ASSERT_TRUE(p.fourRevolutions);
        const std::string expected = Str(p.b0, c.skip) + Str(p.b1) + Str(p.b0) + Str(p.b1);
        const std::size_t at = p.bytes.find(expected);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(p.bytes.substr(0, at), std::string(at, char(128)));
        EXPECT_EQ(p.b0, Continue(s, m, 0.0, 1, 800)[0]);
    }
}

TEST(WaveEngine, RecomputingEveryRevolutionContinuesTheTone) {
    SoundSettings s = On();
    s.WaveCalc = 1;
    CLobrix m = Cam(kFast);
    m.Display.Theta = 90;
    Played p;
    ASSERT_NO_FATAL_FAILURE(PlayFour(s, m, p));
    ASSERT_TRUE(p.fourRevolutions);
    // Each finished buffer is rendered afresh from where the tone stands: after the two
    // built revolutions the device plays one unbroken continuation.
    const auto next = Continue(s, m, p.phase, 2, 800);
    ASSERT_NE(next[0], p.b0); // the tone's cycles do not fit a turn exactly
    EXPECT_NE(p.bytes.find(Str(p.b0, 200) + Str(p.b1) + Str(next[0]) + Str(next[1])),
              std::string::npos);
}

// Read on this thread over and over while the worker re-renders every revolution (with no
// other call into the engine between the reads), the phase is always where one whole
// rendering ended: the build's second, or one of the re-renderings after it.
TEST(WaveEngine, ThePhaseReadDuringPlaybackIsWhereARenderingEnded) {
    SoundSettings s = On();
    s.WaveCalc = 1;
    const CLobrix m = Cam(kFast);
    std::vector<double> ends;
    double phase = 0.0;
    Bytes scratch(800);
    for (int i = 0; i < 400; ++i) { // far more revolutions than the six read below
        RenderRevolution(s, m.Speed, m.Profile.ProfileTable, phase, scratch.data(), scratch.size());
        ends.push_back(phase);
    }
    CWaveEngine engine;
    engine.BuildWaveBuffers(m, s);
    EXPECT_EQ(engine.Phase(), ends[1]);
    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    int revolutions = 0;
    long reads = 0, unknown = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (revolutions < 6 && std::chrono::steady_clock::now() < deadline) {
        const double now = engine.Phase();
        ++reads;
        if (std::find(ends.begin() + 1, ends.end(), now) == ends.end()) ++unknown;
        if (engine.RevolutionDone.exchange(false)) ++revolutions;
    }
    engine.CloseWave();
    EXPECT_EQ(revolutions, 6);
    EXPECT_EQ(unknown, 0) << "of " << reads << " reads";
}

TEST(WaveEngine, CloseStopsAtOnceAndIgnoresTheReturnedBuffers) {
    SoundSettings s = On();
    CWaveEngine engine;
    CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    // 359 degrees: header 0 holds 134 samples; then buffer 1 plays six seconds.
    m.Display.Theta = 359;
    ASSERT_TRUE(engine.OpenWave());
    const auto before = std::chrono::steady_clock::now();
    engine.StartWave(m.Display.Theta, s);
    ASSERT_TRUE(engine.WaitRevolutions(1, 5s));
    EXPECT_TRUE(engine.RevolutionDone);
    engine.RevolutionDone = false;
    engine.CloseWave();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    // Both queued buffers came back from the reset without counting as revolutions.
    EXPECT_EQ(engine.Revolutions(), 1u);
    EXPECT_FALSE(engine.RevolutionDone);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_TRUE(engine.HasBuffers());     // Ready again
    engine.StartWave(m.Display.Theta, s); // no device: nothing happens
    EXPECT_FALSE(engine.IsPlaying());
    // And it starts again from the new angle.
    m.Display.Theta = 90;
    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    EXPECT_EQ(engine.Header(0).offset, 12000u);
}

TEST(WaveEngine, RebuildAndFreeCloseAPlayingDevice) {
    SoundSettings s = On();
    CWaveEngine engine;
    CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    m.Speed = 300;
    engine.BuildWaveBuffers(m, s);
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(engine.Length(), 9600);
    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    engine.FreeWaveBuffers();
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_FALSE(engine.HasBuffers());
}

TEST(WaveEngine, DestroyedWhilePlaying) {
    SoundSettings s = On();
    s.WaveCalc = 1;
    const CLobrix m = Cam(kFast);
    auto engine = std::make_unique<CWaveEngine>();
    engine->BuildWaveBuffers(m, s);
    ASSERT_TRUE(engine->OpenWave());
    engine->StartWave(m.Display.Theta, s);
    ASSERT_TRUE(engine->WaitRevolutions(2, 10s));
    engine.reset();
}

TEST(WaveEngine, NoDeviceMeansSilenceAndNoFailure) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SoundSettings s = On();
    CWaveEngine engine;
    const CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    ASSERT_TRUE(engine.HasBuffers());
    EXPECT_FALSE(engine.OpenWave());
    EXPECT_FALSE(engine.IsOpen());
    engine.StartWave(m.Display.Theta, s);
    EXPECT_FALSE(engine.IsPlaying());
    engine.CloseWave();
    EXPECT_TRUE(engine.HasBuffers());
}

// ---- WAV export ----------------------------------------------------------------------

TEST(WaveEngine, ExportWithSoundOffBuildsOneRevolution) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s; // Sound 0
    CWaveEngine engine;
    const CLobrix m = Cam(60);
    bool ok = false;
    const std::string file = WriteWav(engine, m, s, dir / "tone.wav", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(file.size(), 48044u);
    EXPECT_EQ(U32(file, 4), 48036u);
    EXPECT_EQ(U32(file, 24), 8000u);
    EXPECT_EQ(U32(file, 40), 48000u);
    EXPECT_EQ(s.Sound, 0);            // untouched
    ASSERT_TRUE(engine.HasBuffers()); // and the buffers stay
    EXPECT_EQ(file.substr(44), Str(engine.CopyBuffer(0)));
    EXPECT_EQ(static_cast<unsigned char>(file[44]), 128);
}

// An export right after a build, while its rendering may still run, writes the finished
// tone of the cam it names: of that cam, or of another one it asks for meanwhile.
TEST(WaveEngine, ExportDuringTheRenderingWritesTheCamItNames) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s = On();
    s.WaveSample = 44100;
    CWaveEngine engine;
    CLobrix a = Cam(6); // 1 rpm: 60 s of tone, the longest rendering
    a.CalcStep = CLobrix::MinCalcStep;
    a.Compute();
    const CLobrix b = Cam(600);
    for (const CLobrix* named : {static_cast<const CLobrix*>(&a), &b}) {
        engine.BuildWaveBuffers(a, s);
        bool ok = false;
        const std::string file = WriteWav(engine, *named, s, dir / "tone.wav", &ok);
        EXPECT_TRUE(ok);
        const Bytes expected = Continue(s, *named, 0.0, 1, RevolutionBytes(s, named->Speed))[0];
        ASSERT_EQ(file.size(), 44 + expected.size());
        EXPECT_TRUE(file.substr(44) == Str(expected)) << "speed " << named->Speed;
    }
}

TEST(WaveEngine, ExportFollowsTheCamChangedWhileSoundWasOff) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s = On();
    CWaveEngine engine;
    CLobrix m = Cam(60);
    engine.BuildWaveBuffers(m, s);
    s.Sound = 0; // changes from here on rebuild nothing
    m.Speed = 300;
    s.WaveBit = 16;
    engine.BuildWaveBuffers(m, s);
    ASSERT_EQ(engine.Length(), 48000);
    const std::string file = WriteWav(engine, m, s, dir / "tone.wav");
    EXPECT_EQ(U32(file, 40), 19200u); // 9600 samples of two bytes at 50 rpm
    EXPECT_EQ(file.size(), 44u + 19200u);
    EXPECT_EQ(file[34], 16);
    EXPECT_EQ(s.Sound, 0);
}

TEST(WaveEngine, ExportWithoutARevolutionIsTheHeaderOfTheCurrentSettings) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s = On();
    s.WaveBit = 16;
    s.WaveSample = 44100;
    CWaveEngine engine;
    CLobrix m; // empty displacement table
    bool ok = false;
    std::string file = WriteWav(engine, m, s, dir / "empty.wav", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(file.size(), 44u);
    EXPECT_EQ(U32(file, 4), 36u);
    EXPECT_EQ(U32(file, 24), 44100u);
    EXPECT_EQ(U32(file, 28), 88200u);
    EXPECT_EQ(U32(file, 40), 0u);

    // Buffers of an earlier cam are not passed off as this one's.
    engine.BuildWaveBuffers(Cam(60), s);
    ASSERT_TRUE(engine.HasBuffers());
    file = WriteWav(engine, m, s, dir / "empty2.wav");
    EXPECT_EQ(file.size(), 44u);

    // A width of 0 makes no buffers either.
    s.WaveBit = 0;
    file = WriteWav(engine, Cam(60), s, dir / "zero.wav");
    ASSERT_EQ(file.size(), 44u);
    EXPECT_EQ(file[34], 0);
}

TEST(WaveEngine, ExportAfterRecomputingKeepsTheLastRendering) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s = On();
    s.WaveCalc = 1;
    CWaveEngine engine;
    const CLobrix m = Cam(kFast);
    engine.BuildWaveBuffers(m, s);
    const Bytes first = engine.CopyBuffer(0);
    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    ASSERT_TRUE(engine.WaitRevolutions(2, 10s));
    engine.CloseWave();
    const Bytes last = engine.CopyBuffer(0);
    ASSERT_NE(last, first);
    const std::string file = WriteWav(engine, m, s, dir / "tone.wav");
    EXPECT_EQ(file.substr(44), Str(last));
}

TEST(WaveEngine, ExportDuringPlaybackWritesOneWholeRendering) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    SoundSettings s = On();
    s.WaveCalc = 1;
    CWaveEngine engine;
    const CLobrix m = Cam(kFast);
    engine.BuildWaveBuffers(m, s);
    // Buffer 0 holds the built revolution, then every second one rendered after buffer 1.
    std::vector<Bytes> renderings = {engine.CopyBuffer(0)};
    const auto later = Continue(s, m, engine.Phase(), 80, 800);
    for (std::size_t i = 0; i < later.size(); i += 2)
        renderings.push_back(later[i]);

    ASSERT_TRUE(engine.OpenWave());
    engine.StartWave(m.Display.Theta, s);
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(engine.WaitRevolutions(static_cast<std::uint64_t>(k + 1), 10s));
        const std::string file =
            WriteWav(engine, m, s, dir / ("tone" + std::to_string(k) + ".wav"));
        ASSERT_EQ(file.size(), 844u);
        bool known = false;
        for (const Bytes& r : renderings)
            known = known || file.substr(44) == Str(r);
        EXPECT_TRUE(known) << "export " << k << " is no single rendering";
    }
    engine.CloseWave();
}

} // namespace
