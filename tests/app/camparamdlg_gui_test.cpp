// The new-cam command and its parameter dialog on the real program: signs of the radii,
// the greyed fields of a flat-faced follower, the untitled document after OK, cancel,
// and the direction buttons.
#include "app/app_fixture.h"
#include "res/resource.h"
#include "support/modal.h"
#include "view/camparamdlg.h"
#include "view/dialog_driver.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

using testsupport::Click;
using testsupport::TypeInto;

namespace {

QLineEdit* Edit(QWidget* dlg, int id) {
    return testsupport::DlgEdit(dlg, IDD_CAMPARAM, id);
}
QAbstractButton* Button(QWidget* dlg, int id) {
    return testsupport::DlgButton(dlg, IDD_CAMPARAM, id);
}

class CamParam : public testsupport::FourRowCamTest {
  protected:
    void Run(std::function<void(QWidget*)> action) { app.RunDialog(ID_CAM_NEW, std::move(action)); }
};

TEST_F(CamParam, OpensWithTheModelAndStoresTheRadiiAndASignedOffset) {
    Model().Rg = 80;
    Model().Rr = 12.5;
    Model().c = 3;
    std::string rg, rr, c;
    bool roller = false, cw = false;
    Run([&](QWidget* dlg) {
        rg = testsupport::TextOf(Edit(dlg, IDC_CAM_BASE_RADIUS));
        rr = testsupport::TextOf(Edit(dlg, IDC_CAM_ROLLER_RADIUS));
        c = testsupport::TextOf(Edit(dlg, IDC_CAM_OFFSET));
        roller = Button(dlg, IDC_CAM_ROLLER_OR_KNIFE)->isChecked();
        cw = Button(dlg, IDC_CAM_CW)->isChecked();
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "50");
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "5");
        TypeInto(Edit(dlg, IDC_CAM_OFFSET), "-10");
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(rg, "80");
    EXPECT_EQ(rr, "12.5");
    EXPECT_EQ(c, "3");
    EXPECT_TRUE(roller);
    EXPECT_TRUE(cw);
    EXPECT_DOUBLE_EQ(Model().Rg, 50.0);
    EXPECT_DOUBLE_EQ(Model().Rr, 5.0);
    EXPECT_DOUBLE_EQ(Model().c, -10.0);
    EXPECT_EQ(Model().Follower, RollerOrKnife);
    EXPECT_EQ(Model().Direction, +1);
}

TEST_F(CamParam, AFlatFaceGreysRadiusAndOffsetButStoresThem) {
    Model().Rr = 4;
    Model().c = 2;
    bool greyed = false, enabledAgain = false;
    Run([&](QWidget* dlg) {
        EXPECT_TRUE(Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled());
        EXPECT_TRUE(Edit(dlg, IDC_CAM_OFFSET)->isEnabled());
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "7");
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        greyed = !Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled() &&
                 !Edit(dlg, IDC_CAM_OFFSET)->isEnabled();
        Click(Button(dlg, IDC_CAM_ROLLER_OR_KNIFE));
        enabledAgain = Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled();
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        Click(Button(dlg, IDOK));
    });
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(Model().Follower, FlatFaced);
    EXPECT_DOUBLE_EQ(Model().Rr, 7.0);
    EXPECT_DOUBLE_EQ(Model().c, 2.0);
}

TEST_F(CamParam, AFlatFacedCamOpensGreyed) {
    Model().Follower = FlatFaced;
    bool flat = false, greyed = false;
    Run([&](QWidget* dlg) {
        flat = Button(dlg, IDC_CAM_FLAT_FACED)->isChecked();
        greyed = !Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled() &&
                 !Edit(dlg, IDC_CAM_OFFSET)->isEnabled();
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(flat);
    EXPECT_TRUE(greyed);
}

TEST_F(CamParam, OkMakesANewUntitledDesignThatKeepsTheTable) {
    const std::string path = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";
    ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
    EXPECT_EQ(app.frame->GetWindowText(), "cycloid-roller.txt - Lobrix");
    Model().SetAngle(77);
    const std::vector<LiftPoint> table = Model().LiftTable;
    ASSERT_FALSE(table.empty());
    Run([&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "60");
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(app.frame->GetWindowText(), "無題* - Lobrix");
    EXPECT_EQ(app.doc->GetTitle(), "無題");
    EXPECT_TRUE(app.doc->GetPathName().empty());
    // Nothing is lost, but the design is no longer in a file: a change to be asked about.
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_EQ(Model().Theta, 0.0);
    EXPECT_DOUBLE_EQ(Model().Rg, 60.0);
    ASSERT_EQ(Model().LiftTable.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(Model().LiftTable[i].Angle, table[i].Angle);
        EXPECT_EQ(Model().LiftTable[i].Lift, table[i].Lift);
        EXPECT_EQ(Model().LiftTable[i].Kind, table[i].Kind);
    }
    EXPECT_FALSE(Model().ProfileTable.empty());
}

TEST_F(CamParam, CancelLeavesEverythingButTheAnimationStopped) {
    const std::string path = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";
    ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
    const CLobrix before = Model();
    app.view->Start();
    ASSERT_TRUE(app.view->IsRunning());
    const double theta = Model().Theta;
    bool stopped = false;
    Run([&](QWidget* dlg) {
        stopped = !app.view->IsRunning();
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "5");
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        Click(Button(dlg, IDC_CAM_CCW));
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(app.view->IsRunning());
    EXPECT_EQ(app.frame->GetWindowText(), "cycloid-roller.txt - Lobrix");
    EXPECT_EQ(Model().Rg, before.Rg);
    EXPECT_EQ(Model().Rr, before.Rr);
    EXPECT_EQ(Model().c, before.c);
    EXPECT_EQ(Model().Follower, before.Follower);
    EXPECT_EQ(Model().Direction, before.Direction);
    EXPECT_EQ(Model().Theta, theta);
}

TEST_F(CamParam, ACounterClockwiseCamShowsCcwAndCwIsStoredAsPlusOne) {
    Model().Direction = -1;
    bool ccw = false, cw = true;
    Run([&](QWidget* dlg) {
        ccw = Button(dlg, IDC_CAM_CCW)->isChecked();
        cw = Button(dlg, IDC_CAM_CW)->isChecked();
        Click(Button(dlg, IDC_CAM_CW));
        Click(Button(dlg, IDOK));
    });
    EXPECT_TRUE(ccw);
    EXPECT_FALSE(cw);
    EXPECT_EQ(Model().Direction, +1);

    Run([&](QWidget* dlg) {
        Click(Button(dlg, IDC_CAM_CCW));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(Model().Direction, -1);
}

TEST_F(CamParam, LettersAreRefusedOnOkAndOnAFollowerClick) {
    bool openAfterOk = false, stillEnabled = false;
    std::size_t messagesAfterClick = 0;
    Run([&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "abc");
        // The click's exchange stops at the bad radius: Follower keeps 0, nothing greys.
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        messagesAfterClick = app.shown.size();
        stillEnabled = Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled();
        Click(Button(dlg, IDOK));
        openAfterOk = testsupport::StillOpen(dlg);
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_EQ(messagesAfterClick, 1u);
    EXPECT_TRUE(stillEnabled);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(app.shown.size(), 2u);
    EXPECT_DOUBLE_EQ(Model().Rg, 100.0);
}

} // namespace
