// The display settings dialog: ranges for speed and stem length, none for the scales.
#include "view/displaydlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

CDisplayDlg::CDisplayDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_DISPLAY), owner) {}

void CDisplayDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_DISPLAY_RPM, rpm, 1.0, 200.0);
    dx.Real(IDC_DISPLAY_LINK_LENGTH, LinkLen, 0.0, 1000.0);
    dx.Real(IDC_DISPLAY_CAM_SCALE, CamScale);
    dx.Real(IDC_DISPLAY_CURVE_SCALE, CurveScale);
    dx.Check(IDC_DISPLAY_SOUND, Sound);
}
