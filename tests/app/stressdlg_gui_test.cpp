// The contact-stress command and its dialog on the real program: off at first with the values
// greyed, the inputs stored on OK and undone as one step, a user's material refused until it
// reads, and the design check's stress lines once the dynamics give the contact force.
#include "app/app_fixture.h"
#include "app/mainfrm.h"
#include "res/resource.h"
#include "support/modal.h"
#include "view/checkwnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// These tests open the stress dialog through its menu command, find its widgets by object name and
// work them as a user would, then read the outcome from the model and from the document's design
// check. The small helpers do the finding, choosing and typing; the fixture's Run opens the dialog
// and Summary gives the check as text. Where a test sets model fields directly, it calls
// Recalculate before opening the dialog, so that the check is built from them.
template <class W> W* Find(QWidget* dlg, const char* name) {
    W* w = dlg->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Ok(QWidget* dlg) {
    Find<QDialogButtonBox>(dlg, "buttons")->button(QDialogButtonBox::Ok)->click();
}
void Cancel(QWidget* dlg) {
    Find<QDialogButtonBox>(dlg, "buttons")->button(QDialogButtonBox::Cancel)->click();
}

// Picks the entry by its stored key, not its visible text, so the choice does not depend on
// wording. The empty key is the user's own material, whose numbers are typed in.
void Choose(QWidget* dlg, const char* combo, const char* key) {
    auto* c = Find<QComboBox>(dlg, combo);
    c->setCurrentIndex(c->findData(QString(key)));
}

// Typed key by key after clearing, so the text passes through the entry's normal input handling,
// unlike with setText.
void Type(QWidget* dlg, const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(dlg, name);
    e->clear();
    QTest::keyClicks(e, text);
}

class Stress : public testsupport::FourRowCamTest {
  protected:
    void Run(std::function<void(QWidget*)> action) {
        app.RunDialog(ID_STRESS_SETTINGS, std::move(action));
    }
    // One check line per text line, so a search for a phrase matches within a single line of the
    // check.
    std::string Summary() {
        std::string text;
        for (const CheckLine& l : CheckSummary(app.doc->DesignCheck, Model()))
            text += l.text + "\n";
        return text;
    }
};

TEST_F(Stress, SwitchedOnTheInputsReachTheDesignAndAreUndone) {
    Model().Rr = 10; // a roller: a knife edge has no stress to compute
    app.doc->Recalculate(false);
    bool greyed = false, numbersGreyed = false, userEditable = false;
    Run([&](QWidget* dlg) {
        auto* on = Find<QCheckBox>(dlg, "stressOn");
        // Read before the switch is clicked, since clicking it enables these entries.
        greyed = !on->isChecked() && !Find<QDoubleSpinBox>(dlg, "faceWidth")->isEnabled() &&
                 !Find<QComboBox>(dlg, "camMaterial")->isEnabled();
        on->click();
        Find<QDoubleSpinBox>(dlg, "faceWidth")->setValue(12.5);
        Find<QDoubleSpinBox>(dlg, "crownRadius")->setValue(0);
        Choose(dlg, "camMaterial", "ductile-iron");
        // A listed material brings its own numbers, so its entry stays greyed; the empty key
        // chosen next for the roller opens that entry for typing.
        numbersGreyed = !Find<QLineEdit>(dlg, "camMaterialValues")->isEnabled();
        Choose(dlg, "rollerMaterial", "");
        userEditable = Find<QLineEdit>(dlg, "rollerMaterialValues")->isEnabled();
        Type(dlg, "rollerMaterialValues", "210, 0.28, 900");
        Ok(dlg);
    });
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(numbersGreyed);
    EXPECT_TRUE(userEditable);
    ASSERT_TRUE(Model().Stress.Inputs);
    // Field order is face width, cam material, roller material, crown radius. The roller's numbers
    // were typed as "210, 0.28, 900" and are stored without the spaces.
    EXPECT_EQ(*Model().Stress.Inputs, (StressInputs{12.5, "ductile-iron", "210,0.28,900", 0}));
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_TRUE(app.shown.empty());
    // No dynamics: the check says the contact force is needed.
    ASSERT_TRUE(app.doc->DesignCheck.stress);
    EXPECT_EQ(app.doc->DesignCheck.stress->status, StressStatus::NoDynamics);
    EXPECT_NE(Summary().find("接触応力: 接触力が必要です"), std::string::npos) << Summary();

    // Shown again as stored; Cancel changes nothing.
    QString shown;
    // The second opening must show the stored form of the numbers, and cancelling it must add no
    // undo step, or the single undo below would not clear the inputs.
    Run([&](QWidget* dlg) {
        EXPECT_TRUE(Find<QCheckBox>(dlg, "stressOn")->isChecked());
        EXPECT_EQ(Find<QComboBox>(dlg, "camMaterial")->currentData().toString(), "ductile-iron");
        shown = Find<QLineEdit>(dlg, "rollerMaterialValues")->text();
        Cancel(dlg);
    });
    EXPECT_EQ(shown, "210,0.28,900");

    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(Model().Stress.Inputs);
    // The check's stress part goes with the inputs, so undo has to recompute the check as well as
    // restore the design.
    EXPECT_FALSE(app.doc->DesignCheck.stress);
    app.frame->RouteCommand(ID_EDIT_REDO);
    ASSERT_TRUE(Model().Stress.Inputs);
    EXPECT_EQ(Model().Stress.Inputs->FaceWidth, 12.5);
}

TEST_F(Stress, AUsersMaterialIsRefusedUntilItReads) {
    // Nothing, too few numbers, a second number of 0.5, a first number of 0, and letters.
    // "210,0.5,900" differs from the values accepted above in its second number alone, so that
    // number's range is what refuses it.
    for (const char* bad : {"", "210", "210,0.5,900", "0,0.3,900", "a,b,c"}) {
        SCOPED_TRACE(bad);
        // Messages pile up in app.shown over the whole loop, so each round counts from here.
        const std::size_t before = app.shown.size();
        bool open = false;
        Run([&](QWidget* dlg) {
            Find<QCheckBox>(dlg, "stressOn")->click();
            Choose(dlg, "camMaterial", "");
            Type(dlg, "camMaterialValues", bad);
            Ok(dlg);
            // Taken between OK and Cancel: a refused OK must leave the dialog open, and Cancel
            // then closes it for the next round.
            open = dlg->isVisible();
            Cancel(dlg);
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(app.shown.size(), before + 1) << "one message says what is wrong";
        EXPECT_FALSE(Model().Stress.Inputs);
    }
}

TEST_F(Stress, WithDynamicsTheCheckShowsTheStress) {
    // Set straight into the model, so Recalculate has to follow before the contact force exists
    // for the check.
    Model().Dynamics = FollowerDynamics{0.5, 2, 50, 0, 0};
    Model().Rr = 10;
    app.doc->Recalculate(false);
    // Just the switch is touched, so OK stores the values the dialog starts with; the last phrase
    // looked for below names them, 面幅 10 mm among them.
    Run([&](QWidget* dlg) {
        Find<QCheckBox>(dlg, "stressOn")->click();
        Ok(dlg);
    });
    ASSERT_TRUE(app.doc->DesignCheck.stress);
    EXPECT_EQ(app.doc->DesignCheck.stress->status, StressStatus::Computed);
    const std::string text = Summary();
    // The phrases stop where a computed number would begin, so the test fixes the wording and the
    // inputs but not the stress itself.
    for (const char* part : {"接触応力 (点接触) 最大 ", " MPa (", "許容応力を超える範囲なし",
                             "接触部の半幅 最大 ", "カム 炭素鋼、従動節 ずぶ焼入れ鋼、面幅 10 mm"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

} // namespace
