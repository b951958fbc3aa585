// Pixel rules of the raster, on plain memory: end pixels, exclusive box edges, the XOR
// that restores, fills and the selection state. Wide pens, text, block copies and the Qt
// image are QtSurface's, tested in qtsurface_gui_test.
#include "platform/raster.h"
#include "support/pixel_surface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

// A five-pointed star drawn in one stroke: its middle is crossed twice.
const Point kStar[] = {{40, 2}, {50, 70}, {5, 25}, {75, 25}, {30, 70}};

// Start and end of one line; the name becomes part of the test's name. The two ends must differ,
// since the test expects the start black and the end white and divides by the longer distance.
struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEndPixel : public ::testing::TestWithParam<LineCase> {};

// Draws one line and checks the set of black pixels against the ideal line, without a stored
// picture: first the ends, then the count, the box, the spread along the major axis and the
// distance from the line.
TEST_P(LineEndPixel, StartDrawnEndLeftOutPathConnected) {
    const LineCase& c = GetParam();
    PixelSurface s(48, 48);
    s.SelectPen(Pen::Solid(0, kBlack));
    s.MoveTo(c.x0, c.y0);
    s.LineTo(c.x1, c.y1);
    const PixelSet drawn = PixelsOf(s, kBlack);
    EXPECT_EQ(s.GetPixel(c.x0, c.y0), kBlack) << "start pixel";
    EXPECT_EQ(s.GetPixel(c.x1, c.y1), kWhite) << "end pixel";
    // The longer of the two distances. Shallow goes from (1, 5) to (40, 17), so it has max(39, 12)
    // = 39 pixels, in columns 1 to 39.
    const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    EXPECT_EQ(static_cast<int>(drawn.size()), steps) << "one pixel per step";
    // Every pixel stays in the box of the two ends and the pixels form one 8-connected run
    // along the major axis.
    const Bounds b = BoundsOf(drawn);
    EXPECT_GE(b.left, std::min(c.x0, c.x1));
    EXPECT_LE(b.right, std::max(c.x0, c.x1));
    EXPECT_GE(b.top, std::min(c.y0, c.y1));
    EXPECT_LE(b.bottom, std::max(c.y0, c.y1));
    // On an exact diagonal both axes are equally long and either would do; the tie goes to x.
    const bool xMajor = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    std::set<int> majors;
    for (auto [x, y] : drawn)
        majors.insert(xMajor ? x : y);
    // Together with the pixel count above this proves that no column or row is skipped or used
    // twice.
    EXPECT_EQ(static_cast<int>(majors.size()), steps) << "one pixel per column/row";
    // The pixel for each major coordinate is within half a pixel of the ideal line.
    for (auto [x, y] : drawn) {
        // Fraction of the way along the major axis. For Shallow the pixel in column 14 has t = 13
        // / 39, so the ideal y is 5 + 12 / 3 = 9.
        const double t =
            xMajor ? double(x - c.x0) / (c.x1 - c.x0) : double(y - c.y0) / (c.y1 - c.y0);
        const double ideal = xMajor ? c.y0 + t * (c.y1 - c.y0) : c.x0 + t * (c.x1 - c.x0);
        // A tie may round either way: Steep passes x = 23.5 in row 23, where both 23 and 24 are
        // accepted.
        EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
    }
    // The position moves to the end although its pixel is not drawn, so a following LineTo starts
    // there and fills it in.
    EXPECT_EQ(s.GetCurrentPosition().x, c.x1);
    EXPECT_EQ(s.GetCurrentPosition().y, c.y1);
}

// Most directions come with their reverse, because rounding can differ when a line is walked
// backwards. OneStep is the shortest case and draws just its start pixel. The names have to be
// unique and alphanumeric, as GoogleTest requires of test names.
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

// Bounding box of an ellipse, with right and bottom exclusive: Circle21 runs from 10 to 31 and
// covers columns 10 to 30.
struct EllipseCase {
    const char* name;
    int left, top, right, bottom;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << c.name;
}

class EllipseBox : public ::testing::TestWithParam<EllipseCase> {};

// Outline and fill get different colours, so that each can be picked out of the surface as its own
// pixel set.
TEST_P(EllipseBox, OutlineTouchesEveryEdgeOfTheBoxAndStaysInside) {
    const EllipseCase& c = GetParam();
    PixelSurface s(64, 64);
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
        // The mirror of x within columns left to right - 1. For Circle21, x = 10 maps to 10 + 31 -
        // 1 - 10 = 30.
        EXPECT_TRUE(black.count({c.left + c.right - 1 - x, y})) << x << "," << y;
        EXPECT_TRUE(black.count({x, c.top + c.bottom - 1 - y})) << x << "," << y;
    }
    // The fill lies strictly inside the outline: every red pixel has four non-white
    // neighbours.
    for (auto [x, y] : PixelsOf(s, kRed)) {
        // A gap in the outline or a fill that spills over it would put a red pixel next to a white
        // one.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_NE(s.GetPixel(x + dx, y + dy), kWhite) << x << "," << y;
    }
}

// The even circle has its middle between pixels, the odd one on a pixel. In the boxes two pixels
// thick each pixel has a neighbour outside the box, so these cases pass only if no fill appears at
// all.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseBox,
    ::testing::Values(EllipseCase{"Circle21", 10, 10, 31, 31},
                      EllipseCase{"EvenCircle", 4, 4, 24, 24}, EllipseCase{"Wide", 2, 20, 62, 34},
                      EllipseCase{"Tall", 20, 1, 29, 63}, EllipseCase{"Flat2", 5, 5, 50, 7},
                      EllipseCase{"Thin2", 5, 5, 7, 50}, EllipseCase{"Tiny", 30, 30, 33, 33}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterLine, DiagonalPixelsAreExact) {
    PixelSurface s(16, 16);
    s.SelectPen(Pen::Black());
    s.MoveTo(2, 12);
    s.LineTo(6, 8);
    // Four steps give four pixels; the end (6, 8) is left out.
    EXPECT_EQ(PixelsOf(s, kBlack), (PixelSet{{2, 12}, {3, 11}, {4, 10}, {5, 9}}));
}

// Start and end are the same pixel, and the end is left out, so nothing remains to draw.
TEST(RasterLine, ZeroLengthDrawsNothing) {
    PixelSurface s(8, 8);
    s.SelectPen(Pen::Black());
    s.MoveTo(3, 3);
    s.LineTo(3, 3);
    EXPECT_TRUE(PixelsOf(s, kBlack).empty());
}

// Compares the complete pixel data of two surfaces for a shallow, a steep and a diagonal line, so
// a stray pixel of any colour would be noticed.
TEST(RasterLine, WidthZeroAndOneDrawTheSamePixels) {
    for (const auto& [x0, y0, x1, y1] : std::vector<std::tuple<int, int, int, int>>{
             {1, 1, 30, 9}, {5, 30, 9, 2}, {3, 3, 20, 20}}) {
        PixelSurface sa(32, 32), sb(32, 32);
        sa.SelectPen(Pen::Solid(0, kBlack));
        sb.SelectPen(Pen::Solid(1, kBlack));
        sa.MoveTo(x0, y0);
        sa.LineTo(x1, y1);
        sb.MoveTo(x0, y0);
        sb.LineTo(x1, y1);
        EXPECT_TRUE(sa.Data() == sb.Data());
    }
}

TEST(RasterLine, NullPenMovesWithoutDrawing) {
    PixelSurface s(16, 16);
    s.SelectPen(Pen::None());
    s.MoveTo(1, 1);
    s.LineTo(10, 10);
    EXPECT_TRUE(PixelsOf(s, kBlack).empty());
    EXPECT_EQ(s.GetCurrentPosition().x, 10);
    // MoveTo returns the position it replaces, which shows that the undrawn line did move it to
    // (10, 10) in both coordinates.
    const Point prev = s.MoveTo(4, 5);
    EXPECT_EQ(prev.x, 10);
    EXPECT_EQ(prev.y, 10);
}

TEST(RasterBox, RectangleRightAndBottomExclusive) {
    PixelSurface s(30, 30);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    s.Rectangle(5, 6, 15, 12);
    const PixelSet black = PixelsOf(s, kBlack), red = PixelsOf(s, kRed);
    const Bounds b = BoundsOf(black);
    EXPECT_EQ(b.left, 5);
    EXPECT_EQ(b.top, 6);
    EXPECT_EQ(b.right, 14);
    EXPECT_EQ(b.bottom, 11);
    // The box is 10 wide and 6 high: two rows of 10, plus two columns of 4 that leave the corners
    // to the rows.
    EXPECT_EQ(black.size(), 2u * 10 + 2u * 4); // the frame, each pixel once
    EXPECT_EQ(red.size(), 8u * 4);             // the inside
    EXPECT_EQ(BoundsOf(red).left, 6);
    EXPECT_EQ(BoundsOf(red).bottom, 10);
}

// The fill does not grow into the place of the missing frame on the right and bottom: it covers
// columns 5 to 13 and rows 6 to 10, which is 9 x 5 pixels.
TEST(RasterBox, RectangleWithoutPenFillsOnePixelLess) {
    PixelSurface s(30, 30);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    s.Rectangle(5, 6, 15, 12);
    const PixelSet red = PixelsOf(s, kRed);
    EXPECT_EQ(red.size(), 9u * 5);
    EXPECT_EQ(BoundsOf(red).right, 13);
    EXPECT_EQ(BoundsOf(red).bottom, 10);
}

TEST(RasterBox, CircleOfRadiusTenAboutItsCentre) {
    PixelSurface s(50, 50);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    // A circle about a pixel needs the extra 1 because right and bottom are exclusive: the box
    // from 15 to 36 covers columns 15 to 35, ten on each side of 25.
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

TEST(RasterXor, PolylineInvertsEachJointOnce) {
    PixelSurface s(30, 30, kRed);
    s.SetROP2(RasterOp::XorPen);
    // White flips every bit, so a red pixel hit once turns cyan and one hit twice is red again.
    // Counting cyan pixels therefore reveals double hits.
    s.SelectPen(Pen::White());
    const Point path[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    s.Polyline(path, 4);
    // Three segments of 15 pixels. Each leaves out its end, and the next one starts there, so a
    // joint is inverted once.
    EXPECT_EQ(PixelsOf(s, kCyan).size(), 45u);
    EXPECT_EQ(s.GetPixel(20, 5), kCyan);
    EXPECT_EQ(s.GetPixel(20, 20), kCyan);
    EXPECT_EQ(s.GetPixel(5, 20), kRed) << "the last end pixel is left out";
}

TEST(RasterXor, PolygonOutlineInvertsEachVertexOnce) {
    PixelSurface s(30, 30, kRed);
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::White());
    s.SelectBrush(Brush::None());
    const Point square[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    s.Polygon(square, 4);
    // The closing side from (5, 20) back to (5, 5) adds a fourth run of 15 pixels, which also
    // covers the vertex that the open polyline leaves out.
    EXPECT_EQ(PixelsOf(s, kCyan).size(), 60u);
    for (const Point& p : square)
        EXPECT_EQ(s.GetPixel(p.x, p.y), kCyan);
    EXPECT_EQ(s.GetPixel(12, 12), kRed);
}

// Draws the same ellipse once by copying and once by XOR. An outline pixel visited twice would
// fall back to red and be missing from the cyan set.
TEST(RasterXor, EllipseInvertsExactlyItsCopyOutline) {
    PixelSurface sc(64, 64), sx(64, 64, kRed);
    sc.SelectPen(Pen::Black());
    sc.SelectBrush(Brush::None());
    sc.Ellipse(3, 9, 60, 50);
    sx.SetROP2(RasterOp::XorPen);
    sx.SelectPen(Pen::White());
    sx.SelectBrush(Brush::None());
    sx.Ellipse(3, 9, 60, 50);
    EXPECT_EQ(PixelsOf(sc, kBlack), PixelsOf(sx, kCyan));
}

TEST(RasterXor, ColouredPenXorsItsColour) {
    PixelSurface s(10, 10, RGB(0x12, 0x34, 0x56));
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::Solid(0, RGB(0xF0, 0x0F, 0xFF)));
    s.MoveTo(0, 0);
    s.LineTo(5, 0);
    // Worked out per channel: 0x12 ^ 0xF0 = 0xE2, 0x34 ^ 0x0F = 0x3B and 0x56 ^ 0xFF = 0xA9.
    EXPECT_EQ(s.GetPixel(2, 0), RGB(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0xFF));
}

TEST(RasterFill, PolygonOutlineAndFill) {
    PixelSurface s(30, 30);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::Solid(kRed));
    const Point square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    s.Polygon(square, 4);
    // The outline closes over all four sides, including the right and bottom ones.
    EXPECT_EQ(PixelsOf(s, kBlack).size(), 40u);
    EXPECT_EQ(s.GetPixel(15, 15), kBlack);
    EXPECT_EQ(s.GetPixel(5, 15), kBlack);
    // The outline passes through the vertices themselves, so unlike a Rectangle with these numbers
    // it includes 15. That leaves 6 to 14 inside, 9 x 9 pixels.
    EXPECT_EQ(PixelsOf(s, kRed).size(), 81u);
    EXPECT_EQ(s.GetPixel(10, 10), kRed);
    EXPECT_EQ(s.GetPixel(16, 10), kWhite);
}

TEST(RasterFill, PolygonFillCoversCentresInside) {
    PixelSurface s(30, 30);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    s.Polygon(square, 4);
    // Without a pen the fill of a square from 0 to 10 takes columns and rows 0 to 9, so polygons
    // that share an edge at 10 would not overlap there.
    EXPECT_EQ(PixelsOf(s, kRed).size(), 100u);
    EXPECT_EQ(BoundsOf(PixelsOf(s, kRed)).right, 9);
    // A concave U keeps its notch empty.
    PixelSurface su(30, 30);
    su.SelectPen(Pen::None());
    su.SelectBrush(Brush::Solid(kRed));
    const Point shape[] = {{0, 0}, {6, 0}, {6, 20}, {14, 20}, {14, 0}, {20, 0}, {20, 26}, {0, 26}};
    su.Polygon(shape, 8);
    EXPECT_EQ(su.GetPixel(10, 10), kWhite);
    EXPECT_EQ(su.GetPixel(3, 10), kRed);
    EXPECT_EQ(su.GetPixel(17, 10), kRed);
    EXPECT_EQ(su.GetPixel(10, 22), kRed);
    // The full 20 x 26 block less the notch of 8 x 20 gives 360 pixels.
    EXPECT_EQ(PixelsOf(su, kRed).size(), 20u * 26 - 8u * 20);
}

TEST(RasterFill, SelfCrossingPolygonAlternates) {
    // A pentagram: the middle pentagon is crossed twice and stays empty.
    PixelSurface s(80, 80);
    s.SelectPen(Pen::None());
    s.SelectBrush(Brush::Solid(kRed));
    // In row 35 the edges cross at about x = 15, 35, 45 and 65. Filling between the first and
    // second and between the third and fourth crossing leaves x = 40 empty, while in row 8 it lies
    // between the only two crossings.
    s.Polygon(kStar, 5);
    EXPECT_EQ(s.GetPixel(40, 35), kWhite);
    EXPECT_EQ(s.GetPixel(40, 8), kRed);
}

TEST(RasterFill, CombWithManyCrossingsPerRow) {
    // Forty teeth, 2 pixels wide with 2-pixel gaps, on a 10-pixel back: 80 crossings on
    // every row through the teeth. Drawn whole and half off the left edge.
    for (int shift : {0, -80}) {
        // Starts at the bottom left corner of the back; the polygon closes along the bottom from
        // the last point added below.
        std::vector<Point> comb{{shift, 30}};
        for (int i = 0; i < 40; ++i) {
            const int x = shift + 4 * i;
            // Each tooth adds four points: up to the tip, across it, down to the back and along
            // the gap to the next tooth. With the two bottom corners that makes 162 points.
            comb.insert(comb.end(), {{x, 0}, {x + 2, 0}, {x + 2, 20}, {x + 4, 20}});
        }
        comb.push_back({shift + 160, 30});
        PixelSurface s(200, 40);
        s.SelectPen(Pen::None());
        s.SelectBrush(Brush::Solid(kRed));
        s.Polygon(comb.data(), static_cast<int>(comb.size()));
        // Shifted by -80, teeth 0 to 19 end at x = -2 or further left, and the other 20 remain in
        // view.
        const int visibleTeeth = shift == 0 ? 40 : 20;
        // Twenty rows of teeth plus ten rows of back: 1600 + 1600 = 3200 pixels unshifted and 800
        // + 800 = 1600 shifted.
        EXPECT_EQ(PixelsOf(s, kRed).size(), 20u * 2 * visibleTeeth + 10u * (160 + shift)) << shift;
        // Tooth 20 covers columns 80 and 81 before the shift, and its gap 82 and 83. These probes
        // stay on the surface in both rounds, at x = 1 and 2 in the second.
        EXPECT_EQ(s.GetPixel(shift + 81, 10), kRed);
        EXPECT_EQ(s.GetPixel(shift + 82, 10), kWhite);
        EXPECT_EQ(s.GetPixel(shift + 82, 25), kRed);
    }
}

TEST(RasterFill, NullBrushLeavesTheInside) {
    PixelSurface s(40, 40);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    const Point tri[] = {{2, 2}, {35, 5}, {10, 35}};
    s.Polygon(tri, 3);
    s.Ellipse(20, 20, 38, 38);
    s.Rectangle(1, 25, 15, 39);
    // One probe inside each shape, clear of the outlines: the triangle, the ellipse at its centre
    // and the rectangle.
    EXPECT_EQ(s.GetPixel(12, 12), kWhite);
    EXPECT_EQ(s.GetPixel(29, 29), kWhite);
    EXPECT_EQ(s.GetPixel(8, 32), kWhite);
    EXPECT_TRUE(PixelsOf(s, kRed).empty());
}

TEST(RasterFill, FillRectAndFillSolidRectIgnoreXor) {
    PixelSurface s(20, 20, kRed);
    s.SetROP2(RasterOp::XorPen);
    s.FillRect({2, 3, 8, 9}, Brush::Solid(kDarkGreen));
    s.FillSolidRect({10, 10, 20, 20}, kBlue);
    // Comes last and covers the whole surface, so if a null brush painted anything the two earlier
    // fills would be lost.
    s.FillRect({0, 0, 20, 20}, Brush::None());
    // 6 x 6 pixels in the plain brush colour; XOR with the red ground would have given another
    // colour.
    EXPECT_EQ(PixelsOf(s, kDarkGreen).size(), 36u);
    EXPECT_EQ(s.GetPixel(8, 8), kRed) << "right and bottom are exclusive";
    EXPECT_EQ(PixelsOf(s, kBlue).size(), 100u);
}

// Each setter hands back the value it replaces, so the first call on a fresh surface reveals the
// default and the second one confirms that the new value was stored.
TEST(RasterState, SelectionReturnsThePreviousObject) {
    PixelSurface s(4, 4);
    EXPECT_EQ(s.SelectPen(Pen::Solid(2, kRed)), Pen::Black())
        << "a fresh surface has the black pen";
    EXPECT_EQ(s.SelectPen(Pen::None()), Pen::Solid(2, kRed));
    EXPECT_EQ(s.SelectBrush(Brush::None()), Brush::Solid(kWhite));
    EXPECT_EQ(s.SelectBrush(Brush::Solid(kRed)), Brush::None());
    const Font f{"IPAGothic", 11, true};
    // The default font is not named here, just kept, and selecting it again is a way to read back
    // f.
    const Font first = s.SelectFont(f);
    EXPECT_EQ(s.SelectFont(first), f);
    EXPECT_EQ(s.SetROP2(RasterOp::XorPen), RasterOp::CopyPen);
    EXPECT_EQ(s.SetROP2(RasterOp::CopyPen), RasterOp::XorPen);
    EXPECT_EQ(s.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    EXPECT_EQ(s.SetBkColor(kRed), kWhite);
    EXPECT_EQ(s.SetTextColor(kBlue), kBlack);
}

TEST(RasterState, GuardRestoresPenBrushFontRopAndBkMode) {
    PixelSurface s(4, 4);
    const Pen pen = Pen::Solid(3, kDarkGreen);
    const Brush brush = Brush::Solid(kBlue);
    const Font font{"IPAPGothic", 10, false};
    // Known values are set before the guard is made, because the guard has to bring back what it
    // found and not the defaults of a fresh surface.
    s.SelectPen(pen);
    s.SelectBrush(brush);
    s.SelectFont(font);
    s.SetROP2(RasterOp::CopyPen);
    s.SetBkMode(BkMode::Opaque);
    {
        // Lives until the end of this block. The five settings below are all changed to something
        // different, so one that is not restored fails its check after the block.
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

} // namespace
