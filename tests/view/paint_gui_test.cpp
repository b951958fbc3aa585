// The view's paint through the real program: window colour, the cam in red about the
// centre, one block copy of the whole client area, and the status panes after it.
#include "app/app_fixture.h"

#include "platform/qtsurface.h"
#include "support/image_pixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using testsupport::kRed;
using testsupport::RunningApp;

namespace {

// A window surface that counts what the paint does to it and passes it on to a real one.
class CountingSurface final : public platform::Surface {
  public:
    CountingSurface(int w, int h) : real_(w, h) {}

    int drawCalls = 0; // figures, fills, text and pixels on the window surface itself
    int blits = 0;
    platform::Rect lastBlit{0, 0, 0, 0};
    platform::QtSurface& Real() { return real_; }

    int Width() const override { return real_.Width(); }
    int Height() const override { return real_.Height(); }
    platform::Pen SelectPen(const platform::Pen& p) override { return real_.SelectPen(p); }
    platform::Brush SelectBrush(const platform::Brush& b) override { return real_.SelectBrush(b); }
    platform::Font SelectFont(const platform::Font& f) override { return real_.SelectFont(f); }
    platform::Pen GetPen() const override { return real_.GetPen(); }
    platform::Brush GetBrush() const override { return real_.GetBrush(); }
    platform::Font GetFont() const override { return real_.GetFont(); }
    platform::RasterOp SetROP2(platform::RasterOp op) override { return real_.SetROP2(op); }
    platform::RasterOp GetROP2() const override { return real_.GetROP2(); }
    platform::BkMode SetBkMode(platform::BkMode m) override { return real_.SetBkMode(m); }
    platform::BkMode GetBkMode() const override { return real_.GetBkMode(); }
    platform::ColorRef SetBkColor(platform::ColorRef c) override { return real_.SetBkColor(c); }
    platform::ColorRef GetBkColor() const override { return real_.GetBkColor(); }
    platform::ColorRef SetTextColor(platform::ColorRef c) override { return real_.SetTextColor(c); }
    platform::ColorRef GetTextColor() const override { return real_.GetTextColor(); }
    platform::Point MoveTo(int x, int y) override { return real_.MoveTo(x, y); }
    void LineTo(int x, int y) override {
        ++drawCalls;
        real_.LineTo(x, y);
    }
    platform::Point GetCurrentPosition() const override { return real_.GetCurrentPosition(); }
    void Polygon(const platform::Point* p, int n) override {
        ++drawCalls;
        real_.Polygon(p, n);
    }
    void Polyline(const platform::Point* p, int n) override {
        ++drawCalls;
        real_.Polyline(p, n);
    }
    void Ellipse(int l, int t, int r, int b) override {
        ++drawCalls;
        real_.Ellipse(l, t, r, b);
    }
    void Rectangle(int l, int t, int r, int b) override {
        ++drawCalls;
        real_.Rectangle(l, t, r, b);
    }
    void FillRect(const platform::Rect& r, const platform::Brush& b) override {
        ++drawCalls;
        real_.FillRect(r, b);
    }
    void FillSolidRect(const platform::Rect& r, platform::ColorRef c) override {
        ++drawCalls;
        real_.FillSolidRect(r, c);
    }
    void TextOut(int x, int y, std::string_view t) override {
        ++drawCalls;
        real_.TextOut(x, y, t);
    }
    platform::Size GetTextExtent(std::string_view t) const override {
        return real_.GetTextExtent(t);
    }
    platform::ColorRef GetPixel(int x, int y) const override { return real_.GetPixel(x, y); }
    void SetPixel(int x, int y, platform::ColorRef c) override {
        ++drawCalls;
        real_.SetPixel(x, y, c);
    }
    std::unique_ptr<platform::Surface> CreateCompatibleSurface(int w, int h) const override {
        return real_.CreateCompatibleSurface(w, h);
    }
    void BitBlt(int x, int y, int w, int h, const platform::Surface& src, int sx, int sy) override {
        ++blits;
        lastBlit = {x, y, x + w, y + h};
        real_.BitBlt(x, y, w, h, src, sx, sy);
    }

  private:
    platform::QtSurface real_;
};

class ViewPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        // Rg 100, knife edge, no offset, clockwise; a cycloid rise to 20 at 180 and back.
        CLobrix& m = app.doc->Lobrix;
        m.Rg = 100;
        m.Rr = 0;
        m.c = 0;
        m.Follower = FollowerKind::RollerOrKnife;
        m.Direction = Rotation::Clockwise;
        m.LiftTable = {{180, 20, MotionLaw::Cycloid}, {360, 0, MotionLaw::Cycloid}};
        m.Display.Theta = 0;
        app.doc->Recalculate(false);
        app.Settle();
    }

    CLobrix& Model() { return app.doc->Lobrix; }
    platform::ColorRef PixelAt(int x, int y) {
        return testsupport::PixelAt(app.view->GetBackingImage(), x, y);
    }

    RunningApp app;
};

TEST_F(ViewPaint, BackgroundIsTheWindowColour) {
    const platform::Rect rc = app.view->GetClientRect();
    const platform::ColorRef window = app.view->GetWindowColor() & 0xFFFFFF;
    // Corners lie far from every figure of this cam.
    EXPECT_EQ(PixelAt(0, rc.Height() - 1), window);
    EXPECT_EQ(PixelAt(2, 2), window);
    EXPECT_EQ(PixelAt(rc.Width() - 1, rc.Height() - 1), window);
}

TEST_F(ViewPaint, CamIsRedAroundTheCentre) {
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    // At θ 0 the point of 180° (lift 20) is at the bottom, those of 90° and 270°
    // (lift 10 each) left and right: radii 120 and 110.
    EXPECT_EQ(PixelAt(cx, cy + 120), kRed);
    EXPECT_EQ(PixelAt(cx - 110, cy), kRed);
    EXPECT_EQ(PixelAt(cx + 110, cy), kRed);
    // Inside the contour but off the base circle and the centre mark: background.
    EXPECT_EQ(PixelAt(cx + 50, cy + 50), app.view->GetWindowColor() & 0xFFFFFF);
}

TEST_F(ViewPaint, TurnedCamFollowsTheAngle) {
    // A quarter turn clockwise brings the 180° point (radius 120) to the left side.
    Model().SetAngle(90);
    app.view->InvalidateRect(false);
    app.Settle();
    const int cx = Model().Display.CentreX, cy = Model().Display.CentreY;
    EXPECT_EQ(PixelAt(cx - 120, cy), kRed);
    EXPECT_NE(PixelAt(cx, cy + 120), kRed);
}

TEST_F(ViewPaint, OnePaintIsOneFullCopyToTheWindow) {
    const platform::Rect rc = app.view->GetClientRect();
    CountingSurface window(rc.Width(), rc.Height());
    app.view->OnDraw(window);
    EXPECT_EQ(window.blits, 1);
    EXPECT_EQ(window.drawCalls, 0) << "everything is drawn off-screen";
    EXPECT_EQ(window.lastBlit.left, 0);
    EXPECT_EQ(window.lastBlit.top, 0);
    EXPECT_EQ(window.lastBlit.right, rc.Width());
    EXPECT_EQ(window.lastBlit.bottom, rc.Height());
    // What was copied is the picture: the red bottom of the cam.
    EXPECT_EQ(window.Real().GetPixel(Model().Display.CentreX, Model().Display.CentreY + 120), kRed);
}

TEST_F(ViewPaint, PaintPutsAngleLiftAndPressureIntoTheStatusBar) {
    Model().SetAngle(180); // top of the rise: lift 20, velocity 0, pressure angle 0
    app.view->InvalidateRect(false);
    app.Settle();
    platform::StatusBar& bar = app.frame->GetStatusBar();
    EXPECT_EQ(bar.GetPaneText(1), " θ=180.0");
    EXPECT_EQ(bar.GetPaneText(2), " y = 20.0");
    EXPECT_EQ(bar.GetPaneText(3), " ψ=  0.0");
    EXPECT_DOUBLE_EQ(Model().StateAt(Model().Display.Theta).Lift, 20.0);

    Model().SetAngle(90); // halfway up the cycloid: lift 10
    app.view->InvalidateRect(false);
    app.Settle();
    EXPECT_EQ(bar.GetPaneText(1), " θ= 90.0");
    EXPECT_EQ(bar.GetPaneText(2), " y = 10.0");
}

// An oscillating roller on the screen: the pivot level with the cam centre at a, the roller
// at L from it, the arm turned up from the pivot's line to the centre by the triangle's psi0
// (law of cosines) plus the swing: at 90 degrees half the cycloid's 20, and the status bar
// says so in degrees.
TEST_F(ViewPaint, AnArmSwingsWithTheCam) {
    CLobrix& m = Model();
    m.Rg = 40;
    m.Rr = 10;
    m.Follower = FollowerKind::OscillatingRoller;
    m.Arm = {90.0, 70.0, 0.0, 1};
    app.doc->Recalculate(false);
    const double psi0 = std::acos((90.0 * 90 + 70 * 70 - 50 * 50) / (2 * 90.0 * 70));
    const double deg = 3.141592653589793 / 180;
    const auto near = [&](double x, double y, platform::ColorRef c) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (PixelAt(static_cast<int>(std::lround(x)) + dx,
                            static_cast<int>(std::lround(y)) + dy) == c)
                    return true;
        return false;
    };
    constexpr platform::ColorRef kGreen = 0x008000, kArmBlue = platform::RGB(0, 0, 255);
    for (double theta : {0.0, 90.0}) {
        SCOPED_TRACE(theta);
        m.SetAngle(theta);
        app.view->InvalidateRect(true);
        app.Settle();
        const double s = m.Display.CamScale;
        const double cx = m.Display.CentreX, cy = m.Display.CentreY;
        const double psi = psi0 + (theta == 0 ? 0 : 10) * deg;
        const double px = cx + 90 * s, rx = px - 70 * s * std::cos(psi),
                     ry = cy - 70 * s * std::sin(psi);
        EXPECT_TRUE(near(px + 4, cy, kGreen)) << "the pivot's circle";
        EXPECT_TRUE(near(px - 4, cy, kGreen)) << "the pivot's circle";
        EXPECT_TRUE(near(rx + 10 * s, ry, kGreen)) << "the roller's right";
        EXPECT_TRUE(near(rx, ry - 10 * s, kGreen)) << "the roller's top";
        EXPECT_TRUE(near((px + rx) / 2, (cy + ry) / 2, kArmBlue)) << "the arm";
    }
    EXPECT_EQ(app.frame->GetStatusBar().GetPaneText(2), " φ= 10.0°");
}

} // namespace
