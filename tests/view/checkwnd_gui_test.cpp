// The design-check window on the running program: opened from the view menu, red lines for
// the undercut and the pressure angle of an undercut cam, green ones for a sound cam, the
// two tables, the limit set in the window (saved to [Check], followed by the diagram and the
// status bar), the status bar's message after an edit, and all of it in English.
#include "app/app_fixture.h"
#include "base/cnumbers.h"
#include "figure/figwnd.h"
#include "platform/profile.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/japanese_text.h"
#include "support/temp_dir.h"
#include "view/checkwnd.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using enum MotionLaw;

namespace {

using testsupport::HasJapanese;

struct Line {
    std::string text;
    bool problem;
    QColor colour;
};

std::vector<Line> SummaryLines(QWidget* window) {
    std::vector<Line> lines;
    for (QLabel* label : window->findChildren<QLabel*>("summaryLine")) {
        label->ensurePolished();
        lines.push_back({label->text().toStdString(), label->property("problem").toBool(),
                         label->palette().color(QPalette::WindowText)});
    }
    return lines;
}

const Line* Find(const std::vector<Line>& lines, const std::string& start) {
    for (const Line& l : lines)
        if (l.text.find(start) != std::string::npos) return &l;
    return nullptr;
}

bool IsRed(const QColor& c) {
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}
bool IsGreen(const QColor& c) {
    return c.green() > 100 && c.red() < 80 && c.blue() < 80;
}

class CheckWindow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.Ok()); }

    // The issue's own undercut cam: Rg 20, Rr 30, a cycloid rise of 40 in 30 degrees.
    void SetUndercutCam() {
        CLobrix& m = app.doc->Lobrix;
        m.Rg = 20;
        m.Rr = 30;
        m.LiftTable = {{30, 40, Cycloid}, {180, 40, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}};
        app.doc->Recalculate(false);
        app.Settle();
    }

    QWidget* Window() { return app.frame->GetCheckWnd()->GetWidget(); }

    testsupport::RunningApp app;
};

TEST_F(CheckWindow, ViewMenuShowsAndHidesIt) {
    CCheckWnd* check = app.frame->GetCheckWnd();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsVisible());
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    EXPECT_TRUE(check->IsVisible());
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Lobrix - 設計チェック");
    platform::CmdUI ui(ID_CHECK_WINDOW);
    app.frame->UpdateCommand(ui);
    EXPECT_EQ(ui.GetCheck(), 1);
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    EXPECT_FALSE(check->IsVisible());
}

TEST_F(CheckWindow, UndercutCamShowsItsProblemsInRed) {
    SetUndercutCam();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    const std::vector<Line> lines = SummaryLines(Window());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].problem);
    const Line* undercut = Find(lines, "アンダーカット 19.8°–29.1°");
    ASSERT_NE(undercut, nullptr);
    EXPECT_TRUE(undercut->problem);
    EXPECT_TRUE(IsRed(undercut->colour));
    const Line* pressure = Find(lines, "圧力角 最大 66.1° (13.2°)");
    ASSERT_NE(pressure, nullptr);
    EXPECT_TRUE(IsRed(pressure->colour));
    EXPECT_NE(pressure->text.find("上限 ±30° を超える 4.3°–24.1°, 215.2°–243.8°"),
              std::string::npos)
        << pressure->text;
    // Rise, dwell, return, dwell: four intervals and four points (0 included).
    auto* segments = Window()->findChild<QTableWidget*>("segments");
    auto* joints = Window()->findChild<QTableWidget*>("joints");
    ASSERT_TRUE(segments && joints);
    EXPECT_EQ(segments->rowCount(), 4);
    EXPECT_EQ(segments->item(0, 0)->text().toStdString(), "0.0°–30.0°");
    EXPECT_EQ(segments->item(0, 1)->text().toStdString(), "ｻｲｸﾛｲﾄﾞ");
    EXPECT_EQ(segments->item(1, 1)->text().toStdString(), "停留");
    EXPECT_EQ(segments->item(0, 3)->text().toStdString(), "2.667"); // 2 h / beta, mm/deg
    EXPECT_EQ(joints->rowCount(), 4);
    EXPECT_EQ(joints->item(0, 0)->text().toStdString(), "0.0°");
    // The status bar says what was found.
    EXPECT_EQ(app.frame->GetMessageText(),
              "アンダーカット 19.8°–29.1°　圧力角が上限 ±30° を超える 4.3°–24.1°, 215.2°–243.8°");
}

TEST_F(CheckWindow, SoundCamIsGreenThroughout) {
    CLobrix& m = app.doc->Lobrix;
    m.Rg = 60;
    m.Rr = 10;
    m.LiftTable = {{90, 10, Cycloid}, {180, 10, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}};
    app.doc->Recalculate(false);
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    const std::vector<Line> lines = SummaryLines(Window());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "問題はありません");
    for (const Line& l : lines) {
        EXPECT_FALSE(l.problem) << l.text;
        EXPECT_TRUE(IsGreen(l.colour)) << l.text;
    }
    EXPECT_NE(Find(lines, "アンダーカット なし"), nullptr);
    EXPECT_EQ(app.frame->GetMessageText(), "ﾚﾃﾞｨ");
}

// Rows 90 0, 90.01 20, 360 0: the interval of 0.01 degrees is computed as a dwell, so the
// contour steps by 20 mm at 90.01 degrees. The window names the step and the interval, the
// status bar the step.
TEST_F(CheckWindow, ShortIntervalThatChangesTheLiftShowsALiftStep) {
    CLobrix& m = app.doc->Lobrix;
    m.Rg = 50;
    m.Rr = 10;
    m.LiftTable = {{90, 0, Cycloid}, {90.01, 20, Cycloid}, {360, 0, Cycloid}};
    app.doc->Recalculate(false);
    app.Settle();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    const std::string step = "リフトの段差 20.000 mm (90.010°): 区間 90.000°–90.010° は 0.001 rad "
                             "より短く、停留として計算されます (表の 2 行目)";
    const std::vector<Line> lines = SummaryLines(Window());
    const Line* line = Find(lines, step);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->problem);
    EXPECT_EQ(Find(lines, "停留 "), nullptr) << "not a short dwell";
    auto* segments = Window()->findChild<QTableWidget*>("segments");
    auto* joints = Window()->findChild<QTableWidget*>("joints");
    ASSERT_TRUE(segments && joints);
    ASSERT_EQ(segments->rowCount(), 3);
    EXPECT_EQ(segments->item(1, 0)->text().toStdString(), "90.000°–90.010°");
    EXPECT_EQ(segments->item(1, 2)->text().toStdString(), "0.000 → 20.000");
    ASSERT_EQ(joints->rowCount(), 3);
    EXPECT_EQ(joints->item(1, 3)->text().toStdString(), "0");
    EXPECT_EQ(joints->item(2, 3)->text().toStdString(), "20");
    EXPECT_EQ(app.frame->GetMessageText(), "リフトの段差 20.000 mm (90.010°)");
}

// An offset of 70 with Rg 50 and Rr 10: the roller cannot touch the cam. A stored file may
// hold such a design: it opens, the pressure angle's pane shows a dash instead of a number
// that is none, and the status bar and the window name the fault.
TEST_F(CheckWindow, CamWithoutContourOpensAndSaysSo) {
    const std::string path = app.dir / "no-contour.txt";
    ASSERT_TRUE(testsupport::WriteFile(
        path, "Lobrix 1.6\r\n50.000000 10.000000 70.000000 70.000000 0.000000 60.000000 0 255 "
              "32768 16711680 50688 16711935 0\r\n3\r\n90.000000 10.000000 3\r\n180.000000 "
              "10.000000 3\r\n270.000000 0.000000 3\r\n"));
    ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
    app.Settle();
    EXPECT_EQ(app.doc->Lobrix.c, 70);
    platform::StatusBar& bar = app.frame->GetStatusBar();
    EXPECT_EQ(bar.GetPaneText(1), " θ=  0.0");
    EXPECT_EQ(bar.GetPaneText(2), " y =  0.0");
    EXPECT_EQ(bar.GetPaneText(3), " ψ=    —");
    const std::string fault = "オフセット |c| 70.00 mm が Rg + Rr 60.00 mm 以上: 輪郭がありません";
    EXPECT_EQ(app.frame->GetMessageText(), fault);
    EXPECT_TRUE(app.doc->DesignCheck.Has(CheckCode::NoContour));
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    const std::vector<Line> lines = SummaryLines(Window());
    const Line* line = Find(lines, fault);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->problem);
}

// The limit set in the window: the document takes it, [Check] keeps it, the pressure line
// turns green, the status bar keeps only the undercut, the diagram's scale follows.
TEST_F(CheckWindow, LimitSetInTheWindowIsSavedAndFollowed) {
    SetUndercutCam();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    auto* limit = Window()->findChild<QDoubleSpinBox*>("pressureLimit");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->value(), 30.0);
    limit->setValue(70.0);
    EXPECT_EQ(app.doc->CheckLimits.PressureLimit, 70.0);
    EXPECT_EQ(platform::Profile(app.ProfilePath()).GetProfileString("Check", "PressureLimit"),
              "70.000000");
    const std::vector<Line> summary = SummaryLines(Window());
    const Line* pressure = Find(summary, "圧力角 最大");
    ASSERT_NE(pressure, nullptr);
    EXPECT_FALSE(pressure->problem);
    EXPECT_EQ(app.frame->GetMessageText(), "アンダーカット 19.8°–29.1°");
    CFigWnd* fig = app.frame->GetFigWnd();
    fig->ToggleCurve(CFigWnd::Pressure);
    EXPECT_DOUBLE_EQ(fig->GetRange(CFigWnd::Pressure), 70.0); // the limit lines stay inside
}

// An edit that mends the design clears the message; one that breaks it sets it again.
TEST_F(CheckWindow, StatusMessageFollowsEveryEdit) {
    SetUndercutCam();
    EXPECT_EQ(app.frame->GetMessageText().rfind("アンダーカット", 0), 0u);
    app.doc->Lobrix.Rg = 100;
    app.doc->Lobrix.LiftTable.front().Angle = 120;
    app.doc->Recalculate(false);
    EXPECT_EQ(app.frame->GetMessageText(), "ﾚﾃﾞｨ");
}

// The new curves from both menus: the jerk's spikes and the pressure angle's rows.
TEST_F(CheckWindow, DiagramCurvesFromBothMenus) {
    SetUndercutCam();
    CFigWnd* fig = app.frame->GetFigWnd();
    EXPECT_FALSE(fig->IsCurveShown(CFigWnd::Jerk));
    app.frame->RouteCommand(ID_FIGURE_JERK);
    EXPECT_TRUE(fig->IsCurveShown(CFigWnd::Jerk));
    fig->RouteCommand(ID_FIGURE_PRESSURE);
    EXPECT_TRUE(fig->IsCurveShown(CFigWnd::Pressure));
    EXPECT_EQ(fig->GetYTitle(), "y,v,a,j,ψ");
    const std::vector<ProfilePoint>& rows = app.doc->Lobrix.Profile.ProfileTable;
    ASSERT_EQ(fig->GetSeries(CFigWnd::Pressure).size(), rows.size());
    EXPECT_EQ(fig->GetSeries(CFigWnd::Pressure)[7], rows[7].Pressure);
    // The peaks are the check's, one-sided at the table points: the cycloid's jerk
    // 4 pi^2 h / beta^3 at the ends of the rise (where the rows hold the mean of both sides),
    // and the largest pressure angle, for a follower without offset
    // tan psi = y' / (Rg + Rr + y) with y' per radian, found on a dense grid of the rise.
    const double pi = 3.141592653589793;
    const double jerk = 4 * pi * pi * 40 / (30.0 * 30 * 30);
    const std::vector<std::string> peaks = fig->PeakLines();
    ASSERT_EQ(peaks.size(), 5u);
    EXPECT_EQ(peaks[3], "j " + cnum::General(jerk, 4) + " mm/°³");
    double pressure = 0;
    for (int i = 0; i <= 300000; ++i) {
        const double u = i / 300000.0;
        const double y = 40 * (u - std::sin(2 * pi * u) / (2 * pi));
        const double v = 40 / 30.0 * (1 - std::cos(2 * pi * u)) * 180 / pi;
        pressure = std::max(pressure, std::atan(v / (20 + 30 + y)) * 180 / pi);
    }
    EXPECT_EQ(peaks[4], "ψ " + cnum::Fixed(pressure, 1) + "° (上限 ±30°)");
}

// An oscillating design's swing in degrees: the tables' headers and the diagram's peaks, the
// cycloid's largest velocity 2 h / beta = 2 * 20 / 120 deg/deg; back on a translating
// follower, mm again.
TEST_F(CheckWindow, AnArmsSwingInItsUnits) {
    CLobrix& m = app.doc->Lobrix;
    m.Rg = 40;
    m.Rr = 10;
    m.Follower = FollowerKind::OscillatingRoller;
    m.Arm = {90.0, 70.0, 0.0, 1};
    m.LiftTable = {{120, 20, Cycloid}, {180, 20, Cycloid}, {300, 0, Cycloid}, {360, 0, Cycloid}};
    app.doc->Recalculate(false);
    app.Settle();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    const auto headers = [&](const char* name) {
        std::vector<std::string> out;
        const auto* table = Window()->findChild<QTableWidget*>(name);
        for (int c = 0; table != nullptr && c < table->columnCount(); ++c)
            out.push_back(table->horizontalHeaderItem(c)->text().replace('\n', ' ').toStdString());
        return out;
    };
    EXPECT_EQ(headers("segments"),
              (std::vector<std::string>{"区間", "曲線", "揺動角 (°)", "|v| (deg/deg)",
                                        "|a| (deg/deg²)", "|j| (deg/deg³)", "|v| (deg/s)",
                                        "|a| (deg/s²)", "|j| (deg/s³)"}));
    EXPECT_EQ(headers("joints"),
              (std::vector<std::string>{"角度", "速度の跳び (deg/deg)", "加速度の跳び (deg/deg²)",
                                        "揺動角の跳び (°)", "連続性"}));
    app.frame->RouteCommand(ID_FIGURE_JERK);
    const std::vector<std::string> peaks = app.frame->GetFigWnd()->PeakLines();
    ASSERT_GE(peaks.size(), 2u);
    EXPECT_EQ(peaks[0], "y 20.000 °");
    EXPECT_EQ(peaks[1], "v " + cnum::General(2 * 20 / 120.0, 4) + " deg/deg");

    m.Follower = FollowerKind::RollerOrKnife;
    app.doc->Recalculate(false);
    app.Settle();
    EXPECT_EQ(headers("segments")[2], "リフト (mm)");
    EXPECT_EQ(headers("joints")[3], "リフトの跳び (mm)");
    EXPECT_EQ(app.frame->GetFigWnd()->PeakLines()[0], "y 20.000 mm");
}

// The report in English: the window made once English is installed (as at start-up), its
// summary, tables and heading, the status message and the diagram's peaks say nothing in
// Japanese, first for the undercut cam, then for one with every other finding too.
class EnglishCheck : public CheckWindow {
  protected:
    void SetUp() override {
        CheckWindow::SetUp();
        ASSERT_TRUE(platform::InstallLanguage(platform::Language::English));
    }
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }

    // Every text of the window and the diagram's peak lines that is still Japanese.
    std::vector<std::string> JapaneseLeft(const CCheckWnd& check) {
        std::vector<std::string> left;
        auto keep = [&](const QString& text) {
            if (HasJapanese(text)) left.push_back(text.toStdString());
        };
        QWidget* w = check.GetWidget();
        keep(w->windowTitle());
        for (const QLabel* label : w->findChildren<QLabel*>())
            keep(label->text());
        for (const QTableWidget* table : w->findChildren<QTableWidget*>())
            for (int c = 0; c < table->columnCount(); ++c) {
                keep(table->horizontalHeaderItem(c)->text());
                for (int r = 0; r < table->rowCount(); ++r)
                    keep(table->item(r, c)->text());
            }
        keep(QString::fromStdString(app.frame->GetMessageText()));
        for (const std::string& line : app.frame->GetFigWnd()->PeakLines())
            keep(QString::fromStdString(line));
        return left;
    }
};

TEST_F(EnglishCheck, NothingOfTheReportStaysJapanese) {
    CFigWnd* fig = app.frame->GetFigWnd();
    for (int curve : {CFigWnd::Jerk, CFigWnd::Pressure, CFigWnd::ContactForce})
        if (!fig->IsCurveShown(curve)) fig->ToggleCurve(curve);
    SetUndercutCam();
    CCheckWnd check(nullptr);
    check.SetDocument(app.doc);
    EXPECT_EQ(check.GetWidget()->windowTitle().toStdString(), "Lobrix - Design check");
    const std::vector<Line> lines = SummaryLines(check.GetWidget());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Problems: 4");
    EXPECT_NE(Find(lines, "● Undercut at 19.8°–29.1°"), nullptr);
    EXPECT_EQ(app.frame->GetMessageText(), "Undercut at 19.8°–29.1°; Pressure angle over the "
                                           "±30° limit at 4.3°–24.1°, 215.2°–243.8°");
    EXPECT_EQ(fig->PeakLines().back(), "Fc none (no dynamics set)");
    std::vector<std::string> left = JapaneseLeft(check);
    EXPECT_TRUE(left.empty()) << left.size() << " left, the first: " << left.front();

    // A weak spring that lets the follower jump, an unknown law code, a dwell shorter than
    // the step, an interval too short to move over and a lift that does not return to 0.
    CLobrix& m = app.doc->Lobrix;
    m.Dynamics = FollowerDynamics{0.5, 0.2, 1.0, 0.05, 0.0};
    m.LiftTable = {{30, 40, Cycloid}, {30.5, 40, Cycloid},   {180, 40, LawCode::FromFile(12)},
                   {270, 5, Cycloid}, {270.02, 10, Cycloid}, {360, 5, Cycloid}};
    app.doc->Recalculate(false);
    app.Settle();
    check.SetDocument(app.doc);
    const std::vector<Line> more = SummaryLines(check.GetWidget());
    EXPECT_GT(more.size(), lines.size() + 4);
    left = JapaneseLeft(check);
    EXPECT_TRUE(left.empty()) << left.size() << " left, the first: " << left.front();
}

// --- The peaks table's width, copying the tables ---------------------------------------------

// Designs whose tables fill the cells the most: every law, and a steep cam at a high speed
// (per-second values of many digits, infinite marks, a long table).
struct WidthCase {
    const char* name;
    const char* example; // under examples/, or nothing for the steep cam
    platform::Language language;
};

const WidthCase kWidths[] = {
    {"all_laws_ja", "all-seven-laws.txt", platform::Language::Japanese},
    {"all_laws_en", "all-seven-laws.txt", platform::Language::English},
    {"steep_fast_ja", nullptr, platform::Language::Japanese},
    {"steep_fast_en", nullptr, platform::Language::English},
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckTables : public ::testing::TestWithParam<WidthCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        ASSERT_TRUE(platform::InstallLanguage(GetParam().language));
    }
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }

    void LoadDesign() {
        if (GetParam().example != nullptr) {
            const std::string path =
                std::string(LOBRIX_SOURCE_DIR) + "/examples/" + GetParam().example;
            ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
        } else {
            CLobrix& m = app.doc->Lobrix;
            m.Speed = 6 * 3000.0; // 3000 rpm
            m.LiftTable = {{5, 40, ModTrapezoid},  {10, 40, ConstVelocity},
                           {15.5, 80, Poly4567},   {120, 120, ModSine},
                           {180, 120, ConstAccel}, {200, 60, ModConstVelocity},
                           {250, 30, Poly345},     {300, 10, SimpleHarmonic},
                           {330, 0, Cycloid},      {360, 0, ConstVelocity}};
            app.doc->Recalculate(false);
        }
        app.Settle();
    }

    QTableWidget* Table(const char* name) {
        return app.frame->GetCheckWnd()->GetWidget()->findChild<QTableWidget*>(name);
    }

    testsupport::RunningApp app;
};

TEST_P(CheckTables, PeaksTableShowsEveryColumnAtTheDefaultWidth) {
    LoadDesign();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    QWidget* window = app.frame->GetCheckWnd()->GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    app.Settle();
    QTableWidget* segments = Table("segments");
    ASSERT_NE(segments, nullptr);
    ASSERT_GT(segments->rowCount(), 0);
    EXPECT_EQ(segments->horizontalScrollBar()->maximum(), 0) << "window " << window->width();
    const int last = segments->columnCount() - 1;
    EXPECT_LE(segments->columnViewportPosition(last) +
                  segments->horizontalHeader()->sectionSizeHint(last),
              segments->viewport()->width());
    // Every number whole in its cell.
    for (int c = 0; c < segments->columnCount(); ++c)
        for (int r = 0; r < segments->rowCount(); ++r) {
            const QString text = segments->item(r, c)->text();
            EXPECT_LE(segments->fontMetrics().horizontalAdvance(text), segments->columnWidth(c))
                << text.toStdString();
        }
}

// The clipboard's text as rows of tab-separated cells.
std::vector<QStringList> ClipboardRows() {
    std::vector<QStringList> rows;
    const QString text = QGuiApplication::clipboard()->text();
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        rows.push_back(line.split('\t'));
    return rows;
}

TEST_P(CheckTables, CtrlCCopiesTheSelectionAsTabSeparatedRowsUnderTheirHeaders) {
    LoadDesign();
    app.frame->RouteCommand(ID_CHECK_WINDOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.frame->GetCheckWnd()->GetWidget()));
    for (const char* name : {"segments", "joints"}) {
        SCOPED_TRACE(name);
        QTableWidget* table = Table(name);
        ASSERT_NE(table, nullptr);
        ASSERT_GE(table->rowCount(), 2);
        table->setFocus();
        QGuiApplication::clipboard()->clear();

        // The whole table after Ctrl+A.
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        std::vector<QStringList> rows = ClipboardRows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(table->rowCount()) + 1);
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_EQ(rows[0][c], table->horizontalHeaderItem(c)->text().replace('\n', ' '));
            for (int r = 0; r < table->rowCount(); ++r)
                EXPECT_EQ(rows[static_cast<std::size_t>(r) + 1][c], table->item(r, c)->text());
        }
        EXPECT_FALSE(rows[0][1].contains('\n'));

        // A block of two rows and two columns, with its headers.
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        rows = ClipboardRows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0],
                  QStringList({table->horizontalHeaderItem(1)->text().replace('\n', ' '),
                               table->horizontalHeaderItem(2)->text().replace('\n', ' ')}));
        EXPECT_EQ(rows[2], QStringList({table->item(1, 1)->text(), table->item(1, 2)->text()}));
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, CheckTables, ::testing::ValuesIn(kWidths),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
