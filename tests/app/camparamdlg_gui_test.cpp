// The new-cam command and its parameter dialog on the real program: signs of the radii,
// the greyed fields of a flat-faced follower, the untitled document after OK, cancel,
// and the direction buttons; the values it refuses, with their messages; カム設定…, the
// same dialog on the design in place.
#include "app/app_fixture.h"
#include "platform/qtstddialogs.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/camparamdlg.h"
#include "view/dialog_driver.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using enum FollowerKind;
using enum Rotation;

using testsupport::Click;
using testsupport::TypeInto;

namespace {

// Fixes the template to IDD_CAMPARAM, so the cases below name a field or button by its control id
// alone.
QLineEdit* Edit(QWidget* dlg, int id) {
    return testsupport::DlgEdit(dlg, IDD_CAMPARAM, id);
}
QAbstractButton* Button(QWidget* dlg, int id) {
    return testsupport::DlgButton(dlg, IDD_CAMPARAM, id);
}

// Runs the dialog over the design of the four-row fixture. An action works on the open dialog and
// copies what it sees into locals captured by reference, which the test compares after the dialog
// has closed. Each action ends by closing the dialog with OK or Cancel.
class CamParam : public testsupport::FourRowCamTest {
  protected:
    // Without a command the dialog is opened by the new-cam command, whose OK leaves an untitled
    // design. Tests of the design in place pass ID_CAM_PARAMETERS to the other overload.
    void Run(std::function<void(QWidget*)> action) { Run(ID_CAM_NEW, std::move(action)); }
    void Run(int command, std::function<void(QWidget*)> action) {
        app.RunDialog(command, std::move(action));
    }
    // Also runs when an ASSERT ends a test early. The English case would otherwise leave its
    // language behind for cases that compare Japanese messages and titles.
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }
};

// Covers both directions of the exchange: the texts are read before anything is typed, so they
// come from the model, and the model is read after OK, so it comes from the fields.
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
        // The sign must survive. With Rg 50 and Rr 5 the offset has to lie between -55 and 55, so
        // -10 is accepted.
        TypeInto(Edit(dlg, IDC_CAM_OFFSET), "-10");
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(rg, "80");
    // The field shows the shortest form, "12.5" and "80", not the six decimals that the saved file
    // uses.
    EXPECT_EQ(rr, "12.5");
    EXPECT_EQ(c, "3");
    // The test sets neither follower nor direction: a roller and clockwise are what the fixture's
    // design starts with.
    EXPECT_TRUE(roller);
    EXPECT_TRUE(cw);
    EXPECT_DOUBLE_EQ(Model().Rg, 50.0);
    EXPECT_DOUBLE_EQ(Model().Rr, 5.0);
    EXPECT_DOUBLE_EQ(Model().c, -10.0);
    EXPECT_EQ(Model().Follower, RollerOrKnife);
    EXPECT_EQ(Model().Direction, Clockwise);
}

TEST_F(CamParam, AFlatFaceGreysRadiusAndOffsetButStoresThem) {
    Model().Rr = 4;
    Model().c = 2;
    bool greyed = false, enabledAgain = false;
    Run([&](QWidget* dlg) {
        EXPECT_TRUE(Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled());
        EXPECT_TRUE(Edit(dlg, IDC_CAM_OFFSET)->isEnabled());
        // Typed while the field is still enabled. The 7 must then outlast two changes to the flat
        // face and one back, and be stored by OK in place of the 4.
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "7");
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        greyed = !Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled() &&
                 !Edit(dlg, IDC_CAM_OFFSET)->isEnabled();
        // Going back to the roller shows that the greying follows the selection both ways. The
        // flat face is then chosen again, so that OK has it to store.
        Click(Button(dlg, IDC_CAM_ROLLER_OR_KNIFE));
        enabledAgain = Edit(dlg, IDC_CAM_ROLLER_RADIUS)->isEnabled();
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        Click(Button(dlg, IDOK));
    });
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(Model().Follower, FlatFaced);
    EXPECT_DOUBLE_EQ(Model().Rr, 7.0);
    // The offset was never typed, so the 2 set at the start has to come back unchanged through a
    // greyed field.
    EXPECT_DOUBLE_EQ(Model().c, 2.0);
}

// Nothing is clicked before the fields are read, so the greying must be done as the dialog opens
// and not only in answer to a follower click.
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
    // An angle other than 0, so that the 0 expected after OK proves a reset.
    Model().SetAngle(77);
    // A copy, because the model it is compared with goes through the command in between.
    const std::vector<LiftPoint> table = Model().LiftTable;
    // With an empty table the loop below would compare nothing and still pass.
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
    EXPECT_EQ(Model().Display.Theta, 0.0);
    EXPECT_DOUBLE_EQ(Model().Rg, 60.0);
    // An ASSERT, since the loop indexes the model's table up to the old size and must not run on a
    // shorter one.
    ASSERT_EQ(Model().LiftTable.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(Model().LiftTable[i].Angle, table[i].Angle);
        EXPECT_EQ(Model().LiftTable[i].Lift, table[i].Lift);
        EXPECT_EQ(Model().LiftTable[i].Kind, table[i].Kind);
    }
    EXPECT_FALSE(Model().Profile.ProfileTable.empty());
}

TEST_F(CamParam, CancelLeavesEverythingButTheAnimationStopped) {
    const std::string path = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";
    ASSERT_NE(app.app->OpenDocumentFile(path), nullptr);
    const CLobrix before = Model();
    app.view->Start();
    ASSERT_TRUE(app.view->IsRunning());
    // Taken after Start and compared at the very end, so it also fails if the animation moves the
    // cam between here and the dialog, or after Cancel.
    const double theta = Model().Display.Theta;
    bool stopped = false;
    Run([&](QWidget* dlg) {
        // Read before any click, so it is the command that stops the animation and not the closing
        // of the dialog. Cancel does not start it again.
        stopped = !app.view->IsRunning();
        // Radius, follower and direction are all touched, so Cancel has a change of each sort to
        // throw away.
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
    EXPECT_EQ(Model().Display.Theta, theta);
}

TEST_F(CamParam, ACounterClockwiseCamShowsCcwAndCwIsStoredAsPlusOne) {
    Model().Direction = CounterClockwise;
    // Each flag starts at the opposite of what is expected, so a dialog that never ran could not
    // pass.
    bool ccw = false, cw = true;
    Run([&](QWidget* dlg) {
        ccw = Button(dlg, IDC_CAM_CCW)->isChecked();
        cw = Button(dlg, IDC_CAM_CW)->isChecked();
        Click(Button(dlg, IDC_CAM_CW));
        Click(Button(dlg, IDOK));
    });
    EXPECT_TRUE(ccw);
    EXPECT_FALSE(cw);
    EXPECT_EQ(Model().Direction, Clockwise);

    // The second run starts from the clockwise cam the first one stored, and takes the direction
    // back the other way.
    Run([&](QWidget* dlg) {
        Click(Button(dlg, IDC_CAM_CCW));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(Model().Direction, CounterClockwise);
}

TEST_F(CamParam, LettersAreRefusedOnOkAndOnAFollowerClick) {
    bool openAfterOk = false, stillEnabled = false;
    std::size_t messagesAfterClick = 0;
    Run([&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "abc");
        // The click's exchange stops at the bad radius: Follower keeps 0, nothing greys.
        Click(Button(dlg, IDC_CAM_FLAT_FACED));
        // Counted before OK: the follower click alone has already reported the bad radius once. OK
        // reports it again, which makes the two messages expected at the end.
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
    // The fixture's own base radius, untouched by the refused text.
    EXPECT_DOUBLE_EQ(Model().Rg, 100.0);
}

// ---- the values refused ---------------------------------------------------------------

// OK: whether the dialog stays, the focus and the widget of `fieldId` (0: none); then Cancel
// if it stayed.
void OkThenCancel(QWidget* dlg, int fieldId, bool& open, QWidget*& focus, QWidget*& field) {
    Click(Button(dlg, IDOK));
    open = testsupport::StillOpen(dlg);
    // Focus is read before Cancel, while it still shows where the refusal put it.
    focus = dlg->focusWidget();
    if (fieldId != 0) field = Edit(dlg, fieldId);
    // A dialog that refused OK is still in its modal loop and has to be closed for the command to
    // return. One that accepted is already closed and gets no second click.
    if (open) Click(Button(dlg, IDCANCEL));
}

// The values are kept as text because they are typed into the fields, so each row passes through
// the dialog's own reading of numbers. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct RefusalCase {
    const char* name;
    const char* rg;
    const char* rr;
    const char* c;
    bool flat;
    int field;           // that keeps the focus; 0: accepted
    const char* message; // the message naming it
};

// Messages are compared whole, so a change of wording in the dialog has to be made here as well.
const char* const kBaseRadius = "基礎円半径 Rg は 0 mm より大きい値を入力してください。";
const char* const kRollerRadius =
    "ローラ半径 Rr は 0 mm 以上の値を入力してください (0 は刃状従節)。";

const RefusalCase kRefusals[] = {
    {"ZeroBase", "0", "10", "0", false, IDC_CAM_BASE_RADIUS, kBaseRadius},
    {"NegativeBase", "-50", "10", "0", false, IDC_CAM_BASE_RADIUS, kBaseRadius},
    {"NegativeBaseOfAFlatFace", "-50", "10", "0", true, IDC_CAM_BASE_RADIUS, kBaseRadius},
    {"NegativeRoller", "100", "-5", "0", false, IDC_CAM_ROLLER_RADIUS, kRollerRadius},
    {"OffsetAtTheReach", "100", "10", "110", false, IDC_CAM_OFFSET,
     "オフセット c は -110 mm より大きく 110 mm より小さい値を入力してください (Rg + Rr = "
     "110 mm)。"},
    {"OffsetBeyondOnTheOtherSide", "100", "10", "-200", false, IDC_CAM_OFFSET,
     "オフセット c は -110 mm より大きく 110 mm より小さい値を入力してください (Rg + Rr = "
     "110 mm)。"},
    {"KnifeEdgeOffsetAtTheBase", "50", "0", "-50", false, IDC_CAM_OFFSET,
     "オフセット c は -50 mm より大きく 50 mm より小さい値を入力してください (Rg + Rr = 50 "
     "mm)。"},
    {"OffsetJustInside", "100", "10", "109.99", false, 0, ""},
    {"KnifeEdge", "100", "0", "-99.5", false, 0, ""},
    // Greyed, the roller and offset of a flat face are neither used nor mendable.
    {"FlatFaceWithARollerAndOffsetOutOfRange", "100", "-5", "300", true, 0, ""},
};

// One run per row of kRefusals, on the same starting design as CamParam. The expected messages are
// Japanese, so that language must be in force.
class CamParamRefusal : public testsupport::FourRowCamTest,
                        public ::testing::WithParamInterface<RefusalCase> {};

// OK says what is wrong and the dialog stays with the field focused; Cancel then leaves
// the design as it was.
TEST_P(CamParamRefusal, NamesTheFieldAndItsRange) {
    const RefusalCase& c = GetParam();
    const StoredDesign before = StoredDesign::Of(Model());
    bool open = false;
    QWidget* focus = nullptr;
    QWidget* field = nullptr;
    app.RunDialog(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), c.rg);
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), c.rr);
        TypeInto(Edit(dlg, IDC_CAM_OFFSET), c.c);
        // Clicked after the typing, because the flat face greys the roller and offset fields.
        if (c.flat) Click(Button(dlg, IDC_CAM_FLAT_FACED));
        // A follower click can report a bad value by itself, as the letters case shows. Clearing
        // here leaves only what OK says.
        app.shown.clear();
        OkThenCancel(dlg, c.field, open, focus, field);
    });
    if (c.field == 0) {
        EXPECT_FALSE(open);
        EXPECT_TRUE(app.shown.empty());
        EXPECT_EQ(Model().Rg, std::stod(c.rg));
        return;
    }
    EXPECT_TRUE(open);
    // Comparing the whole list also proves that OK gave exactly one message.
    EXPECT_EQ(app.shown, std::vector<std::string>{c.message});
    // Only the addresses are compared. The dialog has closed by now, so neither pointer may be
    // followed.
    EXPECT_EQ(focus, field);
    EXPECT_TRUE(StoredDesign::Of(Model()) == before);
    EXPECT_FALSE(app.doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Entries, CamParamRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamParam, TheRefusalsAreInEnglishToo) {
    ASSERT_TRUE(platform::InstallLanguage(platform::Language::English));
    Run([&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "100");
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "12.5");
        // 100 + 12.5 = 112.5, so 120 is out of range.
        TypeInto(Edit(dlg, IDC_CAM_OFFSET), "120");
        Click(Button(dlg, IDOK));
        // The earlier bad entries stay in place, which fixes the order of the checks: with the
        // offset still 120 the message is about the roller, and with the roller still -1 the next
        // one is about the base. Each OK names one fault only.
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "-1");
        Click(Button(dlg, IDOK));
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "0");
        Click(Button(dlg, IDOK));
        Click(Button(dlg, IDCANCEL));
    });
    // The messages were recorded as text while the dialog was open, so changing the language back
    // does not alter what is compared.
    platform::InstallLanguage(platform::Language::Japanese);
    EXPECT_EQ(app.shown,
              (std::vector<std::string>{
                  "Please enter an offset c greater than -112.5 mm and less than 112.5 mm "
                  "(Rg + Rr = 112.5 mm).",
                  "Please enter a roller radius Rr of 0 mm or more (0 is a knife edge).",
                  "Please enter a base radius Rg greater than 0 mm."}));
}

// ---- カム設定…: the design in place --------------------------------------------------

TEST_F(CamParam, CamParametersChangeTheDesignInPlaceAndKeepItsName) {
    // Works on a copy in the temporary directory, because the test ends by saving over the file it
    // opened.
    const std::string cam = app.dir / "cam.txt";
    ASSERT_TRUE(
        testsupport::WriteFile(cam, testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) +
                                                          "/examples/knife-edge-offset-ccw.txt")));
    ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    const CLobrix opened = Model();
    Model().SetAngle(77);
    std::string rg, c;
    bool ccw = false;
    Run(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        rg = testsupport::TextOf(Edit(dlg, IDC_CAM_BASE_RADIUS));
        c = testsupport::TextOf(Edit(dlg, IDC_CAM_OFFSET));
        ccw = Button(dlg, IDC_CAM_CCW)->isChecked();
        // With c left at 20, the new radius puts the start height at sqrt(3600 - 400), about
        // 56.57, which the check of Y0 below expects.
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "60");
        Click(Button(dlg, IDC_CAM_CW));
        Click(Button(dlg, IDOK));
    });
    // The file's Rg 90, c 20, counter-clockwise.
    EXPECT_EQ(rg, "90");
    EXPECT_EQ(c, "20");
    EXPECT_TRUE(ccw);
    EXPECT_EQ(Model().Rg, 60.0);
    EXPECT_EQ(Model().Direction, Clockwise);
    EXPECT_EQ(Model().Display.Theta, 0.0);
    // Recomputed: the knife edge starts where its line of motion meets the base circle.
    EXPECT_DOUBLE_EQ(Model().Profile.Y0, std::sqrt(60.0 * 60.0 - 20.0 * 20.0));
    ASSERT_EQ(Model().LiftTable.size(), opened.LiftTable.size());
    EXPECT_EQ(Model().LiftTable.back().Lift, opened.LiftTable.back().Lift);
    EXPECT_EQ(app.doc->GetPathName(), cam);
    EXPECT_EQ(app.frame->GetWindowText(), "cam.txt* - Lobrix");
    EXPECT_TRUE(app.doc->IsModified());
    // Save writes the design's own file, without asking for a name.
    int dialogs = 0;
    // Counts requests for a file name and answers each with none, so a Save that asks fails the
    // test instead of waiting at a real dialog.
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        ++dialogs;
        return std::optional<std::string>();
    });
    EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_SAVE));
    EXPECT_EQ(dialogs, 0);
    // 22 characters are the 12 of the first line with its CR LF and the 10 of "60.000000 ", the
    // new base radius.
    EXPECT_EQ(testsupport::ReadFile(cam).substr(0, 22), "Lobrix 1.6\r\n60.000000 ");
    EXPECT_EQ(app.frame->GetWindowText(), "cam.txt - Lobrix");
}

TEST_F(CamParam, CamParametersCancelledChangeNothing) {
    const StoredDesign before = StoredDesign::Of(Model());
    // Set after the snapshot, which must still compare equal at the end: the angle is no part of
    // the stored design and does not mark the document modified. Cancel keeps the 77, where OK
    // would reset it to 0.
    Model().SetAngle(77);
    Run(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "60");
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(StoredDesign::Of(Model()) == before);
    EXPECT_EQ(Model().Display.Theta, 77.0);
    EXPECT_FALSE(app.doc->IsModified());
}

// ---- an oscillating follower ----------------------------------------------------------

namespace oscillating {

// One entry for the oscillating follower, again as typed text. A flat row's rr and l and a roller
// row's e are never typed; they only fill the columns.
struct ArmEntry {
    const char* name;
    bool flat;
    const char *rg, *rr, *a, *l, *e;
    double swing;        // the table's largest swing, degrees
    // The two reach checks in numbers: with a 90 and L 30 the arm covers 60 to 120, and Rg + Rr =
    // 50 falls short; with e 50 the face needs Rg + e = 90, which is not less than a 90.
    int field;           // that keeps the focus; 0: accepted
    const char* message; // naming the value
};

// Rg 40, Rr 10 on an arm a 90, L 70 reaches: 50 lies in (20, 160). Rg + e against a 90 for
// the face, psi0 = asin((Rg + e) / a).
const ArmEntry kArms[] = {
    {"Roller", false, "40", "10", "90", "70", "0", 10, 0, ""},
    {"FlatFace", true, "40", "10", "90", "70", "5", 10, 0, ""},
    {"NoPivotDistance", false, "40", "10", "0", "70", "0", 10, IDC_CAM_PIVOT_DISTANCE,
     "揺動中心距離 a は 0 mm より大きい値を入力してください。"},
    {"NoArm", false, "40", "10", "90", "-3", "0", 10, IDC_CAM_ARM_LENGTH,
     "腕の長さ L は 0 mm より大きい値を入力してください。"},
    {"ArmTooShort", false, "40", "10", "90", "30", "0", 10, IDC_CAM_ARM_LENGTH,
     "Rg + Rr = 50 mm は |a − L| = 60 mm より大きく a + L = 120 mm より小さくしてください "
     "(腕が基礎円に届きません)。"},
    {"FaceBeyondThePivot", true, "40", "10", "90", "70", "50", 10, IDC_CAM_FACE_OFFSET,
     "Rg + e = 90 mm は 0 mm より大きく揺動中心距離 a = 90 mm より小さくしてください "
     "(面が基礎円に接しません)。"},
    // psi0 = asin(45 / 90) = 30 degrees; a swing of 70 takes the face to 100.
    {"FaceSwungPastSquare", true, "40", "10", "90", "70", "5", 70, IDC_CAM_FACE_OFFSET,
     "揺動角 70° で腕の角度が 100° になり、0° から 90° の範囲を外れます。"},
};

class CamParamArm : public testsupport::FourRowCamTest,
                    public ::testing::WithParamInterface<ArmEntry> {};

TEST_P(CamParamArm, TakenOrRefusedNamingTheValue) {
    const ArmEntry& c = GetParam();
    Model().LiftTable[0].Lift = Model().LiftTable[1].Lift = c.swing;
    // The table is finished before the snapshot is taken; otherwise a refused entry would compare
    // unequal through the test's own edit.
    Model().CloseTurn();
    const StoredDesign before = StoredDesign::Of(Model());
    bool open = false, offsetGreyed = false, armUsed = false, faceUsed = false;
    QWidget *focus = nullptr, *field = nullptr;
    app.RunDialog(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        // The starting design has no oscillating follower, so its arm fields open greyed.
        EXPECT_FALSE(Edit(dlg, IDC_CAM_PIVOT_DISTANCE)->isEnabled());
        // Family and face are chosen before the typing, since these clicks decide which of the
        // fields filled below are enabled.
        Click(Button(dlg, IDC_CAM_OSCILLATING));
        if (c.flat) Click(Button(dlg, IDC_CAM_FLAT_FACED));
        offsetGreyed = !Edit(dlg, IDC_CAM_OFFSET)->isEnabled();
        armUsed = Edit(dlg, IDC_CAM_ARM_LENGTH)->isEnabled();
        faceUsed = Edit(dlg, IDC_CAM_FACE_OFFSET)->isEnabled();
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), c.rg);
        if (!c.flat) TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), c.rr);
        TypeInto(Edit(dlg, IDC_CAM_PIVOT_DISTANCE), c.a);
        if (!c.flat) TypeInto(Edit(dlg, IDC_CAM_ARM_LENGTH), c.l);
        if (c.flat) TypeInto(Edit(dlg, IDC_CAM_FACE_OFFSET), c.e);
        Click(Button(dlg, IDC_CAM_SIDE_AWAY));
        app.shown.clear();
        OkThenCancel(dlg, c.field, open, focus, field);
    });
    EXPECT_TRUE(offsetGreyed);
    EXPECT_EQ(armUsed, !c.flat);
    EXPECT_EQ(faceUsed, c.flat);
    if (c.field != 0) {
        EXPECT_TRUE(open);
        EXPECT_EQ(app.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(focus, field);
        EXPECT_TRUE(StoredDesign::Of(Model()) == before);
        EXPECT_FALSE(app.doc->IsModified());
        return;
    }
    EXPECT_FALSE(open);
    EXPECT_TRUE(app.shown.empty());
    EXPECT_EQ(Model().Follower, c.flat ? OscillatingFlat : OscillatingRoller);
    EXPECT_EQ(Model().Rg, std::stod(c.rg));
    EXPECT_EQ(Model().Arm.PivotDistance, std::stod(c.a));
    // Checks just the length that the chosen follower uses: the face offset for a flat face, the
    // arm length for a roller.
    EXPECT_EQ(c.flat ? Model().Arm.FaceOffset : Model().Arm.ArmLength,
              std::stod(c.flat ? c.e : c.l));
    // The side button clicked above is stored as -1; the next test sees +1 shown as the toward
    // button.
    EXPECT_EQ(Model().Arm.PivotSide, -1);
    EXPECT_FALSE(Model().Profile.ProfileTable.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, CamParamArm, ::testing::ValuesIn(kArms),
                         [](const auto& info) { return std::string(info.param.name); });

// In place on a design with a file: it keeps its name, and the whole change (family, arm,
// radii) is one step that one undo takes back.
TEST_F(CamParam, AnArmEnteredInPlaceKeepsTheNameAndUndoesInOneStep) {
    const std::string cam = app.dir / "cam.txt";
    ASSERT_TRUE(testsupport::WriteFile(cam, testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) +
                                                                  "/examples/cycloid-roller.txt")));
    ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    const StoredDesign opened = StoredDesign::Of(Model());
    Run(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        Click(Button(dlg, IDC_CAM_OSCILLATING));
        TypeInto(Edit(dlg, IDC_CAM_BASE_RADIUS), "40");
        TypeInto(Edit(dlg, IDC_CAM_ROLLER_RADIUS), "10");
        TypeInto(Edit(dlg, IDC_CAM_PIVOT_DISTANCE), "90");
        TypeInto(Edit(dlg, IDC_CAM_ARM_LENGTH), "70");
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(Model().Follower, OscillatingRoller);
    // No side button was clicked, so +1 is the side an arm gets when nothing else is chosen.
    EXPECT_EQ(Model().Arm.PivotSide, 1);
    EXPECT_EQ(app.doc->GetPathName(), cam);
    EXPECT_EQ(app.frame->GetWindowText(), "cam.txt* - Lobrix");
    // Opened again, the dialog shows the arm.
    bool oscillating = false, toward = false;
    std::string a;
    Run(ID_CAM_PARAMETERS, [&](QWidget* dlg) {
        oscillating = Button(dlg, IDC_CAM_OSCILLATING)->isChecked();
        toward = Button(dlg, IDC_CAM_SIDE_TOWARD)->isChecked();
        a = testsupport::TextOf(Edit(dlg, IDC_CAM_PIVOT_DISTANCE));
        // Cancel adds no step of its own, so the single undo below has to take back the whole of
        // the first OK.
        Click(Button(dlg, IDCANCEL));
    });
    EXPECT_TRUE(oscillating);
    EXPECT_TRUE(toward);
    EXPECT_EQ(a, "90");
    EXPECT_TRUE(app.frame->RouteCommand(ID_EDIT_UNDO));
    EXPECT_TRUE(StoredDesign::Of(Model()) == opened);
    // The star goes too: undoing back to the design as opened leaves the document unmodified.
    EXPECT_EQ(app.frame->GetWindowText(), "cam.txt - Lobrix");
}

} // namespace oscillating

} // namespace
