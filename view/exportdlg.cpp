// The export dialog: both values are reals in mm with the ranges the export accepts.
#include "view/exportdlg.h"

#include "export/camshape.h"
#include "res/dialogs.h"
#include "res/resource.h"

CExportDlg::CExportDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_EXPORT), owner) {}

void CExportDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EXPORT_TOLERANCE, Tolerance, cam_export::MinTolerance, cam_export::MaxTolerance);
    dx.Real(IDC_EXPORT_CUTTER, CutterRadius, 0.0, cam_export::MaxCutterRadius);
    dx.Check(IDC_EXPORT_ALLOW_UNDERCUT, AllowUndercut);
    dx.Radio(IDC_EXPORT_DXF_POLYLINE, DxfEntities);
}
