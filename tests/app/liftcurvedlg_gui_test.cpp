// The displacement-table editor through its command on the real program: the listing,
// the one-decimal write-back, add, change and delete, dwell names, the step, the reports
// after OK, Enter in the angle field, cancel, and codes outside the seven laws.
#include "app/app_fixture.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/modal.h"
#include "view/dialog_driver.h"
#include "view/liftcurvedlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using enum MotionLaw;

using testsupport::Click;
using testsupport::RunningApp;
using testsupport::TypeInto;

namespace {

// These four helpers find a control by its resource id within the editor's template, so the tests
// do not depend on the order or position of the widgets.
QLineEdit* Edit(QWidget* dlg, int id) {
    return testsupport::DlgEdit(dlg, IDD_LIFTCURVE, id);
}
QAbstractButton* Button(QWidget* dlg, int id) {
    return testsupport::DlgButton(dlg, IDD_LIFTCURVE, id);
}
QListWidget* List(QWidget* dlg) {
    return testsupport::DlgList(dlg, IDD_LIFTCURVE, IDC_LIFT_LIST);
}
QComboBox* Combo(QWidget* dlg) {
    return testsupport::DlgCombo(dlg, IDD_LIFTCURVE, IDC_CURVE_COMBO);
}

// Types a point into the fields and presses add/change.
void AddPoint(QWidget* dlg, const char* angle, const char* lift, MotionLaw curve) {
    TypeInto(Edit(dlg, IDC_LIFT_ANGLE), angle);
    TypeInto(Edit(dlg, IDC_LIFT_VALUE), lift);
    // The cast works because the drop-down lists the laws in the order of the enum's values, which
    // ListsTheExampleTable checks name by name.
    Combo(dlg)->setCurrentIndex(static_cast<int>(curve));
    // Nothing tells the caller whether the point was taken. Tests that expect a refusal look at
    // the rows and at the messages shown.
    Click(Button(dlg, IDC_ADD_CHANGE));
}

// Two trailing names: the row texts as the list shows them.
std::string Row(const char* prefix, const char* name) {
    // The prefix holds the two number columns, angle 6 and lift 9 characters wide, as in "  90.0
    // 10.0"; two spaces part them from the name.
    return std::string(prefix) + "  " + name;
}

// Each test gets a program of its own, sets the model's table, runs the editor on it, and then
// compares the model with what the dialog showed.
class Editor : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // document without checking again.
    void SetUp() override { ASSERT_TRUE(app.Ok()); }

    // A reference to the document's own model, not a copy: what a test sets here is what the
    // dialog opens on, and after OK the result is read from the same place.
    CLobrix& Model() { return app.doc->Lobrix; }

    // Opens the editor through its menu command and runs the action while the dialog is up. The
    // action has to end the dialog with OK or Cancel. Results are gathered in locals captured by
    // reference and mostly compared after the dialog has closed.
    void Run(std::function<void(QWidget*)> action) {
        app.RunDialog(ID_LIFT_CURVE, std::move(action));
    }

    RunningApp app;
};

TEST_F(Editor, ListsTheExampleTable) {
    // Three rows stand level with the lift before them: 30 with the start at 0, 180 with 90 at 10,
    // and 360 with 270 at 0. The list shows those as a dwell instead of by their law.
    Model().LiftTable = {{30, 0, ConstVelocity},
                         {90, 10, Cycloid},
                         {180, 10, ConstVelocity},
                         {270, 0, ModSine},
                         {360, 0, ConstVelocity}};
    std::vector<std::string> rows, curves;
    int curve = -1;
    std::string angle, lift, step;
    Run([&](QWidget* dlg) {
        rows = testsupport::Rows(List(dlg));
        for (int i = 0; i < Combo(dlg)->count(); ++i)
            curves.push_back(Combo(dlg)->itemText(i).toStdString());
        // Read before any row is picked, so these are the values the fields open with.
        curve = Combo(dlg)->currentIndex();
        angle = testsupport::TextOf(Edit(dlg, IDC_LIFT_ANGLE));
        lift = testsupport::TextOf(Edit(dlg, IDC_LIFT_VALUE));
        step = testsupport::TextOf(Edit(dlg, IDC_LIFT_STEP));
        Click(Button(dlg, IDCANCEL));
    });
    const std::vector<std::string> expected = {
        "  30.0      0.0  停留",     "  90.0     10.0  ｻｲｸﾛｲﾄﾞ", " 180.0     10.0  停留",
        " 270.0      0.0  変形正弦", " 360.0      0.0  停留",
    };
    EXPECT_EQ(rows, expected);
    // The position in this list is the law's code, on which AddPoint and the tests that read the
    // current index rely.
    const std::vector<std::string> names = {
        "等速度",           "等加速度",   "単弦",          "ｻｲｸﾛｲﾄﾞ",         "変形台形",
        "変形正弦",         "変形等速度", "3-4-5次多項式", "4-5-6-7次多項式", "多項式 (条件指定)",
        "スプライン (点列)"};
    EXPECT_EQ(curves, names);
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(angle, "0");
    EXPECT_EQ(lift, "0");
    EXPECT_EQ(step, "2");
}

// Bit for bit: the same double, not merely an equal one.
bool SameBits(double a, double b) {
    // Comparing with == would take 0.0 and -0.0 for the same value; comparing the bytes does not.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameTable(const std::vector<LiftPoint>& actual, const std::vector<LiftPoint>& expected) {
    // Leaves this helper when the sizes differ, so the loop cannot index past the shorter table.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(SameBits(actual[i].Angle, expected[i].Angle))
            << "row " << i << ": " << actual[i].Angle << " for " << expected[i].Angle;
        EXPECT_TRUE(SameBits(actual[i].Lift, expected[i].Lift))
            << "row " << i << ": " << actual[i].Lift << " for " << expected[i].Lift;
        EXPECT_EQ(actual[i].Kind, expected[i].Kind) << "row " << i;
    }
}

TEST_F(Editor, OkWithoutAnEditLeavesTheTableBitIdenticalAndRecomputes) {
    // Values no one-decimal text can hold, a 17-digit one and a law outside the seven.
    const std::vector<LiftPoint> table = {{45.27, 12.345, Cycloid},
                                          {100.0 / 3.0, 0.1 + 0.2, LawCode::FromFile(11)},
                                          {180, 1e-9, ModSine},
                                          {360, 0, SimpleHarmonic}};
    // OK stores the rows in order of angle, so 33.33... moves ahead of 45.27. Only the order may
    // change, not a bit of the values.
    std::vector<LiftPoint> sorted = {table[1], table[0], table[2], table[3]};
    Model().LiftTable = table;
    // An angle other than 0, so that the zero expected after OK shows the reset that comes with
    // recomputing.
    Model().SetAngle(200);
    Run([&](QWidget* dlg) { Click(Button(dlg, IDOK)); });
    ExpectSameTable(Model().LiftTable, sorted);
    EXPECT_EQ(Model().Display.Theta, 0.0);
    // The profile is filled although no row was edited: OK recomputes in any case.
    EXPECT_FALSE(Model().Profile.ProfileTable.empty());
    EXPECT_GT(Model().Profile.MaxLift, 0.0);
    EXPECT_TRUE(app.shown.empty());
}

TEST_F(Editor, AnEqualAngleReplacesItsRowANearOneAddsAnother) {
    Model().LiftTable = {{90, 10, Cycloid}, {360, 0, Cycloid}};
    std::vector<std::string> replaced, added;
    Run([&](QWidget* dlg) {
        // 90 is exactly the angle of the first row, so lift and law are replaced and the list
        // keeps its two rows.
        AddPoint(dlg, "90", "20", ModTrapezoid);
        replaced = testsupport::Rows(List(dlg));
        // 90.04 is shown as 90.0, like its neighbour, but rows are matched by the stored angle and
        // not by the text, so it becomes a third row.
        AddPoint(dlg, "90.04", "30", ConstAccel);
        added = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(replaced, (std::vector<std::string>{Row("  90.0     20.0", "変形台形"),
                                                  Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
    // Asserted before the rows are indexed below.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].substr(0, 6), "  90.0");
    EXPECT_EQ(added[1].substr(0, 6), "  90.0");
    ASSERT_EQ(Model().LiftTable.size(), 3u);
    EXPECT_EQ(Model().LiftTable[0].Angle, 90.0);
    EXPECT_EQ(Model().LiftTable[1].Angle, 90.04); // its own value, not its row's text
    EXPECT_EQ(Model().LiftTable[1].Lift, 30.0);
}

TEST_F(Editor, APickedRowShowsItsExactValuesAndAddChangeKeepsThemOrTakesTheTyped) {
    Model().LiftTable = {
        {45.27, 12.345, Cycloid}, {100.0 / 3.0, 0.1 + 0.2, ModSine}, {360, 0, SimpleHarmonic}};
    std::vector<std::string> fields;
    int rows = 0;
    Run([&](QWidget* dlg) {
        // The list is sorted on opening, so row 0 is 100/3, although 45.27 comes first in the
        // table.
        testsupport::ClickRow(List(dlg), 0);
        fields.push_back(testsupport::TextOf(Edit(dlg, IDC_LIFT_ANGLE)));
        fields.push_back(testsupport::TextOf(Edit(dlg, IDC_LIFT_VALUE)));
        // Unchanged: the row replaces itself.
        Click(Button(dlg, IDC_ADD_CHANGE));
        // Picked anew because add/change leaves no row selected.
        testsupport::ClickRow(List(dlg), 1);
        fields.push_back(testsupport::TextOf(Edit(dlg, IDC_LIFT_ANGLE)));
        fields.push_back(testsupport::TextOf(Edit(dlg, IDC_LIFT_VALUE)));
        // A typed lift is taken exactly; the angle stays the row's own.
        TypeInto(Edit(dlg, IDC_LIFT_VALUE), "12.3456789");
        Click(Button(dlg, IDC_ADD_CHANGE));
        rows = List(dlg)->count();
        Click(Button(dlg, IDOK));
    });
    // The fields give enough digits to read the same double back: 0.1 + 0.2 appears as
    // 0.30000000000000004, not as the 0.3 of the list. An untouched row can thus be written back
    // without loss.
    EXPECT_EQ(fields, (std::vector<std::string>{"33.333333333333336", "0.30000000000000004",
                                                "45.27", "12.345"}));
    // Both add/change clicks hit an existing angle, so no row was added.
    EXPECT_EQ(rows, 3);
    ExpectSameTable(Model().LiftTable, {{100.0 / 3.0, 0.1 + 0.2, ModSine},
                                        {45.27, 12.3456789, Cycloid},
                                        {360, 0, SimpleHarmonic}});
}

TEST_F(Editor, RowsThatShowTheSameNumbersStandInTheOrderOfTheirAngles) {
    Model().LiftTable = {{360, 0, Cycloid}};
    std::vector<std::string> rows;
    Run([&](QWidget* dlg) {
        // The larger angle goes in first, so the order of entry cannot produce the expected order
        // by chance.
        AddPoint(dlg, "45.27", "10", Cycloid);
        AddPoint(dlg, "45.26", "10", Cycloid);
        rows = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDOK));
    });
    // 45.26 and 45.27 both print as 45.3. The second row is the dwell, its lift being equal to the
    // 10 above it, although both were entered as cycloids.
    EXPECT_EQ(rows, (std::vector<std::string>{Row("  45.3     10.0", "ｻｲｸﾛｲﾄﾞ"),
                                              Row("  45.3     10.0", "停留"),
                                              Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
    ASSERT_EQ(Model().LiftTable.size(), 3u);
    EXPECT_EQ(Model().LiftTable[0].Angle, 45.26);
    EXPECT_EQ(Model().LiftTable[1].Angle, 45.27);
}

TEST_F(Editor, AfterDeleteAndAddChangeNoRowIsSelected) {
    Model().LiftTable = {
        {90, 10, Cycloid}, {180, 10, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}};
    std::vector<int> counts;
    std::vector<bool> selected;
    Run([&](QWidget* dlg) {
        QListWidget* list = List(dlg);
        // Row 1 is the point at 180; deleting it takes the list from four rows to three.
        testsupport::ClickRow(list, 1);
        Click(Button(dlg, IDC_DELETE));
        selected.push_back(!list->selectedItems().isEmpty());
        counts.push_back(list->count());
        // A second delete without picking a row deletes nothing.
        Click(Button(dlg, IDC_DELETE));
        counts.push_back(list->count());
        // A row is picked first so that the add has a selection to clear.
        testsupport::ClickRow(list, 0);
        AddPoint(dlg, "200", "5", ModSine);
        selected.push_back(!list->selectedItems().isEmpty());
        // With nothing selected this click has no effect. The count stays at 4, the three
        // remaining rows and the new one at 200.
        Click(Button(dlg, IDC_DELETE));
        counts.push_back(list->count());
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_EQ(selected, (std::vector<bool>{false, false}));
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 4}));
}

TEST_F(Editor, DwellNamesFollowTheRowAbove) {
    Model().LiftTable = {{90, 10, Cycloid}, {270, 20, Cycloid}, {360, 0, Cycloid}};
    std::vector<std::string> dwell, refreshed;
    Run([&](QWidget* dlg) {
        // Equal (within 0.001) to the row above: a dwell.
        AddPoint(dlg, "180", "10.0004", ModSine);
        dwell = testsupport::Rows(List(dlg));
        // Now the row below has the new row's lift and becomes the dwell.
        AddPoint(dlg, "180", "20", ModSine);
        refreshed = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(dwell, (std::vector<std::string>{
                         Row("  90.0     10.0", "ｻｲｸﾛｲﾄﾞ"), Row(" 180.0     10.0", "停留"),
                         Row(" 270.0     20.0", "ｻｲｸﾛｲﾄﾞ"), Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
    EXPECT_EQ(refreshed, (std::vector<std::string>{
                             Row("  90.0     10.0", "ｻｲｸﾛｲﾄﾞ"), Row(" 180.0     20.0", "変形正弦"),
                             Row(" 270.0     20.0", "停留"), Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
    // A dwell row keeps its law as data.
    ASSERT_EQ(Model().LiftTable.size(), 4u);
    // The dwell is only a way of naming the row; the law stays stored and shows again once the
    // lifts differ.
    EXPECT_EQ(Model().LiftTable[2].Kind, Cycloid);
}

TEST_F(Editor, SelectingARowFillsTheFields) {
    Model().LiftTable = {{90, 10, Cycloid}, {200, 5.5, ModConstVelocity}, {360, 0, Cycloid}};
    Model().CalcStep = 1.5;
    std::string angle, lift, step;
    int curve = -1;
    Run([&](QWidget* dlg) {
        // Typed but not confirmed. Picking a row afterwards refills all the fields, and the step
        // goes back to the model's 1.5.
        TypeInto(Edit(dlg, IDC_LIFT_STEP), "4");
        testsupport::ClickRow(List(dlg), 1);
        angle = testsupport::TextOf(Edit(dlg, IDC_LIFT_ANGLE));
        lift = testsupport::TextOf(Edit(dlg, IDC_LIFT_VALUE));
        curve = Combo(dlg)->currentIndex();
        step = testsupport::TextOf(Edit(dlg, IDC_LIFT_STEP));
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_EQ(angle, "200");
    EXPECT_EQ(lift, "5.5");
    EXPECT_EQ(curve, static_cast<int>(ModConstVelocity));
    EXPECT_EQ(step, "1.5") << "the step field shows the field's value again";
}

TEST_F(Editor, DeletingTheOnlyRowReportsNoData) {
    Model().LiftTable = {{360, 10, Cycloid}};
    int left = -1;
    Run([&](QWidget* dlg) {
        testsupport::ClickRow(List(dlg), 0);
        Click(Button(dlg, IDC_DELETE));
        left = List(dlg)->count();
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(left, 0);
    // OK accepts an empty table and stores it; the message comes in addition and does not restore
    // the old rows.
    EXPECT_TRUE(Model().LiftTable.empty());
    EXPECT_EQ(app.shown, (std::vector<std::string>{"変位曲線データがありません。"}));
}

TEST_F(Editor, DeleteRefreshesTheDwellNames) {
    // While 180 is at 0, the row at 360 is a rise to 10. Without it, 360 follows 90 at the same
    // lift and has to be renamed as a dwell.
    Model().LiftTable = {{90, 10, Cycloid}, {180, 0, Cycloid}, {360, 10, ModSine}};
    std::vector<std::string> rows;
    Run([&](QWidget* dlg) {
        testsupport::ClickRow(List(dlg), 1);
        Click(Button(dlg, IDC_DELETE));
        rows = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_EQ(rows, (std::vector<std::string>{Row("  90.0     10.0", "ｻｲｸﾛｲﾄﾞ"),
                                              Row(" 360.0     10.0", "停留")}));
}

TEST_F(Editor, AllZeroLiftsReportLiftZero) {
    Model().LiftTable = {{90, 10, Cycloid}};
    Run([&](QWidget* dlg) {
        // The old row goes first, leaving the new point at lift 0 as the only one.
        testsupport::ClickRow(List(dlg), 0);
        Click(Button(dlg, IDC_DELETE));
        AddPoint(dlg, "360", "0", Cycloid);
        Click(Button(dlg, IDOK));
    });
    // The table is kept in spite of the message: one without lift is reported, not discarded.
    ASSERT_FALSE(Model().LiftTable.empty());
    EXPECT_EQ(app.shown, (std::vector<std::string>{"リフト量が 0 です。"}));
}

// The text typed as the step and the value the model holds after OK.
struct StepCase {
    const char* typed;
    double stored;
};

// Not above 0 gives the default 2; below the model's smallest step the smallest.
const StepCase kSteps[] = {{"0", 2.0}, {"-3", 2.0}, {"1.5", 1.5}, {"0.01", 0.01}, {"0.0001", 0.01}};

TEST_F(Editor, TheStepIsMendedAfterOk) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.typed);
        // Table and step are set again in each pass, because OK in the pass before has written to
        // the same model.
        Model().LiftTable = {{180, 10, Cycloid}, {360, 0, Cycloid}};
        Model().CalcStep = 2.0;
        Run([&](QWidget* dlg) {
            TypeInto(Edit(dlg, IDC_LIFT_STEP), c.typed);
            Click(Button(dlg, IDOK));
        });
        EXPECT_EQ(Model().CalcStep, c.stored);
        // A mended step is also used: the profile is computed in every case, even for those
        // entered as 0 or below.
        EXPECT_FALSE(Model().Profile.ProfileTable.empty());
    }
}

TEST_F(Editor, EnterInTheAngleFieldAddsAndKeepsTheDialogOpen) {
    Model().LiftTable = {{360, 0, Cycloid}};
    bool open = false;
    std::vector<std::string> rows;
    Run([&](QWidget* dlg) {
        // The lift goes in first, since Enter in the angle field adds the point with whatever the
        // other fields hold at that moment.
        TypeInto(Edit(dlg, IDC_LIFT_VALUE), "15");
        TypeInto(Edit(dlg, IDC_LIFT_ANGLE), "120");
        // In this field Enter stands for add/change. If it reached the dialog as OK, the editor
        // would close and the check below would find it gone.
        QTest::keyClick(Edit(dlg, IDC_LIFT_ANGLE), Qt::Key_Return);
        open = testsupport::StillOpen(dlg);
        rows = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(open);
    // The drop-down was not touched, so the new row gets the law it opens with, the first one.
    EXPECT_EQ(rows, (std::vector<std::string>{Row(" 120.0     15.0", "等速度"),
                                              Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
}

TEST_F(Editor, RefusedOrIgnoredEntriesAddNothing) {
    Model().LiftTable = {{360, 0, Cycloid}};
    std::vector<std::string> rows;
    bool open = false;
    Run([&](QWidget* dlg) {
        AddPoint(dlg, "0", "10", Cycloid);     // the start point: ignored silently
        AddPoint(dlg, "361", "10", Cycloid);   // refused by the exchange
        AddPoint(dlg, "90", "500.5", Cycloid); // refused by the exchange
        AddPoint(dlg, "90", "x", Cycloid);     // no number
        rows = testsupport::Rows(List(dlg));
        // The lift field still holds the refused "x". A valid number there leaves the step as the
        // only bad field when OK is pressed.
        TypeInto(Edit(dlg, IDC_LIFT_VALUE), "1");
        TypeInto(Edit(dlg, IDC_LIFT_STEP), "x");
        Click(Button(dlg, IDOK));
        // An OK with a field that cannot be read keeps the dialog open, so Cancel is needed to end
        // the run.
        open = testsupport::StillOpen(dlg);
        Click(Button(dlg, IDCANCEL));
    });
    // The table's only row stands at 0, level with the start, and is therefore listed as a dwell.
    EXPECT_EQ(rows, (std::vector<std::string>{Row(" 360.0      0.0", "停留")}));
    // Three refused points and the refused OK. The point at angle 0 is dropped without a message.
    EXPECT_EQ(app.shown.size(), 4u);
    EXPECT_TRUE(open);
}

TEST_F(Editor, CancelLeavesTableStepAndAngle) {
    Model().LiftTable = {{90, 10, Cycloid}, {360, 0, Cycloid}};
    app.doc->Recalculate(false);
    // Step 3 and angle 42 are set after the recalculation, so they are the values that Cancel has
    // to leave alone.
    Model().CalcStep = 3.0;
    Model().SetAngle(42);
    // The motion is started so that opening the editor has something to stop.
    app.view->Start();
    bool stopped = false;
    Run([&](QWidget* dlg) {
        // Read while the dialog is up: the motion stops when the editor opens, not when it closes.
        stopped = !app.view->IsRunning();
        AddPoint(dlg, "200", "30", ModSine);
        testsupport::ClickRow(List(dlg), 0);
        Click(Button(dlg, IDC_DELETE));
        TypeInto(Edit(dlg, IDC_LIFT_STEP), "0.5");
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(stopped);
    // Cancel does not start the motion again.
    EXPECT_FALSE(app.view->IsRunning());
    // An add, a delete and a new step were made in the dialog, yet none of them reaches the model
    // without OK.
    ASSERT_EQ(Model().LiftTable.size(), 2u);
    EXPECT_EQ(Model().LiftTable[0].Angle, 90.0);
    EXPECT_EQ(Model().LiftTable[1].Angle, 360.0);
    EXPECT_EQ(Model().CalcStep, 3.0);
    EXPECT_EQ(Model().Display.Theta, 42.0);
}

TEST_F(Editor, AnUnsortedTableShowsSortedWithNamesFromTableOrder) {
    Model().LiftTable = {{180, 10, SimpleHarmonic}, {90, 10, Cycloid}, {360, 0, Cycloid}};
    std::vector<std::string> first, afterAdd;
    Run([&](QWidget* dlg) {
        first = testsupport::Rows(List(dlg));
        // An add names the rows afresh in sorted order: 90 now rises from 0 and shows its law, 180
        // is level with it and becomes the dwell. 300 falls to 0, and 360 stays there as a second
        // dwell.
        AddPoint(dlg, "300", "0", ModSine);
        afterAdd = testsupport::Rows(List(dlg));
        Click(Button(dlg, IDOK));
    });
    // 180 came first (rising from 0), 90 after it (level with 10), 360 falls.
    EXPECT_EQ(first, (std::vector<std::string>{Row("  90.0     10.0", "停留"),
                                               Row(" 180.0     10.0", "単弦"),
                                               Row(" 360.0      0.0", "ｻｲｸﾛｲﾄﾞ")}));
    EXPECT_EQ(afterAdd, (std::vector<std::string>{
                            Row("  90.0     10.0", "ｻｲｸﾛｲﾄﾞ"), Row(" 180.0     10.0", "停留"),
                            Row(" 300.0      0.0", "変形正弦"), Row(" 360.0      0.0", "停留")}));
    // OK writes the sorted order back, so the model's table no longer starts with 180.
    ASSERT_EQ(Model().LiftTable.size(), 4u);
    EXPECT_EQ(Model().LiftTable[0].Angle, 90.0);
    EXPECT_EQ(Model().LiftTable[3].Angle, 360.0);
}

TEST_F(Editor, AnUnknownLawKeepsItsCode) {
    Model().LiftTable = {{90, 10, LawCode::FromFile(11)}, {360, 0, Cycloid}};
    std::vector<std::string> rows;
    int curve = 0;
    Run([&](QWidget* dlg) {
        rows = testsupport::Rows(List(dlg));
        // Selecting the row shows no law; changing its lift keeps its code.
        testsupport::ClickRow(List(dlg), 0);
        // Code 11 has no entry in the drop-down, so the selection is empty, which Qt reports as
        // -1.
        curve = Combo(dlg)->currentIndex();
        // Only the lift changes. With no law chosen, add/change takes the row's own code instead
        // of turning -1 into a law.
        TypeInto(Edit(dlg, IDC_LIFT_VALUE), "12");
        Click(Button(dlg, IDC_ADD_CHANGE));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(rows[0], Row("  90.0     10.0", "(種類 11)"));
    EXPECT_EQ(curve, -1);
    ASSERT_EQ(Model().LiftTable.size(), 2u);
    EXPECT_EQ(Model().LiftTable[0].Kind.Code(), 11);
    EXPECT_EQ(Model().LiftTable[0].Lift, 12.0);
}

// The name is used for the test's name, the language is the one installed before the dialog opens.
struct LanguageCase {
    const char* name;
    platform::Language language;
};

class EditorWidths : public ::testing::TestWithParam<LanguageCase> {
  protected:
    // The program is already running at this point, as a member built before SetUp. The language
    // is set after that, and the test opens the dialog only later, with its texts in this
    // language.
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        ASSERT_TRUE(platform::InstallLanguage(GetParam().language));
    }
    // Puts back the Japanese that the tests of the Editor fixture expect in their rows and
    // messages.
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }
    RunningApp app;
};

// Every law's name is shown whole: in the closed drop-down with any law chosen, and in the
// list beside the row's numbers, a dwell and the longest lift included.
TEST_P(EditorWidths, EveryLawNameFitsTheDropDownAndTheList) {
    std::vector<LiftPoint>& table = app.doc->Lobrix.LiftTable;
    table.clear();
    // One row for each law at 20, 40, 60 and so on, with lifts alternating between 500 and 0. No
    // row is level with the one above it, so each shows its law's name and not the dwell's; 500
    // gives the widest lift text.
    for (int law = 0; law < static_cast<int>(kLawCount); ++law)
        table.push_back({20.0 * (law + 1), law % 2 == 0 ? 500.0 : 0.0, LawCode::FromFile(law)});
    table.push_back({300, 0, Cycloid}); // a dwell after the last fall
    // Level with the row at 300, both at 0, so this is the row listed as a dwell.
    table.push_back({360, 0, Cycloid});
    std::vector<std::string> clipped;
    int checked = 0;
    app.RunDialog(ID_LIFT_CURVE, [&](QWidget* dlg) {
        QComboBox* combo = Combo(dlg);
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            // The style works out its areas from such an option. initFrom copies the widget's
            // size, state and font metrics into it, so the result fits this very drop-down.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = combo->itemText(i);
            // The edit field is the part left for text once the frame and the arrow are taken off;
            // the full width would be too generous.
            const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo);
            const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            ++checked;
            if (need > room.width())
                clipped.push_back("combo \"" + combo->itemText(i).toStdString() + "\" needs " +
                                  std::to_string(need) + ", has " + std::to_string(room.width()));
        }
        QListWidget* list = List(dlg);
        // Room for a row beside a scroll bar, which a longer table shows.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        // The scroll bar's width is taken off even though these 13 rows may not need one.
        const int room = list->width() - 2 * list->frameWidth() -
                         list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - margin;
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            const int need = list->fontMetrics().horizontalAdvance(text);
            ++checked;
            if (need > room)
                clipped.push_back("row \"" + text.toStdString() + "\" needs " +
                                  std::to_string(need) + ", has " + std::to_string(room));
        }
        Click(Button(dlg, IDCANCEL));
    });
    // Guards against loops that measured nothing: 11 laws in the drop-down, then 13 rows, the 11
    // laws with the points at 300 and 360.
    EXPECT_EQ(checked, 11 + 13);
    // One failure for each clipped text, so that a single run names them all with the width needed
    // and the width there is.
    for (const std::string& c : clipped)
        ADD_FAILURE() << c;
}

// Both languages are measured, because the names differ in length while the controls have to hold
// either set.
const LanguageCase kLanguages[] = {{"ja", platform::Language::Japanese},
                                   {"en", platform::Language::English}};
INSTANTIATE_TEST_SUITE_P(Languages, EditorWidths, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorRows, RowTextIsFixedWidthInTheCLocale) {
    // As printf rounds: 0.25 is a tie (to even), 499.95 lies just below its decimal.
    EXPECT_EQ(CLiftCurveDlg::RowText(5, 0.25, "x"), "   5.0      0.2  x");
    // Rounding may carry into the next whole number: 359.96 is shown as 360.0, though the stored
    // angle stays below it.
    EXPECT_EQ(CLiftCurveDlg::RowText(359.96, 499.95, "y"), " 360.0    499.9  y");
    // 1234.5 fills the six characters of the angle column exactly, and the sign of -1.0 takes one
    // of the lift column's spaces, so the name still starts in the same place.
    EXPECT_EQ(CLiftCurveDlg::RowText(1234.5, -1, "z"), "1234.5     -1.0  z");
}

} // namespace
