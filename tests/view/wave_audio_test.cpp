// The animation with the real wave output (SDL's dummy driver): Start opens and queues
// the tone only with sound on, Stop closes it, and the end of a revolution of tone pulls
// a drifted picture back to 0 on the next tick.
#include "app/app_fixture.h"
#include "platform/clock.h"
#include "tests/sound/audio_support.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using enum MotionLaw;

using testsupport::RunningApp;

namespace {

class ViewSound : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        platform::SetTickSource([this] { return now; });
        Model().LiftTable = {{90, 10, Cycloid},
                             {180, 10, SimpleHarmonic},
                             {270, 0, Cycloid},
                             {360, 0, SimpleHarmonic}};
        Model().Speed = 1200; // 200 rpm: 0.3 s per revolution
        app.doc->Recalculate(false);
    }
    void TearDown() override {
        if (app.view != nullptr) {
            app.view->Stop();
            app.doc->Tone.Sound = 0;
        }
        platform::SetTickSource({});
    }

    CLobrix& Model() { return app.doc->Lobrix; }
    CLobrixView& View() { return *app.view; }
    CLobrixDoc& Doc() { return *app.doc; }

    std::uint32_t now = 1000;
    RunningApp app;
};

TEST_F(ViewSound, StartPlaysOnlyWithSoundOnAndStopCloses) {
    Doc().Tone.Sound = 1;
    View().BuildWaveBuffers();
    ASSERT_TRUE(Doc().Engine.HasBuffers());

    Doc().Tone.Sound = 0;
    View().Start();
    EXPECT_TRUE(View().IsRunning());
    EXPECT_FALSE(Doc().Engine.IsOpen()) << "buffers alone do not open the output";
    View().Stop();

    Doc().Tone.Sound = 1;
    View().Start();
    EXPECT_TRUE(Doc().Engine.IsOpen());
    EXPECT_TRUE(Doc().Engine.IsPlaying());
    View().Stop();
    EXPECT_FALSE(Doc().Engine.IsOpen());
    EXPECT_FALSE(Doc().Engine.IsPlaying());
}

TEST_F(ViewSound, AFinishedRevolutionOfTonePullsThePictureBack) {
    Doc().Tone.Sound = 1;
    View().BuildWaveBuffers();
    Model().SetAngle(0);
    View().Start();
    ASSERT_TRUE(Doc().Engine.IsOpen());
    const std::uint64_t before = Doc().Engine.Revolutions();
    ASSERT_TRUE(Doc().Engine.WaitRevolutions(before + 1, std::chrono::seconds(10)));
    EXPECT_TRUE(Doc().Engine.RevolutionDone);

    // The picture's clock says half a turn: the tone has just begun one, so back to 0.
    now += 150;
    View().OnTimer(CLobrixView::AnimationTimer);
    EXPECT_EQ(Model().Display.Theta, 0.0);
    EXPECT_EQ(View().StartTime, now);
    EXPECT_FALSE(Doc().Engine.RevolutionDone);
}

// A rate the output refuses (a profile edited to 1 Hz, or a device that will not open):
// one message at the first start, then the cam turns without sound for the session, and
// the profile keeps the rate as it was read.
TEST_F(ViewSound, ARefusedRateIsReportedOnceAndTheCamTurnsSilently) {
    struct Case {
        const char* name;
        int rate;
        const char* driver; // SDL_AUDIODRIVER; a missing driver refuses every rate
        const char* message;
    };
    const Case cases[] = {
        {"TooLow", 1, "dummy",
         "サンプリング周波数 1 Hz では音を出せません (4000〜192000 Hz)。音を出さずに動かします。"},
        {"TooHigh", 192001, "dummy",
         "サンプリング周波数 192001 Hz では音を出せません (4000〜192000 Hz)。音を出さずに動かし"
         "ます。"},
        {"DeviceRefuses", 8000, "no-such-driver",
         "音声出力を開けません (サンプリング周波数 8000 Hz)。音を出さずに動かします。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        app.shown.clear();
        View().SoundOffRate.reset();
        Doc().Tone.Sound = 1;
        Doc().Tone.WaveSample = c.rate;
        View().BuildWaveBuffers();
        for (int run = 0; run < 2; ++run) {
            View().Start();
            EXPECT_TRUE(View().IsRunning());
            EXPECT_FALSE(Doc().Engine.IsOpen());
            View().Stop();
        }
        EXPECT_EQ(app.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(Doc().Tone.WaveSample, c.rate);
    }
    // Another rate (the sound dialog offers only rates that play) is tried afresh.
    app.shown.clear();
    Doc().Tone.WaveSample = 11025;
    View().BuildWaveBuffers();
    View().Start();
    EXPECT_TRUE(Doc().Engine.IsOpen());
    View().Stop();
    EXPECT_TRUE(app.shown.empty());

    // The rate read from the profile is written back unchanged.
    Doc().Tone.WaveSample = 1;
    Doc().Tone.Sound = 0;
    app.app->GetDocTemplate()->CloseAllDocuments();
    app.view = nullptr;
    EXPECT_NE(testsupport::ReadFile(app.ProfilePath()).find("WaveSample=1\n"), std::string::npos);
}

TEST_F(ViewSound, ClosingTheProgramWhilePlayingShutsTheOutputDown) {
    Doc().Tone.Sound = 1;
    View().BuildWaveBuffers();
    View().Start();
    ASSERT_TRUE(Doc().Engine.IsOpen());
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    app.app->GetDocTemplate()->CloseAllDocuments();
    app.view = nullptr;
    // The device is closed and SDL's audio is shut down with it: no thread plays on.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
