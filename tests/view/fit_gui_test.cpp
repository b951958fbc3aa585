// 全体表示 (Ctrl+0), 拡大 (Ctrl++) and 縮小 (Ctrl+-) on the real program: after a fit the
// whole drawing lies inside the client area and fills it up to a small margin; the zoom
// steps multiply CamScale by 1.25 and keep the drawing in the middle. The drawing's box is
// measured from the pixels of the model drawn on a canvas far larger than the window.
#include "app/app_fixture.h"
#include "platform/archive.h"
#include "platform/qtsurface.h"
#include "res/resource.h"

#include <QImage>
#include <QKeySequence>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using enum MotionLaw;

using testsupport::RunningApp;

namespace {

struct Box {
    int left, top, right, bottom; // right and bottom inclusive
    bool empty;
};

// The box of every pixel the drawing changes, in client coordinates: the model is drawn
// with its centre moved by `border` on a canvas `border` larger on every side, at its
// angle, with the cam also drawn turned every 2 degrees (the window must hold it turning).
Box DrawnBox(CLobrix& cam, int width, int height, bool camOnly = false) {
    constexpr int border = 4000;
    QImage image(width + 2 * border, height + 2 * border, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::QtSurface dc(image);
        cam.Display.CentreX += border;
        cam.Display.CentreY += border;
        const double theta = cam.Display.Theta;
        for (int step = 0; step < 180; ++step) {
            cam.SetAngle(2.0 * step);
            cam.DrawCam(dc);
        }
        cam.SetAngle(theta);
        if (!camOnly) cam.Draw(dc);
        cam.Display.CentreX -= border;
        cam.Display.CentreY -= border;
    }
    Box box{image.width(), image.height(), -1, -1, true};
    const QRgb white = QColor(Qt::white).rgb();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == white) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            box.empty = false;
        }
    }
    box.left -= border;
    box.right -= border;
    box.top -= border;
    box.bottom -= border;
    return box;
}

struct CamCase {
    const char* name;
    double rg, rr, offset, lift, camScale;
};

// A small cam that the default scale draws 40 pixels across, and a large one at scale 3
// that the default window clips.
const CamCase kCams[] = {
    {"SmallRg20", 20.0, 5.0, 0.0, 10.0, 1.0},
    {"LargeAtScale3", 100.0, 20.0, 10.0, 60.0, 3.0},
};

class Fit : public ::testing::TestWithParam<CamCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        const CamCase& c = GetParam();
        CLobrix& cam = Model();
        cam.Rg = c.rg;
        cam.Rr = c.rr;
        cam.c = c.offset;
        cam.Display.CamScale = c.camScale;
        cam.LiftTable = {{90, c.lift, Cycloid},
                         {180, c.lift, SimpleHarmonic},
                         {270, 0, Cycloid},
                         {360, 0, SimpleHarmonic}};
        app.doc->Recalculate(false);
        app.Settle();
    }
    CLobrix& Model() { return app.doc->Lobrix; }
    int Width() const { return app.view->GetClientRect().Width(); }
    int Height() const { return app.view->GetClientRect().Height(); }

    RunningApp app;
};

TEST_P(Fit, WholeDrawingInsideTheClientAreaAndFillingIt) {
    // The turn that reaches the largest lift, so the follower and strip are at their top.
    Model().SetAngle(135.0);
    QTest::keySequence(app.frame->GetWidget(), QKeySequence(QStringLiteral("Ctrl+0")));
    app.Settle();
    const double fitted = Model().Display.CamScale;
    EXPECT_NE(fitted, GetParam().camScale);

    const Box box = DrawnBox(Model(), Width(), Height());
    ASSERT_FALSE(box.empty);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LT(box.right, Width());
    EXPECT_LT(box.bottom, Height());
    // Filling: one side of the box comes within the margin and a few pixels of rounding.
    const int spareX = Width() - (box.right - box.left + 1);
    const int spareY = Height() - (box.bottom - box.top + 1);
    EXPECT_LE(std::min(spareX, spareY), 2 * 8 + 6) << spareX << " x " << spareY;
    // Centred: the free space is shared between the two sides to within rounding.
    EXPECT_LE(std::abs(box.left - (Width() - 1 - box.right)), 3);
    EXPECT_LE(std::abs(box.top - (Height() - 1 - box.bottom)), 3);
}

TEST_P(Fit, ZoomStepsScaleBy125AndKeepTheDrawingCentred) {
    QTest::keySequence(app.frame->GetWidget(), QKeySequence(QStringLiteral("Ctrl+0")));
    app.Settle();
    const double fitted = Model().Display.CamScale;
    QTest::keySequence(app.frame->GetWidget(), QKeySequence(QStringLiteral("Ctrl+-")));
    app.Settle();
    EXPECT_DOUBLE_EQ(Model().Display.CamScale, fitted / 1.25);
    const Box smaller = DrawnBox(Model(), Width(), Height());
    EXPECT_LE(std::abs(smaller.left - (Width() - 1 - smaller.right)), 3);
    EXPECT_LE(std::abs(smaller.top - (Height() - 1 - smaller.bottom)), 3);
    app.frame->RouteCommand(ID_VIEW_ZOOM_IN);
    app.frame->RouteCommand(ID_VIEW_ZOOM_IN);
    app.Settle();
    EXPECT_DOUBLE_EQ(Model().Display.CamScale, fitted / 1.25 * 1.25 * 1.25);
}

INSTANTIATE_TEST_SUITE_P(Cams, Fit, ::testing::ValuesIn(kCams),
                         [](const auto& info) { return std::string(info.param.name); });

// What the fit promises: the whole drawing inside the client area, filling it up to the
// margin (within rounding) on one side.
void ExpectFitted(RunningApp& app) {
    const int w = app.view->GetClientRect().Width(), h = app.view->GetClientRect().Height();
    const Box box = DrawnBox(app.doc->Lobrix, w, h);
    ASSERT_FALSE(box.empty);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LT(box.right, w);
    EXPECT_LT(box.bottom, h);
    // As large as fits: one side reaches the margin, give or take the rounding of the cross.
    const int gap = std::min({box.left, box.top, w - 1 - box.right, h - 1 - box.bottom});
    EXPECT_LE(gap, 8 + 6) << box.left << " " << box.top << " " << box.right << " " << box.bottom;
}

// Opening a file shows it whole whatever scale the design before was left at: a small cam
// is not drawn tiny, a large one after a zoom is not clipped, and the next update of the
// document (any edit) does not clip it either.
TEST_P(Fit, AFileOpensFittedWhateverTheScaleBefore) {
    const CamCase& c = GetParam();
    const std::string path = app.dir / "cam.txt";
    {
        platform::Archive ar(path, platform::Archive::Mode::Store);
        Model().WriteText(ar);
        ASSERT_TRUE(ar.Close());
    }
    for (double before : {c.camScale, 0.2, 6.0}) {
        SCOPED_TRACE(before);
        Model().Display.CamScale = before;
        ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
        app.Settle();
        ExpectFitted(app);
        // Every later update puts the centre back where the open fitted it about.
        app.doc->UpdateAllViews(nullptr, 0, nullptr);
        app.Settle();
        ExpectFitted(app);
    }
}

// One notch of the wheel zooms by 1.25 about the pointer: each edge of the cam's drawing
// keeps its place relative to the pointer, times 1.25 (away) or / 1.25 (towards).
TEST_P(Fit, TheWheelZoomsAboutThePointer) {
    QTest::keySequence(app.frame->GetWidget(), QKeySequence(QStringLiteral("Ctrl+0")));
    app.Settle();
    QWidget* client = app.view->GetClientWidget();
    const QPoint at(Width() / 3, Height() / 4);
    for (int notch : {120, -120, -240}) {
        SCOPED_TRACE(notch);
        const Box before = DrawnBox(Model(), Width(), Height(), true);
        const double scale = Model().Display.CamScale;
        QWheelEvent wheel(QPointF(at), QPointF(client->mapToGlobal(at)), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &wheel);
        EXPECT_TRUE(wheel.isAccepted());
        app.Settle();
        const double k = std::pow(1.25, notch / 120.0);
        EXPECT_NEAR(Model().Display.CamScale, scale * k, 1e-9 * scale);
        const Box after = DrawnBox(Model(), Width(), Height(), true);
        // A pixel's rounding on each side, scaled, and one of the centre's own rounding.
        const double slack = 2.0 + 2.0 * k;
        EXPECT_NEAR(after.left - at.x(), (before.left - at.x()) * k, slack);
        EXPECT_NEAR(after.right - at.x(), (before.right - at.x()) * k, slack);
        EXPECT_NEAR(after.top - at.y(), (before.top - at.y()) * k, slack);
        EXPECT_NEAR(after.bottom - at.y(), (before.bottom - at.y()) * k, slack);
    }
}

TEST(FitSaved, TheFittedScaleIsWrittenToTheProfileOnExit) {
    std::string profile;
    double fitted = 0.0;
    {
        RunningApp app;
        ASSERT_TRUE(app.Ok());
        app.doc->Lobrix.LiftTable = {{180, 20, Cycloid}, {360, 0, Cycloid}};
        app.doc->Recalculate(false);
        app.frame->RouteCommand(ID_VIEW_FIT);
        fitted = app.doc->Lobrix.Display.CamScale;
        profile = app.ProfilePath();
        app.app->GetDocTemplate()->CloseAllDocuments();
        app.app->ExitInstance();
        platform::Profile ini(profile);
        EXPECT_NEAR(std::stod(ini.GetProfileString("Option", "CamScale")), fitted, 1e-6);
    }
}

} // namespace
