// The undo history on the real program: every editing command is one step named in the
// 編集 menu, undo and redo bring its design back recomputed and the unsaved mark follows the
// step last saved; OK without an edit adds none; opening a file and a new cam start afresh;
// the keys; the step's English name.
#include "app/app_fixture.h"

#include "platform/qtstddialogs.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using testsupport::Click;
using testsupport::DlgButton;
using testsupport::DlgEdit;
using testsupport::TypeInto;

namespace {

std::string Example(const char* name) {
    return std::string(LOBRIX_SOURCE_DIR) + "/examples/" + name;
}

struct EditCase {
    const char* step; // the name the menu gives the step
    int command;
    std::function<void(QWidget*)> edit; // a change, then OK
    std::function<void(QWidget*)> ok;   // OK alone
};

std::function<void(QWidget*)> Ok(int dialog) {
    return [dialog](QWidget* d) { Click(DlgButton(d, dialog, IDOK)); };
}
std::function<void(QWidget*)> Type(int dialog, int field, const char* text) {
    return [=](QWidget* d) {
        TypeInto(DlgEdit(d, dialog, field), text);
        Click(DlgButton(d, dialog, IDOK));
    };
}
std::function<void(QWidget*)> Press(int dialog, int button) {
    return [=](QWidget* d) {
        Click(DlgButton(d, dialog, button));
        Click(DlgButton(d, dialog, IDOK));
    };
}

const EditCase kEdits[] = {
    {"変位曲線設定", ID_LIFT_CURVE, Type(IDD_LIFTCURVE, IDC_LIFT_STEP, "1"), Ok(IDD_LIFTCURVE)},
    {"動力学設定", ID_DYNAMICS_SETTINGS, Press(IDD_DYNAMICS, IDC_DYNAMICS_ON), Ok(IDD_DYNAMICS)},
    {"表示設定", ID_DISPLAY_SETTINGS, Type(IDD_DISPLAY, IDC_DISPLAY_RPM, "50"), Ok(IDD_DISPLAY)},
    {"色の設定", ID_COLOR_SETTINGS, Press(IDD_COLOR, IDC_COLOR_BUTTON0 + 2), Ok(IDD_COLOR)},
    {"カム設定", ID_CAM_PARAMETERS, Type(IDD_CAMPARAM, IDC_CAM_BASE_RADIUS, "80"),
     Ok(IDD_CAMPARAM)},
};

class Undo : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        OpenFreshCopy();
    }
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }

    // Our own copy of an example, so that a save never touches the examples.
    void OpenFreshCopy() {
        ASSERT_TRUE(
            testsupport::WriteFile(cam, testsupport::ReadFile(Example("cycloid-roller.txt"))));
        ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    }
    CLobrix& Model() { return app.doc->Lobrix; }
    StoredDesign Stored() { return StoredDesign::Of(app.doc->Lobrix); }
    std::string Caption() { return app.frame->GetWindowText(); }
    // The item as the 編集 menu shows it once opened.
    QAction* Item(int id) {
        QAction* a = app.frame->FindMenuItem(id);
        if (a != nullptr) app.frame->UpdateMenu(qobject_cast<QMenu*>(a->parent()));
        return a;
    }
    std::string ItemText(int id) {
        QAction* a = Item(id);
        return a != nullptr ? a->text().toStdString() : "<no item>";
    }
    bool ItemEnabled(int id) {
        QAction* a = Item(id);
        return a != nullptr && a->isEnabled();
    }

    testsupport::RunningApp app;
    std::string cam = app.dir / "cam.txt";
    // The colour dialog's 設定... buttons ask for a colour: this one.
    platform::ScopedColorPickerHandler picker{
        [](platform::ColorRef) { return std::optional<platform::ColorRef>(0x123456); }};
};

TEST_F(Undo, EachEditIsOneNamedStepThatUndoAndRedoTakeBackAndForth) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.step);
        OpenFreshCopy();
        app.doc->Tone.Sound = 1; // the tone is built from the table and the speed
        app.view->BuildWaveBuffers();
        const StoredDesign opened = Stored();
        const std::size_t rows = Model().Profile.ProfileTable.size();
        const int toneBytes = app.doc->Engine.Length();
        const std::string bytes = testsupport::ReadFile(cam);
        EXPECT_FALSE(ItemEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(ItemText(ID_EDIT_UNDO), "元に戻す");

        app.RunDialog(c.command, c.edit);
        const StoredDesign edited = Stored();
        ASSERT_FALSE(edited == opened);
        if (c.command == ID_DISPLAY_SETTINGS) {
            EXPECT_NE(app.doc->Engine.Length(), toneBytes);
        }
        EXPECT_TRUE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt* - Lobrix");
        EXPECT_TRUE(ItemEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(ItemText(ID_EDIT_UNDO), std::string("元に戻す: ") + c.step);
        EXPECT_FALSE(ItemEnabled(ID_EDIT_REDO));
        EXPECT_EQ(ItemText(ID_EDIT_REDO), "やり直し");

        // Back to the design as opened: recomputed, the tone too, and no longer modified.
        Model().SetAngle(123);
        EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_UNDO));
        EXPECT_TRUE(Stored() == opened);
        EXPECT_EQ(Model().Profile.ProfileTable.size(), rows);
        EXPECT_EQ(app.doc->Engine.Length(), toneBytes);
        EXPECT_EQ(Model().Display.Theta, 0.0);
        EXPECT_FALSE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt - Lobrix");
        EXPECT_FALSE(ItemEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(ItemText(ID_EDIT_REDO), std::string("やり直し: ") + c.step);

        EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_REDO));
        EXPECT_TRUE(Stored() == edited);
        EXPECT_TRUE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt* - Lobrix");

        // Saved with the change, the saved step is the unmodified one.
        EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_SAVE));
        EXPECT_NE(testsupport::ReadFile(cam), bytes);
        EXPECT_FALSE(app.doc->IsModified());
        EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_UNDO));
        EXPECT_TRUE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt* - Lobrix");
        EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_REDO));
        EXPECT_FALSE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt - Lobrix");
    }
}

TEST_F(Undo, OkWithoutAnEditIsNoStepAndNoChange) {
    // As read from a file: 61.3°/s is 10.21666...rpm, which the box shows to 15 digits.
    Model().Speed = 61.3;
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.step);
        app.RunDialog(c.command, c.ok);
        EXPECT_FALSE(ItemEnabled(ID_EDIT_UNDO));
        EXPECT_FALSE(app.doc->IsModified());
        EXPECT_EQ(Caption(), "cam.txt - Lobrix");
    }
}

TEST_F(Undo, StepsGoBackInTurnAndANewEditDropsWhatWasUndone) {
    const StoredDesign opened = Stored();
    app.RunDialog(ID_CAM_PARAMETERS, Type(IDD_CAMPARAM, IDC_CAM_BASE_RADIUS, "80"));
    const StoredDesign first = Stored();
    app.RunDialog(ID_DISPLAY_SETTINGS, Type(IDD_DISPLAY, IDC_DISPLAY_RPM, "50"));
    EXPECT_EQ(ItemText(ID_EDIT_UNDO), "元に戻す: 表示設定");
    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Stored() == first);
    EXPECT_EQ(ItemText(ID_EDIT_UNDO), "元に戻す: カム設定");
    EXPECT_EQ(ItemText(ID_EDIT_REDO), "やり直し: 表示設定");
    EXPECT_TRUE(app.doc->IsModified());
    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Stored() == opened);
    EXPECT_FALSE(app.doc->IsModified());
    // Nothing further back: the command is greyed and does nothing.
    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Stored() == opened);

    app.frame->RouteCommand(ID_EDIT_REDO);
    app.RunDialog(ID_LIFT_CURVE, Type(IDD_LIFTCURVE, IDC_LIFT_STEP, "1"));
    EXPECT_FALSE(ItemEnabled(ID_EDIT_REDO));
    EXPECT_EQ(ItemText(ID_EDIT_UNDO), "元に戻す: 変位曲線設定");
    app.frame->RouteCommand(ID_EDIT_UNDO);
    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Stored() == opened);
    EXPECT_FALSE(app.doc->IsModified());
}

TEST_F(Undo, OpeningAFileAndANewCamStartWithoutHistory) {
    app.RunDialog(ID_CAM_PARAMETERS, Type(IDD_CAMPARAM, IDC_CAM_BASE_RADIUS, "80"));
    app.doc->SetModifiedFlag(false); // no question
    ASSERT_NE(app.app->OpenDocumentFile(Example("flat-faced-harmonic.txt")), nullptr);
    EXPECT_FALSE(ItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(app.doc->IsModified());

    app.RunDialog(ID_DISPLAY_SETTINGS, Type(IDD_DISPLAY, IDC_DISPLAY_RPM, "50"));
    app.RunDialog(ID_CAM_NEW, Ok(IDD_CAMPARAM));
    EXPECT_FALSE(ItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(ItemEnabled(ID_EDIT_REDO));
    // The new cam keeps the table but has no file: modified all the same.
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_EQ(Caption(), "無題* - Lobrix");
}

TEST_F(Undo, CtrlZUndoesAndCtrlYAndCtrlShiftZRedo) {
    const StoredDesign opened = Stored();
    app.RunDialog(ID_DISPLAY_SETTINGS, Type(IDD_DISPLAY, IDC_DISPLAY_RPM, "50"));
    const StoredDesign edited = Stored();
    QWidget* top = app.frame->GetWidget();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Stored() == opened);
    QTest::keyClick(top, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Stored() == edited);
    QTest::keyClick(top, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Stored() == opened);
    QTest::keyClick(top, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Stored() == edited);
}

TEST_F(Undo, TheStepHasItsEnglishName) {
    ASSERT_TRUE(platform::InstallLanguage(platform::Language::English));
    app.RunDialog(ID_LIFT_CURVE, Type(IDD_LIFTCURVE, IDC_LIFT_STEP, "1"));
    EXPECT_EQ(ItemText(ID_EDIT_UNDO), "&Undo: Displacement table");
    EXPECT_EQ(ItemText(ID_EDIT_REDO), "&Redo");
    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(ItemText(ID_EDIT_UNDO), "&Undo");
    EXPECT_EQ(ItemText(ID_EDIT_REDO), "&Redo: Displacement table");
}

} // namespace
