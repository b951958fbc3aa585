// The export dialog: every value a real in mm with the range the export accepts.
#include "view/exportdlg.h"

#include "export/camshape.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"

CExportDlg::CExportDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_EXPORT), owner) {}

void CExportDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EXPORT_TOLERANCE, Tolerance, cam_export::MinTolerance, cam_export::MaxTolerance);
    dx.Real(IDC_EXPORT_CUTTER, CutterRadius, 0.0, cam_export::MaxCutterRadius);
    dx.Check(IDC_EXPORT_ALLOW_UNDERCUT, AllowUndercut);
    dx.Real(IDC_EXPORT_PLATE_THICKNESS, Plate.Thickness, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_BORE, Plate.Bore, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_KEYWAY_WIDTH, Plate.KeywayWidth, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_KEYWAY_DEPTH, Plate.KeywayDepth, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_HUB_DIAMETER, Plate.HubDiameter, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_HUB_LENGTH, Plate.HubLength, 0.0, MaxPlateSize);
    if (!dx.IsSaving() || dx.Failed()) return;
    using platform::Tr;
    if (!(Plate.Thickness > 0)) {
        dx.Fail(IDC_EXPORT_PLATE_THICKNESS, Tr("Message", "板厚は 0 mm より大きくしてください。"));
        return;
    }
    // A keyway or a hub takes both of its values, or neither.
    if ((Plate.KeywayWidth > 0) != (Plate.KeywayDepth > 0)) {
        dx.Fail(Plate.KeywayWidth > 0 ? IDC_EXPORT_PLATE_KEYWAY_DEPTH
                                      : IDC_EXPORT_PLATE_KEYWAY_WIDTH,
                Tr("Message", "キー溝には幅と深さの両方を入れてください (なしは 0 と 0)。"));
        return;
    }
    if ((Plate.HubDiameter > 0) != (Plate.HubLength > 0))
        dx.Fail(Plate.HubDiameter > 0 ? IDC_EXPORT_PLATE_HUB_LENGTH : IDC_EXPORT_PLATE_HUB_DIAMETER,
                Tr("Message", "ハブには直径と長さの両方を入れてください (なしは 0 と 0)。"));
}
