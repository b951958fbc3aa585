// The dialog of a law from data through the table editor's 条件… on the real program: the
// button follows the law, the default conditions solve, a contradictory row is refused with
// OK disabled and the rows named, points pasted as a spreadsheet copies them, and OK writes
// the definition into the row the editor hands back.
#include "app/app_fixture.h"
#include "res/resource.h"
#include "support/modal.h"
#include "view/dialog_driver.h"
#include "view/liftcurvedlg.h"
#include "view/motiondesigndlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using enum MotionLaw;
using testsupport::Click;
using testsupport::RunningApp;
using testsupport::TypeInto;

namespace {

QAbstractButton* Button(QWidget* dlg, int id) {
    return testsupport::DlgButton(dlg, IDD_LIFTCURVE, id);
}
QComboBox* Combo(QWidget* dlg) {
    return testsupport::DlgCombo(dlg, IDD_LIFTCURVE, IDC_CURVE_COMBO);
}
std::string LabelText(QWidget* dlg, const char* name) {
    return dlg->findChild<QLabel*>(name)->text().toStdString();
}
QPushButton* Ok(QWidget* dlg) {
    return dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}
// Picks a law as the user does, so the editor hears of it.
void PickLaw(QWidget* dlg, MotionLaw law) {
    QComboBox* combo = Combo(dlg);
    combo->setCurrentIndex(static_cast<int>(law));
    emit combo->activated(static_cast<int>(law));
}

class MotionDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        Model().LiftTable = {{60, 0, Cycloid}, {240, 20, Cycloid}, {360, 0, Cycloid}};
        Model().CloseTurn();
    }
    CLobrix& Model() { return app.doc->Lobrix; }
    // Opens the editor with 150 degrees, 20 mm and `law` in its fields, then 条件….
    void Conditions(MotionLaw law, std::function<void(QWidget*)> inDialog) {
        app.RunDialog(ID_LIFT_CURVE, [&](QWidget* dlg) {
            TypeInto(testsupport::DlgEdit(dlg, IDD_LIFTCURVE, IDC_LIFT_ANGLE), "150");
            TypeInto(testsupport::DlgEdit(dlg, IDD_LIFTCURVE, IDC_LIFT_VALUE), "20");
            PickLaw(dlg, Cycloid);
            EXPECT_FALSE(Button(dlg, IDC_CONDITIONS)->isEnabled()) << "a law from the table";
            PickLaw(dlg, law);
            ASSERT_TRUE(Button(dlg, IDC_CONDITIONS)->isEnabled());
            testsupport::WhenModalShown(inDialog, dlg);
            Click(Button(dlg, IDC_CONDITIONS));
            Click(Button(dlg, IDOK));
        });
    }
    RunningApp app;
};

TEST_F(MotionDialog, DefaultConditionsSolveAndAContradictionIsRefused) {
    Conditions(MotionLaw::Conditions, [](QWidget* m) {
        auto* grid = m->findChild<QTableWidget*>("grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), 4);
        EXPECT_TRUE(Ok(m)->isEnabled());
        EXPECT_NE(LabelText(m, "count").find("5"), std::string::npos) << LabelText(m, "count");
        // A new row asks v at the start again: rows 1 and 5 give it twice.
        Click(m->findChild<QPushButton*>("addRow"));
        EXPECT_FALSE(Ok(m)->isEnabled());
        const std::string problem = LabelText(m, "problem");
        EXPECT_NE(problem.find("1"), std::string::npos) << problem;
        EXPECT_NE(problem.find("5"), std::string::npos) << problem;
        // Made the lift at 100 degrees instead: 12.5 mm.
        static_cast<QComboBox*>(grid->cellWidget(4, 0))->setCurrentIndex(0);
        static_cast<QComboBox*>(grid->cellWidget(4, 1))->setCurrentIndex(2);
        grid->item(4, 2)->setText("100");
        grid->item(4, 3)->setText("12.5");
        EXPECT_TRUE(Ok(m)->isEnabled()) << LabelText(m, "problem");
        EXPECT_EQ(grid->item(4, 4)->text().toStdString(), "mm");
        Click(Ok(m));
    });
    ASSERT_EQ(Model().LiftTable.size(), 4u);
    const LiftPoint& row = Model().LiftTable[1];
    EXPECT_EQ(row.Kind, MotionLaw::Conditions);
    ASSERT_TRUE(row.Design);
    ASSERT_EQ(row.Design->design.conditions.size(), 5u);
    EXPECT_TRUE(row.Design->Solved());
    EXPECT_NEAR(Model().MotionAt(100).y, 12.5, 1e-9);
    EXPECT_TRUE(app.doc->IsModified());
}

TEST_F(MotionDialog, PointsPastedAsASpreadsheetCopiesThem) {
    Conditions(MotionLaw::Spline, [](QWidget* m) {
        auto* grid = m->findChild<QTableWidget*>("grid");
        QGuiApplication::clipboard()->setText("angle\tlift\n90\t4\n120\tx\n");
        Click(m->findChild<QPushButton*>("paste"));
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_NE(LabelText(m, "problem").find("3"), std::string::npos) << "the line named";
        QGuiApplication::clipboard()->setText("angle\tlift\n90\t4\n120\t15\n");
        Click(m->findChild<QPushButton*>("paste"));
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_TRUE(Ok(m)->isEnabled()) << LabelText(m, "problem");
        // A point outside the interval is refused with its row.
        QGuiApplication::clipboard()->setText("200,3\n");
        Click(m->findChild<QPushButton*>("paste"));
        EXPECT_FALSE(Ok(m)->isEnabled());
        EXPECT_NE(LabelText(m, "problem").find("3"), std::string::npos);
        grid->removeRow(2);
        EXPECT_TRUE(Ok(m)->isEnabled());
        Click(Ok(m));
    });
    const LiftPoint& row = Model().LiftTable[1];
    ASSERT_TRUE(row.Design);
    EXPECT_EQ(row.Design->design.points, (std::vector<SplinePoint>{{90, 4}, {120, 15}}));
    EXPECT_NEAR(Model().MotionAt(90).y, 4, 1e-9);
    EXPECT_NEAR(Model().MotionAt(120).y, 15, 1e-9);
}

} // namespace
