// The export dialog: both values are reals in mm with the ranges the export accepts; the
// curves' form is one of three radio buttons.
#include "view/exportdlg.h"

#include "export/camshape.h"
#include "res/dialogs.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

CExportDlg::CExportDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_EXPORT), owner) {}

void CExportDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EXPORT_TOLERANCE, Tolerance, cam_export::MinTolerance, cam_export::MaxTolerance);
    dx.Real(IDC_EXPORT_CUTTER, CutterRadius, 0.0, cam_export::MaxCutterRadius);
    dx.Check(IDC_EXPORT_ALLOW_UNDERCUT, AllowUndercut);
    dx.Radio(IDC_EXPORT_DXF_POLYLINE, DxfEntities);
}

bool RunExportDialog(QWidget* owner, cam_export::ExportOptions& options) {
    CExportDlg dlg(owner);
    dlg.Tolerance = options.Tolerance;
    dlg.CutterRadius = options.CutterRadius;
    dlg.AllowUndercut = options.AllowUndercut ? 1 : 0;
    // In the order of the radio buttons.
    constexpr cam_export::DxfEntities kEntities[] = {cam_export::DxfEntities::Bulges,
                                                     cam_export::DxfEntities::Arcs,
                                                     cam_export::DxfEntities::Chords};
    dlg.DxfEntities =
        static_cast<int>(std::find(std::begin(kEntities), std::end(kEntities), options.Entities) -
                         std::begin(kEntities));
    if (dlg.DoModal() != platform::kIdOk) return false;
    options.Tolerance = dlg.Tolerance;
    options.CutterRadius = dlg.CutterRadius;
    options.AllowUndercut = dlg.AllowUndercut != 0;
    if (dlg.DxfEntities >= 0 && dlg.DxfEntities < static_cast<int>(std::size(kEntities)))
        options.Entities = kEntities[dlg.DxfEntities];
    return true;
}
