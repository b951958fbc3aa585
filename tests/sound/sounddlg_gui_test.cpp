// The sound settings dialog on real widgets: what it shows for the settings it gets, what
// OK and cancel hand back, refused entries, and stored values the dialog does not offer.
#include "sound/sounddlg.h"

#include "res/resource.h"
#include "support/modal.h"
#include "view/dialog_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;

// Drives the sound settings dialog through its widgets and checks both the return value and the
// SoundSettings it was given. Each test fills a SoundSettings, passes it to RunDialog with an
// action, and the action finds the controls by resource id, inspects or operates them, and ends by
// closing the dialog. RunDialog returns only after that, so the checks on the settings follow the
// call. OK gives true and writes into the same object; cancel and Escape give false and leave it
// as it was.
QAbstractButton* Button(QWidget* d, int id) {
    return DlgButton(d, IDD_SOUND, id);
}
QLineEdit* EditBox(QWidget* d, int id) {
    return DlgEdit(d, IDD_SOUND, id);
}
QComboBox* Rates(QWidget* d) {
    return DlgCombo(d, IDD_SOUND, IDC_RATE_COMBO);
}

// Runs the dialog on `s`, doing `action` once it shows.
bool RunDialog(SoundSettings& s, std::function<void(QWidget*)> action) {
    // Lives until the dialog has returned, since it is a local of the function that blocks there.
    ModalWatchdog watchdog;
    // Must be registered before RunSoundSettings: that call does not return until the dialog
    // closes, so nothing after it could operate the widgets.
    WhenModalShown(std::move(action));
    return RunSoundSettings(s);
}

// Collects message texts instead of showing boxes. The handler captures `this`, so the object has
// to stay at its address while the handler is installed. `shown` is declared before `seam` so that
// it is constructed first and destroyed last, and the handler never sees a dead vector.
struct Messages {
    std::vector<std::string> shown;
    platform::ScopedMessageBoxHandler seam{
        [this](const std::string& text, const std::string&) { shown.push_back(text); }};
};

// Compares exactly, without a tolerance. A field added to SoundSettings has to be added here too,
// or a change to it would go unnoticed.
bool Same(const SoundSettings& a, const SoundSettings& b) {
    return a.Sound == b.Sound && a.WaveCalc == b.WaveCalc && a.WaveBit == b.WaveBit &&
           a.WaveSample == b.WaveSample && a.WaveAmp == b.WaveAmp && a.WaveFreq == b.WaveFreq &&
           a.WaveRotSc == b.WaveRotSc && a.WaveAngSc == b.WaveAngSc;
}

TEST(SoundDlg, ShowsTheDefaults) {
    SoundSettings s;
    const bool ok = RunDialog(s, [](QWidget* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "音の設定");
        ASSERT_NE(Button(d, IDC_SOUND_ON), nullptr);
        EXPECT_FALSE(Button(d, IDC_SOUND_ON)->isChecked());
        EXPECT_FALSE(Button(d, IDC_SOUND_RECALC)->isChecked());
        EXPECT_TRUE(Button(d, IDC_SOUND_8BIT)->isChecked());
        EXPECT_FALSE(Button(d, IDC_SOUND_16BIT)->isChecked());
        EXPECT_EQ(TextOf(EditBox(d, IDC_SOUND_AMPLITUDE)), "50");
        EXPECT_EQ(TextOf(EditBox(d, IDC_SOUND_FREQUENCY)), "1000");
        EXPECT_EQ(TextOf(EditBox(d, IDC_SOUND_ROTATION_SCALE)), "300");
        EXPECT_EQ(TextOf(EditBox(d, IDC_SOUND_ANGLE_SCALE)), "40");
        QComboBox* rates = Rates(d);
        ASSERT_NE(rates, nullptr);
        const int expected[] = {8000, 11025, 16000, 22050, 32000, 44100};
        ASSERT_EQ(rates->count(), 6);
        for (int i = 0; i < 6; ++i) {
            // Position 0 means the entry begins with the number; the rest of the text is free
            // except that "Hz" must occur in it.
            EXPECT_EQ(rates->itemText(i).toStdString().find(std::to_string(expected[i])), 0u);
            EXPECT_NE(rates->itemText(i).indexOf("Hz"), -1);
        }
        EXPECT_EQ(rates->currentIndex(), 0);
        Click(Button(d, IDCANCEL));
    });
    EXPECT_FALSE(ok);
}

TEST(SoundDlg, OkHandsBackWhatWasChosen) {
    SoundSettings s;
    const bool ok = RunDialog(s, [](QWidget* d) {
        // The box starts unchecked with default settings, so a single click turns it on; from a
        // stored 1 the same click would turn it off.
        Click(Button(d, IDC_SOUND_ON));
        Click(Button(d, IDC_SOUND_RECALC));
        Click(Button(d, IDC_SOUND_16BIT));
        QComboBox* rates = Rates(d);
        ASSERT_NE(rates, nullptr);
        rates->setFocus();
        QTest::keyClick(rates, Qt::Key_End); // the last entry, 44100
        TypeInto(EditBox(d, IDC_SOUND_AMPLITUDE), "37.6");
        TypeInto(EditBox(d, IDC_SOUND_FREQUENCY), "440");
        TypeInto(EditBox(d, IDC_SOUND_ROTATION_SCALE), "-5");
        TypeInto(EditBox(d, IDC_SOUND_ANGLE_SCALE), "0");
        Click(Button(d, IDOK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.Sound, 1);
    EXPECT_EQ(s.WaveCalc, 1);
    EXPECT_EQ(s.WaveBit, 16);
    EXPECT_EQ(s.WaveSample, 44100);
    // Exact equality holds because parsing "37.6" must give the same double as the literal.
    EXPECT_EQ(s.WaveAmp, 37.6);
    EXPECT_EQ(s.WaveFreq, 440);
    EXPECT_EQ(s.WaveRotSc, -5); // no ranges: taken as entered
    EXPECT_EQ(s.WaveAngSc, 0);
}

TEST(SoundDlg, ShowsOtherSettingsAndReturnsThemUnchangedOnOk) {
    SoundSettings s;
    // These four values differ from the defaults, so a dialog that ignored its input would fail.
    // 22050 is the fourth rate offered, hence index 3 below.
    s.Sound = 1;
    s.WaveBit = 16;
    s.WaveSample = 22050;
    s.WaveAmp = 2.5;
    // Copied beforehand because RunDialog works on `s` by reference.
    const SoundSettings before = s;
    const bool ok = RunDialog(s, [](QWidget* d) {
        EXPECT_TRUE(Button(d, IDC_SOUND_ON)->isChecked());
        EXPECT_TRUE(Button(d, IDC_SOUND_16BIT)->isChecked());
        EXPECT_EQ(Rates(d)->currentIndex(), 3);
        EXPECT_EQ(TextOf(EditBox(d, IDC_SOUND_AMPLITUDE)), "2.5");
        Click(Button(d, IDOK));
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Same(s, before));
}

TEST(SoundDlg, CancelAndEscapeChangeNothing) {
    for (const bool escape : {false, true}) {
        SoundSettings s;
        const SoundSettings before = s;
        const bool ok = RunDialog(s, [escape](QWidget* d) {
            // Edits come first, so that leaving without OK has something to discard.
            Click(Button(d, IDC_SOUND_ON));
            Click(Button(d, IDC_SOUND_16BIT));
            TypeInto(EditBox(d, IDC_SOUND_FREQUENCY), "2000");
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                Click(Button(d, IDCANCEL));
        });
        EXPECT_FALSE(ok) << escape;
        EXPECT_TRUE(Same(s, before)) << escape;
    }
}

TEST(SoundDlg, LettersAreRefusedAndTheDialogStaysOpen) {
    // Declared outside the action and before the dialog runs, so the handler is in place when OK
    // is clicked and the list outlives the lambda that reads it.
    Messages messages;
    SoundSettings s;
    const SoundSettings before = s;
    const bool ok = RunDialog(s, [&messages](QWidget* d) {
        Click(Button(d, IDC_SOUND_ON));
        TypeInto(EditBox(d, IDC_SOUND_ROTATION_SCALE), "abc");
        Click(Button(d, IDOK));
        // The text has already been recorded when Click returns. Comparing with a one-element list
        // also rules out a second message.
        EXPECT_EQ(messages.shown, std::vector<std::string>{"数値を入力してください。"});
        EXPECT_TRUE(StillOpen(d));
        // The refused OK left the dialog running, so it takes a cancel to let RunDialog return.
        Click(Button(d, IDCANCEL));
    });
    EXPECT_FALSE(ok);
    // The sound box was validly checked before the refused OK, yet Sound is unchanged too: one bad
    // entry keeps the others from being stored.
    EXPECT_TRUE(Same(s, before));
}

TEST(SoundDlg, RateNotOfferedShows8000AndOkStoresIt) {
    SoundSettings s;
    // Not among the six rates, so the list falls back to index 0, and OK stores that entry's 8000
    // rather than keeping 12345.
    s.WaveSample = 12345;
    const bool ok = RunDialog(s, [](QWidget* d) {
        EXPECT_EQ(Rates(d)->currentIndex(), 0);
        Click(Button(d, IDOK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.WaveSample, 8000);
}

TEST(SoundDlg, WidthNotOfferedSelectsNoButtonAndOkStoresZero) {
    SoundSettings s;
    s.WaveBit = 12;
    bool ok = RunDialog(s, [](QWidget* d) {
        EXPECT_FALSE(Button(d, IDC_SOUND_8BIT)->isChecked());
        EXPECT_FALSE(Button(d, IDC_SOUND_16BIT)->isChecked());
        Click(Button(d, IDOK));
    });
    EXPECT_TRUE(ok);
    // With neither button checked there is no width to read, so the stored 12 becomes 0, not 8 or
    // 16.
    EXPECT_EQ(s.WaveBit, 0);
    // Choosing a button mends it.
    ok = RunDialog(s, [](QWidget* d) {
        // This second run starts from the 0 just stored, which matches neither button either.
        Click(Button(d, IDC_SOUND_8BIT));
        Click(Button(d, IDOK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.WaveBit, 8);
}

} // namespace
