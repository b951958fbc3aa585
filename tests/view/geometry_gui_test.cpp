// The view's geometry on the real program: the default centre, the grab square, the
// drag of the drawing with real mouse events, and what resizing and minimising do.
#include "app/app_fixture.h"

#include "platform/clock.h"
#include "support/image_pixels.h"

#include <QCursor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::RunningApp;

namespace {

// A client size in pixels with the centre that ResetCentre must work out from it; the name labels
// a failure through SCOPED_TRACE.
struct CentreCase {
    const char* name;
    int width, height;
    int cx, cy;
};

// The last row shows that the height is doubled before it is divided: 2 * 2 / 3 gives 1, while 2 /
// 3 * 2 would give 0. One pixel gives 1 / 2 = 0 and 2 / 3 = 0, so a tiny window has its centre at
// the origin.
const CentreCase kCentreCases[] = {
    {"even_640x480", 640, 480, 320, 320},
    {"odd_641x481", 641, 481, 320, 320}, // (2 * 481) / 3 truncates to 320
    {"one_pixel", 1, 1, 0, 0},
    {"tall_3x2", 3, 2, 1, 1},
};

class ViewGeometry : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the document,
    // view and frame without checking them again.
    void SetUp() override { ASSERT_TRUE(app.Ok()); }

    CLobrix& Model() { return app.doc->Lobrix; }
    QWidget* Client() { return app.view->GetClientWidget(); }
    // This hands on a reference, so a test that compares with an earlier picture must take a
    // copy() before it acts.
    const QImage& Screen() { return app.view->GetBackingImage(); }
    platform::ColorRef PixelAt(int x, int y) { return testsupport::PixelAt(Screen(), x, y); }
    // The centre for the client area's present size: half its width, two thirds of its
    // height.
    testing::AssertionResult CentreIsTheDefault() {
        // The size is read at the time of the call, so after a resize the expected centre follows
        // the new client area. The integer arithmetic is the same as in kCentreCases.
        const platform::Rect rc = app.view->GetClientRect();
        const int x = rc.Width() / 2, y = 2 * rc.Height() / 3;
        if (Model().Display.CentreX == x && Model().Display.CentreY == y)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "centre (" << Model().Display.CentreX << ", " << Model().Display.CentreY
               << "), default (" << x << ", " << y << ")";
    }

    // GoogleTest builds a new fixture for each test, so a centre or StartTime changed in one test
    // does not reach the next.
    RunningApp app;
};

TEST_F(ViewGeometry, ResetCentreTruncatesBothDivisions) {
    for (const CentreCase& c : kCentreCases) {
        SCOPED_TRACE(c.name);
        // The size is passed in directly, so sizes that no real window would take can be tried
        // without resizing the frame.
        app.view->ResetCentre(c.width, c.height);
        EXPECT_EQ(Model().Display.CentreX, c.cx);
        EXPECT_EQ(Model().Display.CentreY, c.cy);
    }
}

TEST_F(ViewGeometry, GrabSquareIsOnePixelLargerRightAndBelow) {
    app.view->ResetCentre(640, 480); // centre (320, 320)
    struct Probe {
        int dx, dy;
        bool inside;
    };
    // Accepted offsets run from -10 to 11 on both axes, here 310 to 331 in client coordinates. The
    // accepted corners show that the area is a square and not a circle, and -11 and 12 are the
    // first offsets refused on either side.
    const Probe probes[] = {
        {0, 0, true},    {-10, -10, true},  {11, 11, true},  {-10, 11, true},
        {11, -10, true}, {-11, 0, false},   {12, 0, false},  {0, -11, false},
        {0, 12, false},  {-11, -11, false}, {12, 12, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "offset " << p.dx << "," << p.dy);
        EXPECT_EQ(app.view->IsNearCentre(320 + p.dx, 320 + p.dy), p.inside);
    }
}

TEST_F(ViewGeometry, ClientSizeSetsTheCentreAtStartAndOnResize) {
    const platform::Rect rc = app.view->GetClientRect();
    EXPECT_TRUE(CentreIsTheDefault());

    // A drag moved the centre; a resize puts it back to the default for the new size.
    Model().Display.CentreX = 5;
    Model().Display.CentreY = 6;
    QWidget* top = app.frame->GetWidget();
    top->resize(top->width() + 40, top->height() + 30);
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return app.view->GetClientRect().Width() == rc.Width() + 40; }));
    // The frame grew by 40 and 30, so the default moves by 40 / 2 = 20 across and 2 * 30 / 3 = 20
    // down. A centre left at (5, 6), or put back for the old size, fails here.
    EXPECT_TRUE(CentreIsTheDefault());
}

TEST_F(ViewGeometry, MinimisingKeepsTheCentreAndRestoringResetsIt) {
    Model().Display.CentreX = 17;
    Model().Display.CentreY = 23;
    app.frame->ShowWindow(platform::ShowCmd::Minimize);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return app.frame->IsIconic(); }));
    // Settling before the checks gives a size change that arrives late with the minimising its
    // chance to show up as a moved centre.
    app.Settle();
    EXPECT_EQ(Model().Display.CentreX, 17);
    EXPECT_EQ(Model().Display.CentreY, 23);

    app.frame->ShowWindow(platform::ShowCmd::ShowNormal);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !app.frame->IsIconic(); }));
    app.Settle();
    EXPECT_TRUE(CentreIsTheDefault());
}

TEST_F(ViewGeometry, DocumentUpdateResetsADraggedCentre) {
    Model().Display.CentreX = 3;
    Model().Display.CentreY = 4;
    app.doc->UpdateAllViews(nullptr, 1, nullptr);
    EXPECT_TRUE(CentreIsTheDefault());
    // The paint request is checked before anything settles, because carrying out the repaint would
    // use it up.
    EXPECT_TRUE(app.view->IsPaintPending());
}

// The marker's horizontal arm reaches 10 pixels either side of its point; the base
// circle (radius Rg = 100 at scale 1) is far away from the probe 8 pixels to the right.
TEST_F(ViewGeometry, DragShowsTheMarkerAndMovesTheCentreOnlyOnRelease) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    app.Settle();
    // The picture is settled first, so this copy holds the finished drawing without a marker, and
    // later painting cannot alter it.
    const QImage before = Screen().copy();
    auto original = [&](int x, int y) { return testsupport::PixelAt(before, x, y); };

    // Press 3 pixels off the centre: the marker is centred on the mouse.
    const QPoint press(cx + 3, cy + 2);
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(platform::Window::GetCapture(), app.view);
    EXPECT_EQ(app.view->DragPoint.x, press.x());
    // The marker inverts what lies under it, so white 0xFFFFFF turns to 0x000000. The probe is on
    // the row of the press, 2 pixels below the centre, so a marker drawn around the centre itself
    // would miss it.
    EXPECT_EQ(PixelAt(press.x() + 8, press.y()), original(press.x() + 8, press.y()) ^ 0xFFFFFF);
    EXPECT_EQ(PixelAt(press.x(), press.y() - 8), original(press.x(), press.y() - 8) ^ 0xFFFFFF);

    // Moving takes the marker along: the old one is gone, the new one is there.
    const QPoint moved(cx + 40, cy - 30);
    QTest::mouseMove(Client(), moved);
    // The two positions are 37 pixels apart across and 32 down, so the arms of the old and new
    // markers do not overlap and each probe tests one of them.
    EXPECT_EQ(PixelAt(press.x() + 8, press.y()), original(press.x() + 8, press.y()));
    EXPECT_EQ(PixelAt(moved.x() + 8, moved.y()), original(moved.x() + 8, moved.y()) ^ 0xFFFFFF);
    EXPECT_EQ(Model().Display.CentreX, cx) << "the drawing stays put until the release";
    EXPECT_EQ(Model().Display.CentreY, cy);

    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, moved);
    EXPECT_EQ(platform::Window::GetCapture(), nullptr);
    // The release point itself becomes the centre. Keeping the distance between press and centre
    // would give cx + 37 and cy - 32 instead of cx + 40 and cy - 30.
    EXPECT_EQ(Model().Display.CentreX, moved.x());
    EXPECT_EQ(Model().Display.CentreY, moved.y());
    EXPECT_TRUE(app.view->IsPaintPending());

    // The repaint draws the picture around the new centre: the centre mark's arm pixel
    // 5 to the right of the new centre is the inverse of the white background.
    app.Settle();
    EXPECT_EQ(PixelAt(moved.x() + 5, moved.y()), 0x000000u);
}

TEST_F(ViewGeometry, ReleaseOutsideTheClientAreaMakesThatPointTheCentre) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy));
    ASSERT_EQ(platform::Window::GetCapture(), app.view);
    // This point is left of the client area and below it. Its x is negative, so the coordinates
    // must stay signed all the way to the centre.
    const QPoint outside(-25, Client()->height() + 40);
    QTest::mouseMove(Client(), outside);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(Model().Display.CentreX, -25);
    EXPECT_EQ(Model().Display.CentreY, Client()->height() + 40);
}

TEST_F(ViewGeometry, PressOutsideTheSquareStartsNoDrag) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    app.Settle();
    const QImage before = Screen().copy();
    // An offset of 12 is the first one refused on the right, so this press misses the square by a
    // single pixel.
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx + 12, cy));
    EXPECT_EQ(platform::Window::GetCapture(), nullptr);
    // QImage compares contents, so a marker drawn anywhere in the view would fail this.
    EXPECT_EQ(Screen(), before);
    QTest::mouseMove(Client(), QPoint(cx + 50, cy + 50));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx + 50, cy + 50));
    EXPECT_EQ(Model().Display.CentreX, cx);
    EXPECT_EQ(Model().Display.CentreY, cy);
}

TEST_F(ViewGeometry, LostCaptureEndsTheDragWithoutMovingTheCentre) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy));
    ASSERT_EQ(platform::Window::GetCapture(), app.view);
    QTest::mouseMove(Client(), QPoint(cx + 30, cy + 30));
    platform::Window::ReleaseCapture(); // another application took the mouse
    // This move and the release after it come without capture. If the drag were still alive,
    // DragPoint.x would become cx + 60 and the release would move the centre there.
    QTest::mouseMove(Client(), QPoint(cx + 60, cy + 60));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx + 60, cy + 60));
    EXPECT_EQ(Model().Display.CentreX, cx);
    EXPECT_EQ(Model().Display.CentreY, cy);
    EXPECT_EQ(app.view->DragPoint.x, cx + 30) << "moves after the loss are ignored";
}

TEST_F(ViewGeometry, CursorOverTheCentreOnlyWhileStopped) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    // The pointer starts well outside the square, so the next move is a real entry into it.
    QTest::mouseMove(Client(), QPoint(cx + 100, cy + 100));
    QTest::mouseMove(Client(), QPoint(cx + 1, cy + 1));
    EXPECT_EQ(Client()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(Client(), QPoint(cx + 40, cy));
    EXPECT_NE(Client()->cursor().shape(), Qt::SizeAllCursor);

    // A StartTime other than zero is enough to make the view count as running here; no timer is
    // started. It goes back to zero at the end, so the fixture is torn down in the stopped state.
    app.view->StartTime = 1234; // running
    QTest::mouseMove(Client(), QPoint(cx + 1, cy + 1));
    EXPECT_NE(Client()->cursor().shape(), Qt::SizeAllCursor);
    app.view->StartTime = 0;
}

TEST_F(ViewGeometry, NoDragWhileRunning) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    app.Settle();
    const QImage before = Screen().copy();
    app.view->StartTime = 1234;
    // The press is exactly on the centre, where it would start a drag in a stopped view, so
    // StartTime alone accounts for the refusal.
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy));
    EXPECT_EQ(platform::Window::GetCapture(), nullptr);
    EXPECT_EQ(Screen(), before) << "no marker is drawn";
    QTest::mouseMove(Client(), QPoint(cx + 30, cy + 30));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(cx + 30, cy + 30));
    EXPECT_EQ(Model().Display.CentreX, cx);
    EXPECT_EQ(Model().Display.CentreY, cy);
    app.view->StartTime = 0;
}

TEST_F(ViewGeometry, StopHookEndsARunBeforeTheContentsGo) {
    // This must succeed, or the HasTimer check at the end would pass without a timer ever having
    // been stopped.
    ASSERT_TRUE(app.view->SetTimer(CLobrixView::AnimationTimer, app.view->TimerInterval));
    // Setting the lowest bit keeps the start time from being zero, which stands for stopped: a
    // tick count of 0 becomes 1, and 1000 becomes 1001.
    app.view->StartTime = platform::TickCount() | 1u;
    app.doc->DeleteContents();
    // Both halves of a run are checked straight after DeleteContents, with no settling between, so
    // the stop has to happen within that call.
    EXPECT_FALSE(app.view->IsRunning());
    EXPECT_FALSE(app.view->HasTimer(CLobrixView::AnimationTimer));
}

} // namespace
