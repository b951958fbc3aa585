// The file dialogs of the real program open in the folder last chosen for their kind:
// designs (Open, Save As), exports, images; each kind its own, kept in the profile's
// [Folders] section for the next run, never in [Option].
#include "app/app_fixture.h"

#include "platform/profile.h"
#include "platform/qtstddialogs.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::FileDialogRequest;
using platform::FolderKind;

std::string Example(const char* name) {
    return std::string(LOBRIX_SOURCE_DIR) + "/examples/" + name;
}

// The folder each dialog was asked to open in, and the answer it gives.
struct Dialogs {
    std::string openAt, saveAt;
    std::string openAnswer, saveAnswer;
    platform::ScopedOpenFileHandler open{[this](const FileDialogRequest& r) {
        openAt = r.folder;
        return std::optional<std::string>(openAnswer);
    }};
    platform::ScopedSaveFileHandler save{[this](const FileDialogRequest& r) {
        saveAt = r.folder;
        return std::optional<std::string>(saveAnswer);
    }};
};

class Folders : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* d : {"designs", "copies", "exports", "images"})
            std::filesystem::create_directories(root / d);
        ASSERT_TRUE(testsupport::WriteFile(root / "designs/cam.txt",
                                           testsupport::ReadFile(Example("cycloid-roller.txt"))));
    }

    // Each kind's dialog from its command, answered with `answer`; returns the folder it
    // was asked to open in.
    static std::string Open(testsupport::RunningApp& app, Dialogs& d, const std::string& answer) {
        d.openAnswer = answer;
        app.frame->RouteCommand(ID_FILE_OPEN);
        return d.openAt;
    }
    static std::string Save(testsupport::RunningApp& app, Dialogs& d, int command,
                            const std::string& answer) {
        d.saveAnswer = answer;
        d.saveAt = "(not asked)";
        if (command == ID_FILE_EXPORT)
            app.RunDialog(command, [](QWidget* dlg) {
                testsupport::Click(testsupport::DlgButton(dlg, IDD_EXPORT, IDOK));
            });
        else
            app.frame->RouteCommand(command);
        return d.saveAt;
    }

    testsupport::TempDir root;
};

TEST_F(Folders, EachKindOpensWhereItsLastFileWentAndKeepsItForTheNextRun) {
    const std::string profile = root / "lobrix.ini";
    {
        testsupport::RunningApp app;
        ASSERT_TRUE(app.Ok());
        app.app->SetProfilePath(profile);
        Dialogs d;
        EXPECT_EQ(Open(app, d, root / "designs/cam.txt"), "");
        EXPECT_EQ(app.doc->GetPathName(), root / "designs/cam.txt");
        // Save As of a titled design proposes its own path; the folder it goes to counts.
        EXPECT_EQ(Save(app, d, ID_FILE_SAVE_AS, root / "copies/copy.txt"), root / "designs");
        EXPECT_EQ(Open(app, d, root / "copies/copy.txt"), root / "copies");
        // The other kinds have none of their own yet: not the designs' folder.
        EXPECT_EQ(Save(app, d, ID_FILE_SAVE_IMAGE, root / "images/cam.png"), "");
        EXPECT_EQ(Save(app, d, ID_FILE_EXPORT, root / "exports/cam.dxf"), "");
        EXPECT_EQ(Save(app, d, ID_FILE_SAVE_IMAGE, root / "images/again.png"), root / "images");
        EXPECT_EQ(Save(app, d, ID_FILE_EXPORT, root / "exports/again.svg"), root / "exports");
        EXPECT_TRUE(std::filesystem::exists(root / "exports/again.svg"));
        // A cancelled dialog keeps the folder.
        EXPECT_EQ(Open(app, d, ""), root / "copies");
        EXPECT_TRUE(app.shown.empty()) << app.shown.front();
    }
    {
        platform::Profile ini(profile);
        EXPECT_EQ(ini.GetProfileString(platform::kFoldersSection, "Designs", ""), root / "copies");
        EXPECT_EQ(ini.GetProfileString(platform::kFoldersSection, "Exports", ""), root / "exports");
        EXPECT_EQ(ini.GetProfileString(platform::kFoldersSection, "Images", ""), root / "images");
        EXPECT_EQ(ini.GetProfileString("Option", "Designs", "none"), "none");
    }
    // The next run, on the same profile.
    platform::ScopedMessageBoxHandler none(
        [](const std::string& text, const std::string&) { ADD_FAILURE() << text; });
    CLobrixApp next(profile);
    ASSERT_TRUE(next.InitInstance());
    Dialogs d;
    d.openAnswer = "";
    next.GetMainWnd()->RouteCommand(ID_FILE_OPEN);
    EXPECT_EQ(d.openAt, root / "copies");
    d.saveAnswer = "";
    next.GetMainWnd()->RouteCommand(ID_FILE_SAVE_IMAGE);
    EXPECT_EQ(d.saveAt, root / "images");
    next.GetDocTemplate()->CloseAllDocuments();
}

// A folder in the profile that is gone, relative or not a folder at all leaves the dialog
// at its own default, and the next choice replaces it.
TEST_F(Folders, AFolderThatIsNoLongerThereIsLeftOut) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    const char* const bad[] = {"/no/such/folder", "designs", "", "\x01\x02"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        app.app->GetProfile().WriteProfileString(platform::kFoldersSection, "Designs", value);
        Dialogs d;
        EXPECT_EQ(Open(app, d, ""), "");
    }
    app.app->GetProfile().WriteProfileString(platform::kFoldersSection, "Designs",
                                             root / "designs/cam.txt"); // a file
    Dialogs d;
    EXPECT_EQ(Open(app, d, root / "designs/cam.txt"), "");
    EXPECT_EQ(Open(app, d, ""), root / "designs");
}

// Qt's own dialog, not only the request, opens in the folder.
TEST_F(Folders, TheRealDialogOpensInTheFolder) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    app.app->GetProfile().WriteProfileString(platform::kFoldersSection, "Images", root / "images");
    std::string shownAt;
    testsupport::ModalWatchdog watchdog;
    testsupport::WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownAt = dialog->directory().absolutePath().toStdString();
        dialog->reject();
    });
    EXPECT_EQ(platform::GetSaveFileName("Save", {{"PNG (*.png)", ".png"}}, "", FolderKind::Images),
              std::nullopt);
    EXPECT_EQ(shownAt, root / "images");
}

} // namespace
