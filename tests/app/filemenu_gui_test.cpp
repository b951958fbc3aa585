// The file menu on the real program: unsaved changes asked about before open, drop and
// exit (with each answer), what counts as a change, Save, the recent files in the menu,
// the shortcuts, and the Japanese three-button question itself.
#include "app/app_fixture.h"

#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using testsupport::RunningApp;

namespace {

// Runs the file menu's commands in a live program against a private copy of an example design,
// with handlers standing in for the save question and the file choosers. A test typically changes
// the design, installs the answer it wants, sends a command, and compares the caption, the
// modified flag, the bytes on disk and the questions recorded. The handlers are global, so they
// are taken out again before the objects they refer to go away. Tests that end the program clear
// the harness's frame, view and document pointers.
std::string Example(const char* name) {
    return std::string(LOBRIX_SOURCE_DIR) + "/examples/" + name;
}

// Opens the copied design before each test, so every test starts unmodified, with the caption
// "cam.txt - Lobrix" and that file in the recent list.
class FileMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        // Our own copy, so a save never touches the examples.
        ASSERT_TRUE(
            testsupport::WriteFile(cam, testsupport::ReadFile(Example("cycloid-roller.txt"))));
        ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
    }
    // The handler captures this fixture by pointer, and left in place it would outlive it and be
    // called in a later test.
    void TearDown() override { platform::SetSaveChangesHandler({}); }

    // Gives an empty string once the main window is gone, so it can be called after an exit.
    std::string Caption() {
        return app.app->GetMainWnd() ? app.app->GetMainWnd()->GetWindowText() : "";
    }
    // A change as 変位曲線設定 makes it.
    void Change() {
        // The lift of 33.0 is what the tests look for in a saved file, where the first row then
        // reads "120.000000 33.000000 3".
        app.doc->Lobrix.LiftTable[0].Lift = 33.0;
        app.doc->Recalculate(false);
        app.doc->SetModifiedFlag(true);
    }
    // Answers the save question with `choice` and records the titles asked about.
    void Answer(platform::SaveChoice choice) {
        // The choice is captured by value since the handler outlives this call. Titles are
        // appended to `asked`, so a test that asks more than once sees them all unless it clears
        // the list.
        platform::SetSaveChangesHandler([this, choice](const std::string& title) {
            asked.push_back(title);
            return choice;
        });
    }
    // The file menu as the user opens it: entries after its update.
    std::vector<std::string> FileMenuTexts() {
        QMenu* file = app.frame->GetPopup(0);
        // The recent files are put in by this update, not when they are opened, so the actions
        // must not be read before it.
        app.frame->UpdateMenu(file);
        std::vector<std::string> texts;
        for (QAction* a : file->actions())
            texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return texts;
    }
    // Counts from 0 with separators included: the eight commands take 0 to 7, the separator 8, and
    // the recent files start at 9, so 10 is "&2". It does not refresh the menu; call FileMenuTexts
    // first when the list may have changed.
    QAction* FileMenuAction(int index) { return app.frame->GetPopup(0)->actions()[index]; }

    // Must stay above `cam`, whose initialiser reads app.dir; members are initialised in the order
    // they are declared.
    RunningApp app;
    std::string cam = app.dir / "cam.txt";
    testsupport::ModalWatchdog watchdog{60000}; // a box nobody answers fails the test
    std::vector<std::string> asked;
};

// ---- the question before open, drop and exit ---------------------------------------

struct AskCase {
    const char* name;
    platform::SaveChoice answer;
    // Whether the action that raised the question is carried out: the other file opened, or the
    // program closed.
    bool goesOn;
    // Whether the design's file on disk differs afterwards.
    bool saved;
};
const AskCase kAnswers[] = {
    {"Yes", platform::SaveChoice::Save, true, true},
    {"No", platform::SaveChoice::Discard, true, false},
    {"Cancel", platform::SaveChoice::Cancel, false, false},
};

TEST_F(FileMenu, OpenAndDropAskFirstAndFollowTheAnswer) {
    const std::string other = Example("flat-faced-harmonic.txt");
    const std::string original = testsupport::ReadFile(cam);
    for (const AskCase& c : kAnswers) {
        for (bool drop : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (drop ? " drop" : " open"));
            Answer(platform::SaveChoice::Discard); // back to the file as it was
            // A cancelled pass leaves a modified design open, so this reopening asks too, and the
            // Discard answer lets it through.
            ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
            ASSERT_TRUE(testsupport::WriteFile(cam, original));
            // The opening before this one read what the last pass left on disk, a lift of 33.0
            // after a Yes. Only now is the restored file loaded.
            ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
            Change();
            // Drops the titles recorded while resetting, so the check below sees just the question
            // of this action.
            asked.clear();
            Answer(c.answer);
            if (drop) {
                app.frame->OnDropFiles({other});
            } else {
                // Returns the path in place of a real file dialog, for the length of this block. A
                // drop brings its path along and needs no chooser.
                platform::ScopedOpenFileHandler chooser([&](const platform::FileDialogRequest&) {
                    return std::optional<std::string>(other);
                });
                app.frame->RouteCommand(ID_FILE_OPEN);
            }
            // Asked exactly once, and by the file's name without its folder.
            EXPECT_EQ(asked, std::vector<std::string>{"cam.txt"});
            EXPECT_EQ(Caption(),
                      c.goesOn ? "flat-faced-harmonic.txt - Lobrix" : "cam.txt* - Lobrix");
            EXPECT_EQ(app.doc->IsModified(), !c.goesOn);
            const std::string bytes = testsupport::ReadFile(cam);
            EXPECT_EQ(bytes != original, c.saved);
            if (c.saved) {
                // The edited lift reached the file itself, written with six decimals and a CRLF
                // line end.
                EXPECT_NE(bytes.find("\n120.000000 33.000000 3\r\n"), std::string::npos);
            }
            platform::SetSaveChangesHandler({});
        }
    }
}

TEST(FileMenuExit, TheCloseBoxAsksFirstAndFollowsTheAnswer) {
    for (const AskCase& c : kAnswers) {
        SCOPED_TRACE(c.name);
        // A new program for every answer, because two of the three end it. This is why the test
        // does not use the fixture.
        RunningApp app;
        ASSERT_TRUE(app.Ok());
        testsupport::ModalWatchdog watchdog;
        const std::string cam = app.dir / "cam.txt";
        const std::string original = testsupport::ReadFile(Example("cycloid-roller.txt"));
        ASSERT_TRUE(testsupport::WriteFile(cam, original));
        ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
        app.doc->Lobrix.LiftTable[0].Lift = 33.0;
        // The flag alone raises the question; the table was edited without a recalculation, and
        // Save still writes the new lift.
        app.doc->SetModifiedFlag(true);
        std::vector<std::string> asked;
        platform::SetSaveChangesHandler([&](const std::string& title) {
            asked.push_back(title);
            return c.answer;
        });
        app.frame->GetWidget()->close();
        // The handler refers to locals of this loop pass, so it is removed before they go out of
        // scope.
        platform::SetSaveChangesHandler({});
        EXPECT_EQ(asked, std::vector<std::string>{"cam.txt"});
        EXPECT_EQ(app.app->GetMainWnd() == nullptr, c.goesOn);
        EXPECT_EQ(testsupport::ReadFile(cam) != original, c.saved);
        // The frame, view and document went with the main window, so the pointers to them are
        // cleared instead of being left dangling.
        if (c.goesOn) {
            app.frame = nullptr;
            app.view = nullptr;
            app.doc = nullptr;
        } else {
            EXPECT_TRUE(app.doc->IsModified());
            EXPECT_EQ(app.doc->Lobrix.LiftTable[0].Lift, 33.0);
        }
    }
}

TEST_F(FileMenu, AFailedOrCancelledSaveStopsTheAction) {
    app.doc->Recalculate(true); // untitled: Save goes through Save As
    Change();
    Answer(platform::SaveChoice::Save);
    {
        platform::ScopedSaveFileHandler cancel(
            [](const platform::FileDialogRequest&) { return std::optional<std::string>(); });
        // True only says that the command was handled, not that the program ended; the main window
        // still being there shows that the exit was stopped.
        EXPECT_TRUE(app.frame->RouteCommand(ID_APP_EXIT));
    }
    ASSERT_NE(app.app->GetMainWnd(), nullptr);
    EXPECT_TRUE(app.doc->IsModified());
    // Saving under a tone name writes the tone but not the design: still not saved.
    {
        platform::ScopedSaveFileHandler wav([&](const platform::FileDialogRequest&) {
            return std::optional<std::string>(app.dir / "tone.wav");
        });
        EXPECT_TRUE(app.frame->RouteCommand(ID_APP_EXIT));
    }
    ASSERT_NE(app.app->GetMainWnd(), nullptr);
    EXPECT_TRUE(testsupport::FileExists(app.dir / "tone.wav"));
    EXPECT_EQ(Caption(), "無題* - Lobrix");
    // One question for each attempt: the first failure neither remembers the answer nor skips the
    // question next time.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(FileMenu, TurningTheCamAndOkAloneAreNoChangesButEditsAre) {
    EXPECT_FALSE(app.doc->IsModified());
    // Turning the cam is no change.
    app.frame->RouteCommand(ID_FRAME_FORWARD);
    // One step forward and one back, so the display angle has moved both ways before the flag is
    // looked at.
    app.frame->RouteCommand(ID_FRAME_BACK);
    EXPECT_FALSE(app.doc->IsModified());
    // The table editor's OK without an edit is none either; with one it is.
    app.RunDialog(ID_LIFT_CURVE, [](QWidget* dlg) {
        testsupport::Click(testsupport::DlgButton(dlg, IDD_LIFTCURVE, IDOK));
    });
    EXPECT_FALSE(app.doc->IsModified());
    app.RunDialog(ID_LIFT_CURVE, [](QWidget* dlg) {
        testsupport::TypeInto(testsupport::DlgEdit(dlg, IDD_LIFTCURVE, IDC_LIFT_STEP), "1");
        testsupport::Click(testsupport::DlgButton(dlg, IDD_LIFTCURVE, IDOK));
    });
    EXPECT_TRUE(app.doc->IsModified());
    // Saving clears it; a new cam keeps the table and is a change.
    EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(app.doc->IsModified());
    app.RunDialog(ID_CAM_NEW, [](QWidget* dlg) {
        // OK alone counts as a change here, unlike in the table editor, because a new design
        // without a file name takes the place of the saved one.
        testsupport::Click(testsupport::DlgButton(dlg, IDD_CAMPARAM, IDOK));
    });
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_EQ(Caption(), "無題* - Lobrix");
}

// ---- the question itself --------------------------------------------------------------

TEST_F(FileMenu, TheQuestionIsAJapaneseThreeButtonBox) {
    struct Case {
        const char* button;
        bool goesOn;
    } cases[] = {{"キャンセル", false}, {"いいえ(&N)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set again for each pass, since SaveModified has nothing to ask about an unmodified
        // design.
        app.doc->SetModifiedFlag(true);
        std::string text, caption, defaultButton;
        std::vector<std::string> buttons;
        testsupport::ModalWatchdog watchdog;
        // Registered before SaveModified is called, because that call blocks in the box until this
        // callback presses a button.
        testsupport::WhenModalShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            text = box->text().toStdString();
            caption = box->windowTitle().toStdString();
            for (QAbstractButton* b : box->buttons())
                buttons.push_back(b->text().toStdString());
            if (box->defaultButton() != nullptr)
                defaultButton = box->defaultButton()->text().toStdString();
            // Clicking comes last: it closes the box, and the texts must have been read by then.
            for (QAbstractButton* b : box->buttons())
                if (b->text().toStdString() == c.button) testsupport::Click(b);
        });
        EXPECT_EQ(app.doc->SaveModified(), c.goesOn);
        EXPECT_EQ(text, "cam.txt への変更を保存しますか?");
        EXPECT_EQ(caption, "Lobrix");
        // The order of the buttons in the box depends on the platform's style, so both lists are
        // sorted and only the set of texts is compared.
        std::sort(buttons.begin(), buttons.end());
        std::vector<std::string> expected = {"はい(&Y)", "いいえ(&N)", "キャンセル"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultButton, "はい(&Y)");
    }
}

// ---- Save ----------------------------------------------------------------------------

TEST_F(FileMenu, CtrlSSavesToTheDesignsOwnFile) {
    Change();
    int dialogs = 0;
    // Counts the times a file name is asked for and cancels each, so a Save that wrongly went
    // through Save As would show in the count and leave the file unwritten.
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        ++dialogs;
        return std::optional<std::string>();
    });
    QWidget* top = app.frame->GetWidget();
    top->activateWindow();
    // Shortcuts act only in the active window, so the key is held back until the window has become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 0);
    EXPECT_NE(testsupport::ReadFile(cam).find("\n120.000000 33.000000 3\r\n"), std::string::npos);
    EXPECT_FALSE(app.doc->IsModified());
    EXPECT_EQ(Caption(), "cam.txt - Lobrix");
    // The tool bar's save button stays Save As.
    EXPECT_EQ(CMainFrame::ToolBarButtons()[2], ID_FILE_SAVE_AS);
}

TEST_F(FileMenu, SaveWritesAnUnchangedDesignWhoseFileIsGone) {
    ASSERT_TRUE(std::filesystem::remove(cam));
    ASSERT_FALSE(app.doc->IsModified());
    EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_SAVE));
    // Save is not skipped for an unmodified design, and writing it out again gives the example
    // file byte for byte.
    EXPECT_EQ(testsupport::ReadFile(cam), testsupport::ReadFile(Example("cycloid-roller.txt")));
    EXPECT_TRUE(app.shown.empty());
}

// The message pane confirms what was written, by its path; a save that failed says nothing
// there (its message box does).
TEST_F(FileMenu, EachSaveAndExportIsConfirmedInTheMessagePane) {
    // Answers Save As with a fixed path. The chooser lives only for the one command, so a later
    // save cannot pick it up.
    auto saveAs = [&](const std::string& path) {
        platform::ScopedSaveFileHandler chooser(
            [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        app.frame->RouteCommand(ID_FILE_SAVE_AS);
    };
    Change();
    EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_SAVE));
    EXPECT_EQ(app.frame->GetMessageText(), "保存しました: " + cam);
    saveAs(app.dir / "other.txt");
    EXPECT_EQ(app.frame->GetMessageText(), "保存しました: " + (app.dir / "other.txt"));
    saveAs(app.dir / "tone.wav");
    EXPECT_EQ(app.frame->GetMessageText(), "エクスポートしました: " + (app.dir / "tone.wav"));
    {
        // The export asks for its file name after OK in the dialog, so the chooser must still be
        // in force while RunDialog runs.
        platform::ScopedSaveFileHandler chooser([&](const platform::FileDialogRequest&) {
            return std::optional<std::string>(app.dir / "cam.dxf");
        });
        app.RunDialog(ID_FILE_EXPORT, [](QWidget* dlg) {
            testsupport::Click(testsupport::DlgButton(dlg, IDD_EXPORT, IDOK));
        });
    }
    EXPECT_TRUE(testsupport::FileExists(app.dir / "cam.dxf"));
    EXPECT_EQ(app.frame->GetMessageText(), "エクスポートしました: " + (app.dir / "cam.dxf"));
    // Save As to a text file made that the design's own path; the tone and the DXF drawing written
    // afterwards left it alone.
    EXPECT_EQ(app.doc->GetPathName(), app.dir / "other.txt");

    // Clears the last confirmation, so that a leftover text could not be taken for one from the
    // failing save.
    app.frame->SetMessageText({});
    ASSERT_TRUE(app.shown.empty());
    // The folder does not exist, so the file cannot be written: one message box, and the pane
    // stays at its idle text.
    saveAs(app.dir / "missing/cam.txt");
    EXPECT_EQ(app.shown.size(), 1u);
    EXPECT_EQ(app.frame->GetMessageText(), "ﾚﾃﾞｨ");

    ASSERT_TRUE(platform::InstallLanguage(platform::Language::English));
    app.frame->RouteCommand(ID_FILE_SAVE);
    // Put back before the check, so a failure there cannot leave English on for later tests. The
    // pane keeps the text made at the time of the save.
    platform::InstallLanguage(platform::Language::Japanese);
    EXPECT_EQ(app.frame->GetMessageText(), "Saved: " + (app.dir / "other.txt"));
}

// ---- the shortcuts -------------------------------------------------------------------

TEST_F(FileMenu, ShortcutsOpenTheirCommands) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* caption;
    } cases[] = {{"Ctrl+N", Qt::Key_N, Qt::ControlModifier, "ｶﾑのﾊﾟﾗﾒｰﾀ設定"},
                 {"F1", Qt::Key_F1, Qt::NoModifier, "Lobrix の操作説明"}};
    QWidget* top = app.frame->GetWidget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        std::string seen;
        testsupport::ModalWatchdog watchdog;
        // Set up before the key press, since the dialog runs its own event loop. It notes the
        // title and rejects the dialog, which leaves the design unmodified for Ctrl+Q at the end.
        testsupport::WhenModalShown([&](QWidget* dlg) {
            seen = dlg->windowTitle().toStdString();
            qobject_cast<QDialog*>(dlg)->reject();
        });
        QTest::keyClick(top, c.key, c.modifiers);
        // Waits until the callback has run, because the next pass or Ctrl+Q must not start with a
        // dialog still pending.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(seen, c.caption);
    }
    // Ctrl+Q ends the program (nothing to ask about).
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(app.app->GetMainWnd(), nullptr);
    app.frame = nullptr;
    app.view = nullptr;
    app.doc = nullptr;
}

// ---- the recent files ----------------------------------------------------------------

TEST_F(FileMenu, RecentFilesAreListedBetweenSaveAsAndExitAndOpenOnClick) {
    // With cam.txt opened in SetUp, these two make three recent files, listed newest first.
    ASSERT_NE(app.app->OpenDocumentFile(Example("flat-faced-harmonic.txt")), nullptr);
    ASSERT_NE(app.app->OpenDocumentFile(Example("knife-edge-offset-ccw.txt")), nullptr);
    const std::vector<std::string> expected = {"新規設定(&N)...",
                                               "開く(&O)...",
                                               "上書き保存(&S)",
                                               "名前を付けて保存(&A)...",
                                               "エクスポート(&E)...",
                                               "画像として保存(&I)...",
                                               "設計書(&D)...",
                                               "印刷(&P)...",
                                               "-",
                                               "&1 knife-edge-offset-ccw.txt",
                                               "&2 flat-faced-harmonic.txt",
                                               "&3 cam.txt",
                                               "-",
                                               "終了(&X)"};
    EXPECT_EQ(FileMenuTexts(), expected);
    // The prompt names the whole path.
    EXPECT_EQ(FileMenuAction(10)->statusTip().toStdString(),
              "このﾌｧｲﾙを開く: " + Example("flat-faced-harmonic.txt"));
    // Index 11 is "&3 cam.txt". Opening it moves it to the front without adding a second entry, so
    // the menu keeps its 14 lines.
    FileMenuAction(11)->trigger();
    EXPECT_EQ(Caption(), "cam.txt - Lobrix");
    EXPECT_EQ(app.app->GetRecentFiles().front(), cam);
    // Rebuilt, not added to, each time the menu opens.
    EXPECT_EQ(FileMenuTexts().size(), expected.size());

    // With the question first.
    Change();
    Answer(platform::SaveChoice::Cancel);
    // Called for its update rather than its result: cam.txt now leads the list, so index 10 is
    // knife-edge-offset-ccw.txt.
    FileMenuTexts();
    FileMenuAction(10)->trigger();
    EXPECT_EQ(asked, std::vector<std::string>{"cam.txt"});
    EXPECT_EQ(Caption(), "cam.txt* - Lobrix");
    EXPECT_EQ(app.app->GetRecentFiles().size(), 3u); // a cancel removes nothing
}

TEST_F(FileMenu, ARecentFileThatNoLongerOpensLeavesTheListWithTheMessage) {
    ASSERT_NE(app.app->OpenDocumentFile(Example("flat-faced-harmonic.txt")), nullptr);
    ASSERT_TRUE(std::filesystem::remove(cam));
    // Fills in the recent entries, without which index 10 would not be the deleted file.
    FileMenuTexts();
    app.shown.clear();
    FileMenuAction(10)->trigger(); // "&2 cam.txt"
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_EQ(app.shown[0], "ファイルを開けません。\n" + cam);
    // The failed opening leaves the design that was open in place.
    EXPECT_EQ(Caption(), "flat-faced-harmonic.txt - Lobrix");
    EXPECT_EQ(app.app->GetRecentFiles(),
              std::vector<std::string>{Example("flat-faced-harmonic.txt")});
    const std::vector<std::string> expected = {"新規設定(&N)...",
                                               "開く(&O)...",
                                               "上書き保存(&S)",
                                               "名前を付けて保存(&A)...",
                                               "エクスポート(&E)...",
                                               "画像として保存(&I)...",
                                               "設計書(&D)...",
                                               "印刷(&P)...",
                                               "-",
                                               "&1 flat-faced-harmonic.txt",
                                               "-",
                                               "終了(&X)"};
    EXPECT_EQ(FileMenuTexts(), expected);
    // Gone from the profile as well, once the program ends.
    EXPECT_TRUE(app.frame->RouteCommand(ID_APP_EXIT));
    app.frame = nullptr;
    app.view = nullptr;
    app.doc = nullptr;
    // The event loop is not run by the test, so the step that follows it has to be called by hand
    // before the profile is read.
    app.app->ExitInstance(); // as Run does after the event loop
    platform::Profile profile(app.ProfilePath());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"),
              Example("flat-faced-harmonic.txt"));
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), "");
}

TEST(FileMenuEmpty, WithoutRecentFilesTheEntryStandsDisabled) {
    RunningApp app;
    ASSERT_TRUE(app.Ok());
    QMenu* file = app.frame->GetPopup(0);
    app.frame->UpdateMenu(file);
    // The lookup by the first recent file's id works with an empty list too, because a disabled
    // entry holds the place.
    QAction* placeholder = app.frame->FindMenuItem(ID_FILE_MRU_FILE1);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text().toStdString(), "最近使ったﾌｧｲﾙ");
    EXPECT_FALSE(placeholder->isEnabled());
}

// Save As in the real file dialog offers the tone beside the design's own type: a name
// typed under "WAV 音声 (*.wav)" gets ".wav" and the file is the tone, while the design
// keeps its name.
TEST_F(FileMenu, SaveAsOffersTheToneAsWav) {
    QStringList filters;
    std::string typed = app.dir / "tone";
    testsupport::ModalWatchdog watchdog;
    testsupport::WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        const int wav = types->findText("WAV 音声 (*.wav)");
        // findText gives -1 when the type is not offered; stopping here keeps that out of
        // setCurrentIndex.
        ASSERT_GE(wav, 0);
        // As a click in the list of types does it.
        types->setCurrentIndex(wav);
        // Setting the index from code does not emit `activated`, which Qt sends only for a choice
        // made by the user, so both signals are sent by hand.
        emit types->activated(wav);
        emit types->textActivated(types->itemText(wav));
        dialog->selectFile(QString::fromStdString(typed));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as OK does
    });
    app.frame->RouteCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(filters, (QStringList{"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)", "WAV 音声 (*.wav)",
                                    "G コード (*.nc *.ngc *.gcode)", "すべてのﾌｧｲﾙ (*)"}));
    const std::string tone = testsupport::ReadFile(typed + ".wav");
    // A plain PCM WAV file has a 44-byte header. Stopping on a shorter file also keeps the substr
    // calls below within the text.
    ASSERT_GE(tone.size(), 44u);
    EXPECT_EQ(tone.substr(0, 4), "RIFF");
    EXPECT_EQ(tone.substr(8, 4), "WAVE");
    EXPECT_EQ(Caption(), "cam.txt - Lobrix");
    // The suffix follows the type that was chosen, so no design file may appear beside the tone.
    EXPECT_FALSE(testsupport::FileExists(typed + ".txt"));
}

} // namespace
