// The view's use of the document's sound engine without an audio device: the tone is
// rendered after an open and after the dialogs that change it, the sound command stops
// the animation, and a save under a .wav name writes the tone.
#include "app/app_fixture.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

using testsupport::Click;
using testsupport::RunningApp;

namespace {

// Checks when the tone is rendered and how long it is, without playing it. The tests open an
// example file, work the display or sound dialog, and read the engine's buffers. Rendering depends
// on the document's sound switch, which must be on before an open or set by a dialog that ends
// with OK. Lengths are in bytes per revolution: seconds per turn times sample rate times bytes per
// sample. Tests that leave the switch on put it back to off at the end.
const std::string kExample = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";

class ViewWave : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test reaches for a document
    // that isn't there.
    void SetUp() override { ASSERT_TRUE(app.Ok()); }

    CLobrix& Model() { return app.doc->Lobrix; }
    CLobrixView& View() { return *app.view; }
    CLobrixDoc& Doc() { return *app.doc; }

    void Run(int id, std::function<void(QWidget*)> action) { app.RunDialog(id, std::move(action)); }

    RunningApp app;
};

// One revolution at 10 rpm (6 s) of 8000 samples per second, 8 bits: 48 000 bytes.
TEST_F(ViewWave, OpeningAFileRendersTheToneWhenSoundIsOn) {
    Doc().Tone.Sound = 1;
    ASSERT_NE(app.app->OpenDocumentFile(kExample), nullptr);
    // The expected length rests on this speed: 360 / 60 gives 6 s per revolution.
    ASSERT_DOUBLE_EQ(Model().Speed, 60.0);
    EXPECT_TRUE(Doc().Engine.HasBuffers());
    EXPECT_EQ(Doc().Engine.Length(), 48000);
    Doc().Tone.Sound = 0;
}

TEST_F(ViewWave, WithSoundOffNothingIsRendered) {
    ASSERT_NE(app.app->OpenDocumentFile(kExample), nullptr);
    EXPECT_FALSE(Doc().Engine.HasBuffers());
}

TEST_F(ViewWave, TheDisplayDialogRendersForTheNewSpeed) {
    ASSERT_NE(app.app->OpenDocumentFile(kExample), nullptr);
    // The file was opened with the sound off, so nothing is rendered until OK.
    Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
        testsupport::TypeInto(testsupport::DlgEdit(dlg, IDD_DISPLAY, IDC_DISPLAY_RPM), "20");
        Click(testsupport::DlgButton(dlg, IDD_DISPLAY, IDC_DISPLAY_SOUND));
        Click(testsupport::DlgButton(dlg, IDD_DISPLAY, IDOK));
    });
    EXPECT_EQ(Doc().Tone.Sound, 1);
    EXPECT_EQ(Doc().Engine.Length(), 24000); // 3 s per revolution
    Doc().Tone.Sound = 0;
}

TEST_F(ViewWave, TheSoundCommandStopsWhateverTheOutcomeAndRendersOnOk) {
    ASSERT_NE(app.app->OpenDocumentFile(kExample), nullptr);
    View().Start();
    ASSERT_TRUE(View().IsRunning());
    bool stopped = false;
    Run(ID_SOUND_SETTINGS, [&](QWidget* dlg) {
        // Read before any click, so the command itself must have stopped the animation.
        stopped = !View().IsRunning();
        Click(testsupport::DlgButton(dlg, IDD_SOUND, IDC_SOUND_ON));
        Click(testsupport::DlgButton(dlg, IDD_SOUND, IDCANCEL));
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(View().IsRunning());
    EXPECT_EQ(Doc().Tone.Sound, 0);
    EXPECT_FALSE(Doc().Engine.HasBuffers());

    // Works off pending paints, so that the one checked at the end comes from the second dialog.
    app.Settle();
    Run(ID_SOUND_SETTINGS, [&](QWidget* dlg) {
        Click(testsupport::DlgButton(dlg, IDD_SOUND, IDC_SOUND_ON));
        Click(testsupport::DlgButton(dlg, IDD_SOUND, IDC_SOUND_16BIT)); // 16 bit
        Click(testsupport::DlgButton(dlg, IDD_SOUND, IDOK));
    });
    EXPECT_EQ(Doc().Tone.Sound, 1);
    EXPECT_EQ(Doc().Tone.WaveBit, 16);
    // 6 s of 8000 samples at 2 bytes each.
    EXPECT_EQ(Doc().Engine.Length(), 96000);
    EXPECT_TRUE(View().IsPaintPending());
    Doc().Tone.Sound = 0;
}

TEST_F(ViewWave, SavingUnderAWavNameWritesTheTone) {
    ASSERT_NE(app.app->OpenDocumentFile(kExample), nullptr);
    const std::string path = app.dir / "tone.wav";
    ASSERT_TRUE(app.doc->DoSave(path));
    // With an error code, file_size returns the largest value for a missing file instead of
    // throwing, so the comparison simply fails.
    std::error_code ec;
    // The 48000 bytes of one revolution and a WAV header of 44.
    EXPECT_EQ(std::filesystem::file_size(path, ec), 48044u);
    EXPECT_EQ(Doc().Tone.Sound, 0) << "the export leaves the switch as it was";
    EXPECT_TRUE(app.shown.empty());
}

} // namespace
