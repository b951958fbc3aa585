// The follower-dynamics command and its dialog on the real program: off at first with the
// values greyed, values stored and checked on OK, refused entries, switching them off; the
// diagram's contact-force curve from both menus.
#include "app/app_fixture.h"
#include "app/mainfrm.h"
#include "figure/figwnd.h"
#include "model/dynamics.h"
#include "res/resource.h"
#include "support/modal.h"
#include "view/checkwnd.h"
#include "view/dialog_driver.h"
#include "view/dynamicsdlg.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testsupport::Click;
using testsupport::TypeInto;

namespace {

// Drives the dynamics command by handing the modal dialog an action that clicks the switch, types
// values and presses OK or Cancel, then reads what reached the model, the design check, the force
// curve or the collected messages. The fields start disabled, so the switch is clicked before
// anything is typed. Values are passed as plain lists matched to the fields by position. The two
// helpers here look controls up in the dialog for a translating follower; the arm's dialog has
// another resource id and needs its own lookup.
QLineEdit* Edit(QWidget* dlg, int id) {
    return testsupport::DlgEdit(dlg, IDD_DYNAMICS, id);
}
QAbstractButton* Button(QWidget* dlg, int id) {
    return testsupport::DlgButton(dlg, IDD_DYNAMICS, id);
}

// The order gives the value lists below their meaning: mass, spring, preload, damping, load.
// Reordering the ids would silently type each list into the wrong fields.
const int kValueIds[] = {IDC_DYNAMICS_MASS, IDC_DYNAMICS_SPRING, IDC_DYNAMICS_PRELOAD,
                         IDC_DYNAMICS_DAMPING, IDC_DYNAMICS_LOAD};

class Dynamics : public testsupport::FourRowCamTest {
  protected:
    // Tests read locals that the action captured by reference as soon as this returns, so the
    // action has to be finished and the dialog closed by then.
    void Run(std::function<void(QWidget*)> action) {
        app.RunDialog(ID_DYNAMICS_SETTINGS, std::move(action));
    }
    // Pairs values[i] with kValueIds[i]. A shorter list leaves the later fields untouched; a list
    // may hold at most five entries, the length of the id array.
    void Fill(QWidget* dlg, const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            TypeInto(Edit(dlg, kValueIds[i]), values[i]);
    }
};

TEST_F(Dynamics, SwitchedOnTheValuesReachTheDesignAndItsCheck) {
    bool off = false, greyed = false, editable = false;
    Run([&](QWidget* dlg) {
        // Read before the click, because the click changes both the switch and the enabled state
        // that these flags record.
        off = !Button(dlg, IDC_DYNAMICS_ON)->isChecked();
        greyed = !Edit(dlg, IDC_DYNAMICS_MASS)->isEnabled() &&
                 !Edit(dlg, IDC_DYNAMICS_LOAD)->isEnabled();
        Click(Button(dlg, IDC_DYNAMICS_ON));
        editable = Edit(dlg, IDC_DYNAMICS_MASS)->isEnabled() &&
                   Edit(dlg, IDC_DYNAMICS_DAMPING)->isEnabled();
        // Five different values, so two fields stored the wrong way round would show. The negative
        // load is accepted, unlike a negative mass, spring, preload or damping.
        Fill(dlg, {"0.75", "12.5", "80", "0.05", "-4"});
        Click(Button(dlg, IDOK));
    });
    EXPECT_TRUE(off);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(editable);
    // Stops the test here when nothing was stored, since the lines below dereference the optional.
    ASSERT_TRUE(Model().Dynamics);
    EXPECT_EQ(Model().Dynamics->Mass, 0.75);
    EXPECT_EQ(Model().Dynamics->Spring, 12.5);
    EXPECT_EQ(Model().Dynamics->Preload, 80);
    EXPECT_EQ(Model().Dynamics->Damping, 0.05);
    EXPECT_EQ(Model().Dynamics->Load, -4);
    EXPECT_TRUE(app.doc->DesignCheck.dynamics);
    EXPECT_TRUE(app.shown.empty());
    // Saved with the design, so a change of them is a change of the design.
    EXPECT_TRUE(app.doc->IsModified());

    // OK with nothing changed is no change.
    app.doc->SetModifiedFlag(false);
    // The flag was cleared just before, so a set flag afterwards could only come from this OK.
    Run([&](QWidget* dlg) { Click(Button(dlg, IDOK)); });
    EXPECT_FALSE(app.doc->IsModified());

    // Open again: the values are shown; switched off, the design loses them.
    std::string mass;
    Run([&](QWidget* dlg) {
        mass = testsupport::TextOf(Edit(dlg, IDC_DYNAMICS_MASS));
        EXPECT_TRUE(Button(dlg, IDC_DYNAMICS_ON)->isChecked());
        // The dialog opened with the switch on, so the same click that switched the dynamics on
        // earlier now switches them off.
        Click(Button(dlg, IDC_DYNAMICS_ON));
        Click(Button(dlg, IDOK));
    });
    EXPECT_EQ(mass, "0.75");
    EXPECT_FALSE(Model().Dynamics);
    EXPECT_FALSE(app.doc->DesignCheck.dynamics);
}

TEST_F(Dynamics, OutOfRangeEntriesKeepTheDialogOpen) {
    // Each row spoils one field and leaves the other four acceptable, so the refusal can be tied
    // to that field. Mass must be above 0, spring and preload not below 0, and damping at least 0
    // but less than 1; the load may be any sign but must be a number.
    const std::vector<std::vector<std::string>> bad = {
        {"0", "10", "50", "0", "0"},    {"-1", "10", "50", "0", "0"},
        {"abc", "10", "50", "0", "0"},  {"1", "-0.5", "50", "0", "0"},
        {"1", "10", "-2", "0", "0"},    {"1", "10", "50", "1", "0"},
        {"1", "10", "50", "-0.1", "0"}, {"1", "10", "50", "0", "heavy"},
    };
    for (const auto& values : bad) {
        SCOPED_TRACE(values[0] + " " + values[1] + " " + values[2] + " " + values[3] + " " +
                     values[4]);
        // The messages pile up over the cases, so each case counts from the size it found.
        const std::size_t before = app.shown.size();
        bool open = false;
        Run([&](QWidget* dlg) {
            Click(Button(dlg, IDC_DYNAMICS_ON));
            Fill(dlg, values);
            Click(Button(dlg, IDOK));
            // Has to be asked before Cancel, which closes the dialog and lets the command return.
            open = testsupport::StillOpen(dlg);
            Click(Button(dlg, IDCANCEL));
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(app.shown.size(), before + 1) << "one message says what is wrong";
        EXPECT_FALSE(Model().Dynamics);
    }
}

// The curve's rows are the contact force at each row's angle: on the dwell at 10 mm,
// k y + F0 + F_ext = 2 * 10 + 5 + 1 = 26 N whatever the speed.
TEST_F(Dynamics, ContactForceCurveFromBothMenus) {
    CFigWnd* fig = app.frame->GetFigWnd();
    ASSERT_NE(fig, nullptr);
    EXPECT_FALSE(fig->IsCurveShown(CFigWnd::ContactForce));
    app.frame->RouteCommand(ID_FIGURE_CONTACT_FORCE);
    EXPECT_TRUE(fig->IsCurveShown(CFigWnd::ContactForce));
    // The curve can be switched on without dynamics: the toggle is remembered, the series stays
    // empty and the peak line says why.
    EXPECT_TRUE(fig->GetSeries(CFigWnd::ContactForce).empty());
    EXPECT_EQ(fig->PeakLines().back(), "Fc なし (動力学設定なし)");

    Run([&](QWidget* dlg) {
        Click(Button(dlg, IDC_DYNAMICS_ON));
        Fill(dlg, {"0.5", "2", "5", "0", "1"});
        Click(Button(dlg, IDOK));
    });
    const std::vector<ProfilePoint>& rows = Model().Profile.ProfileTable;
    const std::vector<double>& force = fig->GetSeries(CFigWnd::ContactForce);
    // Forces and table rows are matched by index below, so unequal lengths must stop the test
    // before the loop.
    ASSERT_EQ(force.size(), rows.size());
    int dwellRows = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The strict bounds leave out the rows at exactly 90 and 180 degrees, where the dwell
        // meets its neighbouring segments.
        if (rows[r].Theta > 90 && rows[r].Theta < 180) {
            EXPECT_DOUBLE_EQ(force[r], 26.0) << rows[r].Theta;
            ++dwellRows;
        }
    }
    // Without this count, a table with no rows inside the dwell would pass with nothing compared.
    EXPECT_GT(dwellRows, 10);
    EXPECT_EQ(fig->PeakLines().back().rfind("Fc ", 0), 0u);
    EXPECT_NE(fig->PeakLines().back().find(" N、最小 "), std::string::npos);

    // Switched on through the main frame above and off through the diagram window here, so both
    // routes act on one state.
    fig->RouteCommand(ID_FIGURE_CONTACT_FORCE);
    EXPECT_FALSE(fig->IsCurveShown(CFigWnd::ContactForce));
}

// A new speed in the display settings redraws the force curve for it: on the rise the
// inertia term grows with the square of the speed.
TEST_F(Dynamics, ContactForceCurveFollowsTheSpeed) {
    CFigWnd* fig = app.frame->GetFigWnd();
    ASSERT_NE(fig, nullptr);
    Run([&](QWidget* dlg) {
        Click(Button(dlg, IDC_DYNAMICS_ON));
        Fill(dlg, {"0.5", "2", "5", "0", "1"});
        Click(Button(dlg, IDOK));
    });
    ASSERT_TRUE(Model().Dynamics);
    const std::vector<ProfilePoint>& rows = Model().Profile.ProfileTable;
    std::size_t rise = 0;
    // Finds the first row at 10 degrees or more, which lies on the rise. The assertion after it
    // covers a table that ends sooner.
    while (rise < rows.size() && rows[rise].Theta < 10)
        ++rise;
    ASSERT_LT(rise, rows.size());
    // Copied as a number, because the series behind the returned reference is refilled when the
    // speed changes.
    const double before = fig->GetSeries(CFigWnd::ContactForce).at(rise);
    app.RunDialog(ID_DISPLAY_SETTINGS, [](QWidget* dlg) {
        TypeInto(testsupport::DlgEdit(dlg, IDD_DISPLAY, IDC_DISPLAY_RPM), "100");
        Click(testsupport::DlgButton(dlg, IDD_DISPLAY, IDOK));
    });
    // The dialog takes revolutions per minute while the model keeps degrees per second: 100 * 360
    // / 60 = 600.
    ASSERT_DOUBLE_EQ(Model().Speed, 600.0);
    const double after = fig->GetSeries(CFigWnd::ContactForce).at(rise);
    EXPECT_NE(after, before);
    EXPECT_DOUBLE_EQ(after, ContactForce(*Model().Dynamics, Model().MotionAt(rows[rise].Theta),
                                         AngularSpeed(600.0)));
}

// Both the beginning of the text and the flag must match. A line with the right beginning but the
// other flag does not count, so a false result rules out only that combination.
bool HasLine(const std::vector<CheckLine>& lines, const std::string& start, bool problem) {
    for (const CheckLine& l : lines)
        if (l.text.rfind(start, 0) == 0 && l.problem == problem) return true;
    return false;
}

// The check window's lines: with a weak preload the jump and the jump speed in red; a
// damaged block named in red, with no dynamics lines.
TEST_F(Dynamics, DesignCheckLinesShowTheJumpOrADamagedBlock) {
    Run([&](QWidget* dlg) {
        Click(Button(dlg, IDC_DYNAMICS_ON));
        // Mass 5 with no spring leaves only the 0.01 preload to hold the follower on the cam, so
        // its inertia lifts it off. The zero spring rate also gives the natural frequency of 0.00
        // Hz expected below.
        Fill(dlg, {"5", "0", "0.01", "0", "0"});
        Click(Button(dlg, IDOK));
    });
    std::vector<CheckLine> lines = CheckSummary(app.doc->DesignCheck, Model());
    EXPECT_TRUE(HasLine(lines, "跳躍 (接触力 ≦ 0) ", true));
    EXPECT_TRUE(HasLine(lines, "跳躍回転数 ", true));
    EXPECT_TRUE(HasLine(lines, "最小接触力 ", true));
    EXPECT_TRUE(HasLine(lines, "固有振動数 0.00 Hz", false));
    EXPECT_NE(CheckStatusText(app.doc->DesignCheck).find("跳躍 "), std::string::npos);

    Model().Dynamics.reset();
    Model().DynamicsDamaged = true;
    // The two fields were set directly in the model, so the stored check still describes the old
    // dynamics until it is worked out again.
    app.doc->UpdateDesignCheck();
    lines = CheckSummary(app.doc->DesignCheck, Model());
    EXPECT_TRUE(HasLine(lines, "ファイルの [Dynamics] が壊れています", true));
    EXPECT_FALSE(HasLine(lines, "固有振動数", false));
}

// An oscillating design: the arm's fields (J about the pivot, torques), its inertia stored in
// place of a mass and refused at 0 kg m^2 naming its unit.
TEST_F(Dynamics, AnArmShowsItsOwnFields) {
    Model().Rg = 40;
    Model().Rr = 10;
    Model().Follower = FollowerKind::OscillatingRoller;
    Model().Arm = {90.0, 70.0, 0.0, 1};
    app.doc->Recalculate(false);
    // The Edit helper above is tied to IDD_DYNAMICS, while an oscillating follower brings up
    // IDD_DYNAMICS_ARM.
    const auto edit = [](QWidget* dlg, int id) {
        return testsupport::DlgEdit(dlg, IDD_DYNAMICS_ARM, id);
    };
    std::string caption;
    std::vector<std::string> refused;
    Run([&](QWidget* dlg) {
        caption = dlg->windowTitle().toStdString();
        EXPECT_EQ(dlg->findChildren<QLineEdit*>().size(), 5u);
        testsupport::Click(testsupport::DlgButton(dlg, IDD_DYNAMICS_ARM, IDC_DYNAMICS_ON));
        TypeInto(edit(dlg, IDC_DYNAMICS_INERTIA), "0");
        // Cleared just before OK and copied just after it, so `refused` holds the messages of this
        // one attempt.
        app.shown.clear();
        Click(testsupport::DlgButton(dlg, IDD_DYNAMICS_ARM, IDOK));
        refused = app.shown;
        // The refusal left the same dialog open with its switch on, so the zero is overwritten and
        // OK pressed again.
        for (auto [id, text] : {std::pair{IDC_DYNAMICS_INERTIA, "0.02"},
                                {IDC_DYNAMICS_SPRING, "4.5"},
                                {IDC_DYNAMICS_PRELOAD, "1.5"},
                                {IDC_DYNAMICS_DAMPING, "0.1"},
                                {IDC_DYNAMICS_LOAD, "0.25"}})
            TypeInto(edit(dlg, id), text);
        Click(testsupport::DlgButton(dlg, IDD_DYNAMICS_ARM, IDOK));
    });
    EXPECT_EQ(caption, "揺動従節の動力学");
    EXPECT_EQ(refused, std::vector<std::string>{
                           "慣性モーメントは 0 kg·m² より大きい値を入力してください。"});
    ASSERT_TRUE(Model().Dynamics);
    EXPECT_EQ(Model().Dynamics->Inertia, 0.02);
    // The inertia has a field of its own, and the mass stays 0 although the other dialog would
    // refuse that value.
    EXPECT_EQ(Model().Dynamics->Mass, 0.0);
    EXPECT_EQ(Model().Dynamics->Spring, 4.5);
    EXPECT_EQ(Model().Dynamics->Preload, 1.5);
    EXPECT_EQ(Model().Dynamics->Damping, 0.1);
    EXPECT_EQ(Model().Dynamics->Load, 0.25);
}

} // namespace
