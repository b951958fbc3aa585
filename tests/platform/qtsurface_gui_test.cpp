// Pixel tests of the QImage drawing surface: end pixels, exclusive box edges, XOR
// restoring, fills, text, state restoring, extreme coordinates and block copies.
#include "platform/qtsurface.h"
#include "support/image_pixels.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

QImage MakeImage(int w, int h, ColorRef fill = kWhite) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(fill));
    return img;
}

// A background where every pixel differs from its neighbours, so a pixel XORed an even
// number of times cannot hide.
QImage PatternImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(
                x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y + 13) & 0xFF));
    return img;
}

PixelSet ChangedPixels(const QImage& a, const QImage& b) {
    PixelSet out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
    return out;
}

bool AllOpaque(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// --- Lines -----------------------------------------------------------------------------

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEndPixel : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEndPixel, StartDrawnEndLeftOutPathConnected) {
    const LineCase& c = GetParam();
    QImage img = MakeImage(48, 48);
    QtSurface s(img);
    s.SelectPen(Pen::Solid(0, kBlack));
    s.MoveTo(c.x0, c.y0);
    s.LineTo(c.x1, c.y1);
    const PixelSet drawn = PixelsOf(s, kBlack);
    EXPECT_EQ(s.GetPixel(c.x0, c.y0), kBlack) << "start pixel";
    EXPECT_EQ(s.GetPixel(c.x1, c.y1), kWhite) << "end pixel";
    const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    EXPECT_EQ(static_cast<int>(drawn.size()), steps) << "one pixel per step";
    // Every pixel stays in the box of the two ends and the pixels form one 8-connected run
    // along the major axis.
    const Bounds b = BoundsOf(drawn);
    EXPECT_GE(b.left, std::min(c.x0, c.x1));
    EXPECT_LE(b.right, std::max(c.x0, c.x1));
    EXPECT_GE(b.top, std::min(c.y0, c.y1));
    EXPECT_LE(b.bottom, std::max(c.y0, c.y1));
    const bool xMajor = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    std::set<int> majors;
    for (auto [x, y] : drawn)
        majors.insert(xMajor ? x : y);
    EXPECT_EQ(static_cast<int>(majors.size()), steps) << "one pixel per column/row";
    // The pixel for each major coordinate is within half a pixel of the ideal line.
    for (auto [x, y] : drawn) {
        const double t =
            xMajor ? double(x - c.x0) / (c.x1 - c.x0) : double(y - c.y0) / (c.y1 - c.y0);
        const double ideal = xMajor ? c.y0 + t * (c.y1 - c.y0) : c.x0 + t * (c.x1 - c.x0);
        EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
    }
    EXPECT_EQ(s.GetCurrentPosition().x, c.x1);
    EXPECT_EQ(s.GetCurrentPosition().y, c.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineEndPixel,
    ::testing::Values(LineCase{"Right", 5, 10, 30, 10}, LineCase{"Left", 30, 10, 5, 10},
                      LineCase{"Down", 10, 3, 10, 40}, LineCase{"Up", 10, 40, 10, 3},
                      LineCase{"DiagonalDownRight", 2, 2, 22, 22},
                      LineCase{"DiagonalUpLeft", 22, 22, 2, 2},
                      LineCase{"DiagonalDownLeft", 30, 4, 10, 24},
                      LineCase{"DiagonalUpRight", 10, 24, 30, 4}, LineCase{"Shallow", 1, 5, 40, 17},
                      LineCase{"ShallowBack", 40, 17, 1, 5}, LineCase{"Steep", 20, 1, 27, 45},
                      LineCase{"SteepBack", 27, 45, 20, 1}, LineCase{"SteepLeft", 30, 2, 21, 44},
                      LineCase{"OneStep", 7, 7, 8, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtSurfaceLine, DiagonalPixelsAreExact) {
    QImage img = MakeImage(16, 16);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.MoveTo(2, 12);
    s.LineTo(6, 8);
    EXPECT_EQ(PixelsOf(s, kBlack), (PixelSet{{2, 12}, {3, 11}, {4, 10}, {5, 9}}));
}

TEST(QtSurfaceLine, ZeroLengthDrawsNothing) {
    QImage img = MakeImage(8, 8);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.MoveTo(3, 3);
    s.LineTo(3, 3);
    EXPECT_TRUE(PixelsOf(s, kBlack).empty());
}

TEST(QtSurfaceLine, WidthZeroAndOneDrawTheSamePixels) {
    for (const auto& [x0, y0, x1, y1] : std::vector<std::tuple<int, int, int, int>>{
             {1, 1, 30, 9}, {5, 30, 9, 2}, {3, 3, 20, 20}}) {
        QImage a = MakeImage(32, 32), b = MakeImage(32, 32);
        QtSurface sa(a), sb(b);
        sa.SelectPen(Pen::Solid(0, kBlack));
        sb.SelectPen(Pen::Solid(1, kBlack));
        sa.MoveTo(x0, y0);
        sa.LineTo(x1, y1);
        sb.MoveTo(x0, y0);
        sb.LineTo(x1, y1);
        EXPECT_EQ(a, b);
    }
}

TEST(QtSurfaceLine, NullPenMovesWithoutDrawing) {
    QImage img = MakeImage(16, 16);
    QtSurface s(img);
    s.SelectPen(Pen::None());
    s.MoveTo(1, 1);
    s.LineTo(10, 10);
    EXPECT_TRUE(PixelsOf(s, kBlack).empty());
    EXPECT_EQ(s.GetCurrentPosition().x, 10);
    const Point prev = s.MoveTo(4, 5);
    EXPECT_EQ(prev.x, 10);
    EXPECT_EQ(prev.y, 10);
}

TEST(QtSurfaceLine, WidePenCoversItsWidth) {
    QImage img = MakeImage(40, 100);
    QtSurface s(img);
    s.SelectPen(Pen::Solid(3, kBlue));
    s.MoveTo(20, 80);
    s.LineTo(20, 10);
    for (int y = 20; y <= 70; ++y) {
        EXPECT_EQ(s.GetPixel(18, y), kWhite) << y;
        EXPECT_EQ(s.GetPixel(19, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(20, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(21, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(22, y), kWhite) << y;
    }
    EXPECT_TRUE(AllOpaque(img));
}

// --- Boxes -----------------------------------------------------------------------------

TEST(QtSurfaceBox, RectangleRightAndBottomExclusive) {
    QImage img = MakeImage(30, 30);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    s.Rectangle(5, 6, 15, 12);
    const PixelSet black = PixelsOf(s, kBlack), red = PixelsOf(s, kRed);
    const Bounds b = BoundsOf(black);
    EXPECT_EQ(b.left, 5);
    EXPECT_EQ(b.top, 6);
    EXPECT_EQ(b.right, 14);
    EXPECT_EQ(b.bottom, 11);
    EXPECT_EQ(black.size(), 2u * 10 + 2u * 4); // the frame, each pixel once
    EXPECT_EQ(red.size(), 8u * 4);             // the inside
    EXPECT_EQ(BoundsOf(red).left, 6);
    EXPECT_EQ(BoundsOf(red).bottom, 10);
}

TEST(QtSurfaceBox, RectangleWithoutPenFillsOnePixelLess) {
    QImage img = MakeImage(30, 30);
    QtSurface s(img);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    s.Rectangle(5, 6, 15, 12);
    const PixelSet red = PixelsOf(s, kRed);
    EXPECT_EQ(red.size(), 9u * 5);
    EXPECT_EQ(BoundsOf(red).right, 13);
    EXPECT_EQ(BoundsOf(red).bottom, 10);
}

struct EllipseCase {
    const char* name;
    int left, top, right, bottom;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << c.name;
}

class EllipseBox : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseBox, OutlineTouchesEveryEdgeOfTheBoxAndStaysInside) {
    const EllipseCase& c = GetParam();
    QImage img = MakeImage(64, 64);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    s.Ellipse(c.left, c.top, c.right, c.bottom);
    const PixelSet black = PixelsOf(s, kBlack);
    const Bounds b = BoundsOf(black);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.right, c.right - 1);
    EXPECT_EQ(b.bottom, c.bottom - 1);
    // Mirror symmetric about the box's middle.
    for (auto [x, y] : black) {
        EXPECT_TRUE(black.count({c.left + c.right - 1 - x, y})) << x << "," << y;
        EXPECT_TRUE(black.count({x, c.top + c.bottom - 1 - y})) << x << "," << y;
    }
    // The fill lies strictly inside the outline: every red pixel has four non-white
    // neighbours.
    for (auto [x, y] : PixelsOf(s, kRed)) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_NE(s.GetPixel(x + dx, y + dy), kWhite) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseBox,
    ::testing::Values(EllipseCase{"Circle21", 10, 10, 31, 31},
                      EllipseCase{"EvenCircle", 4, 4, 24, 24}, EllipseCase{"Wide", 2, 20, 62, 34},
                      EllipseCase{"Tall", 20, 1, 29, 63}, EllipseCase{"Flat2", 5, 5, 50, 7},
                      EllipseCase{"Thin2", 5, 5, 7, 50}, EllipseCase{"Tiny", 30, 30, 33, 33}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtSurfaceBox, CircleOfRadiusTenAboutItsCentre) {
    QImage img = MakeImage(50, 50);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    s.Ellipse(25 - 10, 25 - 10, 25 + 10 + 1, 25 + 10 + 1);
    EXPECT_EQ(s.GetPixel(15, 25), kBlack);
    EXPECT_EQ(s.GetPixel(35, 25), kBlack);
    EXPECT_EQ(s.GetPixel(25, 15), kBlack);
    EXPECT_EQ(s.GetPixel(25, 35), kBlack);
    EXPECT_EQ(s.GetPixel(14, 25), kWhite);
    EXPECT_EQ(s.GetPixel(36, 25), kWhite);
    EXPECT_EQ(s.GetPixel(25, 25), kWhite) << "null brush leaves the inside";
    // Every outline pixel is about ten pixels from the centre.
    for (auto [x, y] : PixelsOf(s, kBlack)) {
        const double d = std::hypot(x - 25, y - 25);
        EXPECT_GT(d, 9.0);
        EXPECT_LT(d, 10.75);
    }
}

// --- XOR -------------------------------------------------------------------------------

struct XorCase {
    const char* name;
    std::function<void(Surface&)> draw;
};

void PrintTo(const XorCase& c, std::ostream* os) {
    *os << c.name;
}

class XorTwice : public ::testing::TestWithParam<XorCase> {};

TEST_P(XorTwice, RestoresEveryPixel) {
    const QImage original = PatternImage(80, 80);
    QImage img = original;
    QtSurface s(img);
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::White());
    s.SelectBrush(Brush::None());
    GetParam().draw(s);
    EXPECT_FALSE(ChangedPixels(original, img).empty()) << "the first draw shows";
    // Every changed pixel is the exact inverse of the background.
    for (auto [x, y] : ChangedPixels(original, img))
        EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, ~original.pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(AllOpaque(img));
    GetParam().draw(s);
    EXPECT_EQ(img, original);
}

const Point kZigZag[] = {{5, 5}, {60, 9}, {10, 40}, {70, 70}, {5, 5}, {40, 2}};
const Point kRetrace[] = {{10, 10}, {50, 30}, {10, 10}, {50, 30}, {30, 75}};
const Point kStar[] = {{40, 2}, {50, 70}, {5, 25}, {75, 25}, {30, 70}};

INSTANTIATE_TEST_SUITE_P(
    Figures, XorTwice,
    ::testing::Values(XorCase{"Line",
                              [](Surface& s) {
                                  s.MoveTo(3, 7);
                                  s.LineTo(77, 50);
                              }},
                      XorCase{"CrossedLines",
                              [](Surface& s) {
                                  s.MoveTo(30, 40);
                                  s.LineTo(51, 40);
                                  s.MoveTo(40, 30);
                                  s.LineTo(40, 51);
                              }},
                      XorCase{"Polyline", [](Surface& s) { s.Polyline(kZigZag, 6); }},
                      XorCase{"RetracedPolyline", [](Surface& s) { s.Polyline(kRetrace, 5); }},
                      XorCase{"Polygon", [](Surface& s) { s.Polygon(kStar, 5); }},
                      XorCase{"FilledPolygon",
                              [](Surface& s) {
                                  s.SelectBrush(Brush::Solid(kWhite));
                                  s.Polygon(kStar, 5);
                              }},
                      XorCase{"Ellipse", [](Surface& s) { s.Ellipse(8, 12, 71, 60); }},
                      XorCase{"FilledEllipse",
                              [](Surface& s) {
                                  s.SelectBrush(Brush::Solid(kWhite));
                                  s.Ellipse(8, 12, 71, 60);
                              }},
                      XorCase{"Rectangle", [](Surface& s) { s.Rectangle(4, 4, 70, 33); }},
                      XorCase{"WideLine",
                              [](Surface& s) {
                                  s.SelectPen(Pen::Solid(5, kWhite));
                                  s.MoveTo(10, 70);
                                  s.LineTo(70, 12);
                              }},
                      XorCase{"WidePolyline",
                              [](Surface& s) {
                                  s.SelectPen(Pen::Solid(4, kWhite));
                                  s.Polyline(kZigZag, 6);
                              }},
                      XorCase{"LargeCircle", [](Surface& s) { s.Ellipse(-150, 40, 150, 400); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtSurfaceXor, PolylineInvertsEachJointOnce) {
    QImage original = MakeImage(30, 30, kRed);
    QImage img = original;
    QtSurface s(img);
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::White());
    const Point path[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    s.Polyline(path, 4);
    EXPECT_EQ(PixelsOf(s, kCyan).size(), 45u);
    EXPECT_EQ(s.GetPixel(20, 5), kCyan);
    EXPECT_EQ(s.GetPixel(20, 20), kCyan);
    EXPECT_EQ(s.GetPixel(5, 20), kRed) << "the last end pixel is left out";
}

TEST(QtSurfaceXor, PolygonOutlineInvertsEachVertexOnce) {
    QImage img = MakeImage(30, 30, kRed);
    QtSurface s(img);
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::White());
    s.SelectBrush(Brush::None());
    const Point square[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    s.Polygon(square, 4);
    EXPECT_EQ(PixelsOf(s, kCyan).size(), 60u);
    for (const Point& p : square)
        EXPECT_EQ(s.GetPixel(p.x, p.y), kCyan);
    EXPECT_EQ(s.GetPixel(12, 12), kRed);
}

TEST(QtSurfaceXor, EllipseInvertsExactlyItsCopyOutline) {
    QImage copy = MakeImage(64, 64), inverted = MakeImage(64, 64, kRed);
    QtSurface sc(copy), sx(inverted);
    sc.SelectPen(Pen::Black());
    sc.SelectBrush(Brush::None());
    sc.Ellipse(3, 9, 60, 50);
    sx.SetROP2(RasterOp::XorPen);
    sx.SelectPen(Pen::White());
    sx.SelectBrush(Brush::None());
    sx.Ellipse(3, 9, 60, 50);
    EXPECT_EQ(PixelsOf(sc, kBlack), PixelsOf(sx, kCyan));
}

TEST(QtSurfaceXor, ColouredPenXorsItsColour) {
    QImage img = MakeImage(10, 10, RGB(0x12, 0x34, 0x56));
    QtSurface s(img);
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::Solid(0, RGB(0xF0, 0x0F, 0xFF)));
    s.MoveTo(0, 0);
    s.LineTo(5, 0);
    EXPECT_EQ(s.GetPixel(2, 0), RGB(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0xFF));
}

// --- Fills -----------------------------------------------------------------------------

TEST(QtSurfaceFill, PolygonOutlineAndFill) {
    QImage img = MakeImage(30, 30);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    const Point square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    s.Polygon(square, 4);
    // The outline closes over all four sides, including the right and bottom ones.
    EXPECT_EQ(PixelsOf(s, kBlack).size(), 40u);
    EXPECT_EQ(s.GetPixel(15, 15), kBlack);
    EXPECT_EQ(s.GetPixel(5, 15), kBlack);
    EXPECT_EQ(PixelsOf(s, kRed).size(), 81u);
    EXPECT_EQ(s.GetPixel(10, 10), kRed);
    EXPECT_EQ(s.GetPixel(16, 10), kWhite);
}

TEST(QtSurfaceFill, PolygonFillCoversCentresInside) {
    QImage img = MakeImage(30, 30);
    QtSurface s(img);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    s.Polygon(square, 4);
    EXPECT_EQ(PixelsOf(s, kRed).size(), 100u);
    EXPECT_EQ(BoundsOf(PixelsOf(s, kRed)).right, 9);
    // A concave U keeps its notch empty.
    QImage u = MakeImage(30, 30);
    QtSurface su(u);
    su.SelectPen(Pen::None());
    su.SelectBrush(Brush::Solid(kRed));
    const Point shape[] = {{0, 0}, {6, 0}, {6, 20}, {14, 20}, {14, 0}, {20, 0}, {20, 26}, {0, 26}};
    su.Polygon(shape, 8);
    EXPECT_EQ(su.GetPixel(10, 10), kWhite);
    EXPECT_EQ(su.GetPixel(3, 10), kRed);
    EXPECT_EQ(su.GetPixel(17, 10), kRed);
    EXPECT_EQ(su.GetPixel(10, 22), kRed);
    EXPECT_EQ(PixelsOf(su, kRed).size(), 20u * 26 - 8u * 20);
}

TEST(QtSurfaceFill, SelfCrossingPolygonAlternates) {
    // A pentagram: the middle pentagon is crossed twice and stays empty.
    QImage img = MakeImage(80, 80);
    QtSurface s(img);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    s.Polygon(kStar, 5);
    EXPECT_EQ(s.GetPixel(40, 35), kWhite);
    EXPECT_EQ(s.GetPixel(40, 8), kRed);
}

TEST(QtSurfaceFill, CombWithManyCrossingsPerRow) {
    // Forty teeth, 2 pixels wide with 2-pixel gaps, on a 10-pixel back: 80 crossings on
    // every row through the teeth. Drawn whole and half off the left edge.
    for (int shift : {0, -80}) {
        std::vector<Point> comb{{shift, 30}};
        for (int i = 0; i < 40; ++i) {
            const int x = shift + 4 * i;
            comb.insert(comb.end(), {{x, 0}, {x + 2, 0}, {x + 2, 20}, {x + 4, 20}});
        }
        comb.push_back({shift + 160, 30});
        QImage img = MakeImage(200, 40);
        QtSurface s(img);
        s.SelectPen(Pen::None());
        s.SelectBrush(Brush::Solid(kRed));
        s.Polygon(comb.data(), static_cast<int>(comb.size()));
        const int visibleTeeth = shift == 0 ? 40 : 20;
        EXPECT_EQ(PixelsOf(s, kRed).size(), 20u * 2 * visibleTeeth + 10u * (160 + shift)) << shift;
        EXPECT_EQ(s.GetPixel(shift + 81, 10), kRed);
        EXPECT_EQ(s.GetPixel(shift + 82, 10), kWhite);
        EXPECT_EQ(s.GetPixel(shift + 82, 25), kRed);
    }
}

TEST(QtSurfaceFill, NullBrushLeavesTheInside) {
    QImage img = MakeImage(40, 40);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    const Point tri[] = {{2, 2}, {35, 5}, {10, 35}};
    s.Polygon(tri, 3);
    s.Ellipse(20, 20, 38, 38);
    s.Rectangle(1, 25, 15, 39);
    EXPECT_EQ(s.GetPixel(12, 12), kWhite);
    EXPECT_EQ(s.GetPixel(29, 29), kWhite);
    EXPECT_EQ(s.GetPixel(8, 32), kWhite);
    EXPECT_TRUE(PixelsOf(s, kRed).empty());
}

TEST(QtSurfaceFill, FillRectAndFillSolidRectIgnoreXor) {
    QImage img = MakeImage(20, 20, kRed);
    QtSurface s(img);
    s.SetROP2(RasterOp::XorPen);
    s.FillRect({2, 3, 8, 9}, Brush::Solid(kDarkGreen));
    s.FillSolidRect({10, 10, 20, 20}, kBlue);
    s.FillRect({0, 0, 20, 20}, Brush::None());
    EXPECT_EQ(PixelsOf(s, kDarkGreen).size(), 36u);
    EXPECT_EQ(s.GetPixel(8, 8), kRed) << "right and bottom are exclusive";
    EXPECT_EQ(PixelsOf(s, kBlue).size(), 100u);
}

// --- Text ------------------------------------------------------------------------------

TEST(QtSurfaceText, ExtentAndOpaqueVersusTransparent) {
    QImage img = MakeImage(200, 60);
    QtSurface s(img);
    s.SelectFont({"", 12, false});
    const Size one = s.GetTextExtent("Cam");
    const Size two = s.GetTextExtent("CamCam");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(one.cy, 10) << "12 points are 16 pixels at 96 dpi";
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(two.cy, one.cy);
    EXPECT_EQ(s.GetTextExtent("").cx, 0);

    s.SetTextColor(kBlue);
    s.SetBkColor(kDarkGreen);
    s.SetBkMode(BkMode::Opaque);
    s.TextOut(10, 5, "Cam");
    int blue = 0, green = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const ColorRef c = s.GetPixel(x, y);
            const bool inside = x >= 10 && x < 10 + one.cx && y >= 5 && y < 5 + one.cy;
            if (!inside) {
                EXPECT_EQ(c, kWhite) << x << "," << y;
                continue;
            }
            (c == kBlue ? blue : c == kDarkGreen ? green : other)++;
        }
    EXPECT_GT(blue, 10);
    EXPECT_GT(green, blue);
    EXPECT_EQ(other, 0) << "text is drawn without antialiasing";
    EXPECT_EQ(s.GetPixel(10, 5), kDarkGreen) << "the box starts at the top-left corner";

    QImage img2 = MakeImage(200, 60);
    QtSurface t(img2);
    t.SelectFont({"", 12, false});
    t.SetTextColor(kBlue);
    t.SetBkColor(kDarkGreen);
    t.SetBkMode(BkMode::Transparent);
    t.TextOut(10, 5, "Cam");
    EXPECT_TRUE(PixelsOf(t, kDarkGreen).empty());
    EXPECT_EQ(static_cast<int>(PixelsOf(t, kBlue).size()), blue)
        << "the same glyph pixels in either mode";
}

TEST(QtSurfaceText, JapaneseTemplateFontsRender) {
    InstallFontSubstitutions();
    EXPECT_EQ(QFontInfo(ToQFont({"ＭＳ Ｐゴシック", 9, false})).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(ToQFont({"ＭＳ ゴシック", 9, false})).family(), "IPAGothic");
    QImage img = MakeImage(200, 40);
    QtSurface s(img);
    s.SelectFont({"ＭＳ Ｐゴシック", 9, false});
    const Size ext = s.GetTextExtent("変位曲線");
    EXPECT_GT(ext.cx, 4 * 8);
    EXPECT_GE(ext.cy, 12);
    s.SetBkMode(BkMode::Transparent);
    s.TextOut(2, 2, "変位曲線");
    EXPECT_GT(PixelsOf(s, kBlack).size(), 40u);
    // The fixed-pitch font gives every kana and kanji the same width.
    s.SelectFont({"ＭＳ ゴシック", 9, false});
    EXPECT_EQ(s.GetTextExtent("カム").cx, s.GetTextExtent("曲線").cx);
}

TEST(QtSurfaceText, TextFarOutsideIsSafe) {
    QImage img = MakeImage(20, 20);
    QtSurface s(img);
    s.TextOut(INT_MIN, INT_MIN, "x");
    s.TextOut(INT_MAX, INT_MAX, "x");
    s.TextOut(INT_MIN, 5, "x");
    EXPECT_EQ(PixelsOf(s, kWhite).size(), 400u);
}

// --- State -----------------------------------------------------------------------------

TEST(QtSurfaceState, SelectionReturnsThePreviousObject) {
    QImage img = MakeImage(4, 4);
    QtSurface s(img);
    EXPECT_EQ(s.SelectPen(Pen::Solid(2, kRed)), Pen::Black())
        << "a fresh surface has the black pen";
    EXPECT_EQ(s.SelectPen(Pen::None()), Pen::Solid(2, kRed));
    EXPECT_EQ(s.SelectBrush(Brush::None()), Brush::Solid(kWhite));
    EXPECT_EQ(s.SelectBrush(Brush::Solid(kRed)), Brush::None());
    const Font f{"IPAGothic", 11, true};
    const Font first = s.SelectFont(f);
    EXPECT_EQ(s.SelectFont(first), f);
    EXPECT_EQ(s.SetROP2(RasterOp::XorPen), RasterOp::CopyPen);
    EXPECT_EQ(s.SetROP2(RasterOp::CopyPen), RasterOp::XorPen);
    EXPECT_EQ(s.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    EXPECT_EQ(s.SetBkColor(kRed), kWhite);
    EXPECT_EQ(s.SetTextColor(kBlue), kBlack);
}

TEST(QtSurfaceState, GuardRestoresPenBrushFontRopAndBkMode) {
    QImage img = MakeImage(4, 4);
    QtSurface s(img);
    const Pen pen = Pen::Solid(3, kDarkGreen);
    const Brush brush = Brush::Solid(kBlue);
    const Font font{"IPAPGothic", 10, false};
    s.SelectPen(pen);
    s.SelectBrush(brush);
    s.SelectFont(font);
    s.SetROP2(RasterOp::CopyPen);
    s.SetBkMode(BkMode::Opaque);
    {
        SurfaceStateGuard guard(s);
        s.SelectPen(Pen::White());
        s.SelectBrush(Brush::None());
        s.SelectFont({"IPAGothic", 20, true});
        s.SetROP2(RasterOp::XorPen);
        s.SetBkMode(BkMode::Transparent);
    }
    EXPECT_EQ(s.GetPen(), pen);
    EXPECT_EQ(s.GetBrush(), brush);
    EXPECT_EQ(s.GetFont(), font);
    EXPECT_EQ(s.GetROP2(), RasterOp::CopyPen);
    EXPECT_EQ(s.GetBkMode(), BkMode::Opaque);
}

// --- Extreme coordinates ---------------------------------------------------------------

TEST(QtSurfaceExtreme, LinesThroughTheImageFromFarAway) {
    QImage img = MakeImage(64, 48);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.MoveTo(INT_MIN, 10);
    s.LineTo(INT_MAX, 10);
    s.MoveTo(INT_MIN, INT_MIN);
    s.LineTo(INT_MAX, INT_MAX);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(s.GetPixel(x, 10), kBlack) << x;
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(s.GetPixel(i, i), kBlack) << i;
    EXPECT_EQ(PixelsOf(s, kBlack).size(), 64u + 48u - 1u);
}

TEST(QtSurfaceExtreme, FarEndKeepsTheSlopeInside) {
    // From (0, 0) towards (INT_MAX, INT_MAX / 2): inside the image the same pixels as the
    // short line of slope 1/2.
    QImage far = MakeImage(64, 40), near = MakeImage(64, 40);
    QtSurface sf(far), sn(near);
    sf.SelectPen(Pen::Black());
    sn.SelectPen(Pen::Black());
    sf.MoveTo(0, 0);
    sf.LineTo(INT_MAX - 1, (INT_MAX - 1) / 2);
    sn.MoveTo(0, 0);
    sn.LineTo(128, 64);
    EXPECT_EQ(far, near);
}

TEST(QtSurfaceExtreme, SpikesOfAPolygonAndPolyline) {
    QImage img = MakeImage(40, 40);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    const Point spike[] = {{10, 30}, {10, -32768}, {12, -32768}, {12, 30},
                           {20, 30}, {20, 32767},  {22, 32767},  {22, 30}};
    s.Polyline(spike, 8);
    for (int y = 0; y <= 30; ++y) {
        EXPECT_EQ(s.GetPixel(10, y), kBlack) << y;
        EXPECT_EQ(s.GetPixel(12, y), kBlack) << y;
        EXPECT_EQ(s.GetPixel(11, y), kWhite) << y;
    }
    for (int y = 30; y < 40; ++y)
        EXPECT_EQ(s.GetPixel(20, y), kBlack) << y;

    QImage filled = MakeImage(40, 40);
    QtSurface f(filled);
    f.SelectPen(Pen::None());
    f.SelectBrush(Brush::Solid(kRed));
    const Point tall[] = {{5, INT_MIN}, {15, INT_MIN}, {15, INT_MAX}, {5, INT_MAX}};
    f.Polygon(tall, 4);
    EXPECT_EQ(PixelsOf(f, kRed).size(), 10u * 40);
    EXPECT_EQ(BoundsOf(PixelsOf(f, kRed)).left, 5);
    EXPECT_EQ(BoundsOf(PixelsOf(f, kRed)).right, 14);
}

TEST(QtSurfaceExtreme, FiguresOfAnySizeAreSafe) {
    QImage img = MakeImage(30, 30);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    // A circle far larger than the image: its inside covers everything, its outline
    // nothing.
    s.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(PixelsOf(s, kRed).size(), 900u);
    s.Rectangle(INT_MIN, 5, INT_MAX, 10);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(s.GetPixel(x, 5), kBlack);
        EXPECT_EQ(s.GetPixel(x, 9), kBlack);
        EXPECT_EQ(s.GetPixel(x, 7), kRed);
    }
    s.SelectPen(Pen::Solid(7, kBlue));
    s.MoveTo(INT_MIN, INT_MAX);
    s.LineTo(INT_MAX, INT_MIN);
    s.Ellipse(INT_MIN, 0, INT_MAX, 20);
    const Point wild[] = {{INT_MIN, INT_MIN}, {INT_MAX, 3}, {7, INT_MAX}, {-32768, 32767}};
    s.Polygon(wild, 4);
    s.Polyline(wild, 4);
    s.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Brush::Solid(kDarkGreen));
    EXPECT_EQ(PixelsOf(s, kDarkGreen).size(), 900u);
    s.SetPixel(INT_MIN, 3, kBlack);
    s.SetPixel(3, INT_MAX, kBlack);
    EXPECT_EQ(s.GetPixel(-1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetPixel(30, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(AllOpaque(img));
}

// --- Surfaces and block copies ---------------------------------------------------------

TEST(QtSurfaceBlit, MemorySurfaceCopiesIntoTheWindowImage) {
    QImage window = MakeImage(60, 50, kBlack);
    QtSurface screen(window);
    std::unique_ptr<Surface> mem = screen.CreateCompatibleSurface(40, 30);
    ASSERT_TRUE(mem);
    EXPECT_EQ(mem->Width(), 40);
    EXPECT_EQ(mem->Height(), 30);
    mem->FillSolidRect({0, 0, 40, 30}, kWhite);
    mem->SelectPen(Pen::Solid(0, kRed));
    mem->MoveTo(0, 0);
    mem->LineTo(40, 30);
    screen.BitBlt(10, 5, 40, 30, *mem, 0, 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 10 && x < 50 && y >= 5 && y < 35;
            EXPECT_EQ(screen.GetPixel(x, y), inside ? mem->GetPixel(x - 10, y - 5) : kBlack)
                << x << "," << y;
        }
    EXPECT_EQ(QColor(window.pixel(10, 5)), QColor(Qt::red)) << "the external image is written";
}

TEST(QtSurfaceBlit, ClipsAtEveryEdgeAndCopiesWithinOneImage) {
    QImage src = PatternImage(20, 20);
    QtSurface ss(src);
    QImage dst = MakeImage(20, 20);
    QtSurface ds(dst);
    ds.BitBlt(-5, -3, 20, 20, ss, 2, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int sx = x + 5 + 2, sy = y + 3 + 1;
            const ColorRef want =
                (x + 5 < 20 && y + 3 < 20 && sx < 20 && sy < 20) ? ss.GetPixel(sx, sy) : kWhite;
            EXPECT_EQ(ds.GetPixel(x, y), want) << x << "," << y;
        }
    ds.BitBlt(0, 0, 5, 5, ss, INT_MIN, INT_MAX);
    ds.BitBlt(INT_MAX, INT_MIN, INT_MAX, INT_MAX, ss, 0, 0);

    // Overlapping copy down and right within one surface behaves as a copy of the old
    // pixels.
    const QImage before = src;
    ss.BitBlt(3, 4, 15, 14, ss, 1, 1);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(src.pixel(3 + x, 4 + y), before.pixel(1 + x, 1 + y));
}

TEST(QtSurfaceBlit, SurfacesThatCannotBeMade) {
    QImage img = MakeImage(4, 4);
    QtSurface s(img);
    EXPECT_EQ(s.CreateCompatibleSurface(100000, 100000), nullptr);
    EXPECT_EQ(s.CreateCompatibleSurface(QtSurface::MaxSide, QtSurface::MaxSide), nullptr);
    std::unique_ptr<Surface> empty = s.CreateCompatibleSurface(0, -3);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Width(), 0);
    empty->MoveTo(0, 0);
    empty->LineTo(5, 5);
    empty->Ellipse(0, 0, 5, 5);
    empty->TextOut(0, 0, "x");
    s.BitBlt(0, 0, 4, 4, *empty, 0, 0);
    EXPECT_EQ(PixelsOf(s, kWhite).size(), 16u);
}

TEST(QtSurfaceBlit, OwnImageStartsBlackAndConvertsForeignFormats) {
    QtSurface own(5, 4);
    EXPECT_EQ(own.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(PixelsOf(own, kBlack).size(), 20u);
    QImage argb(6, 6, QImage::Format_ARGB32);
    argb.fill(Qt::white);
    QtSurface s(argb);
    EXPECT_EQ(argb.format(), QImage::Format_RGB32);
    EXPECT_EQ(s.GetPixel(2, 2), kWhite);
}

TEST(QtSurfaceSystem, WindowColourIsThePaletteBase) {
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(GetSysColorWindow(), RGB(base.red(), base.green(), base.blue()));
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

} // namespace
