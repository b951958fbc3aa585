// Pixel tests of the drawing with a wide stem pen: wide pens are drawn by QtSurface's
// painter, so these run on a Qt image; every other drawing test runs on the plain raster.
#include "model/drawing_cams.h"
#include "model/lobrix.h"
#include "platform/qtsurface.h"
#include "support/image_pixels.h"
#include "support/pixels.h"
#include "support/reference_image.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using enum FollowerKind;
using enum Rotation;

using namespace platform;
using namespace testsupport;

namespace {

// A QImage built from a size holds uninitialised pixels, so the fill is what makes every untouched
// pixel compare as white.
QImage WhiteImage(int w = kW, int h = kH) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TEST(DrawReference, RollerOffsetFilledWithAWideStem) {
    // The angle 45 and the counter-clockwise turn match the name of the reference picture, so
    // changing either calls for another picture.
    CLobrix cam = MakeCam(RollerOrKnife, 10, CounterClockwise, 45, 10);
    const int fill[4] = {1, 1, 1, 3};
    for (int i = 0; i < 4; ++i)
        cam.Display.Fill[i] = fill[i];
    QImage img = WhiteImage();
    // The surface paints into img, which is read back once Draw returns. The image is declared
    // first so that it is destroyed after the surface that uses it.
    QtSurface dc(img);
    cam.Draw(dc);
    ExpectMatchesReference(PictureOf(img), "model", "roller_offset_filled_ccw_45");
}

TEST(Draw, LeavesTheSurfaceStateAsItWas) {
    CLobrix cam = MakeCam(RollerOrKnife, 10, Clockwise, 30);
    cam.Display.Fill[1] = cam.Display.Fill[2] = 1;
    cam.Display.Fill[3] = 4;
    QImage img = WhiteImage();
    QtSurface dc(img);
    // The pen and brush have odd colours, so a drawing that left one of its own selected would
    // show up in the comparisons below.
    const Pen pen = Pen::Solid(2, RGB(1, 2, 3));
    const Brush brush = Brush::Solid(RGB(4, 5, 6));
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetBkMode(BkMode::Transparent);
    cam.Draw(dc);
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush(), brush);
    // The test never sets a raster operation, so this expects the one a new surface starts with.
    EXPECT_EQ(dc.GetROP2(), RasterOp::CopyPen);
    EXPECT_EQ(dc.GetBkMode(), BkMode::Transparent);
}

TEST(DrawFollower, StemThreePixelsWideAndOffset) {
    FollowerGeometry g = MakeFollower(RollerOrKnife, 0, 50, 60);
    g.cam.Display.Fill[3] = 3;
    g.cam.c = 10; // the line of motion moves to x = 200 + 20
    g.cam.LinkLen = 100;
    QImage img = WhiteImage(400, 400);
    QtSurface dc(img);
    g.cam.DrawFollower(dc);
    // The stem is 100 pixels long, so the rows checked stay 10 pixels clear of both its ends.
    for (int y = g.yf - 90; y <= g.yf - 10; ++y) {
        // Three pixels centred on x = 220 are 219 to 221. The white columns on either side prove
        // that the stem is no wider.
        EXPECT_EQ(dc.GetPixel(218, y), kWhite) << y;
        EXPECT_EQ(dc.GetPixel(219, y), kBlue) << y;
        EXPECT_EQ(dc.GetPixel(220, y), kBlue) << y;
        EXPECT_EQ(dc.GetPixel(221, y), kBlue) << y;
        EXPECT_EQ(dc.GetPixel(222, y), kWhite) << y;
    }
}

} // namespace

namespace {

// Values a damaged cam file or an edited profile can carry reach the paint unchecked:
// every one of them must paint in bounded time without harm.
TEST(Draw, ValuesFromDamagedFilesPaintSafely) {
    struct Case {
        const char* name;
        void (*apply)(CLobrix&);
    };
    const Case cases[] = {
        {"huge roller", [](CLobrix& m) { m.Rr = 1e9; }},
        {"huge base circle", [](CLobrix& m) { m.Rg = 1e12; }},
        {"NaN base circle", [](CLobrix& m) { m.Rg = std::nan(""); }},
        {"huge stem width", [](CLobrix& m) { m.Display.Fill[3] = INT_MAX; }},
        {"negative stem width", [](CLobrix& m) { m.Display.Fill[3] = INT_MIN; }},
        {"huge stem", [](CLobrix& m) { m.LinkLen = 1e300; }},
        {"NaN stem", [](CLobrix& m) { m.LinkLen = std::nan(""); }},
        {"infinite angle", [](CLobrix& m) { m.Display.Theta = INFINITY; }},
        {"NaN angle", [](CLobrix& m) { m.Display.Theta = std::nan(""); }},
        {"huge offset", [](CLobrix& m) { m.c = -1e200; }},
        {"colours with high bits",
         [](CLobrix& m) {
             // -1 sets all the bits of the int, including those above the 24 that a colour uses.
             for (int& c : m.Color)
                 c = -1;
         }},
    };
    for (FollowerKind follower : {RollerOrKnife, FlatFaced}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            CLobrix cam = MakeCam(follower, 10, Clockwise, 30);
            k.apply(cam);
            // Computing after the change lets the bad value pass through the profile as well as
            // the paint.
            cam.Compute();
            QImage img = WhiteImage(200, 150);
            QtSurface dc(img);
            cam.Draw(dc);
            // Painting cannot resize the image. A case passes mainly by getting here, with Compute
            // and Draw both having returned.
            EXPECT_EQ(img.size(), QSize(200, 150));
        }
    }
}

} // namespace
