// The fit of the drawing to a window against closed forms: a round cam of radius R with
// no lift, no stem and no strip is a 2R s square, so the fit is (side - 2 margin) / 2R;
// the stem and the strip add their pixels; no table or no room gives nothing.
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A round contour of radius r about the centre, lift `lift` everywhere.
CLobrix RoundCam(double r, double lift) {
    CLobrix cam;
    cam.Rg = r;
    cam.Rr = 0.0;
    cam.c = 0.0;
    cam.Profile.Y0 = r;
    cam.LinkLen = 0.0;
    cam.Display.CurveScale = 0.0;
    cam.Display.Theta = 0.0;
    cam.Profile.ProfileTable.clear();
    for (int i = 0; i < 360; ++i) {
        const double a = i * std::numbers::pi / 180.0;
        cam.Profile.ProfileTable.push_back(
            {double(i), lift, 0, 0, r * std::cos(a), r * std::sin(a), 0});
    }
    return cam;
}

TEST(FitScale, RoundCamFillsTheShorterSide) {
    const CLobrix cam = RoundCam(50.0, 0.0);
    const auto s = cam.FitScale(800, 500, 10);
    ASSERT_TRUE(s);
    EXPECT_NEAR(*s, (500.0 - 20.0) / 100.0, 1e-6);
    const auto wide = cam.FitScale(300, 900, 0);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(*wide, 3.0, 1e-6);
}

TEST(FitScale, StemAndLiftAddToTheHeight) {
    CLobrix cam = RoundCam(50.0, 10.0);
    cam.LinkLen = 40.0;
    // Height: from -(10 + 50) s - 40 to 50 s, i.e. 110 s + 40 = 500 - 2 * 5.
    const auto s = cam.FitScale(2000, 500, 5);
    ASSERT_TRUE(s);
    EXPECT_NEAR(*s, (490.0 - 40.0) / 110.0, 1e-6);
    const CLobrix::Extent e = cam.DrawingExtent(*s);
    EXPECT_NEAR(e.bottom - e.top, 490.0, 1e-6);
}

TEST(FitScale, StripCountsWhenItFitsAndIsLeftOutWhenItCannot) {
    CLobrix cam = RoundCam(50.0, 0.0);
    cam.Display.CurveScale = 1.0; // 360 pixels to the right of the follower at angle 0
    // Width: from -50 s to 360: 50 s + 360 = 600 - 0.
    const auto s = cam.FitScale(600, 5000, 0);
    ASSERT_TRUE(s);
    EXPECT_NEAR(*s, 240.0 / 50.0, 1e-6);
    // A 300-pixel window cannot hold the strip at any scale: the cam alone is fitted.
    const auto narrow = cam.FitScale(300, 5000, 0);
    ASSERT_TRUE(narrow);
    EXPECT_NEAR(*narrow, 3.0, 1e-6);
}

TEST(FitScale, NothingWithoutATableOrRoom) {
    CLobrix empty = RoundCam(50.0, 0.0);
    empty.Profile.ProfileTable.clear();
    EXPECT_FALSE(empty.FitScale(800, 600, 8));
    const CLobrix cam = RoundCam(50.0, 0.0);
    EXPECT_FALSE(cam.FitScale(16, 600, 8));
    EXPECT_FALSE(cam.FitScale(0, 0, 0));
    EXPECT_FALSE(cam.FitScale(-5, 600, 0));
}

TEST(CentreDrawing, PutsTheExtentInTheMiddle) {
    CLobrix cam = RoundCam(50.0, 10.0);
    cam.LinkLen = 40.0;
    cam.Display.CamScale = 2.0;
    cam.CentreDrawing(400, 400);
    // Extent: -100..100 across, -(60 * 2) - 40 = -160 .. 100 down: centre (200, 230).
    EXPECT_EQ(cam.Display.CentreX, 200);
    EXPECT_EQ(cam.Display.CentreY, 230);
}

} // namespace
