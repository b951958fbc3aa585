// The plate in the real program's export dialog: its fields open with the design's plate (or
// the defaults), what OK takes becomes the design's plate as one undo step, and the export to
// a .stp or .stl name writes the solid; a plate the contour cannot hold is refused naming the
// value, with an existing file left as it was; a keyway of one value is refused in the dialog.
#include "app/app_fixture.h"
#include "platform/qtstddialogs.h"
#include "res/resource.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testsupport::Click;
using testsupport::DlgButton;
using testsupport::DlgEdit;
using testsupport::TypeInto;

class PlateExport : public testsupport::FourRowCamTest {
  protected:
    // The export command with the save dialog answering `path` and the export dialog driven
    // by `action`.
    void Export(const std::string& path, std::function<void(QWidget*)> action) {
        platform::ScopedSaveFileHandler save(
            [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        app.RunDialog(ID_FILE_EXPORT, std::move(action));
    }
    static QLineEdit* Edit(QWidget* dlg, int id) { return DlgEdit(dlg, IDD_EXPORT, id); }
};

TEST_F(PlateExport, DialogSetsThePlateAndTheSolidIsWritten) {
    std::string thickness, bore, hub;
    const std::string step = app.dir / "cam.stp";
    Export(step, [&](QWidget* dlg) {
        thickness = testsupport::TextOf(Edit(dlg, IDC_EXPORT_PLATE_THICKNESS));
        bore = testsupport::TextOf(Edit(dlg, IDC_EXPORT_PLATE_BORE));
        hub = testsupport::TextOf(Edit(dlg, IDC_EXPORT_PLATE_HUB_DIAMETER));
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_THICKNESS), "8");
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_BORE), "20");
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_KEYWAY_WIDTH), "6");
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_KEYWAY_DEPTH), "2.8");
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_EQ(thickness, "10");
    EXPECT_EQ(bore, "0");
    EXPECT_EQ(hub, "0");
    EXPECT_TRUE(app.shown.empty()) << app.shown.front();
    EXPECT_EQ(testsupport::ReadFile(step).rfind("ISO-10303-21;", 0), 0u);
    ASSERT_TRUE(Model().Plate);
    EXPECT_EQ(*Model().Plate, (CamPlate{8, 20, 6, 2.8, 0, 0}));
    EXPECT_TRUE(app.doc->IsModified());

    // The dialog opens with the design's plate; an STL takes it as it is.
    const std::string stl = app.dir / "cam.stl";
    Export(stl, [&](QWidget* dlg) {
        bore = testsupport::TextOf(Edit(dlg, IDC_EXPORT_PLATE_BORE));
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_EQ(bore, "20");
    EXPECT_GT(testsupport::ReadFile(stl).size(), 84u);

    // Save As under a .step name: the same prompt, the solid, the design's name kept.
    const std::string title = app.doc->GetTitle();
    testsupport::WhenModalShown([](QWidget* dlg) { Click(DlgButton(dlg, IDD_EXPORT, IDOK)); });
    {
        testsupport::ModalWatchdog watchdog;
        EXPECT_TRUE(app.doc->DoSave(app.dir / "plate.STEP"));
    }
    EXPECT_EQ(testsupport::ReadFile(app.dir / "plate.STEP"), testsupport::ReadFile(step))
        << "the same plate, the same bytes";
    EXPECT_EQ(app.doc->GetTitle(), title);

    app.frame->RouteCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(Model().Plate) << "the plate came with one undo step";
}

TEST_F(PlateExport, RefusedPlateNamesTheValueAndLeavesTheFile) {
    const std::string path = app.dir / "cam.stl";
    ASSERT_TRUE(testsupport::WriteFile(path, "old"));
    Export(path, [&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_BORE), "400");
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_NE(app.shown[0].find("軸穴の直径 400.000 mm が輪郭に届きます"), std::string::npos)
        << app.shown[0];
    EXPECT_EQ(testsupport::ReadFile(path), "old");
}

TEST_F(PlateExport, KeywayOfOneValueIsRefusedInTheDialog) {
    const std::string path = app.dir / "cam.stp";
    bool stillOpen = false;
    Export(path, [&](QWidget* dlg) {
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_BORE), "20");
        TypeInto(Edit(dlg, IDC_EXPORT_PLATE_KEYWAY_WIDTH), "6");
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
        stillOpen = dlg->isVisible();
        Click(DlgButton(dlg, IDD_EXPORT, IDCANCEL));
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_NE(app.shown[0].find("キー溝には幅と深さの両方"), std::string::npos) << app.shown[0];
    EXPECT_FALSE(testsupport::FileExists(path));
    EXPECT_FALSE(Model().Plate);
}

} // namespace
