// The display settings dialog: ranges for speed and stem length, none for the scales.
#include "view/displaydlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

CDisplayDlg::CDisplayDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_DISPLAY), owner) {}

void CDisplayDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EDIT_1000, rpm, 1.0, 200.0);
    dx.Real(IDC_EDIT_1001, LinkLen, 0.0, 1000.0);
    dx.Real(IDC_EDIT_1002, CamScale);
    dx.Real(IDC_EDIT_1003, CurveScale);
    dx.Check(IDC_CHECK_1008, Sound);
}
