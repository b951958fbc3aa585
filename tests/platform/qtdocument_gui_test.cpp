// Document, view, template and application flows on real windows: new, open (the empty
// file rule, failures), Save As (extension, new path, failed saves), dropped files, the
// command line, the recent-file list and the order of destruction at exit.
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/qtdocument.h"
#include "platform/resources.h"
#include "support/doc_template.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Document, view and frame write into this one list, so a test can compare the order of events
// across the three objects. It is global because the destructors write to it too, when no object
// is left to ask. Clear it just before the step whose events are compared.
std::vector<std::string> g_log;

class TestDoc : public platform::Document {
  public:
    std::vector<std::string> lines; // what Serialize read
    // The text goes to the archive as it stands, with both end-of-line characters. The Save As
    // test reads the file back and expects these same five bytes, "cam\r\n", so a store must not
    // translate line ends.
    std::string toWrite = "cam\r\n";
    ~TestDoc() override { g_log.push_back("~document"); }
    // Opening a second file reuses the document object: the expected log of an open has no
    // "~document" in it. Without this clear the lines of the new file would follow those of the
    // old one, and dropping a.txt and then b.txt would leave {"A", "B"} instead of {"B"}.
    void DeleteContents() override {
        g_log.push_back("DeleteContents");
        lines.clear();
    }
    void Serialize(platform::Archive& ar) override {
        if (ar.IsLoading()) {
            g_log.push_back("Serialize load");
            std::string line;
            // ReadString returns false at the end of the file and strips the line end, CR LF or LF
            // alone. "Lobrix 1.6\r\nsecond\n" therefore gives two entries, and the final line end
            // does not add an empty third.
            while (ar.ReadString(line))
                lines.push_back(line);
        } else {
            // The name in the log is the bare file name the archive reports, without its folder. A
            // Save As to "tone" is logged as "Serialize store tone.txt", which shows that the
            // extension was settled before the document was asked to write.
            g_log.push_back("Serialize store " + ar.GetFileName());
            ar.WriteString(toWrite);
        }
    }
};

class TestView : public platform::View {
  public:
    ~TestView() override { g_log.push_back("~view"); }
    void OnInitialUpdate() override {
        // The entry goes in before the base class is called, so an update that the base class
        // sends is listed after it. The expected order is "OnInitialUpdate", then "OnUpdate 0".
        g_log.push_back("OnInitialUpdate");
        View::OnInitialUpdate();
    }
    void OnUpdate(View* sender, long hint, void*) override {
        // A call with a sender is marked, so the two kinds of update cannot be mistaken for each
        // other: UpdateAllViews(nullptr, 7) gives "OnUpdate 7", while a hint of 1 that came with a
        // sender would give "OnUpdate 1 sent".
        g_log.push_back("OnUpdate " + std::to_string(hint) + (sender == nullptr ? "" : " sent"));
    }
    void OnDestroy() override { g_log.push_back("view OnDestroy"); }
};

class TestFrame : public platform::FrameWindow {
  public:
    ~TestFrame() override { g_log.push_back("~frame"); }
    void OnDestroy() override { g_log.push_back("frame OnDestroy"); }
};

// Takes the place of the message box for as long as the object lives and keeps what would have
// been shown. Text and caption are added together, so equal indexes belong to the same message
// while neither list is cleared on its own.
struct Messages {
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    // The handler captures this, so the object has to stay where it was built. As the last member
    // it is installed when both lists exist and removed before they are destroyed.
    platform::ScopedMessageBoxHandler seam{[this](const std::string& t, const std::string& c) {
        texts.push_back(t);
        captions.push_back(c);
    }};
};

class DocumentTest : public ::testing::Test {
  protected:
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the application goes first, while its message handler, its resources and the
    // folder with its settings file still exist.
    TempDir dir;
    platform::ScopedResources resources{&testsupport::TemplateResources()};
    Messages messages;
    platform::Application app;

    // The profile path has to be set before the settings are loaded, or the recent files would
    // come from the default settings file beside the executable. The 4 is the length of the
    // recent-file list, on which the recent-file test relies. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override {
        g_log.clear();
        ASSERT_TRUE(dir.ok());
        app.SetProfilePath(dir / "test.ini");
        app.LoadStdProfileSettings(4);
        app.AddDocTemplate(testsupport::MakeDocTemplate<TestDoc, TestFrame, TestView>());
    }
    // The cast holds because the template registered in SetUp creates a TestDoc. The result is
    // null while no document is open, as after a failed start, so ask again after an open or a
    // close instead of keeping the pointer.
    TestDoc* Doc() { return static_cast<TestDoc*>(app.GetDocTemplate()->GetDocument()); }
    // DoSave of 64 KiB under a file size limit of 4 KiB: the write fails half way, as on a
    // full disk.
    bool SaveOnAFullDisk(const std::string& target) {
        // 64 * 1024 is 65536 bytes, sixteen times the limit of 4096 set below, so the write cannot
        // complete.
        Doc()->toWrite = std::string(64 * 1024, 'x');
        // Going over the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored, write fails with EFBIG instead, and that is the reason the expected
        // messages give as "ファイルが大きすぎます。".
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        // Callers expect false. Returning true when the limit cannot be read or set makes them
        // fail, so a run in which the write was never limited does not pass as a success.
        if (getrlimit(RLIMIT_FSIZE, &old) != 0) return true;
        rlimit small = old;
        // The soft limit alone is lowered and the hard limit keeps its old value. An unprivileged
        // process may raise a soft limit again up to the hard one, which the second setrlimit
        // needs. It is put back before returning, so files written later in this process are not
        // cut off at 4096 bytes.
        small.rlim_cur = 4096;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return true;
        const bool saved = Doc()->DoSave(target);
        setrlimit(RLIMIT_FSIZE, &old);
        return saved;
    }
    // An empty argument list starts the program with a new document. The log is cleared
    // afterwards, so a test that begins here compares nothing but the events it causes itself.
    void StartUntitled() {
        ASSERT_TRUE(app.ProcessShellCommand({}));
        ASSERT_NE(Doc(), nullptr);
        g_log.clear();
    }
};

TEST_F(DocumentTest, ANewDocumentIsUntitledWithItsCaptionAndInitialUpdate) {
    ASSERT_TRUE(app.ProcessShellCommand({}));
    // DeleteContents comes first even for a new document, and nothing is serialized because there
    // is no file to read.
    EXPECT_EQ(g_log, (std::vector<std::string>{"DeleteContents", "OnInitialUpdate", "OnUpdate 0"}));
    EXPECT_EQ(Doc()->GetTitle(), "無題");
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "無題 - Lobrix");
}

// The caption marks a modified document with "*" after its title; a title that holds Qt's
// mark "[*]" itself is shown as it is.
TEST_F(DocumentTest, TheCaptionMarksAModifiedDocument) {
    StartUntitled();
    struct Case {
        const char* title;
        const char* shown;
    } cases[] = {{"cam.txt", "cam.txt"}, {"a[*].txt", "a[*].txt"}, {"[*][*]", "[*][*]"}};
    // What Qt itself puts on the window, as the window manager gets it.
    QWidget* top = app.GetMainWnd()->GetWidget();
    // The window has not been shown yet, so Qt has no native window for it and windowHandle()
    // would be null. Asking for winId() creates one.
    top->winId();
    ASSERT_NE(top->windowHandle(), nullptr);
    // This title is the one Qt has worked out, whereas GetWindowText is the framework's own
    // answer. Qt takes "[*]" in a window title as the place for its modified mark and a doubled
    // "[*][*]" as literal text, so the last two cases fail if a title is passed on without
    // escaping.
    auto onScreen = [&] { return top->windowHandle()->title().toStdString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Doc()->SetTitle(c.title);
        Doc()->SetModifiedFlag(true);
        EXPECT_EQ(app.GetMainWnd()->GetWindowText(), std::string(c.shown) + "* - Lobrix");
        EXPECT_EQ(onScreen(), std::string(c.shown) + "* - Lobrix");
        Doc()->SetModifiedFlag(false);
        EXPECT_EQ(app.GetMainWnd()->GetWindowText(), std::string(c.shown) + " - Lobrix");
        EXPECT_EQ(onScreen(), std::string(c.shown) + " - Lobrix");
    }
    // Saved, the mark goes; a failed save keeps it.
    Doc()->SetModifiedFlag(true);
    // The folder does not exist, so the save fails and the document keeps its modified flag. The
    // caption still carries the title of the last case, "[*][*]", followed by the mark "*".
    ASSERT_FALSE(Doc()->DoSave(dir / "no-folder/cam.txt"));
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "[*][*]* - Lobrix");
    ASSERT_TRUE(Doc()->DoSave(dir / "cam.txt"));
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "cam.txt - Lobrix");
}

TEST_F(DocumentTest, OpeningReadsTheFileAfterDeleteContentsThenTakesPathAndTitle) {
    StartUntitled();
    const std::string path = dir / "cam.txt";
    // The two lines end differently on purpose, one with CR LF and one with LF, and both have to
    // be read as whole lines.
    ASSERT_TRUE(WriteFile(path, "Lobrix 1.6\r\nsecond\n"));
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    // The old contents go before the new ones are read, and the view is updated after the load,
    // when it can draw the finished document.
    EXPECT_EQ(g_log, (std::vector<std::string>{"DeleteContents", "Serialize load",
                                               "OnInitialUpdate", "OnUpdate 0"}));
    EXPECT_EQ(Doc()->lines, (std::vector<std::string>{"Lobrix 1.6", "second"}));
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(Doc()->GetTitle(), "cam.txt");
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "cam.txt - Lobrix");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DocumentTest, AnEmptyFileIsNotReadButTheOpenCompletes) {
    StartUntitled();
    const std::string path = dir / "empty.txt";
    ASSERT_TRUE(WriteFile(path, ""));
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    // Compared with an ordinary open, "Serialize load" alone is absent. The old contents are still
    // dropped, and the view and the title still follow the new file.
    EXPECT_EQ(g_log, (std::vector<std::string>{"DeleteContents", "OnInitialUpdate", "OnUpdate 0"}));
    EXPECT_EQ(Doc()->GetTitle(), "empty.txt");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DocumentTest, AFileThatCannotBeOpenedIsReportedAndTheDocumentIsKept) {
    StartUntitled();
    const std::string good = dir / "good.txt";
    ASSERT_TRUE(WriteFile(good, "x\n"));
    ASSERT_NE(app.OpenDocumentFile(good), nullptr);
    g_log.clear();
    // A folder is tried as well as a missing name because POSIX lets open() succeed on a folder
    // for reading; the failure then has to be noticed in another way than by a failed open.
    for (const std::string& bad : {dir / "missing.txt", dir.path()}) {
        messages.texts.clear();
        EXPECT_EQ(app.OpenDocumentFile(bad), nullptr) << bad;
        ASSERT_EQ(messages.texts.size(), 1u) << bad;
        EXPECT_NE(messages.texts[0].find(bad), std::string::npos);
        EXPECT_EQ(messages.captions[0], "Lobrix");
        EXPECT_TRUE(g_log.empty()) << bad; // neither DeleteContents nor Serialize
        EXPECT_EQ(Doc()->GetTitle(), "good.txt");
        // The line read from good.txt is still there, so a failed open is detected before the
        // current document is touched.
        EXPECT_EQ(Doc()->lines, std::vector<std::string>{"x"});
    }
}

TEST_F(DocumentTest, SaveAsProposesTheTitleWithTheExtensionAndAddsItToABareName) {
    StartUntitled();
    std::vector<platform::FileDialogRequest> requests;
    const std::string chosen = dir / "tone";
    // This handler takes the place of the file dialog. It records what the dialog would have been
    // told and answers with a path that has no extension, "tone".
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest& r) {
        requests.push_back(r);
        return std::optional<std::string>(chosen);
    });
    EXPECT_TRUE(app.GetMainWnd()->RouteCommand(platform::kIdFileSaveAs));
    ASSERT_EQ(requests.size(), 1u);
    // The document has no path yet, so the proposal is made from its title, "無題", and the
    // extension of the template's filter.
    EXPECT_EQ(requests[0].proposedName, "無題.txt");
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_NE(requests[0].filters[0].find("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"), std::string::npos);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Serialize store tone.txt"}));
    EXPECT_EQ(ReadFile(dir / "tone.txt"), "cam\r\n");
    EXPECT_FALSE(testsupport::FileExists(chosen));
    EXPECT_EQ(Doc()->GetPathName(), dir / "tone.txt");
    EXPECT_EQ(Doc()->GetTitle(), "tone.txt");
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "tone.txt - Lobrix");
    EXPECT_FALSE(Doc()->IsModified());

    // The next Save As proposes the file it now has.
    requests.clear();
    EXPECT_TRUE(Doc()->DoSaveAs());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proposedName, dir / "tone.txt");
}

TEST_F(DocumentTest, NamesWithAnExtensionKeepIt) {
    StartUntitled();
    std::string chosen;
    platform::ScopedSaveFileHandler save(
        [&](const platform::FileDialogRequest&) { return std::optional<std::string>(chosen); });
    // An extension of whatever kind counts, not just ".txt": "tone.wav" and "a.b" are stored under
    // those names and get nothing added. The handler holds chosen by reference, so setting it in
    // the loop changes its next answer.
    for (const char* name : {"tone.wav", "tone.wav.txt", "a.b"}) {
        g_log.clear();
        chosen = dir / name;
        EXPECT_TRUE(Doc()->DoSaveAs()) << name;
        EXPECT_EQ(Doc()->GetTitle(), name);
        EXPECT_EQ(g_log, (std::vector<std::string>{std::string("Serialize store ") + name}));
    }
}

TEST_F(DocumentTest, CancellingTheSaveDialogChangesNothing) {
    StartUntitled();
    platform::ScopedSaveFileHandler save(
        [](const platform::FileDialogRequest&) { return std::optional<std::string>(); });
    // An empty optional is how the handler reports Cancel. DoSaveAs then returns false before the
    // document is serialized.
    EXPECT_FALSE(Doc()->DoSaveAs());
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Doc()->GetTitle(), "無題");
}

TEST_F(DocumentTest, AFailedWriteKeepsTheOldFileAndTheOldPath) {
    StartUntitled();
    const std::string target = dir / "old.txt";
    ASSERT_TRUE(WriteFile(target, "old contents\n"));
    EXPECT_FALSE(SaveOnAFullDisk(target));
    EXPECT_EQ(ReadFile(target), "old contents\n");
    // The message has three parts, one to a line: what failed, the path, and the reason the system
    // gave. The first part also says that the original is unchanged, because a file of that name
    // existed before the save.
    EXPECT_EQ(messages.texts, std::vector<std::string>{
                                  "ファイルに書き込めません。元のファイルは変更されていません。\n" +
                                  target + "\nファイルが大きすぎます。"});
    // Path and title are taken over after a successful write, so a failed one leaves the document
    // untitled.
    EXPECT_EQ(Doc()->GetTitle(), "無題");
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_EQ(dir.List(), std::vector<std::string>{"old.txt"}); // no temporary file left
}

// A save under a new name that fails part way has no original to speak of.
TEST_F(DocumentTest, AFailedWriteOfANewFileSaysWhyButKeepsNoOriginal) {
    StartUntitled();
    const std::string target = dir / "new.txt";
    EXPECT_FALSE(SaveOnAFullDisk(target));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"ファイルに書き込めません。\n" + target +
                                                       "\nファイルが大きすぎます。"});
    EXPECT_TRUE(dir.List().empty()) << "nothing left behind";
}

TEST_F(DocumentTest, ALinkIntoAMissingFolderIsRefusedWithAMessage) {
    StartUntitled();
    const std::string link = dir / "link.txt";
    // The link text is relative and counts from the folder that holds the link. The expected
    // message therefore shows the full path, the test folder followed by "/gone/cam.txt".
    ASSERT_EQ(::symlink("gone/cam.txt", link.c_str()), 0);
    EXPECT_FALSE(Doc()->DoSave(link));
    EXPECT_EQ(messages.texts, std::vector<std::string>{
                                  "ファイルを作成できません。リンク先のフォルダーがありません。\n" +
                                  link + "\n→ " + dir.path() + "/gone/cam.txt"});
    EXPECT_TRUE(g_log.empty()) << "never serialized";
}

TEST_F(DocumentTest, ALoopOfLinksIsRefusedWithTheReason) {
    StartUntitled();
    const std::string link = dir / "a.txt";
    // a.txt points to b.txt and b.txt back to a.txt, so neither leads to a real file. The listing
    // at the end shows that both names are still there and that nothing was added beside them.
    ASSERT_EQ(::symlink("b.txt", link.c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (dir / "b.txt").c_str()), 0);
    EXPECT_FALSE(Doc()->DoSave(link));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"ファイルを作成できません。\n" + link +
                                                       "\nシンボリックリンクが循環しています。"});
    EXPECT_TRUE(g_log.empty()) << "never serialized";
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(DocumentTest, AFileThatCannotBeCreatedIsReportedAndNeverSerialized) {
    StartUntitled();
    const std::string target = dir / "no-such-dir/cam.txt";
    EXPECT_FALSE(Doc()->DoSave(target));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(target), std::string::npos);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Doc()->GetTitle(), "無題");
}

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSenderAndPassesTheHint) {
    StartUntitled();
    Doc()->UpdateAllViews(nullptr, 7);
    EXPECT_EQ(g_log, std::vector<std::string>{"OnUpdate 7"});
    g_log.clear();
    // The document has one view and that view is the sender, so nobody is left to be told.
    Doc()->UpdateAllViews(Doc()->GetFirstView(), 1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(DocumentTest, FilesDroppedOnTheMainWindowAreOpenedInOrder) {
    StartUntitled();
    const std::string a = dir / "a.txt", b = dir / "b.txt";
    ASSERT_TRUE(WriteFile(a, "A\n"));
    ASSERT_TRUE(WriteFile(b, "B\n"));
    QWidget* w = app.GetMainWnd()->GetWidget();
    app.GetMainWnd()->DragAcceptFiles(true);
    EXPECT_TRUE(w->acceptDrops());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(b))});
    // The events keep a pointer to mime, which has to outlive them. sendEvent delivers at once, so
    // the results can be checked on the following line without running the event loop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    EXPECT_EQ(Doc()->GetTitle(), "b.txt");
    EXPECT_EQ(Doc()->lines, std::vector<std::string>{"B"});
    // After the second open the document shows nothing of the first file. Counting the loads
    // proves that a.txt was really read and not skipped in favour of the last name.
    int loads = 0;
    for (const std::string& e : g_log)
        loads += e == "Serialize load";
    EXPECT_EQ(loads, 2);
    // Most recent first.
    ASSERT_GE(app.GetRecentFiles().size(), 2u);
    EXPECT_EQ(app.GetRecentFiles()[0], b);
    EXPECT_EQ(app.GetRecentFiles()[1], a);
}

TEST_F(DocumentTest, TheCommandLineOpensItsFileOrEndsWhenItCannot) {
    const std::string path = dir / "start.txt";
    ASSERT_TRUE(WriteFile(path, "S\n"));
    ASSERT_TRUE(app.ProcessShellCommand({path}));
    EXPECT_EQ(Doc()->GetTitle(), "start.txt");
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), "start.txt - Lobrix");
    // Close what the first half opened, so that the second command line starts with no main
    // window, as a fresh program would.
    app.CloseAllDocuments();
    EXPECT_EQ(app.GetMainWnd(), nullptr);

    g_log.clear();
    EXPECT_FALSE(app.ProcessShellCommand({dir / "missing.txt"}));
    EXPECT_EQ(messages.texts.size(), 1u);
    // Nothing is left open: the program would end here.
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(), nullptr);
}

TEST_F(DocumentTest, ClosingTheMainWindowDestroysFrameViewContentsDocumentInThatOrder) {
    StartUntitled();
    const std::string path = dir / "last.txt";
    ASSERT_TRUE(WriteFile(path, "L\n"));
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    g_log.clear();
    // The frame hears of its end first, while its view still exists. The view is then destroyed
    // before the frame, and the document goes last because the view refers to it until then.
    app.GetMainWnd()->GetWidget()->close(); // the close box
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame OnDestroy", "view OnDestroy", "~view",
                                               "~frame", "DeleteContents", "~document"}));
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    // Then the framework writes its recent-file list.
    EXPECT_EQ(app.ExitInstance(), 0);
    // A second Profile object reads the file from disk, so this checks what was written and not
    // what the application holds in memory.
    platform::Profile profile(dir / "test.ini");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), path);
    QApplication::processEvents();
}

TEST_F(DocumentTest, TheExitCommandClosesLikeTheCloseBox) {
    StartUntitled();
    app.GetMainWnd()->RouteCommand(platform::kIdAppExit);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(g_log.back(), "~document");
}

TEST_F(DocumentTest, TheRecentFileListKeepsFourMostRecentFirst) {
    StartUntitled();
    std::vector<std::string> paths;
    for (int i = 1; i <= 5; ++i) {
        paths.push_back(dir / ("f" + std::to_string(i) + ".txt"));
        ASSERT_TRUE(WriteFile(paths.back(), "x\n"));
        ASSERT_NE(app.OpenDocumentFile(paths.back()), nullptr);
    }
    // Opening f1 to f5 leaves f5, f4, f3, f2, because the fifth file pushes f1 off the end.
    // Opening f3 again moves it to the front without a second entry: f3, f5, f4, f2, which are
    // paths 2, 4, 3 and 1.
    ASSERT_NE(app.OpenDocumentFile(paths[2]), nullptr); // again: moves to the front
    EXPECT_EQ(app.GetRecentFiles(),
              (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}));
    app.SaveStdProfileSettings();
    const std::string ini = ReadFile(dir / "test.ini");
    EXPECT_NE(ini.find("[Recent File List]"), std::string::npos);
    EXPECT_NE(ini.find("File4=" + paths[1]), std::string::npos);
    EXPECT_EQ(ini.find("File5"), std::string::npos);

    // Application::Get() has to return the fixture's application, since the result is read from
    // app. Loading the saved list must give the same four in the same order and not append them to
    // those already held.
    platform::Application::Get()->LoadStdProfileSettings(4);
    EXPECT_EQ(app.GetRecentFiles(),
              (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}));
}

TEST_F(DocumentTest, AModifiedDocumentAsksBeforeItIsReplaced) {
    StartUntitled();
    const std::string path = dir / "next.txt";
    ASSERT_TRUE(WriteFile(path, "N\n"));
    Doc()->SetModifiedFlag(true);
    // The handler below holds this by reference, so one handler can answer Cancel the first time
    // and Discard the second.
    platform::SaveChoice answer = platform::SaveChoice::Cancel;
    int asked = 0;
    platform::SetSaveChangesHandler([&](const std::string& title) {
        ++asked;
        EXPECT_EQ(title, "無題");
        return answer;
    });
    // Cancel stops the open and leaves the document modified, which is why the next attempt asks
    // again and the count reaches 2.
    EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Doc()->GetTitle(), "無題");
    answer = platform::SaveChoice::Discard;
    EXPECT_NE(app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Doc()->GetTitle(), "next.txt");
    // The handler is not scoped and refers to local variables of this test, so it has to be
    // removed before they go.
    platform::SetSaveChangesHandler({});
}

// Start-up as the program does it: template, command line, main window, event loop.
class RunApp : public platform::Application {
  public:
    std::string profile;
    bool InitInstance() override {
        SetProfilePath(profile);
        LoadStdProfileSettings(4);
        AddDocTemplate(testsupport::MakeDocTemplate<TestDoc, TestFrame, TestView>());
        // A false result ends the start: Run then returns 1 and never enters the event loop. On
        // success the main window exists from here on, so showing it has to come after this line.
        if (!ProcessShellCommand(GetArgs())) return false;
        GetMainWnd()->ShowWindow(platform::ShowCmd::Show);
        // The user closes the window once the loop runs.
        QTimer::singleShot(0, [this] { GetMainWnd()->GetWidget()->close(); });
        return true;
    }
};

TEST(ApplicationRun, TheProgramEndsWithItsMainWindowAndWritesTheRecentFiles) {
    TempDir dir;
    platform::ScopedResources resources(&testsupport::TemplateResources());
    Messages messages;
    const std::string path = dir / "cam.txt";
    ASSERT_TRUE(WriteFile(path, "x\n"));
    {
        // The inner block destroys the application before the settings file is read back below.
        RunApp app;
        app.profile = dir / "run.ini";
        g_log.clear();
        EXPECT_EQ(app.Run({path}), 0);
        EXPECT_EQ(app.GetMainWnd(), nullptr);
        EXPECT_EQ(g_log.back(), "~document");
    }
    platform::Profile profile(dir / "run.ini");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), path);
    EXPECT_TRUE(messages.texts.empty());
}

// Settings that cannot be written at exit: one message naming the file and the reason,
// and the program still ends normally.
TEST(ApplicationRun, SettingsThatCannotBeWrittenAtExitAreReportedOnce) {
    TempDir dir;
    platform::ScopedResources resources(&testsupport::TemplateResources());
    const std::string path = dir / "cam.txt";
    ASSERT_TRUE(WriteFile(path, "x\n"));
    // A folder takes the name of the settings file, so the path exists but cannot be written as a
    // file. The other case has no parent folder at all.
    ASSERT_EQ(::mkdir((dir / "folder.ini").c_str(), 0755), 0);
    const struct {
        std::string profile;
        const char* reason;
    } cases[] = {{dir / "gone/run.ini", "フォルダーがありません。"},
                 {dir / "folder.ini", "同じ名前のフォルダーがあります。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // A new recorder for each case makes the count of one message hold for that case alone. It
        // is declared before the application and so outlives it.
        Messages messages;
        RunApp app;
        app.profile = c.profile;
        EXPECT_EQ(app.Run({path}), 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], "設定を保存できません。\n" + c.profile + "\n" + c.reason);
        EXPECT_EQ(messages.captions[0], "Lobrix");
    }
}

TEST(ApplicationRun, AStartFileThatCannotBeOpenedIsReportedAndTheProgramEnds) {
    TempDir dir;
    platform::ScopedResources resources(&testsupport::TemplateResources());
    Messages messages;
    RunApp app;
    app.profile = dir / "run.ini";
    // The document cannot be opened, so InitInstance returns false before it shows a window or
    // sets the timer that would close it.
    EXPECT_EQ(app.Run({dir / "missing.txt"}), 1);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("missing.txt"), std::string::npos);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
}

TEST(ProfilePath, LiesBesideTheExecutable) {
    // The ending is added to the full file name and does not replace an existing one: a program
    // "app" uses "app.ini". An application that never calls SetProfilePath uses this path.
    const std::string expected = QCoreApplication::applicationFilePath().toStdString() + ".ini";
    EXPECT_EQ(platform::ProfilePathBesideExecutable(), expected);
    platform::Application app;
    EXPECT_EQ(app.GetProfile().GetPath(), expected);
}

} // namespace
