// The main frame's side of the diagram window: creation hidden with the program's icon
// and the main window as owner, placement beside the main window, show and hide by
// 32782, the curve toggles 32783 to 32785 in both menus, and destruction with the frame.
#include "app/app_fixture.h"

#include "figure/figwnd.h"
#include "platform/qtwindow.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/resources.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testsupport::RunningApp;
using testsupport::WaitUntil;

namespace {

// --- Placement -------------------------------------------------------------------------

// A main frame created at a chosen place: it stands there before the frame's own
// creation places the diagram window.
class PlacedFrame : public CMainFrame {
  public:
    PlacedFrame(int x, int y) : x_(x), y_(y) {}
    int OnCreate() override {
        const platform::Rect r = GetWindowRect();
        MoveWindow(x_, y_, r.Width(), r.Height(), false);
        return CMainFrame::OnCreate();
    }

  private:
    int x_, y_;
};

// Fixed system metrics for one scope.
class ScopedMetric {
  public:
    ScopedMetric(platform::Metric m, int value) : m_(m) {
        platform::OverrideSystemMetric(m, value);
    }
    ~ScopedMetric() { platform::OverrideSystemMetric(m_, std::nullopt); }
    ScopedMetric(const ScopedMetric&) = delete;
    ScopedMetric& operator=(const ScopedMetric&) = delete;

  private:
    platform::Metric m_;
};

struct PlacementCase {
    const char* name;
    int mainX;     // the main window's left edge; its outer width is 750
    int expectedX; // where the diagram window opens
    int expectedY;
};

TEST(FigureHosting, OpensBesideTheMainWindowWhenThereIsRoom) {
    platform::ScopedResources resources(&res::ProgramResources());
    // A 1024-pixel screen and a border of 1: the main window is 748 + 2 wide.
    ScopedMetric screen(platform::Metric::CXScreen, 1024);
    ScopedMetric border(platform::Metric::CXBorder, 1);
    const PlacementCase cases[] = {
        {"ends_at_770", 20, 770, 40},
        {"ends_at_993", 243, 993, 40},
        {"ends_at_994", 244, 0, 0},
        {"ends_beyond_the_screen", 400, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedFrame frame(c.mainX, 40);
        ASSERT_TRUE(frame.Create("Lobrix", IDR_MAINFRAME));
        ASSERT_EQ(frame.GetWindowRect().left, c.mainX);
        ASSERT_EQ(frame.GetWindowRect().Width(), 750);
        CFigWnd* fig = frame.GetFigWnd();
        ASSERT_NE(fig, nullptr);
        const platform::Rect r = fig->GetWindowRect();
        EXPECT_EQ(r.left, c.expectedX);
        EXPECT_EQ(r.top, c.expectedY);
        EXPECT_EQ(r.Width(), 300) << "the size is kept";
        EXPECT_EQ(r.Height(), 300);
        EXPECT_FALSE(fig->IsWindowVisible());
    }
}

TEST(FigureHosting, FrameDestroysTheDiagramWindowFirstAndKeepsThePointer) {
    platform::ScopedResources resources(&res::ProgramResources());
    CMainFrame frame;
    ASSERT_TRUE(frame.Create("Lobrix", IDR_MAINFRAME));
    CFigWnd* fig = frame.GetFigWnd();
    ASSERT_NE(fig, nullptr);
    ASSERT_TRUE(fig->IsCreated());
    frame.DestroyWindow();
    EXPECT_EQ(frame.GetFigWnd(), fig);
    EXPECT_FALSE(fig->IsCreated());
    // A late call from the view finds the object and does nothing.
    fig->MarkAngle();
    fig->ToggleCurve(0);
    EXPECT_FALSE(fig->IsCurveShown(0));
}

// --- On the running program ---------------------------------------------------------------

class Hosting : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        fig = app.frame->GetFigWnd();
        ASSERT_NE(fig, nullptr);
    }
    void TearDown() override {
        // Each test starts with all three curves, as the program does.
        if (fig != nullptr)
            for (int i = 0; i < 3; ++i)
                if (!fig->IsCurveShown(i)) fig->ToggleCurve(i);
    }

    // Check marks of items as they show when their pop-up opens.
    static std::vector<bool> Checks(platform::FrameWindow& frame, const std::vector<int>& ids) {
        std::vector<bool> checks;
        for (int id : ids) {
            QAction* item = frame.FindMenuItem(id);
            if (item == nullptr) {
                checks.push_back(false);
                continue;
            }
            auto* menu = qobject_cast<QMenu*>(item->parent());
            if (menu != nullptr) {
                menu->popup(QPoint(0, 0));
                menu->hide();
            }
            checks.push_back(item->isChecked());
        }
        return checks;
    }
    std::vector<bool> MainChecks() {
        return Checks(*app.frame, {ID_FIGURE_LIFT, ID_FIGURE_VELOCITY, ID_FIGURE_ACCEL});
    }
    std::vector<bool> FigureChecks() {
        return Checks(*fig, {ID_FIGURE_LIFT, ID_FIGURE_VELOCITY, ID_FIGURE_ACCEL});
    }
    bool WindowItemChecked() { return Checks(*app.frame, {ID_FIGURE_WINDOW})[0]; }

    void ShowDiagram() {
        ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fig->GetWidget()));
        ASSERT_TRUE(WaitUntil([&] { return !fig->IsPaintPending(); }));
    }

    RunningApp app;
    CFigWnd* fig = nullptr;
};

// The marker takes the scales a design change set, whether the diagram was shown or hidden
// at the change, and moving it equals a fresh paint; the angle alone rescales nothing.
TEST_F(Hosting, MarkerAfterDesignChangesUsesTheNewScales) {
    ShowDiagram();
    const CFigWnd::PlotRect plot = fig->GetPlotRect();
    const double height = plot.bottom - plot.top;
    struct Step {
        double lift;
        bool hiddenAtTheChange;
    } steps[] = {{20, false}, {40, true}, {5, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lift);
        if (step.hiddenAtTheChange) {
            ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
        }
        // A rise to `lift` and a return, so the largest lift is `lift` itself.
        app.doc->Lobrix.LiftTable = {{180, step.lift, MotionLaw::Cycloid},
                                     {360, 0, MotionLaw::Cycloid}};
        app.doc->Recalculate(false);
        if (step.hiddenAtTheChange) {
            ShowDiagram();
        }
        EXPECT_DOUBLE_EQ(fig->GetRange(0), step.lift);
        EXPECT_DOUBLE_EQ(fig->GetYScale(0), height / (2 * step.lift));
        fig->UpdateWindow();
        for (double angle : {30.0, 200.0}) {
            fig->MarkAngle();
            app.doc->Lobrix.SetAngle(angle);
            fig->MarkAngle();
            const QImage marked = fig->GetBackingImage().copy();
            fig->InvalidateRect(true);
            fig->UpdateWindow();
            EXPECT_EQ(fig->GetBackingImage(), marked) << angle;
        }
    }
}

TEST_F(Hosting, StartsHiddenWithTheIconOwnedByTheMainWindow) {
    EXPECT_TRUE(fig->IsCreated());
    EXPECT_FALSE(fig->IsWindowVisible());
    EXPECT_EQ(fig->GetOwner(), app.frame);
    EXPECT_FALSE(fig->GetWidget()->windowIcon().isNull());
    EXPECT_EQ(fig->GetWindowText(), "Lobrix - ｶﾑ曲線図");
    EXPECT_FALSE(WindowItemChecked());
    EXPECT_EQ(MainChecks(), (std::vector<bool>{true, true, true}));
}

TEST_F(Hosting, CommandShowsAndHidesAndTheItemIsCheckedWhileVisible) {
    ShowDiagram();
    EXPECT_TRUE(fig->IsWindowVisible());
    EXPECT_TRUE(WindowItemChecked());
    EXPECT_EQ(fig->GetDocument(), app.doc) << "the view handed it the document";
    ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
    EXPECT_FALSE(fig->IsWindowVisible());
    EXPECT_FALSE(WindowItemChecked());
}

TEST_F(Hosting, ClosedByItsCloseBoxItShowsAgainUnchanged) {
    ShowDiagram();
    app.frame->RouteCommand(ID_FIGURE_ACCEL);
    fig->UpdateWindow();
    const QImage before = fig->GetBackingImage().copy();
    EXPECT_FALSE(fig->GetWidget()->close());
    EXPECT_FALSE(fig->IsWindowVisible());
    EXPECT_FALSE(WindowItemChecked());
    ShowDiagram();
    EXPECT_FALSE(fig->IsCurveShown(2));
    EXPECT_EQ(fig->GetBackingImage(), before);
}

TEST_F(Hosting, CommandOnAMinimisedDiagramHidesIt) {
    ShowDiagram();
    fig->ShowWindow(platform::ShowCmd::Minimize);
    ASSERT_TRUE(WaitUntil([&] { return fig->IsIconic(); }));
    EXPECT_TRUE(fig->IsWindowVisible());
    ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
    EXPECT_FALSE(fig->IsWindowVisible());
    ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
    EXPECT_TRUE(fig->IsWindowVisible());
}

TEST_F(Hosting, CurveTogglesFromEitherMenuShowInBoth) {
    ShowDiagram();
    // Off from the main menu...
    QAction* mainVelocity = app.frame->FindMenuItem(ID_FIGURE_VELOCITY);
    ASSERT_NE(mainVelocity, nullptr);
    mainVelocity->trigger();
    EXPECT_FALSE(fig->IsCurveShown(1));
    EXPECT_EQ(fig->GetYTitle(), "y,a");
    EXPECT_EQ(MainChecks(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(FigureChecks(), (std::vector<bool>{true, false, true}));
    // ...on again from the diagram's own.
    QAction* figVelocity = fig->FindMenuItem(ID_FIGURE_VELOCITY);
    ASSERT_NE(figVelocity, nullptr);
    figVelocity->trigger();
    EXPECT_TRUE(fig->IsCurveShown(1));
    EXPECT_EQ(MainChecks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(FigureChecks(), (std::vector<bool>{true, true, true}));
    // The other way round, for the lift.
    fig->FindMenuItem(ID_FIGURE_LIFT)->trigger();
    EXPECT_EQ(MainChecks(), (std::vector<bool>{false, true, true}));
    app.frame->FindMenuItem(ID_FIGURE_LIFT)->trigger();
    EXPECT_EQ(FigureChecks(), (std::vector<bool>{true, true, true}));
}

TEST_F(Hosting, TogglesWorkWhileTheDiagramIsHidden) {
    ASSERT_FALSE(fig->IsWindowVisible());
    app.frame->RouteCommand(ID_FIGURE_LIFT);
    app.frame->RouteCommand(ID_FIGURE_VELOCITY);
    app.frame->RouteCommand(ID_FIGURE_ACCEL);
    EXPECT_EQ(fig->GetYTitle(), "");
    EXPECT_EQ(FigureChecks(), (std::vector<bool>{false, false, false}));
    ShowDiagram();
    EXPECT_EQ(fig->GetYTitle(), "");
}

TEST_F(Hosting, ClosingTheProgramDestroysTheDiagramWindow) {
    ShowDiagram();
    QPointer<QWidget> widget = fig->GetWidget();
    fig = nullptr; // goes with the frame
    app.app->GetDocTemplate()->CloseAllDocuments();
    EXPECT_TRUE(WaitUntil([&] { return widget.isNull(); }));
}

} // namespace
