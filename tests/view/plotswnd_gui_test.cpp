// The plots window on the running program: opened from both View menus, its lanes with
// their units, the cursor following the cam with every lane's value beside it, a click that
// turns the cam, the wheel's zoom at the pointer and Fit, the copied table against the design
// check, the lanes shown kept in the profile, and the picture saved as PNG and SVG.
#include "app/app_fixture.h"
#include "base/cnumbers.h"
#include "figure/figwnd.h"
#include "model/stress.h"
#include "platform/profile.h"
#include "platform/qtstddialogs.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/temp_dir.h"
#include "view/plotswnd.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

// Splits a copied table into lines and a line into cells. The result starts with one empty piece,
// so "a\t\tb" at tabs gives three fields with the middle one empty.
std::vector<std::string> Split(const std::string& text, char sep) {
    // Empty fields are kept, a trailing one too: an infinite value's cell.
    std::vector<std::string> out(1);
    // This walks bytes, not characters. The separators are ASCII, which never occurs inside a
    // multi-byte UTF-8 sequence, so headings with θ or ° stay whole.
    for (char c : text) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    // A final newline would otherwise count as one more, empty, line: "a\nb\n" gives two lines,
    // not three. Only newlines are treated so, since a trailing empty cell must still count. Empty
    // text split at newlines therefore gives an empty vector.
    if (sep == '\n' && out.back().empty()) out.pop_back();
    return out;
}

// The number after `name` in a read-out ("変位 12.345 mm").
double ReadoutValue(const QLabel* label, const std::string& name) {
    // The named copy keeps the bytes alive while strtod reads from them.
    const std::string text = label->text().toStdString();
    const auto at = text.find(name + " ");
    // NaN fails every EXPECT_NEAR it reaches, so a missing name cannot pass as a zero reading.
    if (at == std::string::npos) return NAN;
    // All offsets are in bytes: 変位 takes 6 in UTF-8, so with the name at 0 the number is read from
    // byte 7, past the space. strtod stops at the unit by itself.
    return std::strtod(text.c_str() + at + name.size() + 1, nullptr);
}

// Every test gets its own running program with this cam and the plots window already open. Tests
// change the model directly and then recalculate or repaint, and call Settle before they look at
// the window.
class PlotsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use app.doc
        // and plots without checking them again.
        ASSERT_TRUE(app.Ok());
        CLobrix& m = app.doc->Lobrix;
        m.Rg = 40;
        m.Rr = 12;
        // Each row gives the angle where a segment ends, the lift there and its law: rest at 0 to
        // 30°, a rise at constant velocity to 18 at 120°, rest to 180°, a modified sine return to
        // 0 at 300°, rest to 360°. The rise runs at 18 / 90 = 0.2 mm per degree, and later tests
        // count on its abrupt ends.
        m.LiftTable = {{30, 0, Cycloid},
                       {120, 18, ConstVelocity},
                       {180, 18, Cycloid},
                       {300, 0, ModSine},
                       {360, 0, Cycloid}};
        // The contact force lane appears only with dynamics set, and the contact stress test
        // dereferences them too.
        m.Dynamics = FollowerDynamics{0.4, 3.0, 20.0, 0.05, 0.0};
        app.doc->Recalculate(false);
        app.frame->RouteCommand(ID_PLOTS_WINDOW);
        app.Settle();
        plots = dynamic_cast<CPlotsWnd*>(app.frame->GetPlotsWnd());
        ASSERT_NE(plots, nullptr);
    }
    // The lookup goes by object name and also finds hidden lanes. Null means that no such lane
    // exists, while isVisible tells whether it is shown.
    QChartView* Lane(const std::string& key) {
        return plots->GetWidget()->findChild<QChartView*>(QString::fromStdString("lane_" + key));
    }
    QLabel* Readout(const std::string& key) {
        return plots->GetWidget()->findChild<QLabel*>(QString::fromStdString("readout_" + key));
    }
    // The pixel of the view at angle t (degrees), halfway up the plot.
    QPoint PixelAt(QChartView* view, double t) {
        // A point goes from axis values to the chart's own coordinates, then to the scene, then to
        // viewport pixels. The last step rounds to a whole pixel, which is why the tests compare
        // angles with a tolerance.
        QChart* chart = view->chart();
        const auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        const QPointF inChart = chart->mapToPosition({t, 0.5 * (y->min() + y->max())});
        return view->mapFromScene(chart->mapToScene(inChart));
    }
    // The way of PixelAt backwards; the height of the pixel does not matter, only its angle is
    // returned.
    double AngleAtPixel(QChartView* view, QPoint p) {
        QChart* chart = view->chart();
        return chart->mapToValue(chart->mapFromScene(view->mapToScene(p))).x();
    }

    testsupport::RunningApp app;
    // Not owned here: the window is the one the frame hands out.
    CPlotsWnd* plots = nullptr;
};

TEST_F(PlotsWindow, OpensFromBothViewMenusWithALanePerCurveAndItsUnit) {
    EXPECT_TRUE(plots->IsVisible());
    EXPECT_EQ(plots->GetWidget()->windowTitle().toStdString(), "Lobrix - グラフ");
    platform::CmdUI ui(ID_PLOTS_WINDOW);
    app.frame->UpdateCommand(ui);
    EXPECT_EQ(ui.GetCheck(), 1);
    // The diagram window's View menu reaches the same window.
    app.frame->GetFigWnd()->RouteCommand(ID_PLOTS_WINDOW);
    // The command toggles. SetUp opened the window, so the first call from the diagram window
    // closes it and the second opens it again.
    EXPECT_FALSE(plots->IsVisible());
    app.frame->GetFigWnd()->RouteCommand(ID_PLOTS_WINDOW);
    EXPECT_TRUE(plots->IsVisible());

    // The keys are the object name endings that Lane looks up. Only the end of each axis title is
    // compared, so the title's wording may change but its unit may not. ContactStress is left out
    // because this cam has no stress inputs.
    const struct {
        const char* key;
        const char* unit;
    } lanes[] = {{"Lift", "[mm]"},       {"Velocity", "[mm/°]"}, {"Acceleration", "[mm/°²]"},
                 {"Jerk", "[mm/°³]"},    {"Pressure", "[°]"},    {"Radius", "[mm]"},
                 {"ContactForce", "[N]"}};
    for (const auto& l : lanes) {
        QChartView* view = Lane(l.key);
        ASSERT_NE(view, nullptr) << l.key;
        EXPECT_TRUE(view->isVisible()) << l.key;
        const auto* y = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        const auto* x = static_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(x && y) << l.key;
        EXPECT_TRUE(y->titleText().endsWith(QString::fromUtf8(l.unit))) << l.key;
        EXPECT_EQ(x->min(), 0.0);
        EXPECT_EQ(x->max(), 360.0);
        EXPECT_TRUE(view->chart()->legend()->isVisible());
    }
    // The pressure lane's legend names both limits; the radius lane, short of room, names Rr
    // and 2 Rr beside itself.
    QStringList names;
    // Markers can be present but hidden; only those a user would see in the legend are collected.
    for (QLegendMarker* m : Lane("Pressure")->chart()->legend()->markers())
        if (m->isVisible()) names << m->label();
    EXPECT_TRUE(names.contains("上限 +30.000°")) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("上限 −30.000°")) << names.join("|").toStdString();
    // Rr is 12 from SetUp, so the second limit reads 2 × 12 = 24.
    const std::string beside = Readout("Radius")->text().toStdString();
    EXPECT_NE(beside.find("Rr 12.000 mm"), std::string::npos) << beside;
    EXPECT_NE(beside.find("2 × Rr 24.000 mm"), std::string::npos) << beside;

    // Without dynamics there is no contact force to plot.
    app.doc->Lobrix.Dynamics.reset();
    app.doc->Recalculate(false);
    app.Settle();
    // The lane is hidden, not removed: the lookup must still find its view.
    EXPECT_FALSE(Lane("ContactForce")->isVisible());
}

TEST_F(PlotsWindow, CursorFollowsTheCamAndReadsEveryLaneAtIt) {
    // One angle on each kind of segment. 75° is halfway up the rise, with lift 18 × 45 / 90 = 9
    // and 0.2 mm/°; 151.25° lies in the upper rest, with lift 18 and velocity 0; 233° is on the
    // return.
    for (double theta : {75.0, 151.25, 233.0}) {
        app.doc->Lobrix.SetAngle(theta);
        app.view->InvalidateRect(false);
        app.Settle();
        // The expected values come straight from the model, whose velocity is per radian: 0.2 mm/°
        // on the rise is about 11.459 there, and times pi / 180 it is 0.2 again.
        const Motion m = app.doc->Lobrix.MotionAt(theta);
        const std::string lift = platform::Tr("Plots", "変位");
        const std::string velocity = platform::Tr("Plots", "速度");
        EXPECT_NEAR(ReadoutValue(Readout("Lift"), lift), m.y, 5e-4) << theta;
        // Per degree: the per-radian velocity times pi / 180.
        EXPECT_NEAR(ReadoutValue(Readout("Velocity"), velocity), m.v * std::numbers::pi / 180, 5e-6)
            << theta;
        EXPECT_NE(Readout("Lift")->text().toStdString().find(" mm"), std::string::npos);
        EXPECT_NE(Readout("ContactForce")->text().toStdString().find(" N"), std::string::npos);
        auto* label = plots->GetWidget()->findChild<QLabel*>("readout_angle");
        EXPECT_EQ(label->text().toStdString(), "θ = " + cnum::Fixed(theta, 2) + "°");
    }
}

TEST_F(PlotsWindow, TheContactStressLaneReadsTheStressOfTheCheckWithItsAllowable) {
    // Without stress inputs there is no stress lane.
    ASSERT_NE(Lane("ContactStress"), nullptr);
    EXPECT_FALSE(Lane("ContactStress")->isVisible());
    // Default inputs are enough for the lane, together with the dynamics from SetUp. Both must be
    // present before the curve below dereferences them.
    app.doc->Lobrix.Stress.Inputs = StressInputs{};
    app.doc->Recalculate(false);
    app.Settle();
    QChartView* view = Lane("ContactStress");
    ASSERT_TRUE(view->isVisible());
    const auto* y = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    EXPECT_TRUE(y->titleText().endsWith("[MPa]")) << y->titleText().toStdString();

    const CLobrix& cam = app.doc->Lobrix;
    const StressReport report = RunStress(cam);
    ASSERT_EQ(report.status, StressStatus::Computed);
    QStringList names;
    for (QLegendMarker* m : view->chart()->legend()->markers())
        if (m->isVisible()) names << m->label();
    // The allowable, the weaker material's, as a limit line named with its value and unit.
    const std::string allowable = platform::Tr("Plots", "許容 %1");
    // The label's beginning is cut from the translated pattern, up to where the value goes in, so
    // the search works in whichever language the program runs.
    const std::string prefix = allowable.substr(0, allowable.find("%1"));
    bool found = false;
    for (const QString& n : names) {
        const std::string label = n.toStdString();
        if (!label.starts_with(prefix)) continue;
        found = true;
        EXPECT_NEAR(std::strtod(label.c_str() + prefix.size(), nullptr), report.allowable, 1e-6);
        EXPECT_TRUE(label.ends_with(" MPa")) << label;
    }
    // Without this flag the loop would pass silently if no legend entry began with the prefix.
    EXPECT_TRUE(found) << names.join("|").toStdString();

    // Computed here from the same cam, apart from the window, as the reference for the read-outs.
    const std::vector<StressPoint> curve = StressCurve(cam, *cam.Dynamics, *cam.Stress.Inputs);
    const std::string name = platform::Tr("Plots", "接触応力");
    for (double theta : {75.0, 151.25, 233.0}) {
        app.doc->Lobrix.SetAngle(theta);
        app.view->InvalidateRect(false);
        app.Settle();
        // The match is exact, so each tested angle has to be a sample of the curve itself; an
        // angle between samples ends the test at the next line.
        const auto at = std::find_if(curve.begin(), curve.end(),
                                     [&](const StressPoint& p) { return p.theta == theta; });
        ASSERT_NE(at, curve.end()) << theta;
        // The tolerance below is a share of this stress, so a zero would leave no tolerance at
        // all. At 500 MPa it allows 0.05.
        ASSERT_GT(at->sigma, 0) << theta;
        const std::string text = Readout("ContactStress")->text().toStdString();
        EXPECT_NEAR(ReadoutValue(Readout("ContactStress"), name), at->sigma, 1e-4 * at->sigma)
            << text;
        EXPECT_NE(text.find(" MPa"), std::string::npos) << text;
    }
    // The copied table carries the lane with its unit.
    plots->GetWidget()->findChild<QAction*>("copy")->trigger();
    const std::string header = Split(QGuiApplication::clipboard()->text().toStdString(), '\n')[0];
    EXPECT_NE(header.find(name + " [MPa]"), std::string::npos) << header;
}

TEST_F(PlotsWindow, AClickTurnsTheCamAndTheWheelZoomsAtThePointer) {
    QChartView* view = Lane("Velocity");
    ASSERT_NE(view, nullptr);
    // The click goes to the viewport because a graphics view takes its mouse events there, and
    // PixelAt gives viewport pixels.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PixelAt(view, 200.0));
    app.Settle();
    EXPECT_NEAR(app.doc->Lobrix.Display.Theta, 200.0, 1.0);

    const QPoint at = PixelAt(view, 180.0);
    // Read back from the rounded pixel instead of taking 180 for granted, so rounding does not
    // count against the zoom.
    const double before = AngleAtPixel(view, at);
    // An angle delta of 120 is one notch of an ordinary wheel; positive means away from the user,
    // here zooming in.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    app.Settle();
    // One notch divides the span by 1.25, from 360 to 288 degrees. Held at 180°, that is the range
    // from 36° to 324°.
    EXPECT_NEAR(plots->AngleTo() - plots->AngleFrom(), 360.0 / 1.25, 1e-9);
    // Every lane shares the axis, and the angle under the pointer stays under it.
    const auto* x = static_cast<QValueAxis*>(Lane("Lift")->chart()->axes(Qt::Horizontal).value(0));
    EXPECT_NEAR(x->max() - x->min(), 360.0 / 1.25, 1e-9);
    EXPECT_NEAR(AngleAtPixel(view, at), before, 0.5);
    // Fit (Ctrl+0) brings the whole turn back.
    auto* fit = plots->GetWidget()->findChild<QAction*>("fit");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->shortcut(), QKeySequence("Ctrl+0"));
    fit->trigger();
    EXPECT_EQ(plots->AngleFrom(), 0.0);
    EXPECT_EQ(plots->AngleTo(), 360.0);
}

TEST_F(PlotsWindow, CopiedTableAgreesWithTheDesignCheck) {
    auto* copy = plots->GetWidget()->findChild<QAction*>("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // Hidden before the copy, so that the header loop can check that a hidden lane leaves no
    // column.
    plots->ShowLane("Jerk", false);
    copy->trigger();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_GT(lines.size(), 100u);
    const std::vector<std::string> header = Split(lines[0], '\t');
    EXPECT_EQ(header[0], "θ [°]");
    // Columns are found by title, since their positions depend on which lanes are shown; -1 means
    // not found.
    int pressure = -1, contour = -1;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == platform::Tr("Plots", "圧力角") + " [°]") pressure = static_cast<int>(i);
        if (header[i] ==
            platform::Tr("Plots", "曲率半径") + " " + platform::Tr("Plots", "輪郭") + " [mm]")
            contour = static_cast<int>(i);
        EXPECT_EQ(header[i].find(platform::Tr("Plots", "躍度")), std::string::npos);
    }
    ASSERT_GE(pressure, 0) << lines[0];
    ASSERT_GE(contour, 0) << lines[0];
    double maxPressure = -1e9, minContour = 1e9, lastAngle = -1;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const std::vector<std::string> cells = Split(lines[r], '\t');
        // Holds for rows with empty cells too, because Split keeps them, a trailing one included.
        ASSERT_EQ(cells.size(), header.size()) << lines[r];
        const double t = std::stod(cells[0]);
        // Equal angles in neighbouring rows are allowed, only a step back is not. Starting
        // lastAngle at -1 lets the first row be 0.
        EXPECT_GE(t, lastAngle);
        lastAngle = t;
        maxPressure = std::max(maxPressure, std::stod(cells[pressure]));
        // An infinite radius is copied as an empty cell, on which std::stod would throw, so such
        // rows are left out of the minimum.
        if (!cells[contour].empty()) minContour = std::min(minContour, std::stod(cells[contour]));
    }
    const CheckReport& check = app.doc->DesignCheck;
    ASSERT_TRUE(check.pressureMax && check.contourRadiusMin);
    // The table holds only sampled angles, so its largest pressure angle may miss the check's by a
    // little.
    EXPECT_NEAR(maxPressure, check.pressureMax->value, 0.02);
    // The velocity steps at 30° and 120°: the pitch curve's corners, where the contour's radius
    // is -Rr.
    EXPECT_EQ(check.contourRadiusMin->value, -12.0);
    EXPECT_NEAR(minContour, check.contourRadiusMin->value, 1e-9);
    EXPECT_EQ(lastAngle, 360.0);
}

TEST_F(PlotsWindow, HiddenLanesAreKeptInTheProfile) {
    plots->ShowLane("Jerk", false);
    app.Settle();
    EXPECT_FALSE(plots->IsLaneShown("Jerk"));
    platform::Profile& profile = app.app->GetProfile();
    // The default passed here is 1, so a 0 can only come from a stored value.
    EXPECT_EQ(profile.GetProfileInt("Plots", "Jerk", 1), 0);
    // A second window on the same profile plays the part of the next start: it must find Jerk
    // hidden, and Lift, which nobody hid, still shown.
    CPlotsWnd again(nullptr, &profile);
    again.SetDocument(app.doc);
    EXPECT_FALSE(again.IsLaneShown("Jerk"));
    EXPECT_TRUE(again.IsLaneShown("Lift"));
}

TEST_F(PlotsWindow, SavesItsPictureAsPngAndSvg) {
    testsupport::TempDir dir;
    for (const char* name : {"plots.png", "plots.svg"}) {
        const std::string path = dir.path() + "/" + name;
        // Answers the save dialog for this pass only. The lambda holds path by reference, so the
        // handler must not outlive it; both end with the loop body.
        platform::ScopedSaveFileHandler save(
            [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        plots->GetWidget()->findChild<QAction*>("saveImage")->trigger();
        // Read back by a real renderer: rsvg-convert for the SVG, Qt's PNG reader for the PNG.
        std::string png = path;
        if (path.ends_with(".svg")) {
            png = dir.path() + "/svg.png";
            const std::string cmd = "rsvg-convert -o '" + png + "' '" + path + "'";
            // Needs rsvg-convert on the machine's search path. A non-zero result ends the test
            // here, before a picture that was never made is opened.
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        QImage image(QString::fromStdString(png));
        // QImage reports an unreadable or missing file as a null image, not as an error.
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 300) << name;
        EXPECT_GT(image.height(), 300) << name;
    }
}

} // namespace
