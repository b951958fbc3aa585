// The display settings dialog: ranges for speed and stem length, none for the scales.
#include "view/displaydlg.h"

#include "model/lobrix.h"
#include "res/dialogs.h"
#include "res/resource.h"

CDisplayDlg::CDisplayDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_DISPLAY), owner) {}

void CDisplayDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_DISPLAY_RPM, rpm, CLobrix::MinRpm, CLobrix::MaxRpm);
    dx.Real(IDC_DISPLAY_LINK_LENGTH, LinkLen, 0.0, CLobrix::MaxLinkLen);
    dx.Real(IDC_DISPLAY_CAM_SCALE, CamScale);
    dx.Real(IDC_DISPLAY_CURVE_SCALE, CurveScale);
    dx.Check(IDC_DISPLAY_SOUND, Sound);
}
