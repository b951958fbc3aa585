// The main view's stress colours through the real program: the toggle greyed until a stress is
// computed, then the contour in the colour of its stress (a dwell's constant stress, worked
// by hand) with the legend's scale, and the picture as it was once switched off.
#include "app/app_fixture.h"
#include "app/mainfrm.h"
#include "res/resource.h"
#include "view/lobrixview.h"
#include "view/stressoverlay.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;

QRgb Qt(platform::ColorRef c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

TEST(StressColours, TheScaleRunsFromBlueToRedAndBeyond) {
    EXPECT_EQ(StressColour(0), 0xFF0000u);            // blue (0x00BBGGRR)
    EXPECT_EQ(StressColour(1), 0x0000DCu);            // red at the allowable
    EXPECT_EQ(StressColour(1.1), 0xC800C8u);          // magenta beyond it
    EXPECT_NE(StressColour(0.5), StressColour(0.25)); // a scale, not one colour
}

class StressView : public testsupport::FourRowCamTest {
  protected:
    bool Enabled() {
        platform::CmdUI ui(ID_VIEW_STRESS_COLOURS);
        app.frame->UpdateCommand(ui);
        return ui.IsEnabled();
    }
    QImage Picture() {
        app.view->InvalidateRect(false);
        app.Settle();
        return app.view->GetBackingImage().copy();
    }
};

TEST_F(StressView, TheContourTakesTheColourOfItsStress) {
    EXPECT_FALSE(Enabled());
    // A dwell-only cam: the stress is the same all round, F (1/Rg + 1/Rr) / (pi w C) under
    // the root with F = F0 for the dwell at lift 0.
    Model().LiftTable = {{360, 0, MotionLaw::Cycloid}};
    Model().Rr = 10;
    Model().Dynamics = FollowerDynamics{0.5, 0, 200, 0, 0};
    Model().Stress.Inputs = StressInputs{5, "200,0.3,500", "200,0.3,500", 0};
    app.doc->Recalculate(false);
    ASSERT_TRUE(app.doc->DesignCheck.stress);
    EXPECT_TRUE(Enabled());
    const QImage before = Picture();

    const double compliance = 2 * (1 - 0.09) / 200e3;
    const double sigma =
        std::sqrt(200.0 / 5 * (1 / Model().Rg + 1 / Model().Rr) / (Pi * compliance));
    const double share = sigma / 500;
    ASSERT_LT(share, 1.25);
    // The colour of the drawn bucket: 40 buckets up to 1.25 times the allowable.
    const int bucket = static_cast<int>(share / 1.25 * 40);
    const QRgb expected = Qt(StressColour((bucket + 0.5) / 40 * 1.25));

    app.frame->RouteCommand(ID_VIEW_STRESS_COLOURS);
    const QImage on = Picture();
    EXPECT_GT(Count(on, expected), 200) << "the contour, a circle drawn wide";
    EXPECT_EQ(Count(before, expected), 0);
    // The legend's bar starts in blue.
    EXPECT_GT(Count(on, Qt(StressColour(0))), 10);
    platform::CmdUI ui(ID_VIEW_STRESS_COLOURS);
    app.frame->UpdateCommand(ui);
    EXPECT_EQ(ui.GetCheck(), 1);

    app.frame->RouteCommand(ID_VIEW_STRESS_COLOURS);
    EXPECT_EQ(Picture(), before);
}

} // namespace
