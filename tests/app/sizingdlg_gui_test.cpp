// 寸法決定 on the real program: 適用 sets the model's own sizing of the design as one undoable
// step (the design becomes modified, undo brings it back), 閉じる changes nothing, and the
// dialog draws the chart against c (an arm: the pivot distance) only when it is searched.
#include "app/app_fixture.h"

#include "doc/camfile.h"
#include "model/sizing.h"
#include "res/resource.h"
#include "support/temp_dir.h"
#include "view/sizingdlg.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test works on a temporary copy of an example, calls SizeCam itself for the expected answer
// and then drives CSizingDlg through its own widgets inside RunDialog. The numbers the dialog
// shows or writes must equal that answer exactly, so test and dialog have to start from the same
// limits and range. StoredDesign snapshots taken before the dialog tell whether undo or closing
// gives back the opened design. The flat-faced and arm tests first put another example under the
// same path.
class Sizing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        // The example is copied before it is opened, so the document's path lies in the temporary
        // directory and not in the source tree.
        ASSERT_TRUE(testsupport::WriteFile(
            cam, testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) +
                                       "/examples/knife-edge-offset-ccw.txt")));
        ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    }
    CLobrix& Model() { return app.doc->Lobrix; }
    std::string UndoText() {
        QAction* a = app.frame->FindMenuItem(ID_EDIT_UNDO);
        // The step's name is put into the item when its menu is updated, as on opening it. Without
        // this call the text read below could be from before the last command.
        if (a != nullptr) app.frame->UpdateMenu(qobject_cast<QMenu*>(a->parent()));
        return a != nullptr ? a->text().toStdString() : "<no item>";
    }

    testsupport::RunningApp app;
    // Initialised from app.dir, so it has to stay declared after app: members are constructed in
    // declaration order.
    std::string cam = app.dir / "cam.txt";
};

TEST_F(Sizing, ApplyIsOneUndoableDesignChange) {
    const StoredDesign opened = StoredDesign::Of(Model());
    SizingLimits limits;
    // Rise and return both take the document's own pressure limit. The test types no limit into
    // the dialog, so its entries must start from this same value for the results to agree.
    limits.pressureRise = limits.pressureReturn = app.doc->CheckLimits.PressureLimit;
    // Worked out before the dialog opens, because 適用 changes the model that SizeCam reads.
    const SizingResult expected = SizeCam(Model(), limits, SizingParameter::Offset, {});
    ASSERT_TRUE(expected.found);
    // Set inside the callback and checked after it. A failed ASSERT leaves just the lambda, so a
    // callback that stops early still fails the test through this false.
    bool chartAgainstC = false;
    app.RunDialog(ID_SIZING, [&](QWidget* w) {
        auto* d = dynamic_cast<CSizingDlg*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->byParam->chart()->series().isEmpty());
        // A click without a position lands in the middle of the widget, which can miss the box and
        // its label when the layout stretches it. Five pixels from the left edge at half height
        // hits the box.
        QTest::mouseClick(d->varyOffset, Qt::LeftButton, {},
                          QPoint(5, d->varyOffset->height() / 2));
        QTest::mouseClick(d->solve, Qt::LeftButton);
        // Read before 適用 is pressed, while the dialog is still open with its result.
        chartAgainstC = !d->byParam->chart()->series().isEmpty();
        QTest::mouseClick(d->apply, Qt::LeftButton);
    });
    EXPECT_TRUE(chartAgainstC);
    // Exact equality is meant: the dialog has to run the same search on the same inputs, not come
    // close to it.
    EXPECT_EQ(Model().Rg, expected.rg);
    EXPECT_EQ(Model().c, expected.param);
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_EQ(UndoText(), "元に戻す: 寸法決定");
    EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_UNDO));
    EXPECT_TRUE(StoredDesign::Of(Model()) == opened);
    EXPECT_FALSE(app.doc->IsModified());
}

TEST_F(Sizing, EnterInAnEntryApplies) {
    bool applyDefault = false;
    app.RunDialog(ID_SIZING, [&](QWidget* w) {
        auto* d = dynamic_cast<CSizingDlg*>(w);
        ASSERT_NE(d, nullptr);
        applyDefault = d->apply->isDefault();
        d->riseLimit->setFocus();
        QTest::keyClick(d->riseLimit, Qt::Key_Return);
        // Ends the dialog if Enter did not close it, so a failure shows up in the checks below and
        // not as a dialog left waiting. Rejecting leaves the design unmodified, so the IsModified
        // check still tells the two apart.
        if (d->isVisible()) d->reject();
    });
    EXPECT_TRUE(applyDefault);
    EXPECT_TRUE(app.doc->IsModified());
}

TEST_F(Sizing, AFlatFaceAsksForItsOwnLimits) {
    ASSERT_TRUE(
        testsupport::WriteFile(cam, testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) +
                                                          "/examples/flat-faced-harmonic.txt")));
    ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    // Default limits and SizingParameter::None: no second parameter is searched, which matches a
    // dialog whose offset box is hidden.
    const SizingResult expected = SizeCam(Model(), {}, SizingParameter::None, {});
    ASSERT_TRUE(expected.found);
    app.RunDialog(ID_SIZING, [&](QWidget* w) {
        auto* d = dynamic_cast<CSizingDlg*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->riseLimit->isVisible());
        EXPECT_FALSE(d->varyOffset->isVisible());
        EXPECT_TRUE(d->faceWidth->isVisible());
        // No button has been pressed yet, so the dialog must already have solved once on opening.
        EXPECT_EQ(d->Result().rg, expected.rg);
        EXPECT_EQ(d->Result().binding, expected.binding);
        d->reject();
    });
}

// An arm: the pivot distance in place of the offset, the chart against it, and 適用 setting
// Rg and the pivot distance as one undoable step.
TEST_F(Sizing, AnArmSizesWithItsPivotDistance) {
    ASSERT_TRUE(
        testsupport::WriteFile(cam, testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) +
                                                          "/examples/oscillating-roller.txt")));
    ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    const StoredDesign opened = StoredDesign::Of(Model());
    SizingLimits limits;
    limits.pressureRise = limits.pressureReturn = app.doc->CheckLimits.PressureLimit;
    SizingRange range;
    range.paramMin = 70.0;
    range.paramMax = 90.0;
    // Two answers are needed: atDesign with the pivot distance left as it is, which the dialog
    // shows on opening, and expected with it searched from 70 to 90.
    const SizingResult atDesign = SizeCam(Model(), limits, SizingParameter::None, {});
    const SizingResult expected = SizeCam(Model(), limits, SizingParameter::PivotDistance, range);
    ASSERT_TRUE(atDesign.found && expected.found);
    bool chartAgainstA = false;
    app.RunDialog(ID_SIZING, [&](QWidget* w) {
        auto* d = dynamic_cast<CSizingDlg*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->varyOffset->isVisible());
        EXPECT_FALSE(d->cMin->isVisible());
        EXPECT_TRUE(d->varyPivot->isVisible());
        EXPECT_TRUE(d->riseLimit->isVisible());
        EXPECT_TRUE(d->ratio->isVisible());
        EXPECT_EQ(d->Result().rg, atDesign.rg);
        EXPECT_TRUE(d->byParam->chart()->series().isEmpty());
        QTest::mouseClick(d->varyPivot, Qt::LeftButton, {}, QPoint(5, d->varyPivot->height() / 2));
        // The range entries become usable once this box is ticked, so it comes before the values
        // are set.
        QTest::mouseClick(d->limitPivot, Qt::LeftButton, {},
                          QPoint(5, d->limitPivot->height() / 2));
        EXPECT_TRUE(d->pivotMin->isEnabled());
        // The same 70 and 90 as in range above; other bounds could lead the search to another
        // pivot distance than expected.param.
        d->pivotMin->setValue(70.0);
        d->pivotMax->setValue(90.0);
        QTest::mouseClick(d->solve, Qt::LeftButton);
        chartAgainstA = !d->byParam->chart()->series().isEmpty();
        QTest::mouseClick(d->apply, Qt::LeftButton);
    });
    EXPECT_TRUE(chartAgainstA);
    EXPECT_EQ(Model().Rg, expected.rg);
    EXPECT_EQ(Model().Arm.PivotDistance, expected.param);
    // Sizing moves the pivot and leaves the arm's length alone.
    EXPECT_EQ(Model().Arm.ArmLength, opened.Arm.ArmLength);
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_EQ(UndoText(), "元に戻す: 寸法決定");
    EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_UNDO));
    // One undo has to bring back Rg and the pivot distance together.
    EXPECT_TRUE(StoredDesign::Of(Model()) == opened);
}

TEST_F(Sizing, CloseChangesNothing) {
    const StoredDesign opened = StoredDesign::Of(Model());
    app.RunDialog(ID_SIZING, [](QWidget* w) {
        auto* d = dynamic_cast<CSizingDlg*>(w);
        ASSERT_NE(d, nullptr);
        d->reject();
    });
    // The dialog has already solved on opening, so this also shows that a result on display does
    // not reach the model by itself.
    EXPECT_TRUE(StoredDesign::Of(Model()) == opened);
    EXPECT_FALSE(app.doc->IsModified());
}

} // namespace
