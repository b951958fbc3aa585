// The application shell on the real program: both menus with texts, prompts and tool
// tips, Ctrl+O, the two information dialogs from either window, opening files (dropped,
// damaged), the caption, and the profile written at exit.
#include "app/app_fixture.h"

#include "platform/resources.h"
#include "res/commands.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using testsupport::RunningApp;

namespace {

// The real menus follow the command table: the structure of the menu resource, each item
// with its command's text, prompt, tool tip and first shortcut.
void ExpectItems(QMenu* menu, const std::vector<platform::MenuItem>& items) {
    // Walks the built menu and the resource's items side by side and calls itself for each
    // sub-menu, so nesting of any depth is compared.
    const QList<QAction*> actions = menu->actions();
    // Both lists are indexed by the same i below, so unequal lengths must stop here. ASSERT
    // returns from this call only: after a mismatch in a sub-menu, the menu above it still goes on
    // with its next item.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const platform::MenuItem& item = items[i];
        QAction* a = actions[static_cast<qsizetype>(i)];
        SCOPED_TRACE(item.text);
        switch (item.kind) {
        case platform::MenuItem::Kind::Separator:
            EXPECT_TRUE(a->isSeparator());
            break;
        case platform::MenuItem::Kind::Popup:
            ASSERT_NE(a->menu(), nullptr);
            // The expected title passes through the same translation as the menu, so this
            // comparison isn't tied to one language.
            EXPECT_EQ(a->menu()->title().toStdString(), platform::TranslateText("Menu", item.text));
            ExpectItems(a->menu(), item.items);
            break;
        case platform::MenuItem::Kind::Command: {
            // The resource item supplies only the id; the expected text, strings and keys come
            // from the command table. Without an entry there, or without a menu text, nothing is
            // left to compare.
            const res::CommandInfo* command = res::FindCommand(item.id);
            ASSERT_NE(command, nullptr);
            ASSERT_NE(command->menuText, nullptr);
            EXPECT_EQ(a->data().toInt(), command->id);
            EXPECT_EQ(a->text().toStdString(), platform::TranslateText("Menu", command->menuText));
            // One translated string holds both the prompt and the tool tip, and SplitCommandString
            // parts them.
            const platform::CommandStrings strings =
                platform::SplitCommandString(platform::TranslateText("Strings", command->strings));
            EXPECT_EQ(a->statusTip().toStdString(), strings.prompt);
            // The tool tip is not read from the action but from the string that LoadString finds
            // by id, so the lookup by id is checked against the table as well.
            EXPECT_EQ(platform::SplitCommandString(platform::LoadString(item.id)).toolTip,
                      strings.toolTip);
            // Only the first key is compared with the action's shortcut. A null key becomes an
            // empty QKeySequence, which equals the shortcut of an action that has none.
            const char* keys = command->keys[0];
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(keys != nullptr ? keys : "")));
            break;
        }
        }
    }
}

// Compares a window's whole menu bar with the menu resource of the given id, pop-up by pop-up in
// order, and leaves the entries to ExpectItems.
void ExpectMenuFollowsTable(platform::FrameWindow& frame, int menuId) {
    const platform::MenuResource* resource = platform::FindMenu(menuId);
    ASSERT_NE(resource, nullptr);
    QMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<QMenu*> popups;
    // Actions of the bar that carry no menu are left out, so the indices match those of the
    // resource's pop-ups.
    for (QAction* a : bar->actions())
        if (a->menu() != nullptr) popups.push_back(a->menu());
    ASSERT_EQ(popups.size(), resource->popups.size());
    for (std::size_t p = 0; p < popups.size(); ++p) {
        SCOPED_TRACE(resource->popups[p].text);
        EXPECT_EQ(popups[p]->title().toStdString(),
                  platform::TranslateText("Menu", resource->popups[p].text));
        ExpectItems(popups[p], resource->popups[p].items);
    }
}

// Each pop-up of the menu bar as "title: number of entries" (separators and a sub-menu
// count one).
std::vector<std::string> Popups(platform::FrameWindow& frame) {
    // A menu with two commands, a separator and a sub-menu counts four, however many entries the
    // sub-menu has.
    std::vector<std::string> out;
    for (QAction* a : frame.GetMenuBar()->actions())
        if (a->menu() != nullptr)
            out.push_back(a->text().toStdString() + ": " +
                          std::to_string(a->menu()->actions().size()));
    return out;
}

// What the user sees of a few items, written out by hand: a wrong table shows here.
struct SeenItem {
    // Key for FindMenuItem; the other fields are what the item found must show.
    int id;
    const char* popup; // title of the menu that holds the item
    const char* text;
    const char* prompt;
    const char* toolTip;
    // In the form QKeySequence::toString gives; empty for an item without a shortcut. "Ctrl++" is
    // Ctrl with the plus key.
    const char* shortcut;
};

// The texts are literals that bypass TranslateText, so they hold only while the program runs in
// Japanese. The contact force row names a sub-menu as its holder, not a menu of the bar.
const SeenItem kSeenItems[] = {
    {ID_CAM_NEW, "ﾌｧｲﾙ(&F)", "新規設定(&N)...", "新規ｶﾑの設定", "新規ｶﾑ", "Ctrl+N"},
    {ID_FILE_SAVE_AS, "ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)...", "作業中のﾌｧｲﾙに名前を付けて保存",
     "名前をつけて保存", ""},
    {ID_FILE_MRU_FILE1, "ﾌｧｲﾙ(&F)", "最近使ったﾌｧｲﾙ", "このﾌｧｲﾙを開く", "最近使ったﾌｧｲﾙ", ""},
    {ID_EDIT_REDO, "編集(&E)", "やり直し", "元に戻した変更をやり直す", "やり直し", "Ctrl+Y"},
    {ID_CAM_PARAMETERS, "編集(&E)", "カム設定...", "ｶﾑの基礎円半径,従節,ｵﾌｾｯﾄ,回転方向の変更",
     "カム設定", ""},
    {ID_FRAME_BACK, "回転(&R)", "逆ｺﾏ送り", "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り", "逆ｺﾏ送り", ""},
    {ID_SOUND_SETTINGS, "ｵﾌﾟｼｮﾝ(&O)", "音の設定...", "音の設定", "音の設定", ""},
    {ID_VIEW_ZOOM_IN, "表示(&V)", "拡大", "ｶﾑの表示ｽｹｰﾙを 1.25 倍にする", "拡大", "Ctrl++"},
    {ID_FIGURE_CONTACT_FORCE, "ｶﾑ曲線図の種類", "接触力(&F)", "接触力線図の表示または非表示",
     "接触力線図", ""},
    {ID_HELP_OPERATION, "ﾍﾙﾌﾟ(&H)", "操作説明(&C)...", "操作の簡単な説明", "操作説明", "F1"},
    {ID_FILE_REPORT, "ﾌｧｲﾙ(&F)", "設計書(&D)...",
     "設計の図、諸元、変位表、線図、チェックを PDF に書き出す", "設計書", ""},
    {ID_FILE_PRINT, "ﾌｧｲﾙ(&F)", "印刷(&P)...", "設計書を印刷", "印刷", "Ctrl+P"},
    {ID_PLOTS_WINDOW, "表示(&V)", "グラフ(&G)", "グラフの表示または非表示", "グラフ", ""},
    {ID_APP_ABOUT, "ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示",
     "ﾊﾞｰｼﾞｮﾝ情報", ""},
};

// Compares one item with its handwritten row. It works for any frame window whose menu holds the
// id, so both menu tests use it.
void ExpectSeen(platform::FrameWindow& frame, const SeenItem& e) {
    SCOPED_TRACE(e.text);
    QAction* a = frame.FindMenuItem(e.id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), e.text);
    EXPECT_EQ(a->statusTip().toStdString(), e.prompt);
    EXPECT_EQ(platform::SplitCommandString(platform::LoadString(e.id)).toolTip, e.toolTip);
    EXPECT_EQ(a->shortcut().toString().toStdString(), e.shortcut);
    // The holder is found through the action's QObject parent, so this relies on each action being
    // created as a child of the menu that shows it.
    const auto* holder = qobject_cast<QMenu*>(a->parent());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->title().toStdString(), e.popup);
}

// googletest builds a new fixture for each test, so every test has its own running program, and
// the documents and messages of one never reach the next.
class Shell : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use the frame, view
    // and document without checking them first.
    void SetUp() override { ASSERT_TRUE(app.Ok()); }

    // LOBRIX_SOURCE_DIR comes from the build, which makes the path independent of the directory
    // the tests are started in.
    std::string Example(const char* name) {
        return std::string(LOBRIX_SOURCE_DIR) + "/examples/" + name;
    }
    std::string Caption() { return app.frame->GetWindowText(); }

    RunningApp app;
};

TEST_F(Shell, MainMenuHasEveryItemWithTextAndPrompt) {
    ExpectMenuFollowsTable(*app.frame, IDR_MAINFRAME);
    // ExpectMenuFollowsTable compares the menu with its resource, so an entry lost from both would
    // pass there; these handwritten counts catch it.
    EXPECT_EQ(Popups(*app.frame),
              (std::vector<std::string>{"ﾌｧｲﾙ(&F): 12", "編集(&E): 8", "回転(&R): 5",
                                        "ｵﾌﾟｼｮﾝ(&O): 3", "表示(&V): 12", "ﾍﾙﾌﾟ(&H): 3"}));
    for (const SeenItem& e : kSeenItems)
        ExpectSeen(*app.frame, e);
    // Every command the table gives a menu text has its item.
    for (const res::CommandInfo& command : res::Commands()) {
        // The opposite direction to ExpectItems: that starts from the menu and would not notice a
        // command that has a menu text but was never placed in a menu. Commands without a menu
        // text need no item.
        if (command.menuText != nullptr) {
            EXPECT_NE(app.frame->FindMenuItem(command.id), nullptr) << command.menuText;
        }
    }
}

TEST_F(Shell, DiagramMenuHasEveryItemWithTextAndPrompt) {
    // A bare frame window with the diagram's menu resource is enough here; the real diagram window
    // need not be opened.
    platform::FrameWindow diagram;
    ASSERT_TRUE(diagram.Create("diagram", IDR_FIGURE));
    ExpectMenuFollowsTable(diagram, IDR_FIGURE);
    EXPECT_EQ(Popups(diagram),
              (std::vector<std::string>{"ｵﾌﾟｼｮﾝ(&O): 3", "表示(&V): 8", "ﾍﾙﾌﾟ(&H): 3"}));
    ExpectSeen(diagram, {ID_FILE_SAVE_IMAGE, "ｵﾌﾟｼｮﾝ(&O)", "画像として保存(&I)...",
                         "ｳｨﾝﾄﾞｳの図を表示の大きさで PNG か SVG に保存", "画像として保存", ""});
    ExpectSeen(diagram, {ID_FIGURE_LIFT, "表示(&V)", "変位(&D)", "変位線図の表示または非表示",
                         "変位線図", ""});
    ExpectSeen(diagram, {ID_HELP_OPERATION, "ﾍﾙﾌﾟ(&H)", "操作説明(&C)...", "操作の簡単な説明",
                         "操作説明", "F1"});
}

TEST_F(Shell, HighlightedItemShowsItsPromptThenTheIdleText) {
    QMenu* file = app.frame->GetPopup(0);
    ASSERT_NE(file, nullptr);
    QAction* open = app.frame->FindMenuItem(ID_FILE_OPEN);
    ASSERT_NE(open, nullptr);
    // showStatusText sends the status tip event that highlighting the item would send, so the menu
    // need not be opened.
    open->showStatusText(app.frame->GetWidget());
    EXPECT_EQ(app.frame->GetMessageText(), "既存のﾌｧｲﾙを開く");
    // An empty message stands for no message, and the idle text comes back.
    app.frame->SetMessageText({});
    EXPECT_EQ(app.frame->GetMessageText(), "ﾚﾃﾞｨ");
}

TEST_F(Shell, StartsUntitled) {
    EXPECT_EQ(Caption(), "無題 - Lobrix");
    EXPECT_EQ(app.doc->GetTitle(), "無題");
    EXPECT_TRUE(app.frame->IsWindowVisible());
    EXPECT_EQ(app.app->GetProfilePath(), app.ProfilePath());
    // The application icon: window icons and the picture of the version dialog.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(Shell, CtrlOAsksForAFileAndOpensIt) {
    // The handler below captures these two by reference, so they are declared before it and
    // outlive it.
    std::vector<platform::FileDialogRequest> asked;
    const std::string file = Example("cycloid-roller.txt");
    platform::ScopedOpenFileHandler chooser([&](const platform::FileDialogRequest& r) {
        asked.push_back(r);
        return std::optional<std::string>(file);
    });
    QWidget* top = app.frame->GetWidget();
    top->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so the key press has to
    // wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !asked.empty(); }));
    // A single key press must ask once; a second request would mean the shortcut is bound twice.
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_FALSE(asked[0].filters.empty());
    EXPECT_NE(asked[0].filters[0].find("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"), std::string::npos);
    EXPECT_EQ(Caption(), "cycloid-roller.txt - Lobrix");
    EXPECT_EQ(app.doc->Lobrix.LiftTable.size(), 4u);
    EXPECT_FALSE(app.doc->Lobrix.Profile.ProfileTable.empty()) << "the initial update recomputes";
}

TEST_F(Shell, OpenCommandCancelledChangesNothing) {
    // An empty optional is the answer of a cancelled file dialog.
    platform::ScopedOpenFileHandler chooser(
        [](const platform::FileDialogRequest&) { return std::optional<std::string>(); });
    // The command counts as handled even though the user cancelled.
    EXPECT_TRUE(app.frame->RouteCommand(ID_FILE_OPEN));
    EXPECT_EQ(Caption(), "無題 - Lobrix");
}

struct DialogCase {
    const char* name;
    int command;
    // Window title expected from the dialog the command opens.
    const char* caption;
};

const DialogCase kDialogs[] = {
    {"version", ID_APP_ABOUT, "Lobrix のﾊﾞｰｼﾞｮﾝ情報"},
    {"instructions", ID_HELP_OPERATION, "Lobrix の操作説明"},
};

// Shows the dialog of the command from the window, checks its caption and closes it
// with its OK button.
void ExpectDialog(platform::FrameWindow& from, const DialogCase& c) {
    // Stays empty if no dialog appears, so the comparison at the end fails in that case too.
    std::string seen;
    testsupport::ModalWatchdog watchdog;
    // Must be set before the command is routed: the modal dialog runs inside RouteCommand, which
    // returns only once the dialog has closed.
    testsupport::WhenModalShown([&](QWidget* dlg) {
        // Read before the click, which closes the dialog.
        seen = dlg->windowTitle().toStdString();
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == "OK") {
                QTest::mouseClick(b, Qt::LeftButton);
                // Leaves the loop at once, because the click may already have ended the dialog
                // that owns the remaining buttons.
                return;
            }
        ADD_FAILURE() << "no OK button";
    });
    EXPECT_TRUE(from.RouteCommand(c.command));
    EXPECT_EQ(seen, c.caption);
}

TEST_F(Shell, InformationDialogsOpenFromTheMainWindow) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        ExpectDialog(*app.frame, c);
    }
}

TEST_F(Shell, InformationDialogsOpenFromAWindowWithTheDiagramMenu) {
    // The commands must also work from a frame that is not the main window, so they are routed
    // from one that has only the diagram's menu.
    platform::FrameWindow diagram;
    ASSERT_TRUE(diagram.Create("diagram", IDR_FIGURE));
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        ExpectDialog(diagram, c);
    }
}

TEST_F(Shell, DroppedFilesOpenInOrderAndTheLastStays) {
    // The events hold only a pointer to the mime data, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString(Example("flat-faced-harmonic.txt"))),
         QUrl::fromLocalFile(QString::fromStdString(Example("knife-edge-offset-ccw.txt")))});
    QWidget* top = app.frame->GetWidget();
    ASSERT_TRUE(top->acceptDrops());
    const QPoint at(top->width() / 2, top->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the files are already open when the caption is read. The
    // enter event goes first, as in a real drag.
    QCoreApplication::sendEvent(top, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(top, &drop);
    EXPECT_EQ(Caption(), "knife-edge-offset-ccw.txt - Lobrix");
    // Direction and offset are those of the second file, which shows that its data was loaded and
    // not just its name put in the caption.
    EXPECT_EQ(app.doc->Lobrix.Direction, Rotation::CounterClockwise);
    EXPECT_DOUBLE_EQ(app.doc->Lobrix.c, 20.0);
    EXPECT_TRUE(app.shown.empty());
}

TEST_F(Shell, ADamagedFileIsRefusedAndTheOpenDesignStays) {
    ASSERT_NE(app.app->OpenDocumentFile(Example("cycloid-roller.txt")), nullptr);
    app.Settle();
    // copy() makes a deep copy, so later painting into the backing image cannot change the picture
    // kept for the comparison.
    const QImage picture = app.view->GetBackingImage().copy();
    const std::size_t rows = app.doc->Lobrix.LiftTable.size();
    const std::string bad = app.dir / "damaged.txt";
    ASSERT_TRUE(testsupport::WriteFile(bad, "not a cam file\r\n1 2 3\r\n"));
    EXPECT_EQ(app.app->OpenDocumentFile(bad), nullptr);
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_EQ(app.shown[0], "データ読み込みエラー\n" + bad +
                                "\n行 1: Lobrix のカムファイルではありません (\"Lobrix\" "
                                "で始まっていません)。");
    EXPECT_EQ(Caption(), "cycloid-roller.txt - Lobrix");
    EXPECT_EQ(app.doc->Lobrix.LiftTable.size(), rows);
    // The refused file must not enter the recent files, so the good one is still first.
    EXPECT_EQ(app.app->GetRecentFiles().front(), Example("cycloid-roller.txt"));
    // Forces a full repaint; otherwise the old pixels could still match although the document
    // behind them had changed.
    app.view->InvalidateRect(true);
    app.Settle();
    EXPECT_EQ(app.view->GetBackingImage(), picture);
    // Dropped, the same.
    app.frame->OnDropFiles({bad});
    // The second refusal adds one message of its own to the first.
    EXPECT_EQ(app.shown.size(), 2u);
    EXPECT_EQ(Caption(), "cycloid-roller.txt - Lobrix");
    EXPECT_EQ(app.doc->Lobrix.LiftTable.size(), rows);
}

TEST_F(Shell, OneQuestionForADropOfSeveralFiles) {
    ASSERT_NE(app.app->OpenDocumentFile(Example("cycloid-roller.txt")), nullptr);
    // Without unsaved changes there would be nothing to ask about.
    app.doc->SetModifiedFlag(true);
    const std::vector<std::string> files = {Example("flat-faced-harmonic.txt"),
                                            Example("knife-edge-offset-ccw.txt")};
    // Cancel has to come first: it leaves the modified design open, so the second round starts
    // from the same state. Discard replaces it.
    for (platform::SaveChoice answer :
         {platform::SaveChoice::Cancel, platform::SaveChoice::Discard}) {
        int asked = 0;
        platform::SetSaveChangesHandler([&](const std::string&) {
            ++asked;
            return answer;
        });
        app.frame->OnDropFiles(files);
        // The handler refers to locals of this loop and must not stay installed beyond the round.
        platform::SetSaveChangesHandler({});
        EXPECT_EQ(asked, 1);
        if (answer == platform::SaveChoice::Cancel) {
            // The star marks the unsaved changes, which a cancelled drop has to keep.
            EXPECT_EQ(Caption(), "cycloid-roller.txt* - Lobrix");
        }
    }
    // Cancelled, nothing opened; then both, the last one staying.
    EXPECT_EQ(Caption(), "knife-edge-offset-ccw.txt - Lobrix");
    // The newest file is at index 0, so finding the first dropped file at index 1 proves it was
    // opened too and not skipped in favour of the last.
    EXPECT_EQ(app.app->GetRecentFiles()[1], Example("flat-faced-harmonic.txt"));
}

TEST_F(Shell, ADamagedStartFileLeavesTheProgramRunningUntitled) {
    const std::string bad = app.dir / "damaged.txt";
    ASSERT_TRUE(testsupport::WriteFile(bad, "Lobrix 1.6\r\n100 0 0 70 0 60 0 0 0 0 0 0 0\r\n3\n"));
    // Brings the program back to the state before its first window. From here on the test asks
    // app.app for window and document, since those of the fixture are closed.
    app.app->GetDocTemplate()->CloseAllDocuments();
    ASSERT_EQ(app.app->GetMainWnd(), nullptr);
    // As InitInstance does with the command line.
    EXPECT_TRUE(app.app->ProcessShellCommand({bad}));
    EXPECT_EQ(app.shown, std::vector<std::string>{
                             "データ読み込みエラー\n" + bad +
                             "\n行 4: 表の行数 3 のうち 0 行でファイルが終わっています。"});
    ASSERT_NE(app.app->GetMainWnd(), nullptr);
    EXPECT_EQ(app.app->GetMainWnd()->GetWindowText(), "無題 - Lobrix");
    auto* doc = static_cast<CLobrixDoc*>(app.app->GetDocTemplate()->GetDocument());
    EXPECT_TRUE(doc->GetPathName().empty());
    // Nothing of the half-read file may remain in the new document.
    EXPECT_TRUE(doc->Lobrix.LiftTable.empty());
    EXPECT_TRUE(app.app->GetRecentFiles().empty() || app.app->GetRecentFiles().front() != bad);
}

// Returns the lines of the [Option] section in file order, without the carriage returns of the
// CRLF endings. Any other section header ends the collecting: "[Option]", "Sound=0", "[X]", "A=1"
// gives just "Sound=0".
std::vector<std::string> OptionKeys(const std::string& ini) {
    std::vector<std::string> lines;
    std::istringstream in(ini);
    std::string line;
    bool inOption = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inOption = line == "[Option]";
            continue;
        }
        if (inOption && !line.empty()) lines.push_back(line);
    }
    return lines;
}

TEST_F(Shell, ExitWritesTheProfileWithSoundKeysFirst) {
    // With no profile beforehand, whatever is read at the end was written by this run.
    ASSERT_FALSE(testsupport::FileExists(app.ProfilePath()));
    EXPECT_TRUE(app.frame->RouteCommand(ID_APP_EXIT));
    // Exit has closed the window along with its view and document, so the fixture's pointers are
    // cleared rather than left dangling.
    app.frame = nullptr;
    app.view = nullptr;
    app.doc = nullptr;
    EXPECT_EQ(app.app->GetMainWnd(), nullptr);
    // Comparing vectors checks the order as well as the values, and also that no further key is
    // written.
    const std::vector<std::string> expected = {
        "Sound=0",        "WaveCalc=0",        "WaveBit=8",         "WaveSample=8000",
        "WaveAmp=50",     "WaveFreq=1000",     "WaveRotSc=300",     "WaveAngSc=40",
        "rpm=10.000000",  "LinkLen=70.000000", "CamScale=1.000000", "CurveScale=1.000000",
        "Color0=0,0",     "Color1=255,0",      "Color2=32768,0",    "Color3=16711680,0",
        "Color4=50688,0", "Color5=16711935,0",
    };
    EXPECT_EQ(OptionKeys(testsupport::ReadFile(app.ProfilePath())), expected);
}

TEST(ShellProfile, SoundKeysAreReadNormalisedAndWrittenBack) {
    testsupport::TempDir dir;
    const std::string ini = dir / "lobrix.ini";
    // Sound and WaveCalc are deliberately outside 0 and 1, and WaveFreq is left out, to show what
    // reading makes of such values.
    ASSERT_TRUE(testsupport::WriteFile(ini, "[Option]\r\nSound=5\r\nWaveCalc=-2\r\nWaveBit=16\r\n"
                                            "WaveSample=11025\r\nWaveAmp=38\r\n"));
    {
        // Swallows message boxes so that none can block the test. The block around it ends the
        // program object before the file is read back.
        platform::ScopedMessageBoxHandler quiet([](const std::string&, const std::string&) {});
        CLobrixApp app(ini);
        ASSERT_TRUE(app.InitInstance());
        auto* view = dynamic_cast<CLobrixView*>(app.GetMainWnd()->GetActiveView());
        ASSERT_NE(view, nullptr);
        // Any nonzero switch is expected to become 1: here 5 and, on the next line, -2.
        EXPECT_EQ(view->GetDocument()->Tone.Sound, 1);
        EXPECT_EQ(view->GetDocument()->Tone.WaveCalc, 1);
        EXPECT_EQ(view->GetDocument()->Tone.WaveBit, 16);
        EXPECT_EQ(view->GetDocument()->Tone.WaveSample, 11025);
        EXPECT_DOUBLE_EQ(view->GetDocument()->Tone.WaveAmp, 38.0);
        // Not in the file, so the default applies.
        EXPECT_DOUBLE_EQ(view->GetDocument()->Tone.WaveFreq, 1000.0);
        // 2.5 tells the roundings apart: half away from zero gives 3, half to even would give 2.
        view->GetDocument()->Tone.WaveAmp = 2.5; // saved rounded half away from zero
        app.GetDocTemplate()->CloseAllDocuments();
    }
    const std::vector<std::string> keys = OptionKeys(testsupport::ReadFile(ini));
    // Guards the fixed indices below, which rely on the order Sound, WaveCalc, WaveBit,
    // WaveSample, WaveAmp.
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(keys[0], "Sound=1");
    EXPECT_EQ(keys[1], "WaveCalc=1");
    EXPECT_EQ(keys[4], "WaveAmp=3");
}

} // namespace
