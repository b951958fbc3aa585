// Animation and stepping on the real program: angles per tick and per frame step, the
// enable rules of the rotation commands, restart, the re-synchronisation with the tone,
// the 32-bit tick wrap, and the angle dialog. The clock is the test's own.
#include "app/app_fixture.h"
#include "figure/figwnd.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/wait_until.h"
#include "view/dialog_driver.h"

#include <QTest>

#include <cstdint>

#include <gtest/gtest.h>

using enum MotionLaw;

using testsupport::RunningApp;

namespace {

// The tick count the program reads, set by the test, and how often it was read.
class TestClock {
  public:
    TestClock() {
        platform::SetTickSource([this] {
            ++reads;
            return now;
        });
    }
    ~TestClock() { platform::SetTickSource({}); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    std::uint32_t now = 1000;
    int reads = 0;
};

class Animation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        LoadTables();
    }

    // A cycloid rise to 10 at 90, dwell, back to 0 at 270.
    void LoadTables() {
        Model().LiftTable = {{90, 10, Cycloid},
                             {180, 10, SimpleHarmonic},
                             {270, 0, Cycloid},
                             {360, 0, SimpleHarmonic}};
        app.doc->Recalculate(false);
        ASSERT_FALSE(Model().Profile.ProfileTable.empty());
    }

    CLobrix& Model() { return app.doc->Lobrix; }
    CLobrixView& View() { return *app.view; }

    bool Enabled(int id) {
        platform::CmdUI ui(id);
        app.frame->UpdateCommand(ui);
        return ui.IsEnabled();
    }

    // Advances the test clock and delivers one tick as the timer would.
    void TickAfter(std::uint32_t ms) {
        clock.now += ms;
        View().OnTimer(CLobrixView::AnimationTimer);
    }

    TestClock clock;
    RunningApp app;
};

struct SpeedCase {
    const char* name;
    double rpm;
    double tick; // degrees per 100 ms tick
    double step; // degrees per frame step
};

// One tick turns by rpm * 6 degrees per second over 100 ms; one step by 5/6 of that.
const SpeedCase kSpeeds[] = {
    {"10rpm", 10, 6.0, 5.0},
    {"1rpm", 1, 0.6, 0.5},
    {"200rpm", 200, 120.0, 100.0},
};

TEST_F(Animation, TickAndFrameStepAngles) {
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(c.name);
        Model().Speed = c.rpm * 6.0;
        Model().SetAngle(0);
        View().Start();
        ASSERT_TRUE(View().IsRunning());
        TickAfter(100);
        EXPECT_NEAR(Model().Display.Theta, c.tick, 1e-9);
        TickAfter(100);
        EXPECT_NEAR(Model().Display.Theta, 2 * c.tick, 1e-9);
        View().Stop();

        Model().SetAngle(0);
        EXPECT_TRUE(app.frame->RouteCommand(ID_FRAME_FORWARD));
        EXPECT_NEAR(Model().Display.Theta, c.step, 1e-9);
        EXPECT_TRUE(app.frame->RouteCommand(ID_FRAME_BACK));
        EXPECT_NEAR(Model().Display.Theta, 0.0, 1e-9);
    }
}

TEST_F(Animation, FrameStepsWrapAroundZero) {
    Model().Speed = 60;
    Model().SetAngle(2);
    app.frame->RouteCommand(ID_FRAME_BACK);
    EXPECT_DOUBLE_EQ(Model().Display.Theta, 357.0);
    app.frame->RouteCommand(ID_FRAME_FORWARD);
    EXPECT_DOUBLE_EQ(Model().Display.Theta, 2.0);
}

TEST_F(Animation, StepsAndTicksInvalidateWithoutErase) {
    app.Settle();
    app.frame->RouteCommand(ID_FRAME_FORWARD);
    EXPECT_TRUE(View().IsPaintPending());
    app.Settle();
    View().Start();
    TickAfter(100);
    EXPECT_TRUE(View().IsPaintPending());
    // The paint after a tick shows the new angle in the status bar.
    app.Settle();
    EXPECT_EQ(app.frame->GetStatusBar().GetPaneText(1), " θ= 11.0");
}

TEST_F(Animation, EnableRules) {
    struct State {
        const char* name;
        bool lift, profile, running;
        bool start, stop, steps; // steps: both frame steps and the angle dialog
    };
    const State states[] = {
        {"no tables", false, false, false, false, false, false},
        {"lift table only", true, false, false, false, false, false},
        {"stopped", true, true, false, true, false, true},
        {"running", true, true, true, false, true, true},
    };
    const auto lift = Model().LiftTable;
    const auto profile = Model().Profile.ProfileTable;
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        Model().LiftTable = s.lift ? lift : std::vector<LiftPoint>{};
        Model().Profile.ProfileTable = s.profile ? profile : std::vector<ProfilePoint>{};
        if (s.running) View().Start();
        EXPECT_EQ(View().IsRunning(), s.running);
        EXPECT_EQ(Enabled(ID_ANIM_START), s.start);
        EXPECT_EQ(Enabled(ID_ANIM_STOP), s.stop);
        EXPECT_EQ(Enabled(ID_FRAME_FORWARD), s.steps);
        EXPECT_EQ(Enabled(ID_FRAME_BACK), s.steps);
        EXPECT_EQ(Enabled(ID_ANGLE_SETTINGS), s.steps);
        View().Stop();
    }
}

TEST_F(Animation, StartNeedsBothTablesAndIsIgnoredWhileRunning) {
    const auto profile = Model().Profile.ProfileTable;
    Model().Profile.ProfileTable.clear();
    app.frame->RouteCommand(ID_ANIM_START);
    EXPECT_FALSE(View().IsRunning());
    EXPECT_FALSE(View().HasTimer(CLobrixView::AnimationTimer));

    Model().Profile.ProfileTable = profile;
    app.frame->RouteCommand(ID_ANIM_START);
    ASSERT_TRUE(View().IsRunning());
    EXPECT_TRUE(View().HasTimer(CLobrixView::AnimationTimer));
    EXPECT_EQ(View().StartTime, clock.now);

    // A second start keeps the first run's time base.
    const std::uint32_t t0 = View().StartTime;
    clock.now += 500;
    View().Start();
    EXPECT_EQ(View().StartTime, t0);

    app.frame->RouteCommand(ID_ANIM_STOP);
    EXPECT_FALSE(View().IsRunning());
    EXPECT_EQ(View().StartTime, 0u);
    EXPECT_FALSE(View().HasTimer(CLobrixView::AnimationTimer));
}

TEST_F(Animation, RestartContinuesFromTheAngleWhereItStood) {
    Model().Speed = 60;
    View().Start();
    TickAfter(1000);
    EXPECT_NEAR(Model().Display.Theta, 60.0, 1e-9);
    View().Stop();
    clock.now += 50000; // a long pause
    View().Start();
    EXPECT_DOUBLE_EQ(Model().Display.StartTheta, 60.0);
    TickAfter(100);
    EXPECT_NEAR(Model().Display.Theta, 66.0, 1e-9);
}

TEST_F(Animation, TheRealTimerDrivesTheAngle) {
    Model().Speed = 60;
    View().Start();
    clock.now += 500;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Model().Display.Theta > 29.999; }, 3000));
    EXPECT_NEAR(Model().Display.Theta, 30.0, 1e-9);
    View().Stop();
}

struct ResyncCase {
    const char* name;
    std::uint32_t elapsed; // ms since the start, at 10 rpm (6 degrees per tick)
    double theta;          // the angle after the tick
    bool restarted;
};

// With the tone just past the end of a revolution, a picture more than one tick (6
// degrees) away from 0 starts again at 0; within one tick of 0 or 360 it is left alone.
const ResyncCase kResync[] = {
    {"half_a_turn_apart", 3000, 0.0, true}, {"3_degrees", 50, 3.0, false},
    {"exactly_one_tick", 100, 6.0, false},  {"just_over_one_tick", 110, 0.0, true},
    {"357_degrees", 5950, 357.0, false},
};

TEST_F(Animation, ResynchronisesWithTheToneOncePerRevolution) {
    Model().Speed = 60;
    for (const ResyncCase& c : kResync) {
        SCOPED_TRACE(c.name);
        Model().SetAngle(0);
        View().Start();
        const std::uint32_t t0 = View().StartTime;
        app.doc->Engine.RevolutionDone = true;
        TickAfter(c.elapsed);
        EXPECT_NEAR(Model().Display.Theta, c.theta, 1e-9);
        EXPECT_FALSE(app.doc->Engine.RevolutionDone) << "the tick clears the flag";
        EXPECT_EQ(View().StartTime, c.restarted ? clock.now : t0);
        if (c.restarted) {
            EXPECT_EQ(Model().Display.StartTheta, 0.0);
            TickAfter(100); // turns on from 0
            EXPECT_NEAR(Model().Display.Theta, 6.0, 1e-9);
        }
        View().Stop();
    }
}

TEST_F(Animation, WithoutTheFlagThePictureIsNeverPulledBack) {
    Model().Speed = 60;
    View().Start();
    TickAfter(3000);
    EXPECT_NEAR(Model().Display.Theta, 180.0, 1e-9);
}

TEST_F(Animation, AStepWhileRunningStopsThenSteps) {
    Model().Speed = 60;
    View().Start();
    TickAfter(1000); // 60 degrees
    app.frame->RouteCommand(ID_FRAME_FORWARD);
    EXPECT_FALSE(View().IsRunning());
    EXPECT_FALSE(View().HasTimer(CLobrixView::AnimationTimer));
    EXPECT_NEAR(Model().Display.Theta, 65.0, 1e-9);
}

TEST_F(Animation, ElapsedTimeSurvivesTheWrapOfTheTickCount) {
    Model().Speed = 60;
    clock.now = 0xFFFFFF00u; // 256 ms before the wrap
    View().Start();
    clock.now = 100; // 356 ms later
    View().OnTimer(CLobrixView::AnimationTimer);
    EXPECT_NEAR(Model().Display.Theta, 21.36, 1e-9);
}

TEST_F(Animation, AStartAtTickZeroStillCountsAsRunning) {
    Model().Speed = 60;
    clock.now = 0;
    View().Start();
    EXPECT_TRUE(View().IsRunning());
    EXPECT_EQ(View().StartTime, 1u); // one millisecond late rather than "stopped"
    clock.now = 101;
    View().OnTimer(CLobrixView::AnimationTimer);
    EXPECT_NEAR(Model().Display.Theta, 6.0, 1e-9);
}

TEST_F(Animation, ClosingTheProgramWhileRunningEndsTheRun) {
    View().Start();
    ASSERT_TRUE(View().IsRunning());
    // Every tick of the run reads the clock: the real timer is ticking.
    clock.reads = 0;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return clock.reads >= 2; }, 5000));
    app.app->GetDocTemplate()->CloseAllDocuments();
    app.view = nullptr;
    EXPECT_EQ(app.app->GetMainWnd(), nullptr);
    clock.reads = 0;
    QTest::qWait(5 * 100); // five periods of the animation timer
    EXPECT_EQ(clock.reads, 0) << "a tick reached the closed view";
}

TEST_F(Animation, UpdatesHandTheDocumentToTheDiagramWindow) {
    CFigWnd* fig = app.frame->GetFigWnd();
    if (fig == nullptr) GTEST_SKIP() << "no diagram window in this frame";
    app.doc->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(fig->GetDocument(), app.doc);
}

// ---- angle dialog ------------------------------------------------------------------

struct AngleCase {
    const char* typed;
    double theta;
};

const AngleCase kAngles[] = {{"725", 5.0}, {"-30", 330.0}, {"360", 0.0}, {"12.5", 12.5}};

TEST_F(Animation, AngleDialogOpensAtZeroAndNormalisesWhatIsTyped) {
    for (const AngleCase& c : kAngles) {
        SCOPED_TRACE(c.typed);
        Model().SetAngle(100);
        Model().Display.CentreX = 3; // a dragged centre; the update after OK resets it
        std::string shown;
        testsupport::WhenModalShown([&](QWidget* dlg) {
            QLineEdit* edit = testsupport::DlgEdit(dlg, IDD_ANGLE, IDC_ANGLE_THETA);
            shown = testsupport::TextOf(edit);
            testsupport::TypeInto(edit, c.typed);
            testsupport::Click(testsupport::DlgButton(dlg, IDD_ANGLE, IDOK));
        });
        testsupport::ModalWatchdog watchdog;
        app.frame->RouteCommand(ID_ANGLE_SETTINGS);
        EXPECT_EQ(shown, "0");
        EXPECT_NEAR(Model().Display.Theta, c.theta, 1e-12);
        EXPECT_EQ(Model().Display.CentreX, View().GetClientRect().Width() / 2);
        EXPECT_TRUE(app.shown.empty());
    }
}

TEST_F(Animation, AngleDialogRefusesLettersAndCancelKeepsTheAngle) {
    Model().SetAngle(100);
    View().Start();
    bool stayedOpen = false, stoppedBehind = false;
    testsupport::WhenModalShown([&](QWidget* dlg) {
        stoppedBehind = !View().IsRunning();
        testsupport::TypeInto(testsupport::DlgEdit(dlg, IDD_ANGLE, IDC_ANGLE_THETA), "abc");
        testsupport::Click(testsupport::DlgButton(dlg, IDD_ANGLE, IDOK));
        stayedOpen = testsupport::StillOpen(dlg);
        testsupport::Click(testsupport::DlgButton(dlg, IDD_ANGLE, IDCANCEL));
    });
    testsupport::ModalWatchdog watchdog;
    app.frame->RouteCommand(ID_ANGLE_SETTINGS);
    EXPECT_TRUE(stoppedBehind);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(app.shown.size(), 1u) << "the number message";
    EXPECT_DOUBLE_EQ(Model().Display.Theta, 100.0);
    EXPECT_FALSE(View().IsRunning());
}

} // namespace
