// The program's G-code export through the real export dialog: its values written are the
// bytes lobrix-cli export --gcode writes with the same options, they and the curve choice
// come back from the profile, and a cut the command refuses is refused with a message naming
// the value, an existing file left as it was.
#include "app/app_fixture.h"
#include "cli/cli_run.h"
#include "platform/qtapp.h"
#include "platform/qtstddialogs.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::Click;
using testsupport::DlgButton;
using testsupport::DlgEdit;
using testsupport::TextOf;
using testsupport::TypeInto;

const std::string kRoller = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";

// GoogleTest builds a new fixture for each test, so every test starts its own application with the
// roller cam open. Within one test the document and the profile carry over from one Export to the
// next, which the tests below rely on or undo as they need.
class GcodeExport : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use app.doc and
    // app.view without checking them again.
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        ASSERT_NE(app.app->OpenDocumentFile(kRoller), nullptr);
    }
    // The export command with the save dialog answering `path` and the export dialog driven
    // by `action`.
    void Export(const std::string& path, std::function<void(QWidget*)> action) {
        // The handler has to be in place before the command runs and stay alive until it returns.
        // That is why it is a named local declared ahead of RunDialog, and why capturing `path` by
        // reference is enough.
        platform::ScopedSaveFileHandler save(
            [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        app.RunDialog(ID_FILE_EXPORT, std::move(action));
    }
    static QLineEdit* Edit(QWidget* dlg, int id) { return DlgEdit(dlg, IDD_EXPORT, id); }
    static bool Checked(QWidget* dlg, int id) {
        return DlgButton(dlg, IDD_EXPORT, id)->isChecked();
    }
    // A key that was never written reads as an empty string; the test of the stored values uses
    // this to show that a key is absent.
    std::string Profile(const char* section, const char* key) {
        return platform::Application::Get()->GetProfile().GetProfileString(section, key);
    }

    testsupport::RunningApp app;
};

// A radio button clicked on its indicator: its text may end before its middle.
void Choose(QWidget* dlg, int id) {
    // The ASSERT leaves only this helper, not the calling test, so a missing button is reported as
    // a failure and the caller goes on.
    QAbstractButton* b = DlgButton(dlg, IDD_EXPORT, id);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
    EXPECT_TRUE(b->isChecked()) << id;
}

// Every row starts from lobrix-cli's defaults, whatever the row before left in the profile.
const std::pair<int, const char*> kDefaults[] = {
    {IDC_EXPORT_TOLERANCE, "0.001"},     {IDC_EXPORT_GCODE_FEED, "300"},
    {IDC_EXPORT_GCODE_DEPTH, "5"},       {IDC_EXPORT_GCODE_STEP_DOWN, "0"},
    {IDC_EXPORT_GCODE_SPINDLE, "10000"}, {IDC_EXPORT_GCODE_SAFE_HEIGHT, "5"}};
// One button from each of three independent groups: cutting direction, machine and DXF curves.
// Choosing one leaves the other two groups as they are.
const int kDefaultRadios[] = {IDC_EXPORT_GCODE_CLIMB, IDC_EXPORT_GCODE_MILL,
                              IDC_EXPORT_DXF_POLYLINE};

// The defaults go in first and the row's own values over them: the wire row's feed is typed as 300
// and then as 120. The click on OK comes last because it ends the dialog, so an action should do
// nothing with `dlg` after calling this.
void Enter(QWidget* dlg, const std::vector<std::pair<int, const char*>>& entries,
           const std::vector<int>& clicks) {
    for (const auto& [id, text] : kDefaults)
        TypeInto(DlgEdit(dlg, IDD_EXPORT, id), text);
    for (int id : kDefaultRadios)
        Choose(dlg, id);
    for (const auto& [id, text] : entries)
        TypeInto(DlgEdit(dlg, IDD_EXPORT, id), text);
    for (int id : clicks)
        Choose(dlg, id);
    Click(DlgButton(dlg, IDD_EXPORT, IDOK));
}

// The dialog's entries and the command line's options that say the same.
struct Cut {
    const char* name;
    std::vector<std::pair<int, const char*>> entries;
    std::vector<int> clicks; // radio buttons
    // Only what differs from the defaults is listed, so equal bytes also show that kDefaults and
    // the command's own defaults agree. A new entry or click that affects the cut needs its option
    // here too.
    std::vector<std::string> options;
};

// The conventional row takes a depth of 6 at 2.5 a pass, which does not divide evenly (6 / 2.5 =
// 2.4). It also selects DXF chords without a matching option, so the curve choice must not change
// the G-code.
const Cut kCuts[] = {
    {"defaults with a cutter", {{IDC_EXPORT_CUTTER, "2"}}, {}, {"--cutter-radius", "2"}},
    {"conventional passes",
     {{IDC_EXPORT_CUTTER, "3"},
      {IDC_EXPORT_GCODE_FEED, "450"},
      {IDC_EXPORT_GCODE_DEPTH, "6"},
      {IDC_EXPORT_GCODE_STEP_DOWN, "2.5"},
      {IDC_EXPORT_GCODE_SPINDLE, "8000"},
      {IDC_EXPORT_GCODE_SAFE_HEIGHT, "3"},
      {IDC_EXPORT_TOLERANCE, "0.01"}},
     {IDC_EXPORT_GCODE_CONVENTIONAL, IDC_EXPORT_DXF_CHORDS},
     {"--cutter-radius", "3", "--feed", "450", "--depth", "6", "--step-down", "2.5", "--spindle",
      "8000", "--safe-height", "3", "--tolerance", "0.01", "--conventional"}},
    {"wire",
     {{IDC_EXPORT_CUTTER, "0.15"}, {IDC_EXPORT_GCODE_FEED, "120"}},
     {IDC_EXPORT_GCODE_WIRE, IDC_EXPORT_GCODE_CLIMB},
     {"--cutter-radius", "0.15", "--feed", "120", "--gcode-machine", "wire"}},
};

TEST_F(GcodeExport, DialogsCutIsTheCommandLinesBytes) {
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.name);
        const std::string own = app.dir / "own.nc";
        Export(own, [&](QWidget* dlg) { Enter(dlg, c.entries, c.clicks); });
        // The streamed front() is evaluated only when the check fails, that is, when there is a
        // message to show; on an empty list it is never reached.
        EXPECT_TRUE(app.shown.empty()) << app.shown.front();
        std::vector<std::string> args = {"export", kRoller, "--gcode", app.dir / "cli.nc"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const testsupport::CliResult r = testsupport::RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = testsupport::ReadFile(own);
        // rfind with position 0 can match only at the very start, so this tests a prefix without
        // searching the whole program.
        EXPECT_EQ(bytes.rfind("%\n(Lobrix plate cam, profile cut: cycloid-roller.txt)", 0), 0u);
        // Compared inside EXPECT_TRUE so that a difference does not print both programs in full.
        EXPECT_TRUE(bytes == testsupport::ReadFile(app.dir / "cli.nc"));
    }
}

TEST_F(GcodeExport, ValuesAndCurveChoiceComeBackFromTheProfile) {
    Export(app.dir / "cam.ngc", [&](QWidget* dlg) {
        EXPECT_EQ(TextOf(Edit(dlg, IDC_EXPORT_GCODE_FEED)), "300");
        EXPECT_EQ(TextOf(Edit(dlg, IDC_EXPORT_GCODE_SPINDLE)), "10000");
        EXPECT_TRUE(Checked(dlg, IDC_EXPORT_GCODE_CLIMB));
        EXPECT_TRUE(Checked(dlg, IDC_EXPORT_GCODE_MILL));
        EXPECT_TRUE(Checked(dlg, IDC_EXPORT_DXF_POLYLINE));
        TypeInto(Edit(dlg, IDC_EXPORT_CUTTER), "2");
        TypeInto(Edit(dlg, IDC_EXPORT_GCODE_FEED), "275.5");
        TypeInto(Edit(dlg, IDC_EXPORT_GCODE_DEPTH), "4");
        TypeInto(Edit(dlg, IDC_EXPORT_GCODE_STEP_DOWN), "1");
        TypeInto(Edit(dlg, IDC_EXPORT_GCODE_SPINDLE), "12000");
        TypeInto(Edit(dlg, IDC_EXPORT_GCODE_SAFE_HEIGHT), "7");
        Choose(dlg, IDC_EXPORT_GCODE_CONVENTIONAL);
        Choose(dlg, IDC_EXPORT_DXF_ARCS);
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_TRUE(app.shown.empty()) << app.shown.front();
    // A depth of 4 at 1 a pass makes 4 passes, so the typed values reached the cut as well as the
    // profile.
    EXPECT_NE(testsupport::ReadFile(app.dir / "cam.ngc").find("(pass 4 of 4)"), std::string::npos);
    const std::pair<const char*, const char*> keys[] = {
        {"Feed", "275.5"},    {"Depth", "4"},      {"StepDown", "1"},
        {"Spindle", "12000"}, {"SafeHeight", "7"}, {"Direction", "conventional"},
        {"Machine", "mill"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(Profile("GCode", key), value) << key;
    EXPECT_EQ(Profile("Export", "Curves"), "arcs");
    // The feed is stored under GCode alone; the Option section must not receive a key of the same
    // name.
    EXPECT_EQ(Profile("Option", "Feed"), "");

    // A new session's document reads them back, and the dialog opens with them.
    const CLobrixDoc fresh;
    // Nothing is opened or set on this document, so the values can only come from its
    // construction. It must therefore be created after the export above has stored them.
    EXPECT_EQ(fresh.Gcode.Feed, 275.5);
    EXPECT_FALSE(fresh.Gcode.Climb);
    EXPECT_EQ(fresh.GetExportOptions().Entities, cam_export::DxfEntities::Arcs);
    // The name's extension selects the format. The curve choice made during the G-code export
    // becomes visible in a file only now, as ARC entities in the DXF.
    Export(app.dir / "cam.dxf", [&](QWidget* dlg) {
        EXPECT_EQ(TextOf(Edit(dlg, IDC_EXPORT_GCODE_FEED)), "275.5");
        EXPECT_EQ(TextOf(Edit(dlg, IDC_EXPORT_GCODE_SAFE_HEIGHT)), "7");
        EXPECT_TRUE(Checked(dlg, IDC_EXPORT_GCODE_CONVENTIONAL));
        EXPECT_TRUE(Checked(dlg, IDC_EXPORT_DXF_ARCS));
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_NE(testsupport::ReadFile(app.dir / "cam.dxf").find("\nARC\n"), std::string::npos);
}

TEST_F(GcodeExport, SaveAsUnderAGcodeNameWritesTheCut) {
    const std::string exported = app.dir / "cam.nc";
    // This export is the reference for the saves below and also leaves the cutter radius of 2 in
    // place: their dialogs are accepted without typing anything.
    Export(exported, [&](QWidget* dlg) { Enter(dlg, {{IDC_EXPORT_CUTTER, "2"}}, {}); });
    const std::string title = app.doc->GetTitle();
    for (const char* name : {"saved.GCODE", "saved.ngc", "saved.nc"}) {
        SCOPED_TRACE(name);
        // The click is arranged before DoSave because the save does not return until its dialog is
        // closed. The upper-case extension in the list shows that case does not matter.
        testsupport::WhenModalShown([](QWidget* dlg) { Click(DlgButton(dlg, IDD_EXPORT, IDOK)); });
        {
            testsupport::ModalWatchdog watchdog;
            EXPECT_TRUE(app.doc->DoSave(app.dir / name));
        }
        EXPECT_TRUE(testsupport::ReadFile(app.dir / name) == testsupport::ReadFile(exported));
        EXPECT_EQ(app.doc->GetTitle(), title) << "the design keeps its name";
    }
}

// The cuts lobrix-cli refuses, each with the value in the message.
struct Refusal {
    const char* name;
    std::vector<std::pair<int, const char*>> entries;
    const char* said;
};

const Refusal kRefusals[] = {
    {"no cutter", {{IDC_EXPORT_CUTTER, "0"}}, "カッター半径 0 mm では工具経路がありません"},
    {"too many passes",
     {{IDC_EXPORT_CUTTER, "2"},
      {IDC_EXPORT_GCODE_DEPTH, "5"},
      {IDC_EXPORT_GCODE_STEP_DOWN, "0.001"}},
     "切込み深さ 5 mm を 1 回 0.001 mm ずつでは 1000 回を超えます"},
};

TEST_F(GcodeExport, RefusedCutNamesTheValueAndLeavesTheFile) {
    const std::string path = app.dir / "cam.gcode";
    ASSERT_TRUE(testsupport::WriteFile(path, "old"));
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // Emptied for each row so that the count of one below refers to this row's message alone.
        app.shown.clear();
        Export(path, [&](QWidget* dlg) { Enter(dlg, r.entries, {}); });
        ASSERT_EQ(app.shown.size(), 1u);
        EXPECT_NE(app.shown[0].find(r.said), std::string::npos) << app.shown[0];
        EXPECT_EQ(testsupport::ReadFile(path), "old");
    }
}

TEST_F(GcodeExport, UndercutIsRefusedAsTheCommandLineRefusesIt) {
    const std::string undercut = std::string(LOBRIX_SOURCE_DIR) + "/examples/undercut-roller.txt";
    ASSERT_NE(app.app->OpenDocumentFile(undercut), nullptr);
    // Taken again from the view so that the fixture's pointer names the document now holding the
    // undercut cam.
    app.doc = app.view->GetDocument();
    const std::string path = app.dir / "cam.nc";
    // A radius of 2 is one the other tests cut with, so the refusal here comes from the cam's
    // shape and not from the cutter entry.
    Export(path, [&](QWidget* dlg) { Enter(dlg, {{IDC_EXPORT_CUTTER, "2"}}, {}); });
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_NE(app.shown[0].find("アンダーカット"), std::string::npos) << app.shown[0];
    // No file of this name existed before, so the refusal must not leave even an empty one behind.
    EXPECT_FALSE(testsupport::FileExists(path));
    // The exact status is checked, not just any failure, so that a command that fails for another
    // reason does not pass as this refusal.
    EXPECT_EQ(testsupport::RunCli(
                  {"export", undercut, "--gcode", app.dir / "cli.nc", "--cutter-radius", "2"})
                  .status,
              3);
}

} // namespace
