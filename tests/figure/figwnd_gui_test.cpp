// The cam curve diagram window on real widgets: layout of the plot square, tick lengths
// and labels, the per-column scales, hidden columns, the inverted angle cursor, its own
// menu, the close box, the colour command and a reference picture of the example table.
//
// On a mismatch of the reference picture the actual image and a diff (differing pixels
// red over a faded copy) are written to $LOBRIX_TEST_OUTPUT_DIR, or ./figure_test_output.
// LOBRIX_UPDATE_REFERENCES=1 rewrites the reference in tests/figure/data/ instead.
#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "figure/figwnd.h"
#include "model/lobrix.h"
#include "platform/qtapp.h"
#include "platform/qtdocument.h"
#include "platform/qtsurface.h"
#include "platform/qtwindow.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/resources.h"
#include "support/doc_template.h"
#include "support/image_pixels.h"
#include "support/reference_image.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using enum MotionLaw;

using platform::ColorRef;
using platform::RGB;
using testsupport::WaitUntil;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

ColorRef Pixel(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return platform::InvalidColor;
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The example table of the profile synthesis, closed at 360 degrees and computed, with its
// design check, which the peaks beside the plot show.
void SetExampleTable(CLobrixDoc& doc) {
    doc.Lobrix.LiftTable = {{90, 10, Cycloid}, {180, 10, SimpleHarmonic}, {270, 0, Cycloid}};
    doc.Lobrix.CloseTurn();
    doc.Lobrix.Compute();
    doc.UpdateDesignCheck();
}

// A diagram window with a document, shown with a client area of the asked size.
class Figure : public ::testing::Test {
  protected:
    Figure() : resources_(&res::ProgramResources()) {}

    void SetUp() override {
        ASSERT_TRUE(fig.CreateFigure());
        fig.SetDocument(&doc);
    }

    // Shows the window with exactly this client area and lets its layout and paint run.
    void ShowWithClient(int cx, int cy) {
        fig.ShowWindow(platform::ShowCmd::Show);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fig.GetWidget()));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const platform::Rect outer = fig.GetWindowRect();
            const platform::Rect client = fig.GetClientRect();
            if (client.Width() == cx && client.Height() == cy) break;
            fig.MoveWindow(outer.left, outer.top, outer.Width() + cx - client.Width(),
                           outer.Height() + cy - client.Height());
            WaitUntil(
                [&] {
                    const platform::Rect c = fig.GetClientRect();
                    return c.Width() == cx && c.Height() == cy;
                },
                2000);
        }
        ASSERT_EQ(fig.GetClientRect().Width(), cx);
        ASSERT_EQ(fig.GetClientRect().Height(), cy);
        Repaint();
    }

    // A full paint now, as after any invalidation.
    const QImage& Repaint() {
        QCoreApplication::processEvents();
        fig.InvalidateRect(true);
        fig.UpdateWindow();
        return fig.GetBackingImage();
    }

    platform::ScopedResources resources_;
    CLobrixDoc doc;
    CFigWnd fig;
};

// --- Layout ----------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int cx, cy;
    int left, top, right, bottom;
    double xScale; // pixels per degree: the side over 360
};

const LayoutCase kLayouts[] = {
    {"square_300x300", 300, 300, 52, 15, 287, 250, 235.0 / 360},
    {"wide_500x300", 500, 300, 152, 15, 387, 250, 235.0 / 360},
    {"tall_300x500", 300, 500, 50, 112, 290, 352, 240.0 / 360},
};

TEST_F(Figure, PlotIsTheLargestCentredSquareInsideTheMargins) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        ShowWithClient(c.cx, c.cy);
        const CFigWnd::PlotRect r = fig.GetPlotRect();
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(fig.GetXScale(), c.xScale);

        // The frame runs through all four edges, outside it the background.
        const QImage& img = Repaint();
        const int midX = (c.left + c.right) / 2 + 3, midY = (c.top + c.bottom) / 2 - 20;
        EXPECT_EQ(Pixel(img, c.right, midY), kBlack);
        EXPECT_EQ(Pixel(img, c.right + 1, midY), kWhite);
        EXPECT_EQ(Pixel(img, c.right - 1, midY), kWhite);
        EXPECT_EQ(Pixel(img, midX, c.top), kBlack);
        EXPECT_EQ(Pixel(img, midX, c.top - 1), kWhite);
        EXPECT_EQ(Pixel(img, midX, c.bottom), kBlack);
        EXPECT_EQ(Pixel(img, midX, c.bottom + 1), kWhite);
        // The zero line halfway, truncating.
        EXPECT_EQ(Pixel(img, midX, (c.top + c.bottom) / 2), kBlack);
        EXPECT_EQ(Pixel(img, midX, (c.top + c.bottom) / 2 + 1), kWhite);
    }
}

TEST_F(Figure, MinimisingKeepsLayoutAndScales) {
    SetExampleTable(doc);
    ShowWithClient(300, 300);
    fig.SetDocument(&doc);
    const double xScale = fig.GetXScale(), yScale = fig.GetYScale(0);
    fig.OnSize(platform::SizeType::Minimized, 0, 0);
    fig.OnSize(platform::SizeType::Restored, 0, 300);
    const CFigWnd::PlotRect r = fig.GetPlotRect();
    EXPECT_EQ(r.left, 52);
    EXPECT_EQ(r.right, 287);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.bottom, 250);
    EXPECT_EQ(fig.GetXScale(), xScale);
    EXPECT_EQ(fig.GetYScale(0), yScale);
}

// --- Ticks and labels --------------------------------------------------------------------

struct TickCase {
    int side; // of the plot square
    int tick; // expected length in pixels
};

TEST_F(Figure, TickLengthIsOneTwentiethOfTheSideAtMostTen) {
    for (const TickCase c : {TickCase{150, 7}, TickCase{200, 10}, TickCase{300, 10}}) {
        SCOPED_TRACE(c.side);
        ShowWithClient(c.side + 60, c.side + 65);
        const CFigWnd::PlotRect r = fig.GetPlotRect();
        ASSERT_EQ(r.right - r.left, c.side);
        ASSERT_EQ(r.bottom - r.top, c.side);
        const QImage& img = Repaint();
        // The 90 degree tick: a quarter of the side from the left edge, rounded.
        const int px = r.left + static_cast<int>(std::floor(c.side / 4.0 + 0.5));
        for (int y = r.bottom - c.tick; y <= r.bottom; ++y)
            EXPECT_EQ(Pixel(img, px, y), kBlack) << "y " << y;
        EXPECT_EQ(Pixel(img, px, r.bottom - c.tick - 1), kWhite);
        EXPECT_EQ(Pixel(img, px + 1, r.bottom - 1), kWhite);
    }
}

// Everything outside the plot square is text: the figure's pixels there must be those of
// the texts alone, drawn at their places in the window's font on the background.
void ExpectTextsOutsidePlot(const QImage& actual, const CFigWnd& fig,
                            const std::vector<std::pair<platform::Point, std::string>>& texts) {
    QImage expected(actual.width(), actual.height(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        platform::QtSurface dc(expected);
        dc.SetBkMode(platform::BkMode::Transparent);
        dc.SelectFont(fig.GetFigureFont());
        for (const auto& [at, text] : texts)
            dc.TextOut(at.x, at.y, text);
    }
    const CFigWnd::PlotRect r = fig.GetPlotRect();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) continue;
            if (Pixel(actual, x, y) != Pixel(expected, x, y)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// Where the texts of a 300 x 300 client stand: the plot is 52..287 by 15..250, the
// angle ticks at 52, 111, 170, 228 and 287 (RoundInt of multiples of 235 / 4).
std::vector<std::pair<platform::Point, std::string>> TextsOf300(const CFigWnd& fig,
                                                                const std::string& yTitle) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::QtSurface dc(scratch);
    dc.SelectFont(fig.GetFigureFont());
    std::vector<std::pair<platform::Point, std::string>> texts;
    const int ticks[] = {52, 111, 170, 228, 287};
    const char* labels[] = {"0", "90", "180", "270", "360"};
    int labelHeight = 0;
    for (int i = 0; i < 5; ++i) {
        const platform::Size s = dc.GetTextExtent(labels[i]);
        texts.push_back({{ticks[i] - s.cx / 2, 250 + s.cy / 2}, labels[i]});
        labelHeight = s.cy;
    }
    const platform::Size theta = dc.GetTextExtent("θ");
    // 5/8 of the way across: 52 + 146.
    texts.push_back({{198 - theta.cx / 2, 250 + labelHeight / 2 + theta.cy}, "θ"});
    const platform::Size zero = dc.GetTextExtent("0");
    const int h0 = zero.cy / 2;
    texts.push_back({{52 - zero.cx - h0, 132 - h0}, "0"});
    if (!yTitle.empty()) {
        const platform::Size y = dc.GetTextExtent(yTitle);
        // A quarter of the height below the top: 250 - 176.
        texts.push_back({{52 - y.cx - zero.cx - h0 - h0 / 2, 74 - y.cy / 2}, yTitle});
    }
    return texts;
}

TEST_F(Figure, LabelsTitlesAndZeroStandAtTheirPlaces) {
    ShowWithClient(300, 300);
    EXPECT_EQ(fig.GetYTitle(), "y,v,a");
    ExpectTextsOutsidePlot(Repaint(), fig, TextsOf300(fig, "y,v,a"));
}

TEST_F(Figure, LastAngleTickLiesOnTheRightEdge) {
    ShowWithClient(300, 300);
    const QImage& img = Repaint();
    // Ticks rise 10 pixels from the bottom edge at 111, 170 and 228; the 360 tick is the
    // right edge itself, so the column left of it stays empty.
    for (int x : {111, 170, 228}) {
        EXPECT_EQ(Pixel(img, x, 241), kBlack) << x;
        EXPECT_EQ(Pixel(img, x, 239), kWhite) << x;
    }
    EXPECT_EQ(Pixel(img, 286, 245), kWhite);
    EXPECT_EQ(Pixel(img, 287, 245), kBlack);
}

// --- Scales ----------------------------------------------------------------------------

// A profile table of five rows whose one column takes the given values at 0, 90, 180,
// 270 and 360 degrees; the other columns are 0.
std::vector<ProfilePoint> Rows(int column, const std::vector<double>& values) {
    std::vector<ProfilePoint> rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ProfilePoint p{90.0 * static_cast<double>(i), 0, 0, 0, 100, 0, 0};
        (column == 0 ? p.Lift : column == 1 ? p.Vel : p.Acc) = values[i];
        rows.push_back(p);
    }
    return rows;
}

struct RangeCase {
    const char* name;
    std::vector<double> values;
    double r;
};

TEST_F(Figure, RangeIsTheLargerMagnitudeOrOneHundred) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RangeCase cases[] = {
        {"minus3_to_5", {0, 5, -3, 0, 0}, 5},
        {"minus8_to_2", {0, 2, -8, 0, 0}, 8},
        {"all_negative", {-0.5, -2.5, -1, 0, 0}, 2.5},
        {"all_zero", {0, 0, 0, 0, 0}, 100},
        {"only_infinite_marks", {1e30, 0, -1e30, 0, 0}, 100},
        {"marks_beside_finite", {1e30, 7, -1e30, 0, 0}, 7},
        {"not_a_number", {0, 4, nan, 0, 0}, 100},
        {"just_below_infinite", {0, 9.9e29, 0, 0, 0}, 9.9e29},
        {"empty_table", {}, 100},
    };
    ShowWithClient(300, 300);
    for (int column = 0; column < 3; ++column)
        for (const RangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " column " + std::to_string(column));
            doc.Lobrix.Profile.ProfileTable = Rows(column, c.values);
            fig.UpdateScales();
            EXPECT_EQ(fig.GetRange(column), c.r);
            EXPECT_DOUBLE_EQ(fig.GetYScale(column), 235.0 / (2 * c.r));
        }
}

TEST_F(Figure, ExtremeValuesTouchTheEdgesOfTheSquare) {
    // A 240-pixel square (50..290 by 15..255), zero line at 135: lift between -3 and 5
    // gets R = 5 and 24 pixels per unit, velocity between -8 and 2 gets R = 8 and 15.
    doc.Lobrix.Profile.ProfileTable = Rows(0, {0, 5, -3, 0, 0});
    const double velocity[] = {0, 2, -8, 0, 0};
    for (std::size_t i = 0; i < 5; ++i)
        doc.Lobrix.Profile.ProfileTable[i].Vel = velocity[i];
    doc.Lobrix.Color[0] = RGB(255, 0, 0);
    doc.Lobrix.Color[4] = RGB(0, 160, 0);
    doc.Lobrix.Display.Theta = 300;
    ShowWithClient(300, 305);
    fig.SetDocument(&doc);
    EXPECT_EQ(fig.GetRange(0), 5);
    EXPECT_EQ(fig.GetRange(1), 8);
    EXPECT_EQ(fig.GetRange(2), 100);
    const QImage& img = Repaint();
    // Lift 5 at 90 degrees (x = 110) lies on the top edge, -3 at 180 (x = 170) at 207.
    EXPECT_EQ(Pixel(img, 110, 15), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(img, 110, 14), kWhite);
    EXPECT_EQ(Pixel(img, 170, 207), RGB(255, 0, 0));
    // Velocity -8 at 180 degrees lies on the bottom edge, 2 at 90 at 105.
    EXPECT_EQ(Pixel(img, 170, 255), RGB(0, 160, 0));
    EXPECT_EQ(Pixel(img, 170, 256), kWhite);
    EXPECT_EQ(Pixel(img, 110, 105), RGB(0, 160, 0));
}

// Each curve with infinite values, alone on the plot of a constant-velocity cam with
// dynamics (so that the contact force has its pulses too).
struct SpikeCase {
    const char* name;
    int curve;
    ColorRef colour;
};

const SpikeCase kSpikes[] = {
    {"acceleration", 2, RGB(255, 0, 255)},
    {"jerk", CFigWnd::Jerk, RGB(170, 85, 0)},
    {"contact_force", CFigWnd::ContactForce, RGB(0, 64, 192)},
};

TEST_F(Figure, InfiniteValuesSpikeToTheFrameAndNoFurther) {
    doc.Lobrix.LiftTable = {{90, 10, ConstVelocity},
                            {180, 10, SimpleHarmonic},
                            {270, 0, ConstVelocity},
                            {360, 0, SimpleHarmonic}};
    doc.Lobrix.Dynamics = FollowerDynamics{2.0, 0.0, 0.05, 0.0, 0.0};
    doc.Lobrix.Compute();
    doc.UpdateDesignCheck();
    doc.Lobrix.Display.Theta = 45;
    // A plot of even height (50..290 by 15..255), where a finite peak lies on the frame.
    ShowWithClient(300, 305);
    fig.SetDocument(&doc);
    // Every acceleration is 0 or an infinite mark: the scale falls back to 100.
    EXPECT_EQ(fig.GetRange(2), 100);
    for (int i = 0; i < CFigWnd::Columns; ++i)
        fig.ToggleCurve(i);
    const CFigWnd::PlotRect r = fig.GetPlotRect();
    for (const SpikeCase& c : kSpikes) {
        SCOPED_TRACE(c.name);
        fig.ToggleCurve(c.curve);
        const QImage& img = Repaint();
        int outside = 0, onFrame = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (Pixel(img, x, y) != c.colour) continue;
                if (x < r.left || x > r.right || y < r.top || y > r.bottom) ++outside;
                if (y == r.top || y == r.bottom) ++onFrame;
            }
        EXPECT_EQ(outside, 0) << "pixels of the curve outside the plot";
        EXPECT_GT(onFrame, 0) << "the spikes reach the frame";
        if (c.curve == 2) {
            // +1e30 at 0 degrees rises to the top edge, -1e30 at 90 (x = 110) falls to the
            // bottom edge.
            EXPECT_EQ(Pixel(img, 50, r.top), c.colour);
            EXPECT_EQ(Pixel(img, 110, r.bottom), c.colour);
        }
        fig.ToggleCurve(c.curve);
    }
}

// --- Peaks beside the plot ----------------------------------------------------------------

// A rise of h mm in beta degrees from a dwell, a dwell, the same law back and a dwell: the
// peaks of the laws' closed forms (per degree), which fall between the 2-degree rows or on
// the table points, where a row holds the mean of both sides.
struct PeakCase {
    const char* name;
    MotionLaw law;
    double h, beta;
};

const PeakCase kPeaks[] = {
    {"cycloid_40_in_30", Cycloid, 40, 30},
    {"cycloid_10_in_28", Cycloid, 10, 28},
    {"harmonic_10_in_50", SimpleHarmonic, 10, 50},
};

struct LawPeaks {
    double v, a, j;
    bool jerkInfinite; // the acceleration steps at the ends
};

LawPeaks ClosedFormPeaks(const PeakCase& c) {
    const double pi = std::numbers::pi, b = c.beta;
    if (c.law == Cycloid)
        return {2 * c.h / b, 2 * pi * c.h / (b * b), 4 * pi * pi * c.h / (b * b * b), false};
    return {pi * c.h / (2 * b), pi * pi * c.h / (2 * b * b), pi * pi * pi * c.h / (2 * b * b * b),
            true};
}

// The largest pressure angle of the rise for a follower without offset, tan psi = y' / (R + y)
// with y' per radian and R the base radius of the pitch curve, on a dense grid of the law.
double ClosedFormPressure(const PeakCase& c, double r) {
    const double pi = std::numbers::pi;
    double best = 0.0;
    for (int i = 0; i <= 200000; ++i) {
        const double t = c.beta * i / 200000.0, u = t / c.beta;
        const double y = c.law == Cycloid ? c.h * (u - std::sin(2 * pi * u) / (2 * pi))
                                          : c.h / 2 * (1 - std::cos(pi * u));
        const double v = c.law == Cycloid ? c.h / c.beta * (1 - std::cos(2 * pi * u))
                                          : pi * c.h / (2 * c.beta) * std::sin(pi * u);
        best = std::max(best, std::atan(v * 180 / pi / (r + y)) * 180 / pi);
    }
    return best;
}

// The number after a peak line's letter.
double PeakNumber(const std::vector<std::string>& lines, const std::string& letter) {
    for (const std::string& line : lines)
        if (line.rfind(letter + " ", 0) == 0) {
            double v = -1;
            cnum::Scanner(line.substr(letter.size() + 1)).Real(v);
            return v;
        }
    ADD_FAILURE() << "no peak line for " << letter;
    return -1;
}

const std::string* PeakLine(const std::vector<std::string>& lines, const std::string& letter) {
    for (const std::string& line : lines)
        if (line.rfind(letter + " ", 0) == 0) return &line;
    return nullptr;
}

TEST_F(Figure, PeaksAreTheRefinedOneSidedValuesOfTheCheck) {
    ShowWithClient(300, 300);
    fig.ToggleCurve(CFigWnd::Jerk);
    fig.ToggleCurve(CFigWnd::Pressure);
    for (const PeakCase& c : kPeaks) {
        SCOPED_TRACE(c.name);
        CLobrix& cam = doc.Lobrix;
        cam.Rg = 50;
        cam.Rr = 10;
        cam.c = 0;
        cam.LiftTable = {{c.beta, c.h, c.law},
                         {180, c.h, SimpleHarmonic},
                         {180 + c.beta, 0, c.law},
                         {360, 0, SimpleHarmonic}};
        cam.Compute();
        doc.UpdateDesignCheck();
        fig.SetDocument(&doc);
        const std::vector<std::string> lines = fig.PeakLines();
        const LawPeaks e = ClosedFormPeaks(c);
        // Four significant digits; the lift and the pressure angle with fixed decimals.
        EXPECT_NEAR(PeakNumber(lines, "y"), c.h, 5e-4);
        EXPECT_NEAR(PeakNumber(lines, "v"), e.v, 5e-4 * e.v);
        EXPECT_NEAR(PeakNumber(lines, "a"), e.a, 5e-4 * e.a);
        EXPECT_NEAR(PeakNumber(lines, "j"), e.j, 5e-4 * e.j);
        EXPECT_NEAR(PeakNumber(lines, "ψ"), ClosedFormPressure(c, cam.Rg + cam.Rr), 0.05);
        const std::string* jerk = PeakLine(lines, "j");
        ASSERT_NE(jerk, nullptr);
        EXPECT_EQ(jerk->find("∞") != std::string::npos, e.jerkInfinite) << *jerk;
        const std::string* acceleration = PeakLine(lines, "a");
        ASSERT_NE(acceleration, nullptr);
        EXPECT_EQ(acceleration->find("∞"), std::string::npos) << *acceleration;
    }
}

// --- Shown columns -----------------------------------------------------------------------

TEST_F(Figure, YTitleListsTheShownColumns) {
    struct Case {
        bool shown[3];
        const char* title;
    };
    const Case cases[] = {
        {{true, true, true}, "y,v,a"}, {{false, true, true}, "v,a"}, {{true, false, true}, "y,a"},
        {{true, false, false}, "y"},   {{false, false, true}, "a"},  {{false, false, false}, ""},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            if (fig.IsCurveShown(i) != c.shown[i]) fig.ToggleCurve(i);
        EXPECT_EQ(fig.GetYTitle(), c.title);
    }
}

// Dark pixels (text ink) in the box.
int InkIn(const QImage& img, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, img.width()); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++ink;
    return ink;
}

TEST_F(Figure, YTitleOfEveryCurveStaysWholeInsideTheWindow) {
    SetExampleTable(doc);
    ShowWithClient(300, 300);
    for (int curve : {CFigWnd::Jerk, CFigWnd::Pressure, CFigWnd::ContactForce})
        fig.ToggleCurve(curve);
    ASSERT_EQ(fig.GetYTitle(), "y,v,a,j,ψ,Fc");
    // The title's ink drawn alone, with room to spare.
    QImage alone(400, 60, QImage::Format_RGB32);
    alone.fill(Qt::white);
    int titleHeight = 0;
    {
        platform::QtSurface dc(alone);
        dc.SetBkMode(platform::BkMode::Transparent);
        dc.SelectFont(fig.GetFigureFont());
        dc.TextOut(20, 20, fig.GetYTitle());
        titleHeight = dc.GetTextExtent(fig.GetYTitle()).cy;
    }
    const int whole = InkIn(alone, 0, 0, alone.width(), alone.height());
    ASSERT_GT(whole, 50);
    // Left of the frame and above the zero label (at 132 - h0) nothing but the title, whole:
    // a title cut at the window's edge loses ink.
    const QImage& img = Repaint();
    const CFigWnd::PlotRect r = fig.GetPlotRect();
    const int shown = InkIn(img, 0, 0, r.left, (r.top + r.bottom) / 2 - titleHeight);
    EXPECT_GE(shown, whole * 9 / 10) << "ink of the title alone " << whole;
    EXPECT_LE(shown, whole * 11 / 10) << "ink of the title alone " << whole;
}

TEST_F(Figure, HiddenColumnKeepsItsScale) {
    SetExampleTable(doc);
    ShowWithClient(300, 300);
    fig.SetDocument(&doc);
    const double before = fig.GetYScale(1);
    const double range = fig.GetRange(1);
    fig.ToggleCurve(1);
    EXPECT_FALSE(fig.IsCurveShown(1));
    // The velocity doubles; its hidden scale stays, its range follows.
    for (ProfilePoint& p : doc.Lobrix.Profile.ProfileTable)
        p.Vel *= 2;
    fig.UpdateScales();
    EXPECT_EQ(fig.GetYScale(1), before);
    EXPECT_DOUBLE_EQ(fig.GetRange(1), 2 * range);
    fig.ToggleCurve(1);
    EXPECT_DOUBLE_EQ(fig.GetYScale(1), before / 2);
}

TEST_F(Figure, AllColumnsHiddenLeaveAxesLabelsAndMarker) {
    SetExampleTable(doc);
    doc.Lobrix.Color[0] = RGB(255, 0, 0);
    doc.Lobrix.Color[4] = RGB(0, 160, 0);
    doc.Lobrix.Color[5] = RGB(255, 0, 255);
    doc.Lobrix.Color[3] = RGB(0, 0, 255);
    doc.Lobrix.Display.Theta = 180;
    ShowWithClient(300, 300);
    for (int i = 0; i < 3; ++i)
        fig.ToggleCurve(i);
    EXPECT_EQ(fig.GetYTitle(), "");
    const QImage& img = Repaint();
    int curvePixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const ColorRef p = Pixel(img, x, y);
            if (p == RGB(255, 0, 0) || p == RGB(0, 160, 0) || p == RGB(255, 0, 255)) ++curvePixels;
        }
    EXPECT_EQ(curvePixels, 0);
    // Texts without the Y title, the frame, and the marker at 180 degrees (x = 170).
    ExpectTextsOutsidePlot(img, fig, TextsOf300(fig, ""));
    EXPECT_EQ(Pixel(img, 52, 100), kBlack);
    EXPECT_EQ(Pixel(img, 100, 132), kBlack);
    EXPECT_EQ(Pixel(img, 170, 100), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(img, 170, 15), RGB(255, 255, 0)); // over the black frame: its inverse
}

// --- Angle marker ------------------------------------------------------------------------

TEST_F(Figure, MarkerOverWhiteShowsTheLinkColour) {
    SetExampleTable(doc);
    doc.Lobrix.Color[3] = RGB(10, 200, 30);
    doc.Lobrix.Display.Theta = 300; // x = 52 + RoundInt(195.83) = 248; the lift is 0 there
    ShowWithClient(300, 300);
    const QImage& img = Repaint();
    EXPECT_EQ(Pixel(img, 248, 40), RGB(10, 200, 30));
    EXPECT_EQ(Pixel(img, 248, 15), RGB(245, 55, 225)); // over the frame's black
    EXPECT_EQ(Pixel(img, 248, 250), kBlack);           // the end pixel is left out
    EXPECT_EQ(Pixel(img, 247, 40), kWhite);
    EXPECT_EQ(Pixel(img, 249, 40), kWhite);
}

TEST_F(Figure, MarkingTwiceRestoresEveryPixel) {
    SetExampleTable(doc);
    doc.Lobrix.Display.Theta = 60;
    ShowWithClient(300, 300);
    const QImage painted = Repaint().copy();
    fig.MarkAngle();
    EXPECT_NE(fig.GetBackingImage(), painted);
    fig.MarkAngle();
    EXPECT_EQ(fig.GetBackingImage(), painted);
}

TEST_F(Figure, MarkAroundAnAngleChangeEqualsAFreshPaint) {
    SetExampleTable(doc);
    doc.Lobrix.Display.Theta = 60;
    ShowWithClient(300, 300);
    Repaint();
    for (double angle : {61.5, 135.0, 359.0, 0.0}) {
        SCOPED_TRACE(angle);
        fig.MarkAngle();
        doc.Lobrix.SetAngle(angle);
        fig.MarkAngle();
        EXPECT_FALSE(fig.IsPaintPending()) << "the marker moves without a repaint";
        const QImage moved = fig.GetBackingImage().copy();
        EXPECT_EQ(Repaint(), moved);
    }
}

TEST_F(Figure, MarkingWhileHiddenShowsTheCurrentAngleWhenShown) {
    SetExampleTable(doc);
    doc.Lobrix.Display.Theta = 60;
    ShowWithClient(300, 300);
    fig.ShowWindow(platform::ShowCmd::Hide);
    fig.SetDocument(&doc);
    for (double angle : {90.0, 120.0}) {
        fig.MarkAngle();
        doc.Lobrix.SetAngle(angle);
        fig.MarkAngle();
    }
    fig.ShowWindow(platform::ShowCmd::Show);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fig.GetWidget()));
    ASSERT_TRUE(WaitUntil([&] { return !fig.IsPaintPending(); }));
    const QImage shown = fig.GetBackingImage().copy();
    EXPECT_EQ(Repaint(), shown);
    // The marker at 120 degrees: x = 52 + RoundInt(78.33) = 130.
    EXPECT_EQ(Pixel(shown, 130, 60), RGB(0, 0, 255));
}

// --- Without a document --------------------------------------------------------------------

TEST(FigureWithoutDocument, DrawsOnlyTheBackgroundAndIgnoresTheMarker) {
    platform::ScopedResources resources(&res::ProgramResources());
    CFigWnd fig;
    ASSERT_TRUE(fig.CreateFigure());
    EXPECT_EQ(fig.GetDocument(), nullptr);
    fig.ShowWindow(platform::ShowCmd::Show);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fig.GetWidget()));
    fig.UpdateScales();
    fig.MarkAngle();
    fig.ToggleCurve(0);
    fig.InvalidateRect(true);
    fig.UpdateWindow();
    const QImage& img = fig.GetBackingImage();
    ASSERT_FALSE(img.isNull());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(Pixel(img, x, y), kWhite) << x << "," << y;
}

// --- Creation, menu, close box ---------------------------------------------------------------

TEST(FigureCreation, HiddenThreeHundredSquareWithItsTitleAndMenu) {
    platform::ScopedResources resources(&res::ProgramResources());
    CFigWnd fig;
    ASSERT_TRUE(fig.CreateFigure());
    EXPECT_FALSE(fig.IsWindowVisible());
    const platform::Rect r = fig.GetWindowRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.Width(), 300);
    EXPECT_EQ(r.Height(), 300);
    EXPECT_EQ(fig.GetWindowText(), "Lobrix - ｶﾑ曲線図");
    ASSERT_NE(fig.GetPopup(1), nullptr);
    EXPECT_EQ(fig.GetPopup(1)->title().toStdString(), "表示(&V)");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fig.IsCurveShown(i)) << "every start shows all three curves";
    EXPECT_EQ(fig.GetRange(0), 200.0);
}

// The items of the window's "表示(&V)" menu as they show when it opens.
std::vector<bool> ViewMenuChecks(CFigWnd& fig) {
    QMenu* menu = fig.GetPopup(1);
    std::vector<bool> checks;
    if (menu == nullptr) return checks;
    menu->popup(QPoint(0, 0));
    for (int id : {ID_FIGURE_LIFT, ID_FIGURE_VELOCITY, ID_FIGURE_ACCEL}) {
        QAction* a = fig.FindMenuItem(id);
        checks.push_back(a != nullptr && a->isChecked());
    }
    menu->hide();
    return checks;
}

TEST_F(Figure, OwnMenuTogglesTheColumnsAndChecksThem) {
    ShowWithClient(300, 300);
    EXPECT_EQ(ViewMenuChecks(fig), (std::vector<bool>{true, true, true}));
    QAction* velocity = fig.FindMenuItem(ID_FIGURE_VELOCITY);
    ASSERT_NE(velocity, nullptr);
    velocity->trigger();
    EXPECT_FALSE(fig.IsCurveShown(1));
    EXPECT_EQ(fig.GetYTitle(), "y,a");
    EXPECT_TRUE(fig.IsPaintPending());
    EXPECT_EQ(ViewMenuChecks(fig), (std::vector<bool>{true, false, true}));
    fig.FindMenuItem(ID_FIGURE_ACCEL)->trigger();
    fig.FindMenuItem(ID_FIGURE_VELOCITY)->trigger();
    EXPECT_EQ(ViewMenuChecks(fig), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(fig.GetYTitle(), "y,v");
}

TEST_F(Figure, CloseBoxHidesAndKeepsEverything) {
    SetExampleTable(doc);
    ShowWithClient(300, 300);
    fig.ToggleCurve(2);
    const QImage before = Repaint().copy();
    EXPECT_FALSE(fig.GetWidget()->close()) << "the close is refused";
    EXPECT_FALSE(fig.IsWindowVisible());
    EXPECT_TRUE(fig.IsCreated());
    fig.ShowWindow(platform::ShowCmd::Show);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fig.GetWidget()));
    EXPECT_FALSE(fig.IsCurveShown(2));
    EXPECT_EQ(Repaint(), before);
}

// --- The colour command goes to the main window's view --------------------------------------

class ColourCountingView : public platform::View {
  public:
    ColourCountingView() {
        AddCommand(ID_COLOR_SETTINGS, [] { ++count; });
    }
    static int count;
};
int ColourCountingView::count = 0;

const char* FigureTestString(int id) {
    if (const char* s = testsupport::TemplateString(id)) return s;
    return res::ProgramResources().loadString(id);
}

TEST(FigureColourCommand, GoesToTheMainWindowsActiveView) {
    platform::Resources resources = res::ProgramResources();
    resources.loadString = &FigureTestString;
    platform::ScopedResources scoped(&resources);
    CFigWnd fig;
    ASSERT_TRUE(fig.CreateFigure());
    ColourCountingView::count = 0;
    // Without an application and main window it goes nowhere.
    EXPECT_TRUE(fig.RouteCommand(ID_COLOR_SETTINGS));
    EXPECT_EQ(ColourCountingView::count, 0);
    {
        testsupport::TempDir dir;
        platform::Application app;
        app.SetProfilePath(dir / "lobrix.ini");
        app.AddDocTemplate(
            testsupport::MakeDocTemplate<platform::Document, platform::FrameWindow,
                                         ColourCountingView>(testsupport::kTemplateId));
        ASSERT_TRUE(app.ProcessShellCommand({}));
        ASSERT_NE(app.GetMainWnd(), nullptr);
        QAction* item = fig.FindMenuItem(ID_COLOR_SETTINGS);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(ColourCountingView::count, 1);
        app.CloseAllDocuments();
    }
}

// --- Reference picture -------------------------------------------------------------------------

void ExpectMatchesReference(const QImage& actual, const std::string& name) {
    testsupport::ExpectMatchesReference(testsupport::PictureOf(actual), "figure", name);
}

TEST_F(Figure, ExampleTableMatchesItsReferencePicture) {
    SetExampleTable(doc);
    doc.Lobrix.Display.Theta = 60;
    ShowWithClient(300, 300);
    fig.SetDocument(&doc);
    ExpectMatchesReference(Repaint(), "example_diagram");
}

} // namespace
