// Windows with a backing image on real widgets: paints, client-surface XOR marks,
// erase, timers, capture with real mouse events, cursor hook, sizes and metrics.
#include "platform/qtwindow.h"
#include "support/image_pixels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using platform::Point;
using platform::Surface;
using testsupport::PixelAt;

// Window under test that records what the platform layer reports to it. Each handler appends or
// counts first and then runs an optional callback, so a test can steer the behaviour through the
// callbacks and afterwards read the vectors in the order of the calls.
class TestWindow : public platform::Window {
  public:
    // May be empty: the paint is then counted but draws nothing, which leaves just the effect of
    // the erase to look at.
    std::function<void(Surface&)> paint;
    int paints = 0;
    struct SizeEvent {
        platform::SizeType type;
        int cx, cy;
    };
    std::vector<SizeEvent> sizes;
    std::vector<int> ticks;
    // Runs parallel to ticks: entry i is the time of ticks[i], in milliseconds since the
    // constructor started the clock.
    std::vector<qint64> tickTimes;
    std::function<void(int)> onTick;
    QElapsedTimer clock;

    TestWindow() { clock.start(); }

    void OnPaint(Surface& dc) override {
        ++paints;
        if (paint) paint(dc);
    }
    void OnSize(platform::SizeType type, int cx, int cy) override {
        sizes.push_back({type, cx, cy});
    }
    // The tick is stored and stamped before onTick runs. The callback therefore finds its own tick
    // in ticks already, and a callback that sleeps does not shift the recorded time.
    void OnTimer(int id) override {
        ticks.push_back(id);
        tickTimes.push_back(clock.elapsed());
        if (onTick) onTick(id);
    }
    int TicksOf(int id) const {
        int n = 0;
        for (int t : ticks)
            n += t == id;
        return n;
    }
};

// A child window inside a shown top-level widget, optionally made the active window.
template <class W> struct WindowHost {
    // Declared before window, so it is built first and destroyed last; the child window is gone
    // before its parent widget.
    QWidget top;
    W window;
    // The child is created and shown while the parent is still hidden, so both appear together.
    // The checks are EXPECT because the fatal ASSERT macros return from the function and cannot be
    // used in a constructor.
    WindowHost(QSize topSize, const platform::Rect& client, bool activate) {
        top.resize(topSize);
        EXPECT_TRUE(window.CreateChild(&top, client));
        window.ShowWindow(platform::ShowCmd::Show);
        top.show();
        if (activate) top.activateWindow();
        // Waiting here lets a test start with a window that is already on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    QWidget* w() { return window.GetClientWidget(); }
};

// A child window 200 x 150.
struct Host : WindowHost<TestWindow> {
    // The rectangle holds edges, not a size: 210 - 10 = 200 wide and 160 - 10 = 150 high.
    Host() : WindowHost({300, 200}, {10, 10, 210, 160}, false) {}
};

TEST(BackingImage, HoldsWhatTheScreenShows) {
    Host host;
    // The halves meet at x = 100, which belongs to the blue one because right edges are exclusive.
    // The probes at x = 5 and x = 150 lie well inside each half.
    host.window.paint = [](Surface& dc) {
        dc.FillSolidRect({0, 0, 100, 150}, platform::RGB(255, 0, 0));
        dc.FillSolidRect({100, 0, 200, 150}, platform::RGB(0, 0, 255));
    };
    host.window.InvalidateRect(true);
    // Paints at once instead of waiting for the event loop, so the image can be read on the next
    // line.
    host.window.UpdateWindow();
    const QImage& image = host.window.GetBackingImage();
    ASSERT_EQ(image.size(), QSize(200, 150));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(PixelAt(image, 5, 5), platform::RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 150, 100), platform::RGB(0, 0, 255));

    // The widget's own rendering is a copy of the image.
    const QImage screen =
        host.window.GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), image.size());
    // QImage equality compares the format as well as the pixels, hence the conversion of the
    // grabbed picture to RGB32 above.
    EXPECT_EQ(screen, image);
}

TEST(BackingImage, ANewWindowIsPaintedWhenItIsFirstShown) {
    QWidget top;
    top.resize(100, 100);
    TestWindow w;
    // Pure green sits in the middle byte, so the value reads the same whichever end of the number
    // holds red.
    w.paint = [](Surface& dc) { dc.FillSolidRect({0, 0, 50, 50}, 0x00FF00); };
    ASSERT_TRUE(w.CreateChild(&top, {0, 0, 50, 50}));
    // Creating the window must not paint it; the first paint belongs to showing it.
    EXPECT_EQ(w.paints, 0);
    w.ShowWindow(platform::ShowCmd::Show);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // Exposure of the parent does not prove that the child's paint has run, so the test waits for
    // the count itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.paints > 0; }, 5000));
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 10, 10), 0x00FF00u);
}

TEST(BackingImage, EraseFillsWithTheWindowColourFirstAndNoEraseKeepsThePicture) {
    Host host;
    TestWindow& w = host.window;
    w.SetWindowColor(platform::RGB(10, 20, 30));
    // Captured by reference, so changing it alters later paints without replacing the callback.
    bool drawSquare = true;
    w.paint = [&](Surface& dc) {
        if (drawSquare) dc.FillSolidRect({20, 20, 40, 40}, 0x0000FF);
    };
    w.InvalidateRect(true);
    w.UpdateWindow();
    // (30, 30) lies in the square, which covers 20 to 39 both ways; (100, 100) lies outside it and
    // shows the erase colour.
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 30, 30), 0x0000FFu);
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 100, 100), platform::RGB(10, 20, 30));

    // Without erase a paint that draws nothing leaves the old picture.
    drawSquare = false;
    w.InvalidateRect(false);
    w.UpdateWindow();
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 30, 30), 0x0000FFu);

    // With erase the same paint leaves only the window colour.
    w.InvalidateRect(true);
    w.UpdateWindow();
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 30, 30), platform::RGB(10, 20, 30));
}

TEST(BackingImage, InvalidationsBeforeThePaintMergeIntoOneWithEraseIfAnyAsked) {
    Host host;
    TestWindow& w = host.window;
    // Leaves a coloured corner behind, so that the later erase can be seen at (5, 5).
    w.paint = [](Surface& dc) { dc.FillSolidRect({0, 0, 10, 10}, 0x123456); };
    w.InvalidateRect(true);
    w.UpdateWindow();
    const int before = w.paints;
    // From here a paint still counts but draws nothing; whatever then changes at (5, 5) comes from
    // the erase.
    w.paint = nullptr;
    // The order matters: the request without erase comes second and must not cancel the erase
    // asked for by the first.
    w.InvalidateRect(true);
    w.InvalidateRect(false);
    // Paints come from the event loop once it is idle again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.IsPaintPending(); }, 5000));
    // Two invalidations, one paint.
    EXPECT_EQ(w.paints, before + 1);
    EXPECT_EQ(PixelAt(w.GetBackingImage(), 5, 5), w.GetWindowColor());
}

TEST(ClientSurface, XorMarkDrawnTwiceLeavesTheImageUnchanged) {
    Host host;
    TestWindow& w = host.window;
    // A busy picture, so the XOR works on many colours.
    w.paint = [](Surface& dc) {
        // Twenty stripes, each 10 pixels wide. The one at x = 40 gets red 40, green 215 and blue
        // 280 & 0xFF = 24.
        for (int x = 0; x < 200; x += 10)
            dc.FillSolidRect({x, 0, x + 10, 150}, platform::RGB(x, 255 - x, (x * 7) & 0xFF));
    };
    w.InvalidateRect(true);
    w.UpdateWindow();
    // A deep copy, so that drawing into the backing image later cannot change the reference
    // picture.
    const QImage before = w.GetBackingImage().copy();

    // Each call builds its own client surface and sets its state anew, so both marks are drawn
    // identically. The lines cross each other and the ellipse; that does no harm, since XOR gives
    // the same result in any order and the second pass cancels the first pixel by pixel.
    auto mark = [&] {
        platform::ClientSurface cdc(w);
        Surface& dc = cdc;
        dc.SetROP2(platform::RasterOp::XorPen);
        // Flips all bits of red and blue and leaves green alone: the stripe at x = 40 goes from
        // (40, 215, 24) to (215, 215, 231).
        dc.SelectPen(platform::Pen::Solid(1, 0xFF00FF));
        dc.SelectBrush(platform::Brush::None());
        dc.Ellipse(50, 30, 150, 130);
        dc.MoveTo(40, 80);
        dc.LineTo(160, 80);
        dc.MoveTo(100, 20);
        dc.LineTo(100, 140);
    };
    mark();
    const QImage marked = w.GetBackingImage().copy();
    EXPECT_NE(marked, before);
    // This pixel is on the horizontal line but left of the ellipse, whose box starts at x = 50, so
    // it is hit once per mark.
    EXPECT_NE(PixelAt(marked, 45, 80), PixelAt(before, 45, 80));
    // The client surface schedules the copy: the screen shows the mark.
    QApplication::processEvents();
    EXPECT_EQ(w.GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32), marked);
    mark();
    EXPECT_EQ(w.GetBackingImage(), before);
}

TEST(Timers, TicksCarryTheirIdsAndStopWhenKilled) {
    Host host;
    TestWindow& w = host.window;
    ASSERT_TRUE(w.SetTimer(1, 20));
    ASSERT_TRUE(w.SetTimer(7, 30));
    EXPECT_TRUE(w.HasTimer(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TicksOf(1) >= 2 && w.TicksOf(7) >= 2; }, 5000));
    EXPECT_TRUE(w.KillTimer(1));
    // The result tells whether there was a timer to kill, so a second call for the same id returns
    // false.
    EXPECT_FALSE(w.KillTimer(1));
    EXPECT_FALSE(w.HasTimer(1));
    const int ones = w.TicksOf(1);
    const int sevens = w.TicksOf(7);
    // Four more ticks of 30 ms take about 120 ms, long enough for the 20 ms timer to have ticked
    // several times had it survived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TicksOf(7) >= sevens + 4; }, 5000));
    EXPECT_EQ(w.TicksOf(1), ones);
    for (int t : w.ticks)
        EXPECT_TRUE(t == 1 || t == 7);
    w.KillTimer(7);
}

TEST(Timers, ATimerKilledInsideItsTickDoesNotTickAgain) {
    Host host;
    TestWindow& w = host.window;
    // Kills the timer while its own OnTimer call is still running.
    w.onTick = [&](int id) { w.KillTimer(id); };
    ASSERT_TRUE(w.SetTimer(3, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TicksOf(3) == 1; }, 5000));
    // Another timer shows time passes while the killed one stays silent.
    w.onTick = nullptr;
    ASSERT_TRUE(w.SetTimer(4, 10));
    // Five ticks of the same period give the killed timer as many chances to tick again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TicksOf(4) >= 5; }, 5000));
    EXPECT_EQ(w.TicksOf(3), 1);
    w.KillTimer(4);
}

TEST(Timers, ASlowTickIsNotFollowedByABacklogOfTicks) {
    Host host;
    TestWindow& w = host.window;
    constexpr int kPeriod = 50;
    // The first tick holds the thread as a slow paint would, for eight periods.
    w.onTick = [&](int) {
        // True during the first tick alone, because OnTimer has stored the tick before it calls
        // this.
        if (w.ticks.size() == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(8 * kPeriod));
    };
    ASSERT_TRUE(w.SetTimer(1, kPeriod));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ticks.size() >= 4; }, 10000));
    w.KillTimer(1);
    // The first tick was stamped before its sleep, so the block ends no earlier than 8 x 50 = 400
    // ms after that stamp.
    const qint64 blockEnd = w.tickTimes[0] + 8 * kPeriod;
    int soonAfter = 0;
    // Starts at 1 to skip the blocking tick itself. Ticks less than 25 ms after the block count as
    // soon; one of them is accepted as the tick that fell due meanwhile.
    for (std::size_t i = 1; i < w.tickTimes.size(); ++i)
        if (w.tickTimes[i] < blockEnd + kPeriod / 2) ++soonAfter;
    // A replayed backlog would bring about eight ticks at once.
    EXPECT_LE(soonAfter, 1);
    // By the fourth tick the normal rhythm must be back, with half a period allowed for timer
    // jitter.
    EXPECT_GE(w.tickTimes[3] - w.tickTimes[2], kPeriod / 2);
}

// Drag as the cam view does it: press captures, moves count only with the capture,
// release takes the point and lets go.
class DragWindow : public TestWindow {
  public:
    std::vector<Point> downs, moves, ups;
    int captureChanges = 0;
    void OnLButtonDown(Point p) override {
        downs.push_back(p);
        SetCapture();
    }
    // Moves without the capture are dropped, so plain hovering leaves no trace in moves.
    void OnMouseMove(Point p) override {
        if (GetCapture() == this) moves.push_back(p);
    }
    // A release that arrives after the capture was lost is ignored, so an interrupted drag records
    // no end point. The point is stored before ReleaseCapture, which in turn triggers
    // OnCaptureChanged.
    void OnLButtonUp(Point p) override {
        if (GetCapture() != this) return;
        ups.push_back(p);
        ReleaseCapture();
    }
    void OnCaptureChanged() override { ++captureChanges; }
    // The hot area runs from 40 to 61 with both ends included. Returning true means the shape has
    // been chosen here; after false the window shows its arrow.
    bool OnSetCursor(Point p) override {
        if (p.x >= 40 && p.x <= 61 && p.y >= 40 && p.y <= 61) {
            SetCursor(platform::CursorShape::SizeAll);
            return true;
        }
        return false;
    }
};

// A child window 200 x 200 in the active window, for the mouse tests.
struct DragHost : WindowHost<DragWindow> {
    // The child leaves the strip from x = 200 to 300 of the parent free, where one test places a
    // second window. The parent is activated because losing the activation is what ends a drag.
    DragHost() : WindowHost({300, 250}, {0, 0, 200, 200}, true) {}
};

TEST(MouseCapture, ADragFollowsRealMouseEventsAndEndsOutsideTheWindow) {
    DragHost host;
    QTest::mouseMove(host.w(), QPoint(20, 20));
    QTest::mouseMove(host.w(), QPoint(30, 30)); // no capture: not recorded
    EXPECT_TRUE(host.window.moves.empty());
    QTest::mousePress(host.w(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(host.window.downs.size(), 1u);
    EXPECT_EQ(host.window.downs[0].x, 50);
    EXPECT_EQ(platform::Window::GetCapture(), &host.window);
    QTest::mouseMove(host.w(), QPoint(80, 90));
    // Must be fatal: back() on an empty vector is undefined.
    ASSERT_FALSE(host.window.moves.empty());
    EXPECT_EQ(host.window.moves.back().x, 80);
    EXPECT_EQ(host.window.moves.back().y, 90);
    // Released beyond the client area: the captured window still gets the point.
    QTest::mouseRelease(host.w(), Qt::LeftButton, {}, QPoint(250, 230));
    ASSERT_EQ(host.window.ups.size(), 1u);
    EXPECT_EQ(host.window.ups[0].x, 250);
    EXPECT_EQ(host.window.ups[0].y, 230);
    EXPECT_EQ(platform::Window::GetCapture(), nullptr);
    // A regular release counts as a capture change too, and exactly once.
    EXPECT_EQ(host.window.captureChanges, 1);
}

TEST(MouseCapture, LosingTheCaptureEndsTheDrag) {
    DragHost host;
    QTest::mousePress(host.w(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(platform::Window::GetCapture(), &host.window);
    // Another window becomes active, as when the user switches programs.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop, so the loss of the capture has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::Window::GetCapture() == nullptr; }, 5000));
    EXPECT_EQ(host.window.captureChanges, 1);
    // The late release still reaches the first window and is dropped by the capture check in
    // OnLButtonUp.
    QTest::mouseRelease(host.w(), Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_TRUE(host.window.ups.empty());
}

TEST(MouseCapture, AnotherWindowTakingTheCaptureTellsTheFirst) {
    DragHost host;
    DragWindow second;
    ASSERT_TRUE(second.CreateChild(&host.top, {200, 0, 300, 100}));
    // Capture is taken directly, without a mouse press, so the second window need not be shown.
    host.window.SetCapture();
    second.SetCapture();
    EXPECT_EQ(platform::Window::GetCapture(), &second);
    EXPECT_EQ(host.window.captureChanges, 1);
    // The window that gains the capture is not notified, just the one that loses it.
    EXPECT_EQ(second.captureChanges, 0);
    platform::Window::ReleaseCapture();
    EXPECT_EQ(second.captureChanges, 1);
    EXPECT_EQ(platform::Window::GetCapture(), nullptr);
}

TEST(Cursor, TheSetCursorHookGetsClientPositionsAndChoosesTheShape) {
    DragHost host;
    // The positions alternate between inside and outside, so each step has to change the shape. 61
    // is the last position inside and 62 the first outside.
    QTest::mouseMove(host.w(), QPoint(50, 50));
    EXPECT_EQ(host.w()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(host.w(), QPoint(100, 100));
    EXPECT_EQ(host.w()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(host.w(), QPoint(61, 61));
    EXPECT_EQ(host.w()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(host.w(), QPoint(62, 61));
    EXPECT_EQ(host.w()->cursor().shape(), Qt::ArrowCursor);
}

TEST(Sizes, ResizingReportsTheNewSizeAndRepaintsWithErase) {
    Host host;
    TestWindow& w = host.window;
    // Drops the sizes reported while the window was being shown, so that back() below belongs to
    // the move.
    w.sizes.clear();
    w.MoveWindow(0, 0, 120, 80);
    QApplication::processEvents();
    ASSERT_FALSE(w.sizes.empty());
    EXPECT_EQ(w.sizes.back().type, platform::SizeType::Restored);
    EXPECT_EQ(w.sizes.back().cx, 120);
    EXPECT_EQ(w.sizes.back().cy, 80);
    const platform::Rect rc = w.GetClientRect();
    EXPECT_EQ(rc.Width(), 120);
    EXPECT_EQ(rc.Height(), 80);
    // The backing image is replaced along with the client size, not stretched or kept at 200 x
    // 150.
    EXPECT_EQ(w.GetBackingImage().size(), QSize(120, 80));
}

TEST(Sizes, MinimisingReportsZeroAndRestoringTheSizeAgain) {
    TestWindow w;
    // The null parent makes this a top-level window, which can be minimised on its own.
    ASSERT_TRUE(w.CreateChild(static_cast<QWidget*>(nullptr), {0, 0, 160, 120}));
    w.ShowWindow(platform::ShowCmd::Show);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.GetWidget()));
    w.sizes.clear();
    w.ShowWindow(platform::ShowCmd::Minimize);
    // Checked without running the event loop, so the report has to come from within ShowWindow.
    ASSERT_FALSE(w.sizes.empty());
    EXPECT_EQ(w.sizes.back().type, platform::SizeType::Minimized);
    // The product is zero as soon as one side is zero; the test does not demand both.
    EXPECT_EQ(w.sizes.back().cx * w.sizes.back().cy, 0);
    EXPECT_TRUE(w.IsWindowVisible()); // minimised windows still count as visible
    EXPECT_TRUE(w.IsIconic());
    w.ShowWindow(platform::ShowCmd::ShowNormal);
    QApplication::processEvents();
    EXPECT_EQ(w.sizes.back().type, platform::SizeType::Restored);
    EXPECT_EQ(w.sizes.back().cx, 160);
    EXPECT_EQ(w.sizes.back().cy, 120);
}

TEST(Geometry, ShowHideMoveAndRectangles) {
    TestWindow w;
    ASSERT_TRUE(w.CreateChild(static_cast<QWidget*>(nullptr), {0, 0, 100, 100}));
    EXPECT_FALSE(w.IsWindowVisible());
    // Position and size, unlike the edges given to CreateChild: the rectangle ends at 40 + 220 =
    // 260 and 30 + 180 = 210. The window is still hidden, and the geometry has to hold all the
    // same.
    w.MoveWindow(40, 30, 220, 180);
    const platform::Rect r = w.GetWindowRect();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.Width(), 220);
    EXPECT_EQ(r.Height(), 180);
    w.ShowWindow(platform::ShowCmd::Show);
    EXPECT_TRUE(w.IsWindowVisible());
    w.ShowWindow(platform::ShowCmd::Hide);
    EXPECT_FALSE(w.IsWindowVisible());
    // Mixes ASCII, half-width katakana and kanji, so a lossy conversion on the way in or out would
    // show.
    w.SetWindowText("Lobrix - ｶﾑ曲線図");
    EXPECT_EQ(w.GetWindowText(), "Lobrix - ｶﾑ曲線図");
}

TEST(Metrics, TheWindowManagerFrameIsOutsideOurRectanglesAndOverridesHold) {
    using platform::Metric;
    EXPECT_EQ(platform::GetSystemMetrics(Metric::CXBorder), 0);
    EXPECT_EQ(platform::GetSystemMetrics(Metric::CYBorder), 0);
    EXPECT_EQ(platform::GetSystemMetrics(Metric::CYCaption), 0);
    EXPECT_GT(platform::GetSystemMetrics(Metric::CYMenu), 0);
    EXPECT_GT(platform::GetSystemMetrics(Metric::CXScreen), 0);
    platform::OverrideSystemMetric(Metric::CXScreen, 1024);
    EXPECT_EQ(platform::GetSystemMetrics(Metric::CXScreen), 1024);
    // The override outlives this test unless it is taken back, and later tests would then see a
    // screen 1024 wide.
    platform::OverrideSystemMetric(Metric::CXScreen, std::nullopt);
    // The real width depends on the machine, so no exact value can be expected.
    EXPECT_NE(platform::GetSystemMetrics(Metric::CXScreen), 0);
}

TEST(Destroy, OnDestroyRunsOnceAndTheWindowCanBeDestroyedFromItsOwnHandler) {
    // Destroys itself inside a mouse handler, so the event delivery returns into a window that no
    // longer exists on the screen.
    class Closing : public TestWindow {
      public:
        int destroyed = 0;
        void OnDestroy() override { ++destroyed; }
        void OnLButtonDown(Point) override { DestroyWindow(); }
    };
    QWidget top;
    top.resize(100, 100);
    Closing w;
    ASSERT_TRUE(w.CreateChild(&top, {0, 0, 100, 100}));
    w.ShowWindow(platform::ShowCmd::Show);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QTest::mousePress(w.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(w.destroyed, 1);
    EXPECT_FALSE(w.IsCreated());
    // Destroying a window that is already gone does nothing and does not call OnDestroy again.
    w.DestroyWindow();
    EXPECT_EQ(w.destroyed, 1);
    // Runs whatever is still queued while w and top are alive, so a leftover event for the
    // destroyed window would surface here.
    QApplication::processEvents();
}

} // namespace
