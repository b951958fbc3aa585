// Pixel tests of the mechanism drawing: reference images of whole pictures, and geometric
// checks of the strip, the follower, the stem, the centre mark and the curve plotter.
//
// On a mismatch the actual picture and a diff (differing pixels red over a faded copy) are
// written to $LOBRIX_TEST_OUTPUT_DIR, or ./drawing_test_output, and their paths printed.
// LOBRIX_UPDATE_REFERENCES=1 rewrites the references in tests/model/data/ instead.
#include "model/drawing_cams.h"
#include "model/lobrix.h"
#include "support/allocation_limit.h"
#include "support/pixel_surface.h"
#include "support/pixels.h"
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using enum FollowerKind;
using enum Rotation;

using namespace platform;
using namespace testsupport;

namespace {

PixelSurface WhiteSurface(int w = kW, int h = kH) {
    return PixelSurface(w, h, kWhite);
}

// Base circle 100 and the constant-velocity table, computed: infinite accelerations at 0,
// 90, 180 and 270 degrees.
CLobrix ConstantVelocityCam() {
    CLobrix cam;
    cam.Rg = 100;
    cam.LiftTable = {{90, 10, MotionLaw::ConstVelocity},
                     {180, 10, MotionLaw::SimpleHarmonic},
                     {270, 0, MotionLaw::ConstVelocity}};
    cam.CloseTurn();
    cam.Compute();
    return cam;
}

// --- Reference images ------------------------------------------------------------------

void ExpectMatchesReference(const PixelSurface& actual, const std::string& name) {
    testsupport::ExpectMatchesReference(actual.ToPicture(), "model", name);
}

struct Scene {
    const char* name;
    FollowerKind follower;
    double rr;
    Rotation direction;
    double theta;
    double offset;
    int fill[4];
};

void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

class DrawReference : public ::testing::TestWithParam<Scene> {};

TEST_P(DrawReference, WholePictureMatches) {
    const Scene& sc = GetParam();
    CLobrix cam = MakeCam(sc.follower, sc.rr, sc.direction, sc.theta, sc.offset);
    for (int i = 0; i < 4; ++i)
        cam.Display.Fill[i] = sc.fill[i];
    PixelSurface dc = WhiteSurface();
    cam.Draw(dc);
    ExpectMatchesReference(dc, sc.name);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, DrawReference,
    ::testing::Values(
        Scene{"roller_cw_0", RollerOrKnife, 10, Clockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"roller_cw_90", RollerOrKnife, 10, Clockwise, 90, 0, {0, 0, 0, 0}},
        Scene{"roller_ccw_0", RollerOrKnife, 10, CounterClockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"roller_ccw_90", RollerOrKnife, 10, CounterClockwise, 90, 0, {0, 0, 0, 0}},
        Scene{"knife_cw_0", RollerOrKnife, 0, Clockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"knife_cw_90", RollerOrKnife, 0, Clockwise, 90, 0, {0, 0, 0, 0}},
        Scene{"knife_ccw_0", RollerOrKnife, 0, CounterClockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"knife_ccw_90", RollerOrKnife, 0, CounterClockwise, 90, 0, {0, 0, 0, 0}},
        Scene{"flat_cw_0", FlatFaced, 0, Clockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"flat_cw_90", FlatFaced, 0, Clockwise, 90, 0, {0, 0, 0, 0}},
        Scene{"flat_ccw_0", FlatFaced, 0, CounterClockwise, 0, 0, {0, 0, 0, 0}},
        Scene{"flat_ccw_90", FlatFaced, 0, CounterClockwise, 90, 0, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The finest step: 36 000 rows, most of them on a pixel the row before already took. The
// references were drawn before such rows were skipped; outline and fill must not change.
TEST(DrawReferenceFine, ThirtySixThousandRows) {
    const struct {
        const char* name;
        double theta;
        int fill;
    } scenes[] = {{"roller_fine_cw_37", 37, 0}, {"roller_fine_filled_cw_37", 37, 1}};
    for (const auto& sc : scenes) {
        CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, 0);
        cam.CalcStep = CLobrix::MinCalcStep;
        cam.Compute();
        ASSERT_EQ(cam.Profile.ProfileTable.size(), 36000u);
        cam.SetAngle(sc.theta);
        cam.Display.Fill[0] = cam.Display.Fill[1] = cam.Display.Fill[2] = sc.fill;
        PixelSurface dc = WhiteSurface();
        cam.Draw(dc);
        ExpectMatchesReference(dc, sc.name);
    }
}

TEST(DrawReferenceCurves, ConstantVelocityDiagram) {
    // The diagram window's use: three columns, no fill, no closing, with the spikes of the
    // infinite accelerations.
    CLobrix cam = ConstantVelocityCam();
    PixelSurface dc = WhiteSurface(400, 240);
    cam.DrawCurve(dc, 0, 0, 20, 120, 1.0, 8.0, false, false);
    cam.DrawCurve(dc, 1, 4, 20, 120, 1.0, 600.0, false, false);
    cam.DrawCurve(dc, 2, 5, 20, 120, 1.0, 600.0, false, false);
    ExpectMatchesReference(dc, "cv_diagram");
}

// --- The state the status bar shows ---------------------------------------------------

TEST(StateAt, LiftAndPressureAtTheta) {
    // The worked example's row at 44 degrees.
    CLobrix cam;
    cam.Rg = 100;
    cam.Rr = 10;
    SetExampleTable(cam);
    cam.Compute();
    cam.SetAngle(44);
    const AngleState state = cam.StateAt(cam.Display.Theta);
    EXPECT_NEAR(state.Lift, 4.77786801, 1e-8);
    EXPECT_NEAR(state.Pressure, 6.32233657, 1e-8);
}

// --- Cam contour -----------------------------------------------------------------------

TEST(DrawCam, QuarterTurnClockwiseForDirectionPlus) {
    // Filled contour at 0 and at 90 degrees: the second is the first turned a quarter
    // clockwise on screen, (dx, dy) -> (-dy, dx) about the centre.
    auto paint = [](double theta) {
        CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, theta);
        cam.Display.Fill[1] = 1;
        PixelSurface dc = WhiteSurface();
        cam.DrawCam(dc);
        return PixelsOf(dc, kRed);
    };
    const PixelSet at0 = paint(0), at90 = paint(90);
    ASSERT_GT(at0.size(), 10000u);
    EXPECT_NEAR(double(at90.size()), double(at0.size()), at0.size() * 0.01);
    const int cx = kW / 2, cy = 2 * kH / 3;
    double mx0 = 0, my0 = 0, mx90 = 0, my90 = 0;
    for (auto [x, y] : at0) {
        mx0 += x - cx;
        my0 += y - cy;
    }
    for (auto [x, y] : at90) {
        mx90 += x - cx;
        my90 += y - cy;
    }
    mx0 /= at0.size();
    my0 /= at0.size();
    mx90 /= at90.size();
    my90 /= at90.size();
    // The contour is lopsided (the rise and dwell bulge it), so its centroid shows the turn.
    EXPECT_GT(std::hypot(mx0, my0), 3.0);
    EXPECT_NEAR(mx90, -my0, 0.5);
    EXPECT_NEAR(my90, mx0, 0.5);
    // Every pixel of the turned picture has a turned counterpart within one pixel.
    for (auto [x, y] : at90) {
        const int dx = x - cx, dy = y - cy;
        bool near = false;
        for (int ox = -1; ox <= 1 && !near; ++ox)
            for (int oy = -1; oy <= 1 && !near; ++oy)
                near = at0.count({cx + dy + ox, cy - dx + oy}) != 0;
        ASSERT_TRUE(near) << x << "," << y;
    }
}

TEST(DrawCam, DirectionMinusMirrorsTheContour) {
    // With the offset zero, the counter-clockwise cam at 0 degrees is the mirror image
    // of the clockwise one about the follower's vertical line of motion.
    auto paint = [](Rotation direction) {
        CLobrix cam = MakeCam(RollerOrKnife, 10, direction, 0);
        PixelSurface dc = WhiteSurface();
        cam.DrawCam(dc);
        return PixelsOf(dc, kRed);
    };
    const PixelSet cw = paint(Rotation::Clockwise), ccw = paint(Rotation::CounterClockwise);
    const int cx = kW / 2;
    int unmatched = 0;
    for (auto [x, y] : ccw) {
        bool near = false;
        for (int ox = -1; ox <= 1 && !near; ++ox)
            near = cw.count({2 * cx - x + ox, y}) != 0;
        unmatched += near ? 0 : 1;
    }
    EXPECT_EQ(unmatched, 0);
    EXPECT_NE(cw, ccw) << "the example cam is not symmetric";
}

TEST(DrawCam, EmptyTableOrNoMemoryDrawsNothing) {
    CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, 0);
    PixelSurface dc = WhiteSurface();
    {
        AllocationLimit limit(1000); // 181 vertices need 1448 bytes
        cam.DrawCam(dc);
    }
    EXPECT_TRUE(PixelsOf(dc, kRed).empty());
    cam.LiftTable.clear();
    cam.Compute();
    cam.DrawCam(dc);
    EXPECT_TRUE(PixelsOf(dc, kRed).empty());
}

TEST(Draw, WithoutRoomForBuffersTheRestIsDrawn) {
    CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, 0);
    PixelSurface dc = WhiteSurface();
    {
        AllocationLimit limit(1000);
        cam.Draw(dc);
    }
    EXPECT_TRUE(PixelsOf(dc, kRed).empty()) << "no cam";
    EXPECT_FALSE(PixelsOf(dc, kDarkGreen).empty()) << "the roller";
    EXPECT_FALSE(PixelsOf(dc, kBlue).empty()) << "the stem";
    // The strip falls back to its base line: 360 pixels at yb = 325 - (60 * 2 + 70).
    const PixelSet black = PixelsOf(dc, kBlack);
    for (int x = 374; x < 374 + 360; ++x)
        EXPECT_TRUE(black.count({x, 135})) << x;
    EXPECT_FALSE(black.count({374, 134}));
    EXPECT_FALSE(black.count({374 + 360, 135}));
}

// --- Centre mark -----------------------------------------------------------------------

TEST(DrawCentreMark, InvertsTheFilledCamAndTheBackground) {
    CLobrix cam = MakeCam(RollerOrKnife, 0, Clockwise, 0);
    cam.Display.Fill[1] = 1;
    PixelSurface dc = WhiteSurface();
    const int cx = cam.Display.CentreX, cy = cam.Display.CentreY;
    cam.DrawCam(dc);
    const std::vector<std::uint32_t> beforeMark = dc.Data();
    cam.DrawCentreMark(dc);
    // The arms lie inside the cam: red becomes cyan, except the middle pixel, which both
    // arms invert.
    for (int d = -10; d <= 10; ++d) {
        if (d == 0) continue;
        EXPECT_EQ(dc.GetPixel(cx + d, cy), kCyan) << d;
        EXPECT_EQ(dc.GetPixel(cx, cy + d), kCyan) << d;
    }
    EXPECT_EQ(dc.GetPixel(cx, cy), kRed);
    EXPECT_EQ(dc.GetPixel(cx - 11, cy), kRed);
    EXPECT_EQ(dc.GetPixel(cx + 11, cy), kRed);
    EXPECT_EQ(dc.GetPixel(cx, cy + 11), kRed);
    cam.DrawCentreMark(dc);
    EXPECT_TRUE(dc.Data() == beforeMark) << "a second mark removes the first";
}

TEST(DrawCentreMark, CircleOfTheBaseRadiusOverWhite) {
    CLobrix cam;
    cam.Rg = 20;
    cam.Display.CamScale = 1.5; // r = 30
    PixelSurface dc = WhiteSurface(100, 100);
    cam.DrawCentreMarkAt(dc, 50, 40);
    const PixelSet black = PixelsOf(dc, kBlack);
    const Bounds b = BoundsOf(black);
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.right, 80);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.bottom, 70);
    for (int d = 1; d <= 10; ++d) {
        EXPECT_TRUE(black.count({50 - d, 40}));
        EXPECT_TRUE(black.count({50 + d, 40}));
        EXPECT_TRUE(black.count({50, 40 - d}));
        EXPECT_TRUE(black.count({50, 40 + d}));
    }
    EXPECT_FALSE(black.count({50, 40}));
    EXPECT_FALSE(black.count({61, 40}));
    cam.DrawCentreMarkAt(dc, 50, 40);
    EXPECT_EQ(PixelsOf(dc, kWhite).size(), 100u * 100u);
}

TEST(DrawCentreMark, FarOffPositionsAreSafe) {
    CLobrix cam;
    PixelSurface dc = WhiteSurface(50, 50);
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, 20}, {-5, INT_MIN}}) {
        cam.DrawCentreMarkAt(dc, x, y);
        cam.DrawCentreMarkAt(dc, x, y);
    }
    EXPECT_EQ(PixelsOf(dc, kWhite).size(), 50u * 50u);
}

// --- Displacement strip ----------------------------------------------------------------

TEST(DrawLiftStrip, SitsAboveTheStemAndSlidesLeft) {
    // Roller: Y0 = 60, s = 2, L = 70: the base at yb = 325 - 190 = 135; the lift of 10 is
    // 20 pixels; angle 0 at x0 = 374 - theta.
    auto paint = [](double theta, double k) {
        CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, theta);
        cam.Display.CurveScale = k;
        PixelSurface dc = WhiteSurface(1200, kH);
        cam.Display.CentreX = 600;
        cam.DrawLiftStrip(dc);
        return PixelsOf(dc, kBlack);
    };
    const PixelSet at0 = paint(0, 1);
    const Bounds b = BoundsOf(at0);
    EXPECT_EQ(b.left, 600);
    EXPECT_EQ(b.right, 960); // the closing point at x0 + 360 starts the closing line
    EXPECT_EQ(b.top, 115);
    EXPECT_EQ(b.bottom, 135);
    // The dwell at full lift lies over 90..180 degrees.
    EXPECT_TRUE(at0.count({600 + 135, 115}));

    for (double k : {1.0, 0.5}) {
        const PixelSet a = paint(0, k), q = paint(90, k);
        PixelSet shifted;
        const int by = static_cast<int>(90 * k);
        for (auto [x, y] : a)
            shifted.insert({x - by, y});
        EXPECT_EQ(q, shifted) << "k " << k;
    }
}

TEST(DrawLiftStrip, FilledStripAndOffset) {
    CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, 0, 10);
    cam.Display.Fill[0] = 1;
    cam.Display.CurveScale = 0.5;
    PixelSurface dc = WhiteSurface();
    cam.DrawLiftStrip(dc);
    // x0 = 374 + R(10 * 2 - 0) = 394; yb = 325 - R(Y0 * 2 + 70) with Y0 = sqrt(60^2 - 10^2).
    const int yb = 325 - RoundInt(std::sqrt(3500.0) * 2 + 70);
    const PixelSet black = PixelsOf(dc, kBlack);
    const Bounds b = BoundsOf(black);
    EXPECT_EQ(b.left, 394);
    EXPECT_EQ(b.right, 394 + 180);
    EXPECT_EQ(b.bottom, yb);
    EXPECT_EQ(b.top, yb - 20);
    // Filled: the middle of the plateau is black all the way down to the base line.
    for (int y = yb - 19; y <= yb; ++y)
        EXPECT_TRUE(black.count({394 + 67, y})) << y;
    EXPECT_FALSE(black.count({394 + 67, yb - 21}));
}

// --- Follower --------------------------------------------------------------------------

TEST(DrawFollower, RollerOfRadiusFiveAtScaleTwoIsTenPixels) {
    FollowerGeometry g = MakeFollower(RollerOrKnife, 5, 55, 60);
    PixelSurface dc = WhiteSurface(400, 400);
    g.cam.DrawFollower(dc);
    const Bounds b = BoundsOf(PixelsOf(dc, kDarkGreen));
    EXPECT_EQ(b.left, g.xf - 10);
    EXPECT_EQ(b.right, g.xf + 10);
    EXPECT_EQ(b.top, g.yf - 10);
    EXPECT_EQ(b.bottom, g.yf + 10);
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf + 5), kWhite) << "not filled";
    // The stem: LinkLen 70 pixels up from the roller centre, the end pixel left out.
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf), kBlue);
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf - 69), kBlue);
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf - 70), kWhite);
    EXPECT_EQ(PixelsOf(dc, kBlue).size(), 70u);
}

TEST(DrawFollower, FilledRoller) {
    FollowerGeometry g = MakeFollower(RollerOrKnife, 5, 55, 60);
    g.cam.Display.Fill[2] = 1;
    PixelSurface dc = WhiteSurface(400, 400);
    g.cam.DrawFollower(dc);
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf + 5), kDarkGreen);
    EXPECT_EQ(dc.GetPixel(g.xf - 5, g.yf), kDarkGreen);
}

TEST(DrawFollower, KnifeEdgeDrawsOnlyTheStem) {
    FollowerGeometry g = MakeFollower(RollerOrKnife, 0, 50, 60);
    PixelSurface dc = WhiteSurface(400, 400);
    g.cam.DrawFollower(dc);
    EXPECT_TRUE(PixelsOf(dc, kDarkGreen).empty());
    const Bounds b = BoundsOf(PixelsOf(dc, kBlue));
    EXPECT_EQ(b.left, 200);
    EXPECT_EQ(b.right, 200);
    EXPECT_EQ(b.bottom, 200);
    EXPECT_EQ(b.top, 131);
}

TEST(DrawFollower, FlatFaceSpansTheCam) {
    // hw = R(60 * 2) = 120: 241 pixels on the face row, the middle one under the stem.
    FollowerGeometry g = MakeFollower(FlatFaced, 7, 50, 60);
    PixelSurface dc = WhiteSurface(400, 400);
    g.cam.DrawFollower(dc);
    const PixelSet green = PixelsOf(dc, kDarkGreen);
    EXPECT_EQ(green.size(), 240u);
    const Bounds b = BoundsOf(green);
    EXPECT_EQ(b.left, g.xf - 120);
    EXPECT_EQ(b.right, g.xf + 120);
    EXPECT_EQ(b.top, g.yf);
    EXPECT_EQ(b.bottom, g.yf);
    EXPECT_EQ(dc.GetPixel(g.xf, g.yf), kBlue);
    EXPECT_EQ(dc.GetPixel(g.xf - 121, g.yf), kWhite);
    EXPECT_EQ(dc.GetPixel(g.xf + 121, g.yf), kWhite);
}

TEST(DrawFollower, FollowsTheLift) {
    // At 90 degrees the example's lift is 10: 20 pixels higher than at 0.
    CLobrix at0 = MakeCam(RollerOrKnife, 0, Clockwise, 0),
            at90 = MakeCam(RollerOrKnife, 0, Clockwise, 90);
    PixelSurface da = WhiteSurface(), db = WhiteSurface();
    at0.Draw(da);
    at90.Draw(db);
    EXPECT_EQ(at90.StateAt(at90.Display.Theta).Lift, 10.0);
    const Bounds ba = BoundsOf(PixelsOf(da, kBlue)), bb = BoundsOf(PixelsOf(db, kBlue));
    EXPECT_EQ(ba.bottom, 325 - 100);
    EXPECT_EQ(bb.bottom, 325 - 120);
    EXPECT_EQ(bb.top, ba.top - 20);
}

// --- Empty table -----------------------------------------------------------------------

TEST(Draw, EmptyTableDrawsMarkBaseLineFollowerAndStem) {
    CLobrix cam;
    cam.Rg = 50;
    cam.Rr = 10;
    cam.Display.CamScale = 2;
    cam.Compute(); // Y0 = 60, no rows
    cam.Display.CentreX = 374;
    cam.Display.CentreY = 325;
    cam.SetAngle(30);
    PixelSurface dc = WhiteSurface();
    cam.Draw(dc);
    EXPECT_EQ(cam.StateAt(cam.Display.Theta).Lift, 0.0);
    EXPECT_EQ(cam.StateAt(cam.Display.Theta).Pressure, 0.0);
    EXPECT_TRUE(PixelsOf(dc, kRed).empty()) << "no contour";
    // Base line: x0 = 374 - 30, 360 pixels long at yb = 325 - (120 + 70).
    const PixelSet black = PixelsOf(dc, kBlack);
    for (int x = 344; x < 344 + 360; ++x)
        EXPECT_TRUE(black.count({x, 135})) << x;
    EXPECT_FALSE(black.count({343, 135}));
    EXPECT_FALSE(black.count({704, 135}));
    // The centre mark, inverted over white.
    EXPECT_TRUE(black.count({374 - 10, 325}));
    EXPECT_TRUE(black.count({374 - 100, 325}));
    // Follower at zero lift: the roller about (374, 205) with radius 20, and the stem.
    const Bounds roller = BoundsOf(PixelsOf(dc, kDarkGreen));
    EXPECT_EQ(roller.left, 354);
    EXPECT_EQ(roller.right, 394);
    EXPECT_EQ(roller.bottom, 225);
    const Bounds stem = BoundsOf(PixelsOf(dc, kBlue));
    EXPECT_EQ(stem.bottom, 205);
    EXPECT_EQ(stem.top, 136);
}

// --- Curve plotter ---------------------------------------------------------------------

TEST(DrawCurve, ConstantVelocitySpikes) {
    // Infinite accelerations at 0 and 270 (upwards, to -32768) and at 90 and 180
    // (downwards, to 32767); every other row is 0.
    CLobrix cam = ConstantVelocityCam();
    PixelSurface dc = WhiteSurface(400, 200);
    cam.DrawCurve(dc, 2, 5, 10, 100, 1.0, 1.0, false, false);
    const PixelSet m = PixelsOf(dc, kMagenta);
    for (int y = 0; y <= 100; ++y) {
        EXPECT_TRUE(m.count({10, y})) << "0 degrees, y " << y;
        EXPECT_TRUE(m.count({280, y})) << "270 degrees, y " << y;
    }
    for (int y = 101; y < 200; ++y) {
        EXPECT_TRUE(m.count({100, y})) << "90 degrees, y " << y;
        EXPECT_TRUE(m.count({190, y})) << "180 degrees, y " << y;
        EXPECT_FALSE(m.count({10, y})) << y;
    }
    EXPECT_FALSE(m.count({100, 50}));
    // Between the spikes the curve runs along y0 = 100.
    for (int x = 12; x < 98; ++x)
        EXPECT_TRUE(m.count({x, 100})) << x;
    EXPECT_FALSE(m.count({9, 100}));
}

TEST(DrawCurve, InfiniteRunsAndAnInfiniteLastRow) {
    CLobrix cam;
    const double inf = 1e30;
    cam.Profile.ProfileTable = {{0, 0, 0, 0, 0, 0, 0},    {10, 0, 0, 5, 0, 0, 0},
                                {20, 0, 0, inf, 0, 0, 0}, {30, 0, 0, inf, 0, 0, 0},
                                {40, 0, 0, 0, 0, 0, 0},   {50, 0, 0, -inf, 0, 0, 0}};
    PixelSurface dc = WhiteSurface(800, 200);
    cam.DrawCurve(dc, 2, 0, 10, 100, 2.0, 1.0, false, false);
    // Points: (10,100) (30,95) (50,-32768) (70,-32768) (70,100) (90,100) (110,32767)
    // (110,100) and the closing (730,100).
    const PixelSet k = PixelsOf(dc, kBlack);
    for (int y = 0; y < 100; ++y)
        EXPECT_TRUE(k.count({70, y})) << "return at 70, y " << y;
    for (int y = 101; y < 200; ++y)
        EXPECT_TRUE(k.count({110, y})) << "drop at 110, y " << y;
    for (int x = 70; x < 90; ++x)
        EXPECT_TRUE(k.count({x, 100})) << x;
    for (int x = 110; x < 730; ++x)
        EXPECT_TRUE(k.count({x, 100})) << x;
    EXPECT_FALSE(k.count({730, 100})) << "a polyline leaves out its last pixel";
    EXPECT_TRUE(k.count({30, 95}));
    // The rise from (30, 95) to the spike leaves the image near x = 30.
    EXPECT_TRUE(k.count({30, 0}) || k.count({31, 0}));
}

TEST(DrawCurve, ManySeparateSpikesAreAllDrawn) {
    // A hand-made table with more returns than the room reserved for a table of this many
    // points: every spike still comes back.
    CLobrix cam;
    for (int i = 0; i < 40; ++i)
        cam.Profile.ProfileTable.push_back({i * 9.0, 0, 0, (i % 2 == 0) ? 1e30 : 0.0, 0, 0, 0});
    PixelSurface dc = WhiteSurface(400, 120);
    cam.DrawCurve(dc, 2, 0, 10, 100, 1.0, 1.0, false, false);
    for (int i = 0; i < 40; i += 2)
        for (int y = 0; y < 100; ++y)
            ASSERT_EQ(dc.GetPixel(10 + i * 9, y), kBlack) << i << "," << y;
}

TEST(DrawCurve, EmptyTableOrNoMemoryDrawsOnlyTheBaseLineWhenClosing) {
    CLobrix cam;
    PixelSurface dc = WhiteSurface(400, 100);
    cam.DrawCurve(dc, 0, 0, 10, 50, 1.0, 1.0, false, false);
    EXPECT_TRUE(PixelsOf(dc, kBlack).empty());
    cam.DrawCurve(dc, 0, 0, 10, 50, 0.5, 1.0, true, true);
    const PixelSet line = PixelsOf(dc, kBlack);
    EXPECT_EQ(line.size(), 180u);
    EXPECT_EQ(BoundsOf(line).left, 10);
    EXPECT_EQ(BoundsOf(line).right, 189);

    SetExampleTable(cam);
    cam.Compute();
    PixelSurface dc2 = WhiteSurface(400, 100);
    {
        AllocationLimit limit(1000); // 180 + 2 * 4 + 3 points need 1528 bytes
        cam.DrawCurve(dc2, 0, 0, 10, 50, 0.5, 1.0, true, true);
        cam.DrawCurve(dc2, 0, 0, 10, 80, 0.5, 1.0, false, false);
    }
    EXPECT_EQ(PixelsOf(dc2, kBlack), line);
}

TEST(DrawCurve, UnknownColumnOrSlotDrawsNothing) {
    CLobrix cam;
    SetExampleTable(cam);
    cam.Compute();
    PixelSurface dc = WhiteSurface(400, 100);
    const std::vector<std::uint32_t> before = dc.Data();
    cam.DrawCurve(dc, 3, 0, 10, 50, 1.0, 1.0, true, true);
    cam.DrawCurve(dc, -1, 0, 10, 50, 1.0, 1.0, true, true);
    cam.DrawCurve(dc, 0, 6, 10, 50, 1.0, 1.0, true, true);
    cam.DrawCurve(dc, 0, -1, 10, 50, 1.0, 1.0, true, true);
    EXPECT_TRUE(dc.Data() == before);
}

// Far-off centres and absurd scales: what lands on a 100 x 100 picture, each on a fresh one.
TEST(Draw, ExtremeCentreAndScalesAreSafe) {
    constexpr int kSide = 100;
    using Picture = std::vector<ColorRef>; // row by row
    const auto paint = [](int cx, int cy, double s, double* lift = nullptr) {
        CLobrix cam = MakeCam(FlatFaced, 0, Clockwise, 10);
        cam.Display.CentreX = cx;
        cam.Display.CentreY = cy;
        cam.Display.CamScale = s;
        cam.Display.CurveScale = s;
        PixelSurface dc = WhiteSurface(kSide, kSide);
        cam.Draw(dc);
        if (lift != nullptr) *lift = cam.StateAt(cam.Display.Theta).Lift;
        Picture picture;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                picture.push_back(dc.GetPixel(x, y));
        return picture;
    };
    double liftAtScale2 = 0;
    paint(50, 50, 2.0, &liftAtScale2);
    EXPECT_GT(liftAtScale2, 0.0);

    // Everything is far outside the picture.
    const Picture white(kSide * kSide, kWhite);
    for (auto [cx, cy, s] : std::vector<std::tuple<int, int, double>>{{INT_MAX, INT_MIN, 2.0},
                                                                      {INT_MIN, INT_MAX, 1e12}}) {
        double lift = -1;
        EXPECT_EQ(paint(cx, cy, s, &lift), white) << cx << ", " << cy << " at " << s;
        EXPECT_EQ(lift, liftAtScale2) << "the lift at Theta does not depend on the picture";
    }

    // A huge cam around the centre: only the centre mark's cross (inverted white, its
    // middle inverted twice) is inside the picture.
    Picture cross = white;
    for (int d = -10; d <= 10; ++d) {
        if (d == 0) continue;
        cross[50 * kSide + 50 + d] = kBlack;
        cross[(50 + d) * kSide + 50] = kBlack;
    }
    EXPECT_EQ(paint(50, 50, 1e12), cross);

    // Scales whose pixel offsets cannot be had draw as a zero scale: all on the centre,
    // and the stem its LinkLen upwards.
    const Picture collapsed = paint(50, 50, 0.0);
    EXPECT_NE(collapsed, white);
    for (double s : {-1e300, std::nan("")})
        EXPECT_EQ(paint(50, 50, s), collapsed) << s;
}

} // namespace
