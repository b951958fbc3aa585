// Pixel tests of the QImage drawing surface: XOR restoring on a shared image (wide pens
// included), wide pens, text, extreme coordinates and block copies. The raster's own rules
// are tested on plain memory in raster_test.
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

// A new QImage has uninitialised pixels, so the fill is what gives the tests a known background to
// count against.
QImage MakeImage(int w, int h, ColorRef fill = kWhite) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(fill));
    return img;
}

// A background where every pixel differs from its neighbours, so a pixel XORed an even
// number of times cannot hide.
QImage PatternImage(int w, int h) {
    // Channels wrap at 256 through the mask. Pixel (0, 0) is (0, 0, 13), (1, 0) is (37, 5, 13) and
    // (0, 1) is (11, 71, 13).
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(
                x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y + 13) & 0xFF));
    return img;
}

// Walks the size of `a` and reads `b` at the same coordinates, so `b` must be at least as large.
// An empty set means that no pixel differs.
PixelSet ChangedPixels(const QImage& a, const QImage& b) {
    PixelSet out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
    return out;
}

// Reads the raw 32-bit words because QImage::pixel() reports alpha 0xFF for an RGB32 image
// whatever is stored. A raster operation that also flipped the top byte would show up only here.
bool AllOpaque(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// --- Lines -----------------------------------------------------------------------------

TEST(QtSurfaceLine, WidePenCoversItsWidth) {
    QImage img = MakeImage(40, 100);
    QtSurface s(img);
    s.SelectPen(Pen::Solid(3, kBlue));
    s.MoveTo(20, 80);
    s.LineTo(20, 10);
    // A width of 3 centred on x = 20 covers columns 19 to 21. The rows stop 10 short of either end
    // of the line, so the shape of the pen's ends does not affect the result.
    for (int y = 20; y <= 70; ++y) {
        EXPECT_EQ(s.GetPixel(18, y), kWhite) << y;
        EXPECT_EQ(s.GetPixel(19, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(20, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(21, y), kBlue) << y;
        EXPECT_EQ(s.GetPixel(22, y), kWhite) << y;
    }
    EXPECT_TRUE(AllOpaque(img));
}

// What Qt prints while it lives, for the checks that it prints nothing.
class QtMessages {
  public:
    // Clears the shared list first, so messages gathered by an earlier instance do not count
    // against this one.
    QtMessages() {
        texts().clear();
        // The handler is a plain function pointer, so the lambda cannot capture `this`; it reaches
        // the list through the static texts() instead.
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                texts().push_back(text.toStdString());
            });
    }
    // Puts back the handler found at construction, so nested instances have to end in reverse
    // order of their creation.
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;
    static std::vector<std::string>& texts() {
        static std::vector<std::string> all;
        return all;
    }

  private:
    QtMessageHandler previous_;
};

// QPen takes widths below 32768 pixels only (a wider one is refused with a warning and
// leaves the pen 1 pixel wide): wider pens are drawn at Qt's widest, silently, so a line
// through the middle covers the whole image.
TEST(QtSurfaceLine, APenWiderThanQtTakesIsDrawnAtItsWidestWithoutAWarning) {
    // Has to live before the first pen is selected, since it records only what Qt prints during
    // its own lifetime.
    const QtMessages messages;
    // 32767 is the last width QPen accepts and 32768 the first it refuses; the other two lie far
    // beyond the limit. Each must colour all 40 * 40 = 1600 pixels, which a pen fallen back to 1
    // pixel would not.
    for (int width : {32767, 32768, 1 << 16, INT_MAX}) {
        QImage img = MakeImage(40, 40);
        QtSurface s(img);
        s.SelectPen(Pen::Solid(width, kBlue));
        s.MoveTo(20, 0);
        s.LineTo(20, 39);
        EXPECT_EQ(PixelsOf(s, kBlue).size(), 1600u) << width;
    }
    EXPECT_EQ(QtMessages::texts(), std::vector<std::string>{});
}

// --- Boxes -----------------------------------------------------------------------------

// --- XOR -------------------------------------------------------------------------------

struct XorCase {
    // Becomes part of the GoogleTest test name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    // Runs twice on the same surface and must cover the same pixels both times. It therefore sets
    // its own start point, and any pen or brush it selects is still selected in the second run.
    std::function<void(Surface&)> draw;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const XorCase& c, std::ostream* os) {
    *os << c.name;
}

class XorTwice : public ::testing::TestWithParam<XorCase> {};

TEST_P(XorTwice, RestoresEveryPixel) {
    const QImage original = PatternImage(80, 80);
    // Both images share one pixel buffer until a write detaches them. If the surface drew into the
    // buffer without detaching, `original` would change too and the first check below would find
    // no difference.
    QImage img = original;
    QtSurface s(img);
    // XOR with white inverts all three colour channels: pixel (1, 0) goes from 0x25050D to
    // 0xDAFAF2, and a second pass brings it back.
    s.SetROP2(RasterOp::XorPen);
    s.SelectPen(Pen::White());
    s.SelectBrush(Brush::None());
    GetParam().draw(s);
    // Without this check a figure that drew nothing at all would pass the restore test.
    EXPECT_FALSE(ChangedPixels(original, img).empty()) << "the first draw shows";
    // Every changed pixel is the exact inverse of the background.
    for (auto [x, y] : ChangedPixels(original, img))
        EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, ~original.pixel(x, y) & 0xFFFFFF);
    // Checked between the two draws because a flipped alpha byte would be flipped back by the
    // second one.
    EXPECT_TRUE(AllOpaque(img));
    GetParam().draw(s);
    EXPECT_EQ(img, original);
}

// Comes back to its start (5, 5) at the fifth point and then goes on, so several segments meet in
// one pixel.
const Point kZigZag[] = {{5, 5}, {60, 9}, {10, 40}, {70, 70}, {5, 5}, {40, 2}};
// Runs along the segment between (10, 10) and (50, 30) three times before leaving for (30, 75), so
// a single draw passes over the same pixels repeatedly.
const Point kRetrace[] = {{10, 10}, {50, 30}, {10, 10}, {50, 30}, {30, 75}};
// The edges cross each other; for example, the second and fourth meet at (40, 60).
const Point kStar[] = {{40, 2}, {50, 70}, {5, 25}, {75, 25}, {30, 70}};

// A case keeps the white pen and empty brush of the test body unless it selects others, and those
// must be white too or the exact-inverse check fails. The box of LargeCircle spans x from -150 to
// 150 and y from 40 to 400, so just part of its outline falls inside the 80 by 80 image.
INSTANTIATE_TEST_SUITE_P(
    Figures, XorTwice,
    ::testing::Values(XorCase{"Line",
                              [](Surface& s) {
                                  s.MoveTo(3, 7);
                                  s.LineTo(77, 50);
                              }},
                      XorCase{"CrossedLines",
                              [](Surface& s) {
                                  // The two lines cross at (40, 40). Inverted once by each, that
                                  // pixel is back to its background after a single draw, so it is
                                  // absent from the changed set.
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
                                  // Neighbouring segments of a wide pen overlap around the
                                  // corners, and that overlap has to come back exactly as well.
                                  s.Polyline(kZigZag, 6);
                              }},
                      XorCase{"LargeCircle", [](Surface& s) { s.Ellipse(-150, 40, 150, 400); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Fills -----------------------------------------------------------------------------

// --- Text ------------------------------------------------------------------------------

TEST(QtSurfaceText, ExtentAndOpaqueVersusTransparent) {
    QImage img = MakeImage(200, 60);
    QtSurface s(img);
    s.SelectFont({"", 12, false});
    const Size one = s.GetTextExtent("Cam");
    const Size two = s.GetTextExtent("CamCam");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(one.cy, 10) << "12 points are 16 pixels at 96 dpi";
    // Holds only if character advances add up exactly, with no kerning between "m" and "C" and no
    // rounding of the total.
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(two.cy, one.cy);
    EXPECT_EQ(s.GetTextExtent("").cx, 0);

    s.SetTextColor(kBlue);
    s.SetBkColor(kDarkGreen);
    s.SetBkMode(BkMode::Opaque);
    s.TextOut(10, 5, "Cam");
    // Sorts each pixel of the text box into glyph, background or anything else. The box is
    // half-open, from (10, 5) up to but not including (10 + cx, 5 + cy), and outside it the image
    // must stay white.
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
    // Compares the number of glyph pixels, not their positions.
    EXPECT_EQ(static_cast<int>(PixelsOf(t, kBlue).size()), blue)
        << "the same glyph pixels in either mode";
}

TEST(QtSurfaceText, JapaneseTemplateFontsRender) {
    // Must run before the fonts are resolved. QFontInfo reports the family actually matched rather
    // than the one asked for, so the test needs both IPA fonts installed.
    InstallFontSubstitutions();
    EXPECT_EQ(QFontInfo(ToQFont({"ＭＳ Ｐゴシック", 9, false})).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(ToQFont({"ＭＳ ゴシック", 9, false})).family(), "IPAGothic");
    QImage img = MakeImage(200, 40);
    QtSurface s(img);
    s.SelectFont({"ＭＳ Ｐゴシック", 9, false});
    const Size ext = s.GetTextExtent("変位曲線");
    // Four characters at no less than 8 pixels each; 9 points are 12 pixels at 96 dpi, so the
    // bound leaves room for a proportional font.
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
    // Here y lies inside the image and x alone is extreme, so a check of the vertical position
    // cannot reject the text.
    s.TextOut(INT_MIN, 5, "x");
    EXPECT_EQ(PixelsOf(s, kWhite).size(), 400u);
}

// --- State -----------------------------------------------------------------------------

// --- Extreme coordinates ---------------------------------------------------------------

TEST(QtSurfaceExtreme, LinesThroughTheImageFromFarAway) {
    QImage img = MakeImage(64, 48);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.MoveTo(INT_MIN, 10);
    // The horizontal distance is 2^32 - 1, which does not fit in an int.
    s.LineTo(INT_MAX, 10);
    s.MoveTo(INT_MIN, INT_MIN);
    s.LineTo(INT_MAX, INT_MAX);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(s.GetPixel(x, 10), kBlack) << x;
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(s.GetPixel(i, i), kBlack) << i;
    // Row 10 has 64 pixels and the diagonal 48; they share (10, 10), which counts once, giving
    // 111.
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
    // INT_MAX is odd, so one less is used to make the half exact: 2147483646 and 1073741823 give a
    // slope of precisely 1/2.
    sf.LineTo(INT_MAX - 1, (INT_MAX - 1) / 2);
    sn.MoveTo(0, 0);
    // The short line also ends outside the 64 by 40 image, so its end point cannot cause a
    // difference.
    sn.LineTo(128, 64);
    EXPECT_EQ(far, near);
}

TEST(QtSurfaceExtreme, SpikesOfAPolygonAndPolyline) {
    QImage img = MakeImage(40, 40);
    QtSurface s(img);
    s.SelectPen(Pen::Black());
    s.SelectBrush(Brush::None());
    // The first spike leaves through the top at x = 10 and returns at x = 12; the second leaves
    // through the bottom between x = 20 and x = 22.
    const Point spike[] = {{10, 30}, {10, -32768}, {12, -32768}, {12, 30},
                           {20, 30}, {20, 32767},  {22, 32767},  {22, 30}};
    s.Polyline(spike, 8);
    // Row 30 also shows that the polyline stays open: a closing segment from (22, 30) to (10, 30)
    // would blacken (11, 30).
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
    // Without an outline the fill leaves out its right edge: x from 5 to 15 covers columns 5 to
    // 14, 10 columns by 40 rows.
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
    // The bottom edge is exclusive, so the outline lies on rows 5 and 9 with the fill between
    // them. The left and right sides are far outside the image.
    s.Rectangle(INT_MIN, 5, INT_MAX, 10);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(s.GetPixel(x, 5), kBlack);
        EXPECT_EQ(s.GetPixel(x, 9), kBlack);
        EXPECT_EQ(s.GetPixel(x, 7), kRed);
    }
    // The figures up to the FillRect have no expected pixels of their own; they only have to
    // return. The fill then covers whatever they left, so all 30 * 30 = 900 pixels can be counted.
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
    // Reading outside the image gives this marker value; -1 is the last column before the image
    // and 30 the first one after it.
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
            // Window pixel (10, 5) comes from (0, 0) of the memory surface and (49, 34) from (39,
            // 29); everything around that block must keep the black fill.
            EXPECT_EQ(screen.GetPixel(x, y), inside ? mem->GetPixel(x - 10, y - 5) : kBlack)
                << x << "," << y;
        }
    // Reads the QImage directly, not through the surface, to show that drawing reaches the
    // caller's image and not a private copy.
    EXPECT_EQ(QColor(window.pixel(10, 5)), QColor(Qt::red)) << "the external image is written";
}

TEST(QtSurfaceBlit, ClipsAtEveryEdgeAndCopiesWithinOneImage) {
    QImage src = PatternImage(20, 20);
    QtSurface ss(src);
    QImage dst = MakeImage(20, 20);
    QtSurface ds(dst);
    // Clipping on the left and top also moves the source start: target (0, 0) takes source (7, 4).
    // The source ends at 20, so just columns 0 to 12 and rows 0 to 15 are written and the rest
    // stays white.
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
    // Source rows 1 to 14 overlap target rows 4 to 17. A plain top-down copy would overwrite row 4
    // first and later read it as the source of row 7.
    ss.BitBlt(3, 4, 15, 14, ss, 1, 1);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(src.pixel(3 + x, 4 + y), before.pixel(1 + x, 1 + y));
}

TEST(QtSurfaceBlit, SurfacesThatCannotBeMade) {
    QImage img = MakeImage(4, 4);
    QtSurface s(img);
    // This would be 10^10 pixels, about 40 GB at 4 bytes each; the refusal is a null pointer,
    // which callers have to check for.
    EXPECT_EQ(s.CreateCompatibleSurface(100000, 100000), nullptr);
    EXPECT_EQ(s.CreateCompatibleSurface(QtSurface::MaxSide, QtSurface::MaxSide), nullptr);
    // An empty or negative size is not a failure: it gives a usable surface of width 0 on which
    // drawing has no effect, and copying from it leaves the target unchanged.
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
    // The constructor converts the caller's own image in place, so its format changes from ARGB32
    // to RGB32 while its colours are kept.
    QtSurface s(argb);
    EXPECT_EQ(argb.format(), QImage::Format_RGB32);
    EXPECT_EQ(s.GetPixel(2, 2), kWhite);
}

TEST(QtSurfaceSystem, WindowColourIsThePaletteBase) {
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(GetSysColorWindow(), RGB(base.red(), base.green(), base.blue()));
    // Three different channel values are used so that swapping red and blue in either conversion
    // would be noticed.
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

} // namespace
