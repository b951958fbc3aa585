// The SDL wave output on SDL's dummy and disk drivers: formats it opens, buffers played in
// order without a gap (captured byte for byte), completions on the worker that may queue
// again, reset and close returning every buffer, and a device that cannot be opened.
#include "platform/sdlwaveout.h"

#include "support/temp_dir.h"
#include "tests/sound/audio_support.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::WaveBuffer;
using platform::WaveOut;
using testsupport::DiskCapture;
using testsupport::DoneRecorder;

std::vector<unsigned char> Pattern(std::size_t n, unsigned seed) {
    std::vector<unsigned char> v(n);
    unsigned x = seed;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    return v;
}

std::string Str(const std::vector<unsigned char>& v) {
    return {v.begin(), v.end()};
}

// The capture must be silence, then exactly `played`, then silence.
void ExpectPlayedAlone(const std::string& capture, const std::string& played, char silence) {
    const std::size_t at = capture.find(played);
    ASSERT_NE(at, std::string::npos) << "the buffers were not played back to back";
    EXPECT_EQ(capture.substr(0, at), std::string(at, silence));
    const std::size_t end = at + played.size();
    EXPECT_EQ(capture.substr(end), std::string(capture.size() - end, silence));
}

TEST(WaveOut, OpensOnlyMono8And16BitAtAPositiveRate) {
    DoneRecorder rec;
    WaveOut out;
    EXPECT_FALSE(out.Open(12, 8000, rec.Handler()));
    EXPECT_FALSE(out.Open(24, 8000, rec.Handler()));
    EXPECT_FALSE(out.Open(8, 0, rec.Handler()));
    EXPECT_FALSE(out.Open(16, -44100, rec.Handler()));
    EXPECT_FALSE(out.IsOpen());
    WaveBuffer b;
    EXPECT_FALSE(out.Write(&b)); // closed
    EXPECT_TRUE(out.Open(8, 8000, rec.Handler()));
    EXPECT_TRUE(out.IsOpen());
    EXPECT_TRUE(out.Open(16, 44100, rec.Handler())); // reopening closes first
    EXPECT_TRUE(out.IsOpen());
    out.Close();
    EXPECT_FALSE(out.IsOpen());
}

// Only rates it can stop promptly: below 4000 or above 192 000 it does not open at all
// (at 1 Hz SDL's thread would sleep a minute per period, and Close wait for it); at the
// rates it takes, a stop in the middle of playing returns within one 100 ms tick.
TEST(WaveOut, OpensOnlyRatesItCanStopWithinATick) {
    using Clock = std::chrono::steady_clock;
    DoneRecorder rec;
    WaveOut out;
    for (int rate : {1, 10, 100, 3999, 192001, 1 << 30}) {
        const auto start = Clock::now();
        EXPECT_FALSE(out.Open(8, rate, rec.Handler())) << rate;
        EXPECT_FALSE(out.IsOpen()) << rate;
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100)) << rate;
    }
    const auto tone = Pattern(200000, 3);
    for (int rate : {4000, 8000, 48000, 192000}) {
        for (int bits : {8, 16}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits");
            WaveBuffer b{tone.data(), tone.size()};
            ASSERT_TRUE(out.Open(bits, rate, rec.Handler()));
            out.Write(&b);
            std::this_thread::sleep_for(std::chrono::milliseconds(30)); // well into playing
            const auto start = Clock::now();
            out.Close();
            EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
            EXPECT_FALSE(out.IsOpen());
        }
    }
}

TEST(WaveOut, NoDeviceLeavesNothingOpen) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    DoneRecorder rec;
    WaveOut out;
    EXPECT_FALSE(out.Open(8, 8000, rec.Handler()));
    EXPECT_FALSE(out.IsOpen());
    WaveBuffer b;
    EXPECT_FALSE(out.Write(&b));
    out.Reset();
    out.Close();
    EXPECT_TRUE(rec.Done().empty());
}

TEST(WaveOut, PlaysQueuedBuffersInOrderWithoutAGap) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "played.raw";
    const auto a = Pattern(700, 1), b = Pattern(1300, 2), c = Pattern(333, 3);
    WaveBuffer ha{a.data(), a.size()}, empty{a.data(), 0}, hb{b.data(), b.size()},
        hc{c.data(), c.size()};
    DoneRecorder rec;
    {
        DiskCapture capture(file);
        WaveOut out;
        ASSERT_TRUE(out.Open(8, 8000, rec.Handler()));
        for (WaveBuffer* h : {&ha, &empty, &hb, &hc})
            EXPECT_TRUE(out.Write(h));
        ASSERT_TRUE(rec.WaitFor(4));
        out.Close();
    }
    EXPECT_EQ(rec.Done(), (std::vector<WaveBuffer*>{&ha, &empty, &hb, &hc}));
    // The completions come on one thread of the output's own, not the caller's.
    const auto threads = rec.Threads();
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_TRUE(
        std::all_of(threads.begin(), threads.end(), [&](auto id) { return id == threads[0]; }));
    ExpectPlayedAlone(testsupport::ReadFile(file), Str(a) + Str(b) + Str(c), char(128));
}

TEST(WaveOut, SixteenBitSamplesPlayAsGiven) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "played16.raw";
    const auto a = Pattern(2000, 7); // 1000 signed little-endian samples
    WaveBuffer h{a.data(), a.size()};
    DoneRecorder rec;
    {
        DiskCapture capture(file);
        WaveOut out;
        ASSERT_TRUE(out.Open(16, 16000, rec.Handler()));
        out.Write(&h);
        ASSERT_TRUE(rec.WaitFor(1));
    }
    ExpectPlayedAlone(testsupport::ReadFile(file), Str(a), char(0));
}

TEST(WaveOut, CompletionMayQueueAgain) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "again.raw";
    const auto a = Pattern(400, 4), b = Pattern(500, 5);
    WaveBuffer ha{a.data(), a.size()}, hb{b.data(), b.size()};
    DoneRecorder rec;
    WaveOut* device = nullptr;
    int requeues = 0; // touched only on the worker
    rec.then = [&](WaveBuffer* h) {
        if (requeues < 3) {
            ++requeues;
            device->Write(h);
        }
    };
    {
        DiskCapture capture(file);
        WaveOut out;
        device = &out;
        ASSERT_TRUE(out.Open(8, 8000, rec.Handler()));
        out.Write(&ha);
        out.Write(&hb);
        ASSERT_TRUE(rec.WaitFor(5));
    }
    EXPECT_EQ(rec.Done(), (std::vector<WaveBuffer*>{&ha, &hb, &ha, &hb, &ha}));
    ExpectPlayedAlone(testsupport::ReadFile(file), Str(a) + Str(b) + Str(a) + Str(b) + Str(a),
                      char(128));
}

TEST(WaveOut, ResetReturnsEveryBufferAtOnceAndPlaysOnAfterwards) {
    const auto longer = Pattern(80000, 6); // ten seconds at 8000 samples per second
    const auto shortOne = Pattern(200, 8);
    WaveBuffer h1{longer.data(), longer.size()}, h2{longer.data(), longer.size()},
        h3{shortOne.data(), shortOne.size()};
    DoneRecorder rec;
    WaveOut out;
    ASSERT_TRUE(out.Open(8, 8000, rec.Handler()));
    out.Write(&h1);
    out.Write(&h2);
    const auto before = std::chrono::steady_clock::now();
    out.Reset();
    // Both were handed back before Reset returned, long before they could have played.
    EXPECT_EQ(rec.Done(), (std::vector<WaveBuffer*>{&h1, &h2}));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_TRUE(out.IsOpen());
    EXPECT_TRUE(out.Write(&h3));
    EXPECT_TRUE(rec.WaitFor(3));
    EXPECT_EQ(rec.Done().back(), &h3);
}

TEST(WaveOut, CloseAndDestructionReturnWhatIsQueued) {
    const auto longer = Pattern(80000, 9);
    WaveBuffer h1{longer.data(), longer.size()}, h2{longer.data(), longer.size()};
    DoneRecorder rec;
    {
        WaveOut out;
        ASSERT_TRUE(out.Open(8, 8000, rec.Handler()));
        out.Write(&h1);
        out.Close();
        EXPECT_EQ(rec.Done(), (std::vector<WaveBuffer*>{&h1}));
        EXPECT_FALSE(out.Write(&h1));
        ASSERT_TRUE(out.Open(16, 8000, rec.Handler()));
        out.Write(&h2);
    } // destroyed while playing
    EXPECT_EQ(rec.Done(), (std::vector<WaveBuffer*>{&h1, &h2}));
}

} // namespace
